#pragma once

#include "controls/background/starfield.h"

#include <QColor>
#include <QImage>
#include <QRandomGenerator>

#include <vector>

namespace tessarine {

struct BackgroundDisc;
struct BackgroundDiscShape;
class WidgetLayer;

// Draws the animated background's frames into an image: the window's base colour, the three
// orbs and the stars, with its own blending so that a frame costs about a millisecond.
//
// The orbs change so slowly (a breath takes 26 s) that they are drawn into a layer of their
// own, a band of rows per frame, and the finished layer replaces the one on show every few
// frames; each frame then starts as a copy of that layer. Stars are soft discs: a disc blurred
// by a Gaussian, looked up in a table made once, blended straight into the frame's pixels; the
// wide glows, which hold most of a frame's pixels, are drawn at half resolution and laid over
// the frame with each pixel doubled. At a device pixel ratio of 2 or more the scene is drawn at
// a whole fraction of it (sceneScale()) and each of its pixels made a square of device pixels.
class BackgroundRenderer
{
public:
    explicit BackgroundRenderer(QRandomGenerator &random = *QRandomGenerator::system());
    ~BackgroundRenderer();

    // The canvas in points and the device pixel ratio; a new size redraws the orb layer whole.
    void resize(const QSizeF &points, double devicePixelRatio);
    // One frame at wall-clock time t (seconds); advances the stars' drift.
    const QImage &render(double t);
    // The same frame drawn straight into `target` (a window's buffer of the frame's size, 32-bit
    // RGB or premultiplied) with `layer`, if any, laid over each band of rows as it is finished:
    // one pass over the pixels instead of a frame, its copy and a layer laid over the copy.
    // False, with nothing drawn, where the target or the layer does not fit. frame() then holds
    // this frame only where frameRows() asked for it.
    bool render(double t, QImage &target, const WidgetLayer *layer);
    const QImage &frame() const { return m_frame; }
    // The frame with at least rows first ... end - 1 of the last render in it.
    const QImage &frameRows(int first, int end);
    // Whether a frame has been drawn at the present size.
    bool hasFrame() const { return m_drawn; }
    void setBaseColor(const QColor &color);
    // Whether disc coverages are looked up by SSSE3 byte shuffles; on wherever the processor
    // has them. Both ways draw the same pixels: off only to compare them.
    void setShuffledLookup(bool on);

    const Starfield::StarPhysics &physics() const { return m_physics; }
    // How many frames a new orb layer takes.
    static constexpr int orbBands = 16;
    // How many device pixels a scene pixel spans each way at `devicePixelRatio`: the scene, a
    // decoration behind the window's content, is drawn at no more than about one pixel a point
    // and its pixels made squares of device pixels, so that a frame costs about the same at
    // any scale.
    static int sceneScale(double devicePixelRatio);

private:
    // Scene pixels a point.
    double sceneRatio() const;
    // The orb layer and the stars moved on to time t, ready to be drawn.
    void advance(double t);
    // The bands of rows that rows first ... end - 1 fall in, into `target`.
    void drawBands(QImage &target, int first, int end, const WidgetLayer *layer);
    // At a scale over 1: the band of scene rows first ... end - 1, drawn in m_band, magnified
    // into `target` with `layer` laid over it.
    void magnifyBand(QImage &target, int first, int end, const WidgetLayer *layer);
    void drawOrbRows(QImage &layer, int firstRow, int endRow, double t) const;
    void drawStars(double t);

    Starfield::StarPhysics m_physics;
    std::vector<BackgroundDisc> m_discs;
    std::vector<BackgroundDisc> m_glowDiscs; // drawn at half resolution
    // Frames are drawn in bands of rows; the glows of a band go to a layer of half as many rows
    // at half resolution, clear between bands.
    static constexpr int bandRows = 32;
    static constexpr int glowBandRows = bandRows / 2;
    QImage m_glows;
    int m_glowRows = 0; // of the whole frame at half resolution
    std::vector<std::vector<int>> m_bandDiscs;
    std::vector<std::vector<int>> m_bandGlows;
    std::vector<Starfield::Sprite> m_sprites;
    std::vector<BackgroundDiscShape> m_shapes; // per sprite: the dot's, the glow's
    QSizeF m_points{1, 1};
    double m_ratio = 1;
    int m_scale = 1; // sceneScale(m_ratio)
    // At a scale over 1, where a band of the scene is drawn before it is magnified.
    QImage m_band;
    QColor m_base;
    QImage m_frame;
    QImage m_orbs;     // on show
    QImage m_nextOrbs; // being drawn, band by band
    int m_nextBand = 0;
    double m_nextOrbTime = 0;
    bool m_orbsValid = false;
    bool m_drawn = false;
    // Bands of m_frame (of the scene's rows) that lag behind the last frame, which went to
    // another target.
    std::vector<bool> m_staleBands;
    bool m_shuffles = false;
};

} // namespace tessarine
