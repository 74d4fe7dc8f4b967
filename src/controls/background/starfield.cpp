#include "controls/background/starfield.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessarine::Starfield {

namespace {

// The generator's steps, where the frame's physics can inline them: built position-independent,
// the library calls its exported functions through the symbol table, and each step then went
// through memory.
[[gnu::always_inline]] inline quint64 startState(quint64 seed)
{
    return seed == 0 ? 0xDEADBEEFull : seed;
}

[[gnu::always_inline]] inline quint64 splitMix(quint64 &state)
{
    state += 0x9E3779B97F4A7C15ull;
    quint64 z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

SeededGenerator::SeededGenerator(quint64 seed)
    : m_state(startState(seed))
{}

quint64 SeededGenerator::next()
{
    return splitMix(m_state);
}

double SeededGenerator::uniform(double low, double high)
{
    // 53 bits over 2^53 - 1 steps: both ends can be drawn.
    const double unit = double(next() >> 11) / double((1ull << 53) - 1);
    return low + (high - low) * unit;
}

int SeededGenerator::uniformQuarter()
{
    return int(next() >> 62);
}

const std::array<Orb, 3> &orbs()
{
    static const std::array<Orb, 3> table{{
            {0.48, 0.48, 0.42, {1.0, 0.2, 0.03}, 0.18, 0.01, 0.008, 0.1},
            {0.18, 0.24, 0.24, {0.9, 0.14, 0.04}, 0.12, 0.014, 0.01, 1.7},
            {0.82, 0.7, 0.26, {1.0, 0.42, 0.08}, 0.1, -0.012, 0.01, 3.2},
    }};
    return table;
}

const std::array<Rgb, 4> &palette()
{
    static const std::array<Rgb, 4> table{{
            {0.82, 0.36, 0.06},
            {0.82, 0.22, 0.12},
            {0.82, 0.55, 0.20},
            {0.74, 0.28, 0.14},
    }};
    return table;
}

std::vector<Star> generateStars(int count, quint64 seed)
{
    SeededGenerator g(seed);
    std::vector<Star> table;
    table.reserve(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        Star s{};
        const bool bright = g.uniform(0, 1) > 0.9;
        const bool soft = g.uniform(0, 1) > 0.7;
        s.size = bright ? g.uniform(0.9, 1.9) : g.uniform(0.18, 0.85);
        s.life = g.uniform(18, 46);
        s.birthOffset = g.uniform(0, 46);
        s.x0 = g.uniform(0, 1);
        s.y0 = g.uniform(0, 1);
        s.wobbleAmp = g.uniform(1.4, 9);
        s.wobbleFreq = g.uniform(0.08, 0.42);
        s.twinkleSpeed = g.uniform(0.25, 1.65);
        s.twinkleDepth = g.uniform(0.2, 0.78);
        s.colorIndex = g.uniformQuarter();
        s.blurRatio = soft ? g.uniform(0.002, 0.012) : g.uniform(0, 0.003);
        s.baseOpacity = bright ? g.uniform(0.55, 1.0) : g.uniform(0.1, 0.58);
        s.glowScale = bright ? g.uniform(2.8, 6.8) : g.uniform(1.3, 3.4);
        table.push_back(s);
    }
    return table;
}

const std::vector<Star> &stars()
{
    static const std::vector<Star> table = generateStars(starCount, starSeed);
    return table;
}

OrbPlacement placeOrb(const Orb &orb, double t, double w, double h)
{
    const double pulse = 0.86 + 0.14 * std::sin(0.24 * t + orb.phase);
    return {(orb.x + orb.driftX * std::sin(0.035 * t + orb.phase)) * w,
            (orb.y + orb.driftY * std::cos(0.03 * t + orb.phase)) * h,
            orb.radius * std::max(w, h) * pulse};
}

StarPhysics::StarPhysics(int count, QRandomGenerator &random)
{
    const std::size_t n = std::size_t(std::max(count, 0));
    offsets.assign(n, {0.0f, 0.0f});
    velocities.resize(n);
    noiseSeeds.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float angle = float(random.generateDouble() * 2 * std::numbers::pi);
        const float speed = float(0.00008 + (0.00055 - 0.00008) * random.generateDouble());
        velocities[i] = {std::cos(angle) * speed, std::sin(angle) * speed};
        SeededGenerator seeds((quint64(0xA1B2C3D4u) << 32) | quint64(quint32(i)));
        noiseSeeds[i] = seeds.next();
    }
}

namespace {

// Taylor series of sin(r) / r and cos(r) in r^2, highest term first; the sine's has one term
// fewer.
constexpr std::array<double, 8>
        sinTerms{0.0,         1.0 / 6227020800, -1.0 / 39916800, 1.0 / 362880,
                 -1.0 / 5040, 1.0 / 120,        -1.0 / 6,        1.0};
constexpr std::array<double, 8>
        cosTerms{-1.0 / 87178291200, 1.0 / 479001600, -1.0 / 3628800, 1.0 / 40320,
                 -1.0 / 720,         1.0 / 24,        -0.5,           1.0};

// x less the nearest multiple of pi / 2, whose count goes to `quadrant`.
[[gnu::always_inline]] inline double reduceByHalfPi(double x, qint64 &quadrant)
{
    constexpr double twoOverPi = 0.636619772367581343;
    // pi / 2 in a part of 33 bits, whose products with the quadrant are exact, and the rest.
    constexpr double halfPiHigh = 1.57079632673412561417;
    constexpr double halfPiLow = 6.07710050650619224932e-11;
    quadrant = qint64(x * twoOverPi + (x >= 0 ? 0.5 : -0.5));
    const double n = double(quadrant);
    return (x - n * halfPiHigh) - n * halfPiLow;
}

// sin(x + quarterTurns pi / 2) for the phases of a frame (a few thousand radians at most):
// reduced by pi / 2 in two steps and summed as short series on [-pi / 4, pi / 4], within about
// 1e-14 of the library's at a fraction of the cost of its 12,600 calls a frame. The quadrant
// picks the series and the sign by bit masks: a branch on it would be mispredicted every other
// call.
[[gnu::always_inline]] inline double sinTurned(double x, int quarterTurns)
{
    qint64 quadrant;
    const double r = reduceByHalfPi(x, quadrant);
    const double r2 = r * r;
    double s, c;
#if defined(__SSE2__)
    // Both series side by side in the two lanes of one register: the same sums in half the
    // instructions.
    const __m128d square = _mm_set1_pd(r2);
    __m128d sums = _mm_setzero_pd();
    for (std::size_t i = 0; i < sinTerms.size(); ++i)
        sums = _mm_add_pd(_mm_mul_pd(sums, square), _mm_setr_pd(sinTerms[i], cosTerms[i]));
    s = _mm_cvtsd_f64(sums) * r;
    c = _mm_cvtsd_f64(_mm_unpackhi_pd(sums, sums));
#else
    s = 0;
    c = 0;
    for (const double term : sinTerms)
        s = s * r2 + term;
    s *= r;
    for (const double term : cosTerms)
        c = c * r2 + term;
#endif
    // Quadrant k: sin, cos, -sin, -cos.
    const quint64 k = quint64(quadrant + quarterTurns);
    const quint64 odd = 0 - (k & 1);
    const quint64 bits = (std::bit_cast<quint64>(s) & ~odd) | (std::bit_cast<quint64>(c) & odd);
    return std::bit_cast<double>(bits ^ ((k & 2) << 62));
}

// sinTurned() of two arguments at once, each lane going through exactly the operations of
// sinTurned() (so the same bits): there both series of one argument share a register, only one
// of which is used; here each lane sums the one series its own argument needs, picked from a
// table of coefficient pairs for the four mixes of sine and cosine.
[[gnu::always_inline]] inline void sinTurnedPair(double xa, int turnsA, double xb, int turnsB,
                                                 double &sinA, double &sinB)
{
#if defined(__SSE2__)
    qint64 quadrantA, quadrantB;
    const double ra = reduceByHalfPi(xa, quadrantA), rb = reduceByHalfPi(xb, quadrantB);
    const quint64 ka = quint64(quadrantA + turnsA), kb = quint64(quadrantB + turnsB);
    // Series in r^2, highest term first; the sine's (times r) has one term fewer.
    static constexpr auto terms = [] {
        // [odd a + 2 odd b][term]: a's coefficient, then b's.
        std::array<std::array<std::array<double, 2>, 8>, 4> table{};
        for (std::size_t mix = 0; mix < 4; ++mix) {
            for (std::size_t i = 0; i < 8; ++i)
                table[mix][i] = {mix & 1 ? cosTerms[i] : sinTerms[i],
                                 mix & 2 ? cosTerms[i] : sinTerms[i]};
        }
        return table;
    }();
    const auto &coefficients = terms[(ka & 1) | (kb & 1) << 1];
    const __m128d square = _mm_setr_pd(ra * ra, rb * rb);
    __m128d sums = _mm_setzero_pd();
    for (const auto &pair : coefficients)
        sums = _mm_add_pd(_mm_mul_pd(sums, square), _mm_loadu_pd(pair.data()));
    // A sine's sum times r; a cosine's as it is (times 1, exactly).
    sums = _mm_mul_pd(sums, _mm_setr_pd(ka & 1 ? 1.0 : ra, kb & 1 ? 1.0 : rb));
    // Quadrant k: sin, cos, -sin, -cos.
    sinA = std::bit_cast<double>(std::bit_cast<quint64>(_mm_cvtsd_f64(sums)) ^ ((ka & 2) << 62));
    sinB = std::bit_cast<double>(std::bit_cast<quint64>(_mm_cvtsd_f64(_mm_unpackhi_pd(sums, sums)))
                                 ^ ((kb & 2) << 62));
#else
    sinA = sinTurned(xa, turnsA);
    sinB = sinTurned(xb, turnsB);
#endif
}

} // namespace

// double(value), rounded alike, without the branch on the top bit that the conversion of an
// unsigned 64-bit integer takes (mispredicted every other time on random bits): both halves
// convert exactly and their sum is rounded once.
inline double toDouble(quint64 value)
{
    return double(qint64(value >> 32)) * 4294967296.0 + double(qint64(value & 0xffffffffu));
}

// The remainder of a division by 1 taken into [0, 1).
static double wrapUnit(double value)
{
    if (value >= 0 && value < 1)
        return value;
    double p = std::fmod(value, 1.0);
    if (p < 0)
        p += 1;
    return p >= 1 ? 0 : p;
}

void StarPhysics::rebase(double t)
{
    m_epoch = std::floor(t);
    const std::vector<Star> &table = stars();
    constexpr double turn = 2 * std::numbers::pi;
    m_phases.resize(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Star &s = table[i];
        m_phases[i] = {std::fmod(m_epoch + s.birthOffset, s.life),
                       std::fmod(m_epoch * s.twinkleSpeed, turn),
                       std::fmod(m_epoch * s.wobbleFreq, turn),
                       std::fmod(1.13 * m_epoch * s.wobbleFreq, turn)};
    }
}

void StarPhysics::advance(double t, double width, double height, std::vector<Sprite> &sprites)
{
    sprites.clear();
    const double w = std::max(width, 1.0), h = std::max(height, 1.0);
    const double m = std::min(w, h);
    double dt = lastTime ? t - *lastTime : 1.0 / 30;
    lastTime = t;
    if (!std::isfinite(dt))
        dt = 1.0 / 30;
    dt = std::clamp(dt, 1.0 / 240, 1.0 / 30);
    lastStep = dt;

    if (!std::isfinite(t))
        return;
    if (m_phases.empty() || !(std::fabs(t - m_epoch) < rebaseSeconds))
        rebase(t);
    const double tau = t - m_epoch; // exact: both are close together
    const std::vector<Star> &table = stars();
    const std::size_t n = std::min(table.size(), offsets.size());
    constexpr double maxM = double(std::numeric_limits<quint64>::max());
    // First the stars on show and the arguments of their sines, then the sines in a loop of
    // their own: each is a long chain of multiply-adds, and apart from the rest of a star's work
    // the processor overlaps many of them.
    // Written by index into lists that only ever grow: no capacity test per entry.
    if (m_visible.size() < n)
        m_visible.resize(n);
    if (m_sines.size() < 3 * n)
        m_sines.resize(3 * n);
    std::size_t visible = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Star &s = table[i];
        const Phases &at = m_phases[i];
        double age = at.age + tau;
        // Within one life of the epoch's age (always, as the epoch moves on more often than the
        // shortest life ends) the remainder is one exact subtraction.
        if (age >= s.life && age < 2 * s.life)
            age -= s.life;
        else if (age >= s.life || age < 0)
            age = std::fmod(age, s.life);
        const double faded = fade(age / s.life);
        if (!(faded > 0.001))
            continue;
        m_visible[visible] = {int(i), faded};
        double *sines = &m_sines[3 * visible++];
        sines[0] = at.twinkle + tau * s.twinkleSpeed + 2.1 * s.birthOffset;
        sines[1] = at.wobbleX + tau * s.wobbleFreq + s.birthOffset;
        sines[2] = at.wobbleY + 1.13 * tau * s.wobbleFreq + 1.7 * s.birthOffset;
    }
    // Every star's twinkle and wobble-x sines and its wobble-y cosine, two at a time.
    const std::size_t sineCount = 3 * visible;
    const auto turns = [](std::size_t k) { return k % 3 == 2 ? 1 : 0; };
    std::size_t k = 0;
    for (; k + 1 < sineCount; k += 2)
        sinTurnedPair(m_sines[k], turns(k), m_sines[k + 1], turns(k + 1), m_sines[k],
                      m_sines[k + 1]);
    if (k < sineCount)
        m_sines[k] = sinTurned(m_sines[k], turns(k));
    for (std::size_t j = 0; j < visible; ++j) {
        const auto [index, faded] = m_visible[j];
        const std::size_t i = std::size_t(index);
        const Star &s = table[i];
        const double tw = (1 - s.twinkleDepth) + s.twinkleDepth * (0.5 + 0.5 * m_sines[3 * j]);

        quint64 noise = startState(noiseSeeds[i]);
        const double fx = toDouble(splitMix(noise)) / maxM - 0.5;
        const double fy = toDouble(splitMix(noise)) / maxM - 0.5;
        noiseSeeds[i] = splitMix(noise);

        double vx = (double(velocities[i].first) + fx * 0.00026) * 0.992;
        double vy = (double(velocities[i].second) + fy * 0.00026) * 0.992;
        // Far below the limit (almost always) the square root is not needed.
        const double speed2 = vx * vx + vy * vy;
        if (speed2 > 0.99 * 0.0065 * 0.0065) {
            const double speed = std::sqrt(speed2);
            if (speed > 0.0065) {
                vx *= 0.0065 / speed;
                vy *= 0.0065 / speed;
            }
        }
        velocities[i] = {float(vx), float(vy)};
        const double px = wrapUnit(s.x0 + double(offsets[i].first) + vx * (dt * 42));
        const double py = wrapUnit(s.y0 + double(offsets[i].second) + vy * (dt * 42));
        offsets[i] = {float(px - s.x0), float(py - s.y0)};

        const double wx = s.wobbleAmp * m_sines[3 * j + 1];
        const double wy = s.wobbleAmp * m_sines[3 * j + 2];
        const double radius = s.size * (0.75 + 0.35 * tw);
        const double blur = s.blurRatio * m;

        Sprite sprite{};
        sprite.star = int(i);
        sprite.x = float(px * w + wx);
        sprite.y = float(py * h + wy);
        sprite.radius = float(radius);
        sprite.blur = blur > 0.05 ? float(blur) : 0.0f;
        sprite.opacity = float(s.baseOpacity * tw * faded);
        sprite.colorIndex = s.colorIndex;
        if (radius > 0.65) {
            sprite.glowRadius = float(radius + radius * s.glowScale);
            sprite.glowBlur = float(radius * s.glowScale);
            sprite.glowOpacity = float(std::min(0.3, 0.34 * s.baseOpacity * tw));
        }
        sprites.push_back(sprite);
    }
}

} // namespace tessarine::Starfield
