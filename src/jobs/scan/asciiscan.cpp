#include "jobs/scan/asciiscan.h"

#include "model/coreguard.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tessarine::AsciiScan {

#ifdef __SSE2__
namespace {

// Sixteen units as sixteen bytes: ASCII stays as it is, the units above it become 0x80 to 0xff
// or 0, none of them ASCII.
__m128i packed(const char16_t *units)
{
    return _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(units)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + 8)));
}

} // namespace
#endif

bool containsEitherPair(QStringView text, char16_t first, char16_t second, char16_t otherFirst,
                        char16_t otherSecond)
{
    const char16_t *data = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype size = text.size();
    qsizetype i = 0;
#ifdef __SSE2__
    // Bytes: a unit beyond ASCII becomes a byte of 0x80 and above, or 0, which no wanted
    // character equals with bit 0x20 set (ASCII other than space and NUL): packing changes no
    // answer.
    const auto packable = [](char16_t c) { return c < 0x80 && (c | 0x20) != 0x20; };
    const bool ascii = packable(first) && packable(second) && packable(otherFirst)
                       && packable(otherSecond);
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i wantedFirst = _mm_set1_epi8(char(first | 0x20));
    const __m128i wantedSecond = _mm_set1_epi8(char(second | 0x20));
    const __m128i otherWantedFirst = _mm_set1_epi8(char(otherFirst | 0x20));
    const __m128i otherWantedSecond = _mm_set1_epi8(char(otherSecond | 0x20));
    for (; ascii && i + 17 <= size; i += 16) {
        const __m128i here = _mm_or_si128(packed(data + i), caseBit);
        const __m128i next = _mm_or_si128(packed(data + i + 1), caseBit);
        const __m128i one = _mm_and_si128(_mm_cmpeq_epi8(here, wantedFirst),
                                          _mm_cmpeq_epi8(next, wantedSecond));
        const __m128i other = _mm_and_si128(_mm_cmpeq_epi8(here, otherWantedFirst),
                                            _mm_cmpeq_epi8(next, otherWantedSecond));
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

qsizetype indexOf(QStringView text, char16_t character, qsizetype from)
{
    const char16_t *data = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype size = text.size();
    qsizetype i = std::max<qsizetype>(from, 0);
#ifdef __SSE2__
    // Packed as in look(): only the character itself packs to its byte.
    const __m128i wanted = _mm_set1_epi8(char(character));
    for (; i + 16 <= size; i += 16) {
        const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(packed(data + i), wanted));
        if (found != 0)
            return i + std::countr_zero(unsigned(found));
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == character)
            return i;
    }
    return -1;
}

Looks look(QStringView text, char16_t character, char16_t otherCharacter, PairLook pair,
           std::pair<char16_t, char16_t> otherPair)
{
    const char16_t *data = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype size = text.size();
    const auto pairAt = [](char16_t first, char16_t second, char16_t here, char16_t next) {
        return (here | 0x20) == (first | 0x20) && (next | 0x20) == (second | 0x20);
    };
    Looks found;
#ifdef __SSE2__
    if (size >= 16) {
        // Packed as in containsEitherPair; the characters are compared exactly, and a unit beyond
        // ASCII packs to 0 or to 0x80 and above, none of them. A block's pairs take their second
        // unit from the same block shifted by one, so the last place pairs with a 0, which is no
        // wanted unit: blocks step by fifteen, and the next one looks at that place again. They
        // go on to the last one that ends where the text does: a place looked at twice changes
        // no answer.
        const __m128i caseBit = _mm_set1_epi8(0x20);
        const __m128i wanted = _mm_set1_epi8(char(character));
        const __m128i otherWanted = _mm_set1_epi8(char(otherCharacter));
        const auto firstOf = [](char16_t c) { return _mm_set1_epi8(char(c | 0x20)); };
        const __m128i pairFirst = firstOf(pair.first), pairSecond = firstOf(pair.second);
        const __m128i pairOtherFirst = firstOf(pair.otherFirst);
        const __m128i pairOtherSecond = firstOf(pair.otherSecond);
        const __m128i otherFirst = firstOf(otherPair.first);
        const __m128i otherSecond = firstOf(otherPair.second);
        __m128i characters = _mm_setzero_si128();
        __m128i otherCharacters = _mm_setzero_si128();
        __m128i pairs = _mm_setzero_si128();
        __m128i otherPairs = _mm_setzero_si128();
        const auto block = [&](qsizetype i) {
            const __m128i raw = packed(data + i);
            const __m128i here = _mm_or_si128(raw, caseBit);
            const __m128i next = _mm_srli_si128(here, 1);
            characters = _mm_or_si128(characters, _mm_cmpeq_epi8(raw, wanted));
            otherCharacters = _mm_or_si128(otherCharacters, _mm_cmpeq_epi8(raw, otherWanted));
            pairs = _mm_or_si128(pairs, _mm_and_si128(_mm_cmpeq_epi8(here, pairFirst),
                                                      _mm_cmpeq_epi8(next, pairSecond)));
            pairs = _mm_or_si128(pairs, _mm_and_si128(_mm_cmpeq_epi8(here, pairOtherFirst),
                                                      _mm_cmpeq_epi8(next, pairOtherSecond)));
            otherPairs = _mm_or_si128(otherPairs, _mm_and_si128(_mm_cmpeq_epi8(here, otherFirst),
                                                                _mm_cmpeq_epi8(next, otherSecond)));
        };
        for (qsizetype i = 0; i + 16 <= size; i += 15)
            block(i);
        block(size - 16);
        found.character = _mm_movemask_epi8(characters) != 0;
        found.otherCharacter = _mm_movemask_epi8(otherCharacters) != 0;
        found.pair = _mm_movemask_epi8(pairs) != 0;
        found.otherPair = _mm_movemask_epi8(otherPairs) != 0;
        return found;
    }
#endif
    for (qsizetype i = 0; i < size; ++i) {
        found.character = found.character || data[i] == character;
        found.otherCharacter = found.otherCharacter || data[i] == otherCharacter;
        if (i + 1 < size) {
            found.pair = found.pair || pairAt(pair.first, pair.second, data[i], data[i + 1])
                         || pairAt(pair.otherFirst, pair.otherSecond, data[i], data[i + 1]);
            found.otherPair = found.otherPair
                              || pairAt(otherPair.first, otherPair.second, data[i], data[i + 1]);
        }
    }
    return found;
}

bool containsPair(QStringView text, char16_t first, char16_t second)
{
    // One compare more per block than a scan of its own, and one scan to keep right.
    return containsEitherPair(text, first, second, first, second);
}

namespace {

bool isAsciiLetter(char16_t c)
{
    return char16_t((c | 0x20) - u'a') < 26;
}

} // namespace

void markLetterStarts(QStringView text, QVarLengthArray<quint64, 8> &bits)
{
    const char16_t *data = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype size = text.size();
    bits.resize((size + 63) / 64);
    std::fill(bits.begin(), bits.end(), 0);
    if (size == 0)
        return;
    if (isAsciiLetter(data[0]))
        bits[0] |= 1;
    qsizetype i = 1;
#ifdef __SSE2__
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i a = _mm_set1_epi8('a');
    const __m128i lastLetter = _mm_set1_epi8(25);
    // 0xff in the bytes that hold an ASCII letter of either case (the units beyond ASCII were
    // packed into bytes that are none).
    const auto letters = [&](__m128i bytes) {
        const __m128i offset = _mm_sub_epi8(_mm_or_si128(bytes, caseBit), a);
        return _mm_cmpeq_epi8(_mm_min_epu8(offset, lastLetter), offset);
    };
    for (; i + 16 <= size; i += 16) {
        const __m128i starts = _mm_andnot_si128(letters(packed(data + i - 1)),
                                                letters(packed(data + i)));
        const quint64 mask = quint64(unsigned(_mm_movemask_epi8(starts)));
        bits[i >> 6] |= mask << (i & 63);
        if ((i & 63) > 48)
            bits[(i >> 6) + 1] |= mask >> (64 - (i & 63));
    }
#endif
    for (; i < size; ++i) {
        if (isAsciiLetter(data[i]) && !isAsciiLetter(data[i - 1]))
            bits[i >> 6] |= quint64(1) << (i & 63);
    }
}

} // namespace tessarine::AsciiScan
