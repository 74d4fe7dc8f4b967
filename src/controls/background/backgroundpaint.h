#pragma once

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

// Pixel work of the background: blending paint onto rows, laying the glow layer over the frame.
// Inline, for the loops over rows and discs that keep their constants in registers.
namespace tessarine::backgroundpaint {

// Source-over of one opaque colour onto premultiplied pixels at a coverage in levels (0 ... 255):
// out = (colour a + pixel (255 - a)) / 255 per channel, alpha included. A coverage of 0 leaves
// the pixel exactly as it was.
class Paint
{
public:
    explicit Paint(const std::array<int, 3> &rgb)
        : m_rgb(rgb)
    {
#if defined(__SSE2__)
        m_color = _mm_unpacklo_epi8(_mm_set1_epi32(int(0xff000000u | quint32(rgb[0]) << 16
                                                       | quint32(rgb[1]) << 8 | quint32(rgb[2]))),
                                    _mm_setzero_si128());
#endif
    }

    void blend1(quint32 &pixel, int a) const
    {
        const int keep = 255 - a;
        const auto mix = [&](int source, int target) {
            const int x = source * a + target * keep + 128;
            return (x + (x >> 8)) >> 8;
        };
        pixel = quint32(mix(255, int(pixel >> 24))) << 24
                | quint32(mix(m_rgb[0], int((pixel >> 16) & 0xff))) << 16
                | quint32(mix(m_rgb[1], int((pixel >> 8) & 0xff))) << 8
                | quint32(mix(m_rgb[2], int(pixel & 0xff)));
    }

#if defined(__SSE2__)
    // Four pixels at the coverages in the low four 16-bit lanes of `a16`, the first pixel's lowest.
    void blend4(quint32 *pixels, __m128i a16) const
    {
        const __m128i pairs = _mm_unpacklo_epi16(a16, a16);
        blend4(pixels, _mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs));
    }

    // The same with each coverage already in all four 16-bit lanes of its pixel: the first two
    // pixels' in `low`, the last two's in `high`.
    [[gnu::always_inline]] void blend4(quint32 *pixels, __m128i low, __m128i high) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i full = _mm_set1_epi16(255);
        const __m128i half = _mm_set1_epi16(128);
        const auto mix = [&](__m128i target, __m128i a) {
            __m128i x = _mm_add_epi16(_mm_mullo_epi16(m_color, a),
                                      _mm_mullo_epi16(target, _mm_sub_epi16(full, a)));
            x = _mm_add_epi16(x, half);
            // (x + (x >> 8)) >> 8, which is (257 x) >> 16 for every x below 2^16, in one step.
            return _mm_mulhi_epu16(x, _mm_set1_epi16(257));
        };
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels),
                         _mm_packus_epi16(mix(_mm_unpacklo_epi8(target, zero), low),
                                          mix(_mm_unpackhi_epi8(target, zero), high)));
    }
#endif

#if defined(__SSE2__)
    // The colour in the 16-bit lanes of two pixels, as blend4() weighs it.
    __m128i color16() const
    {
        return m_color;
    }
#endif

private:
    std::array<int, 3> m_rgb;
#if defined(__SSE2__)
    __m128i m_color;
#endif
};

#if defined(__SSE2__)
// Table indices by squared distance along a row, four pixels at a time: min(int(d2 * scale),
// last), where d2 = dx^2 + dy2 and dx steps by 1 from `dx`.
struct RowIndices
{
    [[gnu::always_inline]] RowIndices(float dx, float dy2, float scale, int last)
        : scaled2(_mm_set1_ps(scale))
        , row2(_mm_set1_ps(dy2))
        , top(_mm_set1_ps(float(last)))
        , d(_mm_add_ps(_mm_set1_ps(dx), _mm_setr_ps(0, 1, 2, 3)))
    {}
    // The four pixels' indices; clamped as floats, since far lanes would overflow the
    // conversion.
    [[gnu::always_inline]] __m128i indices() const
    {
        const __m128 d2 = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(d, d), row2), scaled2);
        return _mm_cvttps_epi32(_mm_min_ps(d2, top));
    }
    [[gnu::always_inline]] void advance() { d = _mm_add_ps(d, _mm_set1_ps(4)); }

    __m128 scaled2, row2, top, d;
};
#endif

// Paints the pixels x0 ... x1 of a row (of `width`) at coverages looked up by squared distance:
// levels[min(int(d2 * scale), last)], where d2 = dx^2 + dy2 and dx runs from `dx` at x0 in
// steps of 1. Four pixels at a time, the coverages gathered straight into vector lanes; whole
// groups first, so that only a row's last group needs its lanes past x1 masked off. Inlined
// into the loops over rows, which keep the constants in registers.
[[gnu::always_inline]] inline void paintRow(quint32 *line, int x0, int x1, int width, float dx,
                                            float dy2, float scale, int last, const quint8 *levels,
                                            const Paint &paint)
{
    int x = x0;
#if defined(__SSE2__)
    RowIndices row(dx, dy2, scale, last);
    const auto coverage = [&] {
        const __m128i i32 = row.indices();
        const __m128i i = _mm_packs_epi32(i32, i32);
        __m128i a = _mm_cvtsi32_si128(levels[_mm_extract_epi16(i, 0)]);
        a = _mm_insert_epi16(a, levels[_mm_extract_epi16(i, 1)], 1);
        a = _mm_insert_epi16(a, levels[_mm_extract_epi16(i, 2)], 2);
        return _mm_insert_epi16(a, levels[_mm_extract_epi16(i, 3)], 3);
    };
    for (; x + 3 <= x1; x += 4, row.advance())
        paint.blend4(line + x, coverage());
    if (x <= x1 && x + 4 <= width) {
        const __m128i kept = _mm_cmplt_epi16(_mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7),
                                             _mm_set1_epi16(short(x1 - x + 1)));
        paint.blend4(line + x, _mm_and_si128(coverage(), kept));
        return;
    }
    dx += float(x - x0);
#endif
    for (; x <= x1; ++x, dx += 1) {
        const int a = levels[std::min(int((dx * dx + dy2) * scale), last)];
        if (a != 0)
            paint.blend1(line[x], a);
    }
}

// Source-over of `count` premultiplied pixels of a half-resolution layer row, from the layer
// pixel `first` on, each doubled both ways: onto the opaque pixels of the frame rows `top` and
// `bottom` (none below the frame's last row). The layer pixels are cleared as they are used.
inline void compositeDoubled(quint32 *top, quint32 *bottom, int frameWidth, quint32 *layer,
                             int first, int count)
{
    int i = first;
    const int end = first + count;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    // Two layer pixels (in the low eight bytes of `g`, from layer pixel `at`), each over two by
    // two frame pixels.
    const auto pair = [&](__m128i g, int at) {
        const __m128i glowLow = _mm_unpacklo_epi8(_mm_unpacklo_epi32(g, g), zero);  // g0 g0
        const __m128i glowHigh = _mm_unpackhi_epi8(_mm_unpacklo_epi32(g, g), zero); // g1 g1
        // Each pixel's share left to the frame, in all four of its lanes.
        const auto keep = [&](__m128i glow16) {
            return _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(glow16, 0xff), 0xff));
        };
        const __m128i keepLow = keep(glowLow), keepHigh = keep(glowHigh);
        const auto over = [&](quint32 *row) {
            const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + 2 * at));
            const auto mix = [&](__m128i target16, __m128i keep16, __m128i glow16) {
                const __m128i x = _mm_add_epi16(_mm_mullo_epi16(target16, keep16), half);
                // (x + (x >> 8)) >> 8
                return _mm_adds_epu16(_mm_mulhi_epu16(x, _mm_set1_epi16(257)), glow16);
            };
            _mm_storeu_si128(reinterpret_cast<__m128i *>(row + 2 * at),
                             _mm_or_si128(_mm_packus_epi16(mix(_mm_unpacklo_epi8(target, zero),
                                                               keepLow, glowLow),
                                                           mix(_mm_unpackhi_epi8(target, zero),
                                                               keepHigh, glowHigh)),
                                          opaque));
        };
        over(top);
        if (bottom)
            over(bottom);
    };
    // Four layer pixels at a time: clear ones (all zero) skipped by one test, the others laid
    // over whole, a clear pixel among them leaving its frame pixels as they are.
    for (; i + 4 <= end && 2 * i + 8 <= frameWidth; i += 4) {
        const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i *>(layer + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(g, opaque), zero)) == 0xffff)
            continue;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(layer + i), zero);
        pair(g, i);
        pair(_mm_unpackhi_epi64(g, g), i + 2);
    }
    for (; i + 2 <= end && 2 * i + 4 <= frameWidth; i += 2) {
        const __m128i g = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(layer + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(g, opaque), zero)) == 0xffff)
            continue;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(layer + i), zero);
        pair(g, i);
    }
#endif
    for (; i < end; ++i) {
        const quint32 g = layer[i];
        const int a = int(g >> 24);
        if (a == 0)
            continue;
        layer[i] = 0;
        const int keep = 255 - a;
        const auto over = [&](quint32 pixel) {
            const auto mix = [&](int shift) {
                const int x = int((pixel >> shift) & 0xff) * keep + 128;
                return quint32(int((g >> shift) & 0xff) + ((x + (x >> 8)) >> 8));
            };
            return 0xff000000u | std::min(mix(16), 255u) << 16 | std::min(mix(8), 255u) << 8
                   | std::min(mix(0), 255u);
        };
        for (quint32 *row : {top, bottom}) {
            if (!row)
                continue;
            const int x = 2 * i;
            row[x] = over(row[x]);
            if (x + 1 < frameWidth)
                row[x + 1] = over(row[x + 1]);
        }
    }
}

// Whether the processor has AVX2, for the wide ways chosen at run time (the build itself targets
// plain x86-64); false where they are not built.
inline bool processorWide()
{
#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// Eight pixels each written twice, in order, into the sixteen at `target`.
[[gnu::target("avx2"), gnu::always_inline]] inline void storeDoubled(quint32 *target, __m256i pixels)
{
    // Each 128-bit half holds four pixels: doubled, they are put back in order.
    const __m256i low = _mm256_unpacklo_epi32(pixels, pixels);
    const __m256i high = _mm256_unpackhi_epi32(pixels, pixels);
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(target),
                        _mm256_permute2x128_si256(low, high, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(target + 8),
                        _mm256_permute2x128_si256(low, high, 0x31));
}

// Even pixels x ... of a device row from a scene of pixels twice as large, sixteen at a time as
// long as they stay before `end`; where it stopped.
[[gnu::target("avx2")]] inline int doubleWide(quint32 *target, const quint32 *scene, int x, int end)
{
    for (; x + 16 <= end; x += 16)
        storeDoubled(target + x,
                     _mm256_loadu_si256(reinterpret_cast<const __m256i *>(scene + x / 2)));
    return x;
}
#endif

// Pixels first ... end - 1 of a device row from the row of a scene each of whose pixels spans
// `scale` device pixels: target[x] = scene[x / scale].
inline void magnify(quint32 *target, const quint32 *scene, int first, int end, int scale)
{
    int x = first;
#if defined(__SSE2__)
    if (scale == 2) {
        if (x < end && x % 2 != 0) {
            target[x] = scene[x / 2];
            ++x;
        }
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
        if (processorWide())
            x = doubleWide(target, scene, x, end);
#endif
        for (; x + 8 <= end; x += 8) {
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(scene + x / 2));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(target + x),
                             _mm_unpacklo_epi32(pixels, pixels));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(target + x + 4),
                             _mm_unpackhi_epi32(pixels, pixels));
        }
        for (; x < end; ++x)
            target[x] = scene[x / 2];
        return;
    }
#endif
    for (; x < end; ++x)
        target[x] = scene[x / scale];
}

} // namespace tessarine::backgroundpaint
