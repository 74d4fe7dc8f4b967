#include "jobs/asciiscan.h"

#include "model/coreguard.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tessarine::AsciiScan {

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

} // namespace tessarine::AsciiScan
