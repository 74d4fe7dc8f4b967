#pragma once

#include "controls/accessiblesource.h"
#include "controls/background/widgetlayer.h"

#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QWindow;

namespace tessarine {

class BackgroundRenderer;

// The decorative backdrop of the main window: warm glow orbs that breathe and drift and a field
// of twinkling stars, over the window's base colour. It takes no input. It draws at most 30
// frames a second, and only while it is on screen and animations are on: its timer stops while
// it or its window is hidden, minimised or not exposed (unmapped, covered whole where the window
// system says so), and with animations off it is a plain base colour and costs nothing. While its
// window is inactive (the user works in another program) it draws less than a quarter as often,
// and while held or resting it keeps its last frame. The scene goes on from the frame it stood
// at, wherever its frames stopped (held, resting, hidden), so that it never jumps. Its first frame, which makes the star field and the orb
// layer, waits until the window has painted once (in the base colour), so that it does not hold
// the window's first appearance back. A screen reader reads it as blank space.
// objectName: "background".
//
// Laid under the whole of a top-level window, it shows its frames without repainting the
// widgets above it: what they draw is kept as one layer, drawn again only where the window
// painted them anew, and each frame is that layer laid over the scene in the window's buffer.
// Elsewhere (no window of its own under it) each frame repaints it as any widget.
class TessarineAnimatedBackground : public QWidget, public AccessibleSource
{
    Q_OBJECT

public:
    // The clock gives the wall-clock time in seconds; the system's by default.
    using Clock = std::function<double()>;

    explicit TessarineAnimatedBackground(QWidget *parent = nullptr);
    TessarineAnimatedBackground(Clock clock, QWidget *parent = nullptr);
    ~TessarineAnimatedBackground() override;

    bool animationsEnabled() const { return m_enabled; }
    // Off: the timer stops and the star field is released; on again starts a fresh one.
    void setAnimationsEnabled(bool enabled);
    // Whether frames are being drawn now.
    bool isAnimating() const;
    // Whether a frame of the scene has been drawn (before that it shows the base colour).
    bool hasFrame() const;
    // Held, it keeps its frame still (something over it takes the user's eye) and draws
    // nothing until let go.
    void setHeld(bool held);
    bool isHeld() const { return m_held; }
    // Resting, it keeps its frame still as when held: the machine is wanted for other work (a
    // job runs), and the decoration gives way to it.
    void setResting(bool resting);
    bool isResting() const { return m_resting; }
    // The scene's time of the last frame drawn, in the clock's seconds less every while the
    // frames stood still.
    double sceneTime() const { return m_sceneTime; }
    // The time between two frames now: longer while the window is inactive.
    int frameInterval() const;

    static constexpr int activeFrameInterval = 1000 / 30 + 1;
    static constexpr int inactiveFrameInterval = 1000 / 7;
    // Draws the next frame at once (the timer does this; tests and benchmarks may too).
    void advanceFrame();
    // Whether the last frame went to the window's buffer over the kept layer of the widgets
    // above, rather than through a repaint of them.
    bool composedLastFrame() const { return m_composed; }
    // The layer is still being drawn whole again, band by band, and no frame shows yet.
    bool isFillingLayer() const { return m_filling; }

    // Seconds since 1 January 2001, 00:00 UTC, the time base of every cycle of the scene.
    static double wallClock();

    QAccessible::Role accessibleRole() const override { return QAccessible::Whitespace; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateTimer();
    void watchWindow();
    // Draws the frame at t straight into the window's buffer, under the kept layer; false where
    // that cannot be done and the frame has to be drawn alone and shown by a repaint.
    bool compose(double t);
    // Draws the widgets above into the layer where `stale` says.
    void drawLayer(const QRegion &stale);
    // The layer is whole again (or cannot be composed): the scene's clock goes on.
    void finishFill();
    void watchPaints(bool on);

    // The clock as the scene goes: without the whiles its frames stood still.
    double sceneClock() const;
    // The scene stops at its last frame (if it has one), and goes on from there.
    void stopClock();
    void resumeClock();

    Clock m_clock;
    bool m_enabled = true;
    bool m_held = false;
    bool m_resting = false;
    // Seconds the frames stood still so far, and when they last stopped (while they stand).
    double m_stillSeconds = 0;
    std::optional<double> m_stoppedAt;
    double m_sceneTime = 0;
    QTimer *m_timer;
    std::unique_ptr<BackgroundRenderer> m_renderer;
    QWindow *m_window = nullptr;
    // What the widgets above draw, transparent where the scene shows; stale where the window
    // repainted since it was drawn.
    WidgetLayer m_layer;
    QRegion m_stale;
    // The layer is being drawn whole again, band by band; no frame shows until it is done.
    bool m_filling = false;
    int m_fillRow = 0; // the first row of the next band
    bool m_composing = false;
    bool m_composed = false;
    bool m_watching = false;
    bool m_painted = false;
    // The discs' table is made: the timer may make the first frame without waiting for it.
    bool m_tablesReady = false;
};

} // namespace tessarine
