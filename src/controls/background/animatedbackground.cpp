#include "controls/background/animatedbackground.h"

#include "controls/background/backgroundrenderer.h"
#include "controls/theme.h"

#include <QDateTime>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace tessarine {

double TessarineAnimatedBackground::wallClock()
{
    // 1 January 2001, 00:00 UTC, in milliseconds since the Unix epoch.
    constexpr qint64 referenceDate = 978'307'200'000;
    return double(QDateTime::currentMSecsSinceEpoch() - referenceDate) / 1000.0;
}

TessarineAnimatedBackground::TessarineAnimatedBackground(QWidget *parent)
    : TessarineAnimatedBackground(&TessarineAnimatedBackground::wallClock, parent)
{}

TessarineAnimatedBackground::TessarineAnimatedBackground(Clock clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(std::move(clock))
    , m_timer(new QTimer(this))
{
    setObjectName(u"background"_s);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    m_timer->setInterval(activeFrameInterval);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &TessarineAnimatedBackground::advanceFrame);
}

TessarineAnimatedBackground::~TessarineAnimatedBackground()
{
    // A top-level background's own window still reports its hiding while QWidget tears down,
    // after this part of the object is gone.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
}

void TessarineAnimatedBackground::setAnimationsEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        m_renderer.reset();
    updateTimer();
    update();
}

bool TessarineAnimatedBackground::isAnimating() const
{
    return m_timer->isActive();
}

void TessarineAnimatedBackground::setHeld(bool held)
{
    if (std::exchange(m_held, held) != held)
        updateTimer();
}

int TessarineAnimatedBackground::frameInterval() const
{
    return m_timer->interval();
}

void TessarineAnimatedBackground::updateTimer()
{
    const bool shown = isVisible()
                       && (!m_window
                           || (m_window->visibility() != QWindow::Hidden
                               && m_window->visibility() != QWindow::Minimized));
    // A window in the background still shows the scene, but nobody looks at it closely: a few
    // frames a second keep it alive at a fraction of the cost.
    const bool active = !m_window || m_window->isActive();
    const int interval = active ? activeFrameInterval : inactiveFrameInterval;
    if (m_timer->interval() != interval)
        m_timer->setInterval(interval);
    if (m_enabled && shown && !m_held) {
        if (!m_timer->isActive())
            m_timer->start();
    } else {
        m_timer->stop();
    }
}

void TessarineAnimatedBackground::watchWindow()
{
    QWindow *window = this->window()->windowHandle();
    if (window == m_window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (m_window) {
        connect(m_window, &QWindow::visibilityChanged, this,
                &TessarineAnimatedBackground::updateTimer);
        connect(m_window, &QWindow::activeChanged, this, &TessarineAnimatedBackground::updateTimer);
        connect(m_window, &QObject::destroyed, this, [this] {
            m_window = nullptr;
            updateTimer();
        });
    }
}

void TessarineAnimatedBackground::advanceFrame()
{
    if (!m_enabled)
        return;
    if (!m_renderer) {
        m_renderer = std::make_unique<BackgroundRenderer>();
        m_renderer->setBaseColor(Theme::color(Theme::Color::windowBase));
    }
    m_renderer->resize(size(), devicePixelRatioF());
    m_renderer->render(m_clock());
    update();
}

void TessarineAnimatedBackground::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!m_enabled || !m_renderer || m_renderer->frame().isNull()) {
        painter.fillRect(event->rect(), Theme::color(Theme::Color::windowBase));
        return;
    }
    painter.drawImage(QPointF(0, 0), m_renderer->frame());
}

void TessarineAnimatedBackground::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchWindow();
    updateTimer();
    if (m_enabled && (!m_renderer || m_renderer->frame().isNull()))
        advanceFrame();
}

void TessarineAnimatedBackground::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateTimer();
}

void TessarineAnimatedBackground::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Held or between frames, the last frame has the old size and would leave the new part of
    // the window unpainted: draw one at the new size now.
    if (m_enabled && isVisible() && !isAnimating())
        advanceFrame();
}

bool TessarineAnimatedBackground::event(QEvent *event)
{
    if (event->type() == QEvent::WindowChangeInternal || event->type() == QEvent::ParentChange)
        watchWindow();
    return QWidget::event(event);
}

} // namespace tessarine
