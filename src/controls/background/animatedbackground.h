#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QTimer;
class QWindow;

namespace tessarine {

class BackgroundRenderer;

// The decorative backdrop of the main window: warm glow orbs that breathe and drift and a field
// of twinkling stars, over the window's base colour. It takes no input. It draws at most 30
// frames a second, and only while it is on screen and animations are on: its timer stops while
// it or its window is hidden or minimised, and with animations off it is a plain base colour
// and costs nothing. While its window is inactive (the user works in another program) it draws
// about a quarter as often, and while held it keeps its last frame. objectName: "background".
class TessarineAnimatedBackground : public QWidget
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
    // Held, it keeps its frame still (something over it takes the user's eye) and draws
    // nothing until let go.
    void setHeld(bool held);
    bool isHeld() const { return m_held; }
    // The time between two frames now: longer while the window is inactive.
    int frameInterval() const;

    static constexpr int activeFrameInterval = 1000 / 30 + 1;
    static constexpr int inactiveFrameInterval = 1000 / 8;
    // Draws the next frame at once (the timer does this; tests and benchmarks may too).
    void advanceFrame();

    // Seconds since 1 January 2001, 00:00 UTC, the time base of every cycle of the scene.
    static double wallClock();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void updateTimer();
    void watchWindow();

    Clock m_clock;
    bool m_enabled = true;
    bool m_held = false;
    QTimer *m_timer;
    std::unique_ptr<BackgroundRenderer> m_renderer;
    QWindow *m_window = nullptr;
};

} // namespace tessarine
