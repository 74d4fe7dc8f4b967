/*
 * Scans UTF-16 text for ASCII letters without regard to case, eight units at a time where SSE2 is
 * available and one at a time otherwise. One scan looks for adjacent pairs, the other records
 * where runs of letters begin. In both, the scalar loop finishes what the blocks leave over and
 * does all the work without SSE2, so the two paths have to give the same answer.
 */
#include "jobs/asciiscan.h"

#include "model/coreguard.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tessarine::AsciiScan {

// Setting bit 0x20 folds case exactly for ASCII letters only; for other units it merges different
// characters, such as '[' and '{'. Callers should therefore pass letters, in either case. Text
// shorter than two units gives false.
bool containsEitherPair(QStringView text, char16_t first, char16_t second, char16_t otherFirst,
                        char16_t otherSecond)
{
    const char16_t *data = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype size = text.size();
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i caseBit = _mm_set1_epi16(0x20);
    const __m128i wantedFirst = _mm_set1_epi16(short(first | 0x20));
    const __m128i wantedSecond = _mm_set1_epi16(short(second | 0x20));
    const __m128i otherWantedFirst = _mm_set1_epi16(short(otherFirst | 0x20));
    const __m128i otherWantedSecond = _mm_set1_epi16(short(otherSecond | 0x20));
    // A block reads units i to i + 8, because the second load is shifted by one; hence 9 and not
    // 8. With size 9 one block tests the pairs starting at 0 to 7, which is all of them.
    for (; i + 9 <= size; i += 8) {
        const __m128i here = _mm_or_si128(_mm_loadu_si128(
                                                  reinterpret_cast<const __m128i *>(data + i)),
                                          caseBit);
        const __m128i next = _mm_or_si128(_mm_loadu_si128(
                                                  reinterpret_cast<const __m128i *>(data + i + 1)),
                                          caseBit);
        const __m128i one = _mm_and_si128(_mm_cmpeq_epi16(here, wantedFirst),
                                          _mm_cmpeq_epi16(next, wantedSecond));
        const __m128i other = _mm_and_si128(_mm_cmpeq_epi16(here, otherWantedFirst),
                                            _mm_cmpeq_epi16(next, otherWantedSecond));
        if (_mm_movemask_epi8(_mm_or_si128(one, other)) != 0)
            return true;
    }
#endif
    for (; i + 1 < size; ++i) {
        const char16_t here = data[i] | 0x20;
        const char16_t next = data[i + 1] | 0x20;
        if ((here == (first | 0x20) && next == (second | 0x20))
            || (here == (otherFirst | 0x20) && next == (otherSecond | 0x20)))
            return true;
    }
    return false;
}

bool containsPair(QStringView text, char16_t first, char16_t second)
{
    // One compare more per block than a scan of its own, and one scan to keep right.
    return containsEitherPair(text, first, second, first, second);
}

namespace {

bool isAsciiLetter(char16_t c)
{
    // Units below 'a' wrap round to large values in the cast, so one compare checks both ends of
    // the range.
    return char16_t((c | 0x20) - u'a') < 26;
}

#ifdef __SSE2__
// 0xffff in the lanes that hold an ASCII letter of either case.
__m128i asciiLetters(__m128i units)
{
    // Lanes out of the letters' range land below zero or at 26 and above, as signed numbers.
    const __m128i offset = _mm_sub_epi16(_mm_or_si128(units, _mm_set1_epi16(0x20)),
                                         _mm_set1_epi16(short(u'a')));
    return _mm_and_si128(_mm_cmpgt_epi16(offset, _mm_set1_epi16(-1)),
                         _mm_cmplt_epi16(offset, _mm_set1_epi16(26)));
}
#endif

} // namespace

void markLetterStarts(QStringView text, QVarLengthArray<quint64, 8> &bits)
{
    const char16_t *data = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype size = text.size();
    // One bit per unit, so 65 units need two words. Resizing keeps old contents, hence the fill.
    bits.resize((size + 63) / 64);
    std::fill(bits.begin(), bits.end(), 0);
    if (size == 0)
        return;
    if (isAsciiLetter(data[0]))
        bits[0] |= 1;
    // Unit 0 has no predecessor and is settled above, so i - 1 is valid from here on.
    qsizetype i = 1;
#ifdef __SSE2__
    for (; i + 8 <= size; i += 8) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i - 1));
        // The intrinsic negates its first argument: a letter now and no letter before.
        const __m128i starts = _mm_andnot_si128(asciiLetters(before), asciiLetters(here));
        // Two mask bits a lane; keep the even ones and close them up.
        unsigned mask = unsigned(_mm_movemask_epi8(starts)) & 0x5555u;
        while (mask != 0) {
            // Lane n has its mask bit at 2n. With i = 57, lane 7 gives 64, the first bit of the
            // next word, so the word is worked out for each bit.
            const qsizetype at = i + (std::countr_zero(mask) >> 1);
            bits[at >> 6] |= quint64(1) << (at & 63);
            mask &= mask - 1;
        }
    }
#endif
    for (; i < size; ++i) {
        if (isAsciiLetter(data[i]) && !isAsciiLetter(data[i - 1]))
            bits[i >> 6] |= quint64(1) << (i & 63);
    }
}

} // namespace tessarine::AsciiScan
