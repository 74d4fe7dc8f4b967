#pragma once

#include <QtGlobal>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QRandomGenerator;

// The animated background's scene, apart from any drawing: three glow orbs that breathe and
// drift, and 4,200 stars generated from a fixed seed (the same stars at every launch) that are
// born, fade in, drift, wobble, fade out and are born again. All lengths are in canvas pixels
// unless said otherwise; times are seconds on the wall clock.
namespace tessarine::Starfield {

// SplitMix64 over a 64-bit state; a seed of 0 starts from 0xDEADBEEF.
class SeededGenerator
{
public:
    explicit SeededGenerator(quint64 seed);
    quint64 next();
    // Uniform over the closed interval [low, high], from the top 53 bits of one output.
    double uniform(double low, double high);
    // Uniform over 0, 1, 2, 3, from the top two bits of one output.
    int uniformQuarter();
    quint64 state() const { return m_state; }

private:
    quint64 m_state;
};

struct Rgb
{
    double red, green, blue;
};

struct Orb
{
    double x, y;   // centre, fractions of the width and height
    double radius; // fraction of the larger side
    Rgb color;
    double opacity;
    double driftX, driftY; // drift amplitudes, fractions of the width and height
    double phase;          // radians
};

struct Star
{
    double life;        // seconds of one cycle
    double birthOffset; // seconds
    double x0, y0;      // base position, fractions of the width and height
    double wobbleAmp;   // pixels
    double wobbleFreq;  // radians per second
    double twinkleSpeed;
    double twinkleDepth;
    double size; // base radius, pixels
    int colorIndex;
    double blurRatio; // of the shorter side
    double baseOpacity;
    double glowScale;
};

inline constexpr int starCount = 4200;
inline constexpr quint64 starSeed = 0x5EED5A0F;
inline constexpr Rgb glowColor{1.0, 0.28, 0.04};

const std::array<Orb, 3> &orbs();
const std::array<Rgb, 4> &palette();
// Generated once per process from starSeed; the same at every call and launch.
const std::vector<Star> &stars();
// The table made afresh (for tests).
std::vector<Star> generateStars(int count, quint64 seed);

// An orb at time t on a canvas of w x h (each at least 1).
struct OrbPlacement
{
    double cx, cy, radius;
};
OrbPlacement placeOrb(const Orb &orb, double t, double w, double h);

// What to draw of one star in one frame: its dot and, for dots larger than 0.65, its glow.
struct Sprite
{
    int star;
    float x, y;        // centre
    float radius;      // dot radius
    float blur;        // the dot's blur radius; 0 when there is none (0.05 or less)
    float opacity;     // the dot's
    int colorIndex;    // into palette()
    float glowRadius;  // the glow's radius (dot radius grown by radius x glowScale); 0: no glow
    float glowBlur;    // radius x glowScale
    float glowOpacity; // not faded with the dot
};

// Fade of a star at `phase` (0 ... 1) of its cycle: in over the first 18 %, out over the last.
// Inline: it is taken for every star in every frame.
inline double fade(double phase)
{
    constexpr double edge = 0.18;
    if (phase < edge)
        return phase / edge;
    if (phase > 1 - edge)
        return (1 - phase) / edge;
    return 1;
}

// The stars' drift: per-star offsets and velocities, changed in place frame by frame.
class StarPhysics
{
public:
    // Velocities in random directions at random speeds from `random` (the system's source in
    // the application); noise seeds from each star's index.
    StarPhysics(int count, QRandomGenerator &random);

    // Moves every visible star by one frame at time t on a w x h canvas and lists what to draw.
    // A star whose fade is 0.001 or less is skipped: not moved, not drawn, its noise unchanged.
    // The time step is the time since the previous frame (1/30 s for the first), clamped to
    // 1/240 ... 1/30 s, so that a stall never makes the stars jump.
    void advance(double t, double width, double height, std::vector<Sprite> &sprites);

    std::vector<std::pair<float, float>> offsets;
    std::vector<std::pair<float, float>> velocities;
    std::vector<quint64> noiseSeeds;
    std::optional<double> lastTime;
    // The step of the last advance, seconds.
    double lastStep = 0;

private:
    // Sines of t times a star's frequency, at t near 8e8 s, take the slow path of argument
    // reduction. Each star's phases at a recent whole second (the epoch) are kept reduced, so
    // that a frame only adds the few seconds since; the epoch moves on every 16 s, less than the
    // shortest life, so that a star's age is its epoch age plus the time since, less at most
    // one life.
    static constexpr double rebaseSeconds = 16;
    struct Phases
    {
        double age;     // (epoch + birthOffset) mod life
        double twinkle; // epoch * twinkleSpeed mod 2 pi
        double wobbleX; // epoch * wobbleFreq mod 2 pi
        double wobbleY; // 1.13 epoch * wobbleFreq mod 2 pi
    };
    void rebase(double t);
    std::vector<Phases> m_phases;
    double m_epoch = 0;
    // A frame's stars on show (index, fade) and their twinkle, wobble x and wobble y sines.
    std::vector<std::pair<int, double>> m_visible;
    std::vector<double> m_sines;
};

} // namespace tessarine::Starfield
