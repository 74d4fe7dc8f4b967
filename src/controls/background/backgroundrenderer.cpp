#include "controls/background/backgroundrenderer.h"

#include "controls/background/backgroundpaint.h"
#include "controls/background/discprofile.h"
#include "controls/background/widgetlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Coverage lookups by byte shuffles where the processor has SSSE3, chosen at run time: the
// build itself targets plain x86-64.
#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TESSARINE_SHUFFLES 1
#include <immintrin.h>
#include <tmmintrin.h>
#endif

namespace tessarine {

using namespace backgroundpaint;
using namespace discprofile;

namespace {

std::array<int, 3> bytes(const Starfield::Rgb &c)
{
    return {int(std::lround(c.red * 255)), int(std::lround(c.green * 255)),
            int(std::lround(c.blue * 255))};
}

} // namespace

// A blurred disc ready to be drawn: where, how far its paint reaches, and its paint by
// distance. The set-up is a few table reads and a short table of the disc's own paint by squared
// distance, which the pixels then look up. One cache line, so that the discs of a band, read in
// drawing order, cost one fetch each.
struct alignas(64) BackgroundDisc
{
    static constexpr int lutSize = paintSteps;
    float cx = 0, cy = 0;
    float reach2 = 0;
    float toIndex = 0;
    int y0 = 0, y1 = -1;
    std::array<quint8, lutSize + 1> levels;
    quint8 color = 0;
    // The columns of the disc's bounding box, clamped to the image.
    qint16 x0 = 0, x1 = -1;
};
static_assert(sizeof(BackgroundDisc) == 64);

namespace {

using Disc = BackgroundDisc;

constexpr double paintThreshold = 1.0 / 255;

} // namespace

// What a disc's size, blur and opacity make of it, wherever it is: how far its paint reaches
// and which of the table's rows of paint it takes. Worked out for all of a frame's discs in a
// loop of their own: the square root, the division and the table reads of one disc are a long
// wait, which the processor overlaps from disc to disc there but not in the middle of a disc's
// set-up.
struct BackgroundDiscShape
{
    double reach = 0;  // device pixels; 0 when the disc would change no pixel by a level
    double reachU = 0; // the reach over the Gaussian's sigma
    double q = 0;      // the radius over sigma
    const std::array<float, paintSteps + 1> *paint = nullptr; // null: a sharp edge's tail
};

namespace {

using Shape = BackgroundDiscShape;

// A disc of `radius` (device pixels) with the blur `blur` (0: only the pixel's own smoothing).
void shapeDisc(Shape &shape, const ProfileTable &table, double radius, double blur, double opacity)
{
    // The pixel footprint smooths every dot a little; the platform's blur radius counts twice
    // the Gaussian's sigma.
    const double sigma = std::sqrt(blur * blur / 4 + 0.16);
    const double q = radius / sigma;
    shape.q = q;
    shape.reach = 0;
    shape.paint = nullptr;
    if (!(opacity > paintThreshold) || !(radius > 0))
        return;
    if (q <= qMax) {
        const std::size_t r = std::size_t(q / qStep + 0.5);
        if (table.rows[r][0] * opacity < paintThreshold)
            return;
        // The first tabulated level at or below threshold / opacity.
        const std::size_t level = table.levelFor(opacity);
        shape.reachU = table.reaches[r][level];
        shape.paint = &table.paint(r, level);
    } else {
        // A sharp edge: the paint falls as the tail of a Gaussian beyond it.
        shape.reachU = q + std::sqrt(2 * std::log(std::max(opacity / paintThreshold, 1.0)));
        shape.paint = nullptr;
    }
    shape.reach = shape.reachU * sigma;
}

// Fetches the disc's row of paint ahead of prepareDisc(): the rows lie scattered over a table
// too large for the cache.
void prefetchPaint(const Shape &shape)
{
#if defined(__SSE2__)
    if (shape.paint) {
        const char *bytes = reinterpret_cast<const char *>(shape.paint->data());
        _mm_prefetch(bytes, _MM_HINT_T0);
        _mm_prefetch(bytes + 64, _MM_HINT_T0);
        _mm_prefetch(bytes + 4 * Disc::lutSize - 1, _MM_HINT_T0);
    }
#else
    Q_UNUSED(shape);
#endif
}

// A disc of `shape` at (cx, cy), at `opacity`, on an image `height` rows high; false when it
// would change no pixel by a level.
bool prepareDisc(Disc &disc, double cx, double cy, const Shape &shape, double opacity, int color,
                 int width, int height)
{
    // First, while they are still in registers: stored later, after calls, they were spilled
    // one by one and read back as a pair, which stalls.
    disc.cx = float(cx);
    disc.cy = float(cy);
    const double reach = shape.reach;
    if (!(reach > 0))
        return false;
    const double reachU = shape.reachU, q = shape.q;
    const std::array<float, paintSteps + 1> *paint = shape.paint;
    disc.reach2 = float(reach * reach);
    disc.color = quint8(color);
    // floor() and ceil() of the ends by truncation, exact for the values that remain once they
    // are clamped to the image.
    const double top = cy - reach, bottom = std::min(cy + reach, double(height));
    if (!(bottom > -1) || !(top < height))
        return false;
    disc.y0 = top > 0 ? int(top) : 0;
    disc.y1 = std::min(height - 1, int(bottom) + (double(int(bottom)) < bottom));
    if (disc.y0 > disc.y1)
        return false;
    disc.toIndex = float(Disc::lutSize / (reach * reach));
    const double left = cx - reach - 0.5, right = std::min(cx + reach - 0.5, double(width - 1));
    disc.x0 = qint16(left > 0 ? int(std::min(left, double(width - 1))) + 1 : 0);
    disc.x1 = qint16(right >= 0 ? int(right) : -1);
    const float levels = float(opacity * 255);
    if (paint) {
        for (std::size_t i = 0; i < Disc::lutSize; ++i)
            disc.levels[i] = quint8(std::min(int((*paint)[i] * levels + 0.5f), 255));
    } else {
        for (int i = 0; i < Disc::lutSize; ++i) {
            const float p = float(0.5
                                  * std::erfc((reachU * std::sqrt((i + 0.5) / Disc::lutSize) - q)
                                              / std::numbers::sqrt2));
            disc.levels[std::size_t(i)] = quint8(std::min(int(p * levels + 0.5f), 255));
        }
    }
    // Nothing at or past the reach, so that a small disc may be drawn over its whole bounding
    // box: the corners then blend at coverage 0, which leaves their pixels as they were.
    disc.levels[Disc::lutSize] = 0;
    return true;
}

// The pixels of an image, fetched once: QImage::scanLine() checks for sharing on every call.
// The image may hold only the rows from `top` on of a taller canvas.
struct Canvas
{
    quint32 *bits;
    qsizetype stride; // in pixels
    int width;
    int top = 0;

    explicit Canvas(QImage &image, int firstRow = 0)
        : bits(reinterpret_cast<quint32 *>(image.bits()))
        , stride(image.bytesPerLine() / 4)
        , width(image.width())
        , top(firstRow)
    {}
    quint32 *row(int y) const { return bits + (y - top) * stride; }
};

// A small disc's rows from `first` up to `end`, each across the whole bounding box: a row of a
// small disc is a handful of pixels, for which finding the circle's stretch costs more than
// blending the box's corners at coverage 0.
void drawDiscBox(const Canvas &canvas, const Disc &disc, const Paint &paint, int first, int end)
{
    const int rowEnd = std::min(end, disc.y1 + 1);
    const float dx = float(disc.x0) + 0.5f - disc.cx;
    for (int y = std::max(first, disc.y0); y < rowEnd; ++y) {
        const float dy = float(y) + 0.5f - disc.cy;
        paintRow(canvas.row(y), disc.x0, disc.x1, canvas.width, dx, dy * dy, disc.toIndex,
                 Disc::lutSize, disc.levels.data(), paint);
    }
}

// The stretch x0 ... x1 of row y that the disc reaches, clamped to the row; false when none.
[[gnu::always_inline]] inline bool discStretch(const Disc &disc, float dy, float lastColumn,
                                               int &x0, int &x1)
{
    const float span2 = disc.reach2 - dy * dy;
    if (span2 <= 0)
        return false;
    const float span = std::sqrt(span2);
    // ceil() and floor() of the stretch's ends by truncation, which is exact for the
    // non-negative values that remain once they are clamped to the row: no libm calls.
    const float left = disc.cx - span - 0.5f;
    x0 = 0;
    if (left > 0) {
        const float clamped = std::min(left, lastColumn + 1);
        x0 = int(clamped);
        x0 += float(x0) < clamped;
    }
    const float right = disc.cx + span - 0.5f;
    if (!(right >= 0))
        return false;
    x1 = int(std::min(right, lastColumn));
    return x1 >= x0;
}

// The disc's rows from `first` up to `end`.
void drawDiscRows(const Canvas &canvas, const Disc &disc, const Paint &paint, int first, int end)
{
    const int width = canvas.width;
    const float lastColumn = float(width - 1);
    const int rowEnd = std::min(end, disc.y1 + 1);
    for (int y = std::max(first, disc.y0); y < rowEnd; ++y) {
        const float dy = float(y) + 0.5f - disc.cy;
        int x0, x1;
        if (!discStretch(disc, dy, lastColumn, x0, x1))
            continue;
        paintRow(canvas.row(y), x0, x1, width, float(x0) + 0.5f - disc.cx, dy * dy, disc.toIndex,
                 Disc::lutSize, disc.levels.data(), paint);
    }
}

#if defined(TESSARINE_SHUFFLES)
static_assert(Disc::lutSize == 32, "the shuffles look up 32 live coverages");

// The same rows as drawDiscBox() and drawDiscRows(), with the four coverages of a group looked
// up by byte shuffles instead of one by one. A disc's coverage past its last step is 0, so its
// 32 live entries fit two 16-byte tables; an index has bit 7 set for the table it is not in,
// which makes that shuffle give 0. The same pixels as the gathered lookup.
class ShuffledDisc
{
public:
    [[gnu::target("ssse3"), gnu::always_inline]] explicit ShuffledDisc(const Disc &disc)
        : m_low(_mm_loadu_si128(reinterpret_cast<const __m128i *>(disc.levels.data())))
        , m_high(_mm_loadu_si128(reinterpret_cast<const __m128i *>(disc.levels.data() + 16)))
        , m_scale(_mm_set1_ps(disc.toIndex))
        , m_levels(disc.levels.data())
    {}

    // Pixels x0 ... x1 of a row of `width`, dx at x0 and dy2 as in paintRow().
    [[gnu::target("ssse3"), gnu::always_inline]] void paint(quint32 *line, int x0, int x1,
                                                            int width, float dx, float dy2,
                                                            const Paint &paint) const
    {
        int x = x0;
        const __m128 row2 = _mm_set1_ps(dy2);
        __m128 d = _mm_add_ps(_mm_set1_ps(dx), _mm_setr_ps(0, 1, 2, 3));
        for (; x + 3 <= x1; x += 4, d = _mm_add_ps(d, _mm_set1_ps(4)))
            blend(paint, line + x, coverage(d, row2));
        if (x <= x1 && x + 4 <= width) {
            const __m128i kept = _mm_cmplt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                                                              12, 13, 14, 15),
                                                _mm_set1_epi8(char(x1 - x + 1)));
            blend(paint, line + x, _mm_and_si128(coverage(d, row2), kept));
            return;
        }
        const float scale = _mm_cvtss_f32(m_scale);
        for (dx += float(x - x0); x <= x1; ++x, dx += 1) {
            const int a = m_levels[std::min(int((dx * dx + dy2) * scale), Disc::lutSize)];
            if (a != 0)
                paint.blend1(line[x], a);
        }
    }

private:
    [[gnu::target("ssse3"), gnu::always_inline]] __m128i coverage(__m128 d, __m128 row2) const
    {
        const __m128 d2 = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(d, d), row2), m_scale);
        const __m128i i32 = _mm_cvttps_epi32(_mm_min_ps(d2, _mm_set1_ps(Disc::lutSize)));
        const __m128i i16 = _mm_packs_epi32(i32, i32);
        const __m128i i8 = _mm_packus_epi16(i16, i16);
        // 0 ... 15 become 0x70 ... 0x7f, the rest 0x80 or more; likewise 16 ... 31 after
        // taking 16 away (32 becomes 0x80, 0 ... 15 wrap round past 0xf0).
        const __m128i bias = _mm_set1_epi8(0x70);
        const __m128i low = _mm_shuffle_epi8(m_low, _mm_adds_epu8(i8, bias));
        const __m128i high = _mm_shuffle_epi8(m_high,
                                              _mm_adds_epu8(_mm_sub_epi8(i8, _mm_set1_epi8(16)),
                                                            bias));
        return _mm_or_si128(low, high);
    }

    // Four pixels at the coverage bytes in the low four bytes of `a8`, each spread over its
    // pixel's four 16-bit lanes by a shuffle (-1 gives the zero high bytes).
    [[gnu::target("ssse3"), gnu::always_inline]] static void blend(const Paint &paint,
                                                                   quint32 *pixels, __m128i a8)
    {
        const __m128i low = _mm_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1);
        const __m128i high = _mm_setr_epi8(2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1);
        paint.blend4(pixels, _mm_shuffle_epi8(a8, low), _mm_shuffle_epi8(a8, high));
    }

    __m128i m_low, m_high;
    __m128 m_scale;
    const quint8 *m_levels;
};

// The canvas is copied into locals: its fields could otherwise be pixels the stores change.
[[gnu::target("ssse3")]] void drawDiscBoxShuffled(const Canvas &canvas, const Disc &disc,
                                                  const Paint &paint, int first, int end)
{
    const Canvas rows = canvas;
    const ShuffledDisc shuffled(disc);
    const int x0 = disc.x0, x1 = disc.x1;
    const float cy = disc.cy;
    const int rowEnd = std::min(end, disc.y1 + 1);
    const float dx = float(x0) + 0.5f - disc.cx;
    for (int y = std::max(first, disc.y0); y < rowEnd; ++y) {
        const float dy = float(y) + 0.5f - cy;
        shuffled.paint(rows.row(y), x0, x1, rows.width, dx, dy * dy, paint);
    }
}

[[gnu::target("ssse3")]] void drawDiscRowsShuffled(const Canvas &canvas, const Disc &disc,
                                                   const Paint &paint, int first, int end)
{
    const Canvas rows = canvas;
    const ShuffledDisc shuffled(disc);
    const float lastColumn = float(rows.width - 1);
    const int rowEnd = std::min(end, disc.y1 + 1);
    for (int y = std::max(first, disc.y0); y < rowEnd; ++y) {
        const float dy = float(y) + 0.5f - disc.cy;
        int x0, x1;
        if (!discStretch(disc, dy, lastColumn, x0, x1))
            continue;
        shuffled.paint(rows.row(y), x0, x1, rows.width, float(x0) + 0.5f - disc.cx, dy * dy, paint);
    }
}

bool processorShuffles()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

#else
bool processorShuffles()
{
    return false;
}
#endif

// ---- Orbs ----

// The orb's paint by squared distance over squared radius: the radial gradient (0.95, 0.32, 0
// from 0.08 r to r) softened by a blur of 0.18 r.
struct OrbProfile
{
    static constexpr int size = 1024;
    std::array<float, size + 1> byDistance2;

    OrbProfile()
    {
        constexpr int samples = 512;
        std::array<double, samples + 1> gradient;
        for (int i = 0; i <= samples; ++i) {
            const double d = double(i) / samples; // of the radius
            const double t = std::clamp((d - 0.08) / 0.92, 0.0, 1.0);
            gradient[std::size_t(i)] = t < 0.5 ? 0.95 + (0.32 - 0.95) * t / 0.5
                                               : 0.32 * (1 - (t - 0.5) / 0.5);
        }
        // A Gaussian of sigma 0.09 r along the radius, mirrored at the centre, zero outside.
        std::array<double, samples + 1> blurred{};
        const double sigma = 0.09 * samples;
        const int reach = int(3 * sigma);
        for (int i = 0; i <= samples; ++i) {
            double sum = 0, weight = 0;
            for (int k = -reach; k <= reach; ++k) {
                const int j = std::abs(i + k);
                const double w = std::exp(-double(k * k) / (2 * sigma * sigma));
                sum += w * (j <= samples ? gradient[std::size_t(j)] : 0.0);
                weight += w;
            }
            blurred[std::size_t(i)] = sum / weight;
        }
        for (int i = 0; i <= size; ++i) {
            const double d = std::sqrt(double(i) / size) * samples;
            const int j = std::min(int(d), samples - 1);
            const double f = d - j;
            byDistance2[std::size_t(i)] = float(blurred[std::size_t(j)] * (1 - f)
                                                + blurred[std::size_t(j) + 1] * f);
        }
    }
};

const OrbProfile &orbProfile()
{
    static const OrbProfile profile;
    return profile;
}

} // namespace

BackgroundRenderer::~BackgroundRenderer() = default;

BackgroundRenderer::BackgroundRenderer(QRandomGenerator &random)
    : m_physics(Starfield::starCount, random)
    , m_base(18, 13, 11)
{
    m_sprites.reserve(Starfield::starCount);
    setShuffledLookup(true);
}

void BackgroundRenderer::setShuffledLookup(bool on)
{
    m_shuffles = on && processorShuffles();
}

void BackgroundRenderer::setBaseColor(const QColor &color)
{
    m_base = color;
    m_orbsValid = false;
}

void BackgroundRenderer::resize(const QSizeF &points, double devicePixelRatio)
{
    const QSizeF size(std::max(points.width(), 1.0), std::max(points.height(), 1.0));
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    if (size == m_points && ratio == m_ratio && !m_frame.isNull())
        return;
    m_points = size;
    m_ratio = ratio;
    const QSize pixels(std::max(1, int(std::ceil(size.width() * ratio))),
                       std::max(1, int(std::ceil(size.height() * ratio))));
    m_scale = sceneScale(ratio);
    const QSize scene((pixels.width() + m_scale - 1) / m_scale,
                      (pixels.height() + m_scale - 1) / m_scale);
    // Every pixel of a frame is opaque: said so, the widget's paint copies the frame instead of
    // blending it pixel by pixel.
    m_frame = QImage(pixels, QImage::Format_RGB32);
    m_orbs = QImage(scene, QImage::Format_ARGB32_Premultiplied);
    m_nextOrbs = QImage(scene, QImage::Format_ARGB32_Premultiplied);
    m_band = m_scale > 1 ? QImage(scene.width(), bandRows, QImage::Format_RGB32) : QImage();
    m_frame.setDevicePixelRatio(ratio);
    m_glowRows = (scene.height() + 1) / 2;
    m_glows = QImage((scene.width() + 1) / 2, glowBandRows, QImage::Format_ARGB32_Premultiplied);
    m_glows.fill(0);
    m_orbsValid = false;
    m_drawn = false;
    m_staleBands.assign(std::size_t((scene.height() + bandRows - 1) / bandRows), false);
}

int BackgroundRenderer::sceneScale(double devicePixelRatio)
{
    // Whole steps only, so that each scene pixel makes a square of device pixels; a ratio
    // under 2 draws at its own.
    return std::max(1, int(std::floor(devicePixelRatio + 1e-9)));
}

double BackgroundRenderer::sceneRatio() const
{
    return m_ratio / m_scale;
}

void BackgroundRenderer::drawOrbRows(QImage &layer, int firstRow, int endRow, double t) const
{
    const quint32 base = 0xff000000u | (m_base.rgb() & 0xffffff);
    const double w = m_points.width() * sceneRatio(), h = m_points.height() * sceneRatio();
    const Canvas canvas(layer);
    for (int y = firstRow; y < endRow; ++y)
        std::fill_n(canvas.row(y), canvas.width, base);
    const OrbProfile &profile = orbProfile();
    for (const Starfield::Orb &orb : Starfield::orbs()) {
        const Starfield::OrbPlacement at = Starfield::placeOrb(orb, t, w, h);
        const Paint paint(bytes(orb.color));
        const double r2 = at.radius * at.radius;
        const float scale = float(OrbProfile::size / r2);
        // The orb's paint in levels by squared distance.
        std::array<quint8, OrbProfile::size + 1> levels;
        for (std::size_t i = 0; i < levels.size(); ++i)
            levels[i] = quint8(
                    std::clamp(int(profile.byDistance2[i] * float(orb.opacity) * 255 + 0.5f), 0,
                               255));
        for (int y = std::max(firstRow, int(at.cy - at.radius));
             y < std::min(endRow, int(at.cy + at.radius) + 1); ++y) {
            const double dy = y + 0.5 - at.cy;
            const double half2 = r2 - dy * dy;
            if (half2 <= 0)
                continue;
            const double half = std::sqrt(half2);
            const int x0 = std::max(0, int(at.cx - half));
            const int x1 = std::min(canvas.width - 1, int(at.cx + half));
            paintRow(canvas.row(y), x0, x1, canvas.width, float(x0 + 0.5 - at.cx), float(dy * dy),
                     scale, OrbProfile::size, levels.data(), paint);
        }
    }
}

void BackgroundRenderer::drawStars(double t)
{
    m_physics.advance(t, m_points.width(), m_points.height(), m_sprites);
    // Dots and glows, in drawing order; colour 0 ... 3 is the palette, 4 the glow's. A wide
    // glow is soft enough to be drawn at half resolution, which is where most of a frame's
    // pixels would otherwise go.
    m_discs.clear();
    m_glowDiscs.clear();
    const double k = sceneRatio();
    const int width = m_orbs.width(), height = m_orbs.height(), glowWidth = m_glows.width();
    const auto halfGlow = [k](const Starfield::Sprite &s) { return s.glowBlur * k / 2 >= 1.5; };
    const ProfileTable &table = profiles();
    m_shapes.resize(2 * m_sprites.size());
    for (std::size_t i = 0; i < m_sprites.size(); ++i) {
        const Starfield::Sprite &s = m_sprites[i];
        shapeDisc(m_shapes[2 * i], table, s.radius * k, s.blur * k, s.opacity);
        if (s.glowRadius <= 0)
            m_shapes[2 * i + 1] = Shape{};
        else if (halfGlow(s))
            shapeDisc(m_shapes[2 * i + 1], table, s.glowRadius * k / 2, s.glowBlur * k / 2,
                      s.glowOpacity);
        else
            shapeDisc(m_shapes[2 * i + 1], table, s.glowRadius * k, s.glowBlur * k, s.glowOpacity);
    }
    // Each disc goes on the list of every band it reaches into as it is made, in drawing order.
    const int bands = (height + bandRows - 1) / bandRows;
    for (auto *lists : {&m_bandDiscs, &m_bandGlows}) {
        lists->resize(std::size_t(bands));
        for (auto &band : *lists)
            band.clear();
    }
    const auto add = [](std::vector<Disc> &discs, const Disc &disc, int rowsPerBand,
                        std::vector<std::vector<int>> &lists) {
        const int index = int(discs.size());
        discs.push_back(disc);
        for (int b = disc.y0 / rowsPerBand; b <= disc.y1 / rowsPerBand; ++b)
            lists[std::size_t(b)].push_back(index);
    };
    constexpr std::size_t ahead = 4;
    for (std::size_t i = 0; i < m_sprites.size(); ++i) {
        if (i + ahead < m_sprites.size()) {
            prefetchPaint(m_shapes[2 * (i + ahead)]);
            prefetchPaint(m_shapes[2 * (i + ahead) + 1]);
        }
        const Starfield::Sprite &s = m_sprites[i];
        Disc disc;
        if (prepareDisc(disc, s.x * k, s.y * k, m_shapes[2 * i], s.opacity, s.colorIndex, width,
                        height))
            add(m_discs, disc, bandRows, m_bandDiscs);
        if (s.glowRadius <= 0)
            continue;
        if (halfGlow(s)) {
            if (prepareDisc(disc, s.x * k / 2 - 0.25, s.y * k / 2 - 0.25, m_shapes[2 * i + 1],
                            s.glowOpacity, 4, glowWidth, m_glowRows))
                add(m_glowDiscs, disc, glowBandRows, m_bandGlows);
        } else if (prepareDisc(disc, s.x * k, s.y * k, m_shapes[2 * i + 1], s.glowOpacity, 4, width,
                               height)) {
            add(m_discs, disc, bandRows, m_bandDiscs);
        }
    }
}

void BackgroundRenderer::advance(double t)
{
    if (m_frame.isNull())
        resize(m_points, m_ratio);
    const int rows = m_orbs.height();
    if (!m_orbsValid) {
        drawOrbRows(m_orbs, 0, rows, t);
        m_orbsValid = true;
        m_nextBand = 0;
    } else {
        if (m_nextBand == 0)
            m_nextOrbTime = t;
        const int first = rows * m_nextBand / orbBands;
        const int end = rows * (m_nextBand + 1) / orbBands;
        drawOrbRows(m_nextOrbs, first, end, m_nextOrbTime);
        if (++m_nextBand == orbBands) {
            std::swap(m_orbs, m_nextOrbs);
            m_nextBand = 0;
        }
    }
    drawStars(t);
    m_drawn = true;
}

const QImage &BackgroundRenderer::render(double t)
{
    advance(t);
    drawBands(m_frame, 0, m_frame.height(), nullptr);
    m_staleBands.assign(m_staleBands.size(), false);
    return m_frame;
}

bool BackgroundRenderer::render(double t, QImage &target, const WidgetLayer *layer)
{
    if (m_frame.isNull())
        resize(m_points, m_ratio);
    if (target.size() != m_frame.size()
        || (target.format() != QImage::Format_RGB32
            && target.format() != QImage::Format_ARGB32_Premultiplied)
        || (layer && layer->image().size() != m_frame.size()))
        return false;
    advance(t);
    drawBands(target, 0, target.height(), layer);
    // The frame itself is drawn again only where a paint asks for it.
    m_staleBands.assign(m_staleBands.size(), true);
    return true;
}

const QImage &BackgroundRenderer::frameRows(int first, int end)
{
    if (!m_drawn)
        return m_frame;
    first = std::max(first, 0);
    end = std::min(end, m_frame.height());
    const int deviceBandRows = bandRows * m_scale;
    for (int b = first / deviceBandRows; b * deviceBandRows < end; ++b) {
        if (m_staleBands[std::size_t(b)]) {
            drawBands(m_frame, b * deviceBandRows, (b + 1) * deviceBandRows, nullptr);
            m_staleBands[std::size_t(b)] = false;
        }
    }
    return m_frame;
}

void BackgroundRenderer::drawBands(QImage &target, int firstRow, int endRow,
                                   const WidgetLayer *layer)
{
    const int rows = m_orbs.height();
    // Band by band, so that the rows being drawn stay in the cache: the band's rows of the orb
    // layer, then every disc that reaches into the band, in drawing order, then the wide glows
    // of the band, drawn at half resolution into a band of their own and laid over the frame.
    const std::array<Paint, 5> colors{Paint(bytes(Starfield::palette()[0])),
                                      Paint(bytes(Starfield::palette()[1])),
                                      Paint(bytes(Starfield::palette()[2])),
                                      Paint(bytes(Starfield::palette()[3])),
                                      Paint(bytes(Starfield::glowColor))};
    const int deviceBandRows = bandRows * m_scale;
    const int bands = std::min((rows + bandRows - 1) / bandRows,
                               (endRow + deviceBandRows - 1) / deviceBandRows);
    // Below this reach (squared, in pixels) a disc's box corners cost less than its rows' ends.
    constexpr float smallReach2 = 8 * 8;

    const Canvas device(target);
    const std::size_t rowBytes = std::size_t(m_orbs.width()) * 4;
    for (int b = std::max(firstRow, 0) / deviceBandRows; b < bands; ++b) {
        const int first = b * bandRows, end = std::min(rows, first + bandRows);
        // At a whole multiple of the scene's pixels the band is drawn apart and each of its
        // pixels made a square in the target; otherwise straight into the target.
        const Canvas frame = m_scale > 1 ? Canvas(m_band, first) : device;
        for (int y = first; y < end; ++y)
            std::memcpy(frame.row(y), m_orbs.constScanLine(y), rowBytes);
        const std::vector<int> &list = m_bandDiscs[std::size_t(b)];
        for (std::size_t j = 0; j < list.size(); ++j) {
#if defined(__SSE2__)
            // The band's discs lie scattered over the list of all: fetched a few ahead.
            if (j + 4 < list.size())
                _mm_prefetch(reinterpret_cast<const char *>(&m_discs[std::size_t(list[j + 4])]),
                             _MM_HINT_T0);
#endif
            const Disc &disc = m_discs[std::size_t(list[j])];
            const Paint &paint = colors[std::size_t(disc.color)];
#if defined(TESSARINE_SHUFFLES)
            if (m_shuffles) {
                if (disc.reach2 < smallReach2)
                    drawDiscBoxShuffled(frame, disc, paint, first, end);
                else
                    drawDiscRowsShuffled(frame, disc, paint, first, end);
                continue;
            }
#endif
            if (disc.reach2 < smallReach2)
                drawDiscBox(frame, disc, paint, first, end);
            else
                drawDiscRows(frame, disc, paint, first, end);
        }
        // The band's glows at half resolution, then laid over the frame (and cleared for the next
        // band) each pixel doubled. Small glows are drawn across their whole bounding box, as
        // small dots are.
        const int glowFirst = first / 2, glowEnd = (end + 1) / 2;
        const Canvas glows(m_glows, glowFirst);
        for (const int i : m_bandGlows[std::size_t(b)]) {
            const Disc &disc = m_glowDiscs[std::size_t(i)];
            const Paint &paint = colors[std::size_t(disc.color)];
#if defined(TESSARINE_SHUFFLES)
            if (m_shuffles) {
                if (disc.reach2 < smallReach2)
                    drawDiscBoxShuffled(glows, disc, paint, glowFirst, glowEnd);
                else
                    drawDiscRowsShuffled(glows, disc, paint, glowFirst, glowEnd);
                continue;
            }
#endif
            if (disc.reach2 < smallReach2)
                drawDiscBox(glows, disc, paint, glowFirst, glowEnd);
            else
                drawDiscRows(glows, disc, paint, glowFirst, glowEnd);
        }
        for (int glowRow = glowFirst; glowRow < glowEnd; ++glowRow) {
            quint32 *top = frame.row(2 * glowRow);
            quint32 *bottom = 2 * glowRow + 1 < rows ? frame.row(2 * glowRow + 1) : nullptr;
            compositeDoubled(top, bottom, frame.width, glows.row(glowRow), 0, glows.width);
        }
        if (m_scale > 1) {
            magnifyBand(target, first, end, layer);
            continue;
        }
        // The widgets above, laid over the band while it is still in the cache.
        if (layer) {
            for (int y = first; y < end; ++y)
                layer->layRow(frame.row(y), y);
        }
    }
}

void BackgroundRenderer::magnifyBand(QImage &target, int first, int end, const WidgetLayer *layer)
{
    const Canvas device(target);
    const Canvas band(m_band, first);
    // Each scene row makes `m_scale` device rows, written once each, with the widgets' layer
    // laid over them as they are made.
    for (int y = first; y < end; ++y) {
        for (int row = y * m_scale; row < std::min((y + 1) * m_scale, target.height()); ++row) {
            if (layer)
                layer->layMagnified(device.row(row), band.row(y), m_scale, row);
            else
                magnify(device.row(row), band.row(y), 0, device.width, m_scale);
        }
    }
}

} // namespace tessarine
