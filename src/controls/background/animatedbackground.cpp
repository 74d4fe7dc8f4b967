#include "controls/background/animatedbackground.h"

#include "controls/background/backgroundrenderer.h"
#include "controls/background/discprofile.h"
#include "controls/theme.h"
#include "model/backgroundpool.h"

#include <QApplication>
#include <QBackingStore>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// How the layer is drawn whole again after a rest: in bands of an eighth of the window (at
// least 24 rows), as many a frame as fit in 6 ms.
constexpr int fillBands = 8;
constexpr int minimumFillBand = 24;
constexpr qint64 fillBudgetNs = 6'000'000;

} // namespace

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
    // The scene's first frame (its star field and orb layer made) waits for the window's first
    // paint, which shows the base colour meanwhile, and for the discs' table.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_renderer || (m_painted && m_tablesReady))
            advanceFrame();
    });
}

TessarineAnimatedBackground::~TessarineAnimatedBackground()
{
    watchPaints(false);
    // A top-level background's own window still reports its hiding while QWidget tears down,
    // after this part of the object is gone.
    if (m_window) {
        disconnect(m_window, nullptr, this, nullptr);
        m_window->removeEventFilter(this);
    }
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

bool TessarineAnimatedBackground::hasFrame() const
{
    return m_renderer && m_renderer->hasFrame();
}

void TessarineAnimatedBackground::setHeld(bool held)
{
    if (std::exchange(m_held, held) != held)
        updateTimer();
}

void TessarineAnimatedBackground::setResting(bool resting)
{
    if (std::exchange(m_resting, resting) != resting)
        updateTimer();
}

double TessarineAnimatedBackground::sceneClock() const
{
    return (m_stoppedAt ? *m_stoppedAt : m_clock()) - m_stillSeconds;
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
                               && m_window->visibility() != QWindow::Minimized
                               && m_window->isExposed()));
    // A window in the background still shows the scene, but nobody looks at it closely: a few
    // frames a second keep it alive at a fraction of the cost.
    const bool active = !m_window || m_window->isActive();
    const int interval = active ? activeFrameInterval : inactiveFrameInterval;
    if (m_timer->interval() != interval)
        m_timer->setInterval(interval);
    if (m_enabled && shown && !m_held && !m_resting) {
        if (!m_timer->isActive()) {
            m_timer->start();
            resumeClock();
        }
    } else {
        m_timer->stop();
        stopClock();
    }
    // The layer is kept only while frames come; it is drawn whole again when they start.
    watchPaints(m_timer->isActive());
}

void TessarineAnimatedBackground::watchPaints(bool on)
{
    if (on == m_watching)
        return;
    m_watching = on;
    if (on) {
        m_stale = QRegion(0, 0, INT_MAX / 2, INT_MAX / 2);
        // The scene stands still until the layer is whole again, and goes on from there.
        m_filling = true;
        m_fillRow = 0;
        stopClock();
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        m_layer.clear();
        m_stale = QRegion();
        m_filling = false;
    }
}

bool TessarineAnimatedBackground::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The window system unmapped the window, or showed it again: nothing to draw for meanwhile.
    if (type == QEvent::Expose && watched == m_window) {
        updateTimer();
        return false;
    }
    if ((type != QEvent::Paint && type != QEvent::Move) || m_composing || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    QWidget *host = parentWidget();
    if (!host || widget->window() != host)
        return false;
    // Whatever the window paints by itself, a widget above that changed or a part of the window
    // uncovered, has to be drawn into the layer again there.
    if (type == QEvent::Paint) {
        m_stale += static_cast<QPaintEvent *>(event)->region().translated(
                widget->mapTo(host, QPoint()));
    } else if (QWidget *parent = widget->parentWidget(); parent && widget->isVisible()) {
        // A scroll may move a widget's pixels in the window's buffer without painting them.
        const auto *move = static_cast<QMoveEvent *>(event);
        m_stale += QRect(parent->mapTo(host, move->oldPos()), widget->size());
        m_stale += QRect(parent->mapTo(host, move->pos()), widget->size());
    }
    return false;
}

bool TessarineAnimatedBackground::compose(double t)
{
    QWidget *host = parentWidget();
    if (!host || !host->isWindow() || pos() != QPoint() || size() != host->size()
        || !host->windowHandle() || !host->windowHandle()->isExposed() || !host->backingStore()
        || host->graphicsEffect()) {
        finishFill();
        return false;
    }
    const double ratio = devicePixelRatioF();
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (m_renderer->frame().size() != pixels) {
        finishFill();
        return false;
    }
    const QRect whole = rect();
    if (m_layer.image().size() != pixels) {
        m_layer.resize(pixels, ratio);
        m_stale = whole;
        m_fillRow = 0;
    }
    m_stale &= whole;
    if (m_filling) {
        // The layer drawn whole again after a rest is the whole window's paint: it is drawn in
        // bands of rows, top to bottom, over as many frames as it takes, a few milliseconds
        // each, with the scene standing still meanwhile. What the window paints meanwhile above
        // the bands done waits for the end, and is drawn then as any frame draws it.
        QElapsedTimer spent;
        spent.start();
        const int band = std::max(minimumFillBand, height() / fillBands);
        while (m_fillRow < height() && spent.nsecsElapsed() < fillBudgetNs) {
            const QRect rows(0, m_fillRow, width(), band);
            drawLayer(m_stale & rows);
            m_stale -= rows;
            m_fillRow += band;
        }
        // The window shows the last frame wherever it paints meanwhile (none after a new size).
        if (!m_renderer->hasFrame())
            m_renderer->render(t);
        if (m_fillRow < height())
            return true;
        finishFill();
    }
    if (!m_stale.isEmpty()) {
        drawLayer(m_stale);
        m_stale = QRegion();
    }
    QBackingStore *store = host->backingStore();
    store->beginPaint(whole);
    QPaintDevice *device = store->paintDevice();
    bool drawn = false;
    if (device && device->devType() == QInternal::Image)
        drawn = m_renderer->render(t, *static_cast<QImage *>(device), &m_layer);
    if (!drawn) {
        // A buffer that is no plain image of the window's pixels: the frame, then the layer.
        m_renderer->render(t);
        QPainter painter(device);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(0, 0), m_renderer->frame());
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(QPointF(0, 0), m_layer.image());
    }
    store->endPaint();
    store->flush(whole, host->windowHandle());
    return true;
}

void TessarineAnimatedBackground::finishFill()
{
    if (!std::exchange(m_filling, false))
        return;
    // The scene goes on from where it stood while the layer was drawn.
    if (m_timer->isActive())
        resumeClock();
}

void TessarineAnimatedBackground::stopClock()
{
    // Still from the last frame on; before the first there is no scene to hold.
    if (!m_stoppedAt && hasFrame())
        m_stoppedAt = m_clock();
}

void TessarineAnimatedBackground::resumeClock()
{
    if (m_stoppedAt)
        m_stillSeconds += m_clock() - *std::exchange(m_stoppedAt, std::nullopt);
}

void TessarineAnimatedBackground::drawLayer(const QRegion &stale)
{
    if (stale.isEmpty())
        return;
    QWidget *host = parentWidget();
    m_composing = true;
    QPainter painter(&m_layer.image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &part : stale)
        painter.fillRect(part, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The widgets above, from the bottom of the stack up, as the window paints them.
    bool above = false;
    for (QObject *child : host->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget == this) {
            above = true;
            continue;
        }
        if (!above || !widget || widget->isWindow() || !widget->isVisible())
            continue;
        const QRegion part = stale.translated(-widget->pos()) & widget->rect();
        // The part is drawn with its own corner at the offset given.
        if (!part.isEmpty())
            widget->render(&painter, widget->pos() + part.boundingRect().topLeft(), part,
                           QWidget::DrawChildren);
    }
    painter.end();
    m_composing = false;
    // The rows painted, in device pixels, read again for their runs of paint: each row once,
    // however many parts of the region lie side by side in it.
    const double ratio = devicePixelRatioF();
    QRegion rows;
    for (const QRect &part : stale)
        rows += QRect(0, part.top(), 1, part.height());
    for (const QRect &band : rows)
        m_layer.scanRows(int(std::floor(band.top() * ratio)),
                         int(std::ceil((band.bottom() + 1) * ratio)));
}

void TessarineAnimatedBackground::watchWindow()
{
    QWindow *window = this->window()->windowHandle();
    if (window == m_window)
        return;
    if (m_window) {
        disconnect(m_window, nullptr, this, nullptr);
        m_window->removeEventFilter(this);
    }
    m_window = window;
    if (m_window) {
        // Its exposure comes only as an event.
        m_window->installEventFilter(this);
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
    const double t = m_sceneTime = sceneClock();
    m_composed = m_watching && isVisible() && compose(t);
    if (!m_composed) {
        m_renderer->render(t);
        update();
    }
}

void TessarineAnimatedBackground::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!m_enabled || !m_renderer || !m_renderer->hasFrame()) {
        painter.fillRect(event->rect(), Theme::color(Theme::Color::windowBase));
        if (m_enabled && !std::exchange(m_painted, true)) {
            // Once, also while held: the scene shows under whatever holds it. The discs' table
            // takes tens of milliseconds to make: it is made on a background thread while one is
            // free, and the window stays free meanwhile.
            const auto first = [self = QPointer<TessarineAnimatedBackground>(this)] {
                if (!self || self->m_renderer)
                    return;
                self->m_tablesReady = true;
                if (self->m_enabled && self->isVisible())
                    self->advanceFrame();
                else
                    self->m_painted = false; // the next paint asks again
            };
            const bool started = backgroundPool()->tryStart([first] {
                discprofile::profiles();
                QMetaObject::invokeMethod(QCoreApplication::instance(), first, Qt::QueuedConnection);
            });
            if (!started)
                QTimer::singleShot(0, this, first);
        }
        return;
    }
    // The last frame went straight to the window's buffer: what is painted over now needs its
    // rows of the scene again.
    const double ratio = devicePixelRatioF();
    const QRect part = event->rect();
    painter.drawImage(QPointF(0, 0),
                      m_renderer->frameRows(int(std::floor(part.top() * ratio)),
                                            int(std::ceil((part.bottom() + 1) * ratio))));
}

void TessarineAnimatedBackground::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchWindow();
    updateTimer();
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
