#include "controls/background/widgetlayer.h"

#include "controls/background/backgroundpaint.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace tessarine {

namespace {

// Clear gaps and opaque stretches shorter than these within paint are blended with it: a run
// costs more to start than a few pixels blended at a coverage that leaves them as they are.
constexpr int shortClear = 8;
constexpr int shortOpaque = 16;
// Stretches of one colour at least this long are filled with it.
constexpr int shortFill = 16;

// QPainter's source-over of premultiplied pixels: target = source + target (255 - alpha) / 255,
// the division as Qt rounds it, (x + (x >> 8) + 128) >> 8.
inline quint32 over(quint32 source, quint32 target)
{
    const quint32 keep = 255 - (source >> 24);
    quint64 t = ((quint64(target) | quint64(target) << 24) & 0x00ff00ff00ff00ffull) * keep;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffull) + 0x0080008000800080ull) >> 8;
    t &= 0x00ff00ff00ff00ffull;
    return source + quint32(t | t >> 24);
}

#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TESSARINE_LAYER_AVX2 1
#endif

// Source-over of `count` layer pixels onto the target's, or of one colour where `one` is set.
void blendRun(quint32 *target, const quint32 *source, int count, bool one, quint32 color)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    // Each pixel's share left to the target, in all four of its 16-bit lanes.
    const auto keep = [&](__m128i source16) {
        return _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(source16, 0xff), 0xff));
    };
    const auto mix = [&](__m128i target16, __m128i keep16) {
        const __m128i x = _mm_mullo_epi16(target16, keep16);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), half), 8);
    };
    const __m128i fillColor = _mm_set1_epi32(int(color));
    const __m128i fillKeep = keep(_mm_unpacklo_epi8(fillColor, zero));
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(target + i));
        __m128i s, keepLow, keepHigh;
        if (one) {
            s = fillColor;
            keepLow = keepHigh = fillKeep;
        } else {
            s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i));
            keepLow = keep(_mm_unpacklo_epi8(s, zero));
            keepHigh = keep(_mm_unpackhi_epi8(s, zero));
        }
        const __m128i kept = _mm_packus_epi16(mix(_mm_unpacklo_epi8(d, zero), keepLow),
                                              mix(_mm_unpackhi_epi8(d, zero), keepHigh));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + i), _mm_add_epi8(s, kept));
    }
#endif
    for (; i < count; ++i)
        target[i] = over(one ? color : source[i], target[i]);
}

#if defined(TESSARINE_LAYER_AVX2)
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i mixWide(__m256i target16, __m256i keep16)
{
    const __m256i x = _mm256_mullo_epi16(target16, keep16);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)),
                                              _mm256_set1_epi16(128)),
                             8);
}

// Sixteen pixels at a time where the processor has AVX2, from pixel x (even) of the row on, as
// long as they stay before `end`; where it stopped.
[[gnu::target("avx2")]] int fillDoubledWide(quint32 *target, const quint32 *scene, int x, int end,
                                            quint32 color)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i fill = _mm256_set1_epi32(int(color));
    const __m256i keep = _mm256_set1_epi16(short(255 - (color >> 24)));
    for (; x + 16 <= end; x += 16) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(scene + x / 2));
        backgroundpaint::storeDoubled(
                target + x,
                _mm256_add_epi8(fill,
                                _mm256_packus_epi16(mixWide(_mm256_unpacklo_epi8(d, zero), keep),
                                                    mixWide(_mm256_unpackhi_epi8(d, zero), keep))));
    }
    return x;
}
#endif

// Pixels first ... end - 1 of a row magnified `scale` times from `scene`, with `color` laid over
// them: the same sums as blendRun(), made once a scene pixel and written straight as the
// magnified pixels.
void fillMagnified(quint32 *target, const quint32 *scene, int first, int end, int scale,
                   quint32 color)
{
    int x = first;
#if defined(__SSE2__)
    if (scale == 2) {
        if (x < end && x % 2 != 0) {
            target[x] = over(color, scene[x / 2]);
            ++x;
        }
#if defined(TESSARINE_LAYER_AVX2)
        if (backgroundpaint::processorWide())
            x = fillDoubledWide(target, scene, x, end, color);
#endif
        const __m128i zero = _mm_setzero_si128();
        const __m128i fill = _mm_set1_epi32(int(color));
        const __m128i keep = _mm_set1_epi16(short(255 - (color >> 24)));
        const __m128i half = _mm_set1_epi16(128);
        const auto mix = [&](__m128i target16) {
            const __m128i product = _mm_mullo_epi16(target16, keep);
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)),
                                                half),
                                  8);
        };
        for (; x + 8 <= end; x += 8) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(scene + x / 2));
            const __m128i laid = _mm_add_epi8(fill,
                                              _mm_packus_epi16(mix(_mm_unpacklo_epi8(d, zero)),
                                                               mix(_mm_unpackhi_epi8(d, zero))));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(target + x),
                             _mm_unpacklo_epi32(laid, laid));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(target + x + 4),
                             _mm_unpackhi_epi32(laid, laid));
        }
        for (; x < end; ++x)
            target[x] = over(color, scene[x / 2]);
        return;
    }
#endif
    for (; x < end; ++x)
        target[x] = over(color, scene[x / scale]);
}

} // namespace

void WidgetLayer::resize(QSize pixels, double devicePixelRatio)
{
    m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(devicePixelRatio);
    m_rows.assign(std::size_t(std::max(pixels.height(), 0)), {});
    pack();
}

void WidgetLayer::clear()
{
    m_image = QImage();
    m_rows.clear();
    pack();
}

void WidgetLayer::pack()
{
    m_packed.clear();
    m_rowStarts.resize(m_rows.size());
    for (std::size_t y = 0; y < m_rows.size(); ++y) {
        m_rowStarts[y] = m_packed.size();
        const auto *line = reinterpret_cast<const quint32 *>(m_image.constScanLine(int(y)));
        for (const Run &run : m_rows[y]) {
            if (run.kind != Run::fill)
                m_packed.insert(m_packed.end(), line + run.x, line + run.x + run.length);
        }
    }
}

void WidgetLayer::scanRows(int first, int end)
{
    first = std::max(first, 0);
    end = std::min(end, m_image.height());
    const int width = m_image.width();
    std::vector<Run> merged;
    for (int y = first; y < end; ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(m_image.constScanLine(y));
        // Stretches of one kind (clear, opaque, translucent); short clear gaps and short opaque
        // stretches within paint go with the blend around them.
        merged.clear();
        for (int x = 0; x < width;) {
            const auto kindAt = [&](int at) {
                const quint32 alpha = line[at] >> 24;
                return alpha == 0 ? 0 : alpha == 255 ? 1 : 2;
            };
            const int kind = kindAt(x);
            int to = x + 1;
            while (to < width && kindAt(to) == kind)
                ++to;
            const int length = to - x;
            const bool inside = x > 0 && to < width;
            x = to;
            if (kind == 0 && (!inside || length >= shortClear))
                continue;
            const Run::Kind as = kind == 1 && length >= shortOpaque ? Run::copy : Run::blend;
            if (!merged.empty() && merged.back().kind == as
                && merged.back().x + merged.back().length == to - length)
                merged.back().length += length;
            else
                merged.push_back({to - length, length, as, 0, 0});
        }
        // Stretches of one colour within those are filled with it instead.
        std::vector<Run> &runs = m_rows[std::size_t(y)];
        runs.clear();
        // Where each copy's or blend's pixels will start among the row's packed pixels.
        int packed = 0;
        const auto keep = [&](int from, int length, Run::Kind kind) {
            runs.push_back({from, length, kind, 0, packed});
            packed += length;
        };
        for (const Run &run : merged) {
            const int runEnd = run.x + run.length;
            int from = run.x;
            for (int x = run.x; x < runEnd;) {
                int to = x + 1;
                while (to < runEnd && line[to] == line[x])
                    ++to;
                if (to - x >= shortFill) {
                    if (x > from)
                        keep(from, x - from, run.kind);
                    // A clear stretch leaves the scene as it is.
                    if (line[x] != 0)
                        runs.push_back({x, to - x, Run::fill, line[x], 0});
                    from = to;
                }
                x = to;
            }
            if (runEnd > from)
                keep(from, runEnd - from, run.kind);
        }
    }
    pack();
}

void WidgetLayer::layRow(quint32 *target, int y) const
{
    const quint32 *pixels = m_packed.data() + m_rowStarts[std::size_t(y)];
    for (const Run &run : m_rows[std::size_t(y)]) {
        switch (run.kind) {
        case Run::copy:
            std::memcpy(target + run.x, pixels + run.offset, std::size_t(run.length) * 4);
            break;
        case Run::blend:
            blendRun(target + run.x, pixels + run.offset, run.length, false, 0);
            break;
        case Run::fill:
            if (run.color >> 24 == 255)
                std::fill_n(target + run.x, run.length, run.color);
            else
                blendRun(target + run.x, nullptr, run.length, true, run.color);
            break;
        }
    }
}

void WidgetLayer::layMagnified(quint32 *target, const quint32 *scene, int scale, int y) const
{
    using backgroundpaint::magnify;
#if defined(__SSE2__)
    // The next row's runs and pixels, which the frame's own writes have long pushed out of the
    // cache, are fetched while this row is laid.
    if (std::size_t(y) + 1 < m_rows.size()) {
        _mm_prefetch(reinterpret_cast<const char *>(m_rows[std::size_t(y) + 1].data()), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char *>(m_packed.data()
                                                    + m_rowStarts[std::size_t(y) + 1]),
                     _MM_HINT_T0);
    }
#endif
    const quint32 *pixels = m_packed.data() + m_rowStarts[std::size_t(y)];
    int x = 0;
    for (const Run &run : m_rows[std::size_t(y)]) {
        magnify(target, scene, x, run.x, scale);
        const int end = run.x + run.length;
        switch (run.kind) {
        case Run::copy:
            std::memcpy(target + run.x, pixels + run.offset, std::size_t(run.length) * 4);
            break;
        case Run::blend:
            magnify(target, scene, run.x, end, scale);
            blendRun(target + run.x, pixels + run.offset, run.length, false, 0);
            break;
        case Run::fill:
            if (run.color >> 24 == 255)
                std::fill(target + run.x, target + end, run.color);
            else
                fillMagnified(target, scene, run.x, end, scale, run.color);
            break;
        }
        x = end;
    }
    magnify(target, scene, x, m_image.width(), scale);
}

} // namespace tessarine
