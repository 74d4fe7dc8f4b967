#include "mainthreadprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaEnum>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <ctime>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

qint64 monotonicNs()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// When the last reset was asked for (0: not since the last tick): a stall that the reset falls
// into counts from the reset on.
std::atomic<qint64> resetRequestedAt = 0;
static_assert(std::atomic<qint64>::is_always_lock_free);
volatile std::sig_atomic_t reportRequested = 0;

void onReset(int)
{
    resetRequestedAt = monotonicNs();
}

void onReport(int)
{
    reportRequested = 1;
}

void handle(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

qint64 residentKB()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readLine().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

constexpr qint64 tickNs = 1000000;

const QEvent::Type firstFrameFlushed = QEvent::Type(QEvent::registerEventType());

} // namespace

std::unique_ptr<MainThreadProbe> MainThreadProbe::fromEnvironment()
{
    const QString path = qEnvironmentVariable("TESSARINE_PROBE");
    if (path.isEmpty())
        return nullptr;
    return std::unique_ptr<MainThreadProbe>(
            new MainThreadProbe(path, qEnvironmentVariableIntValue("TESSARINE_PROBE_STALL") == 1));
}

MainThreadProbe::MainThreadProbe(const QString &path, bool stall)
    : m_file(path)
    , m_measuresStall(stall)
{
    m_start = monotonicNs();
    m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    m_clicks = qEnvironmentVariable("TESSARINE_PROBE_CLICKS").split(u',', Qt::SkipEmptyParts);
    m_watch = qEnvironmentVariable("TESSARINE_PROBE_WATCH");
}

MainThreadProbe::~MainThreadProbe()
{
    if (auto *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

// The probe links no widgets: a button is known by its object name as its events pass the
// probe's filter, and pressed through its "click" slot once its "visible" and "enabled"
// properties say a user could press it.
void MainThreadProbe::pressNext()
{
    if (m_clicks.isEmpty())
        return;
    QObject *button = m_seen.value(m_clicks.first());
    if (button && button->property("visible").toBool() && button->property("enabled").toBool()) {
        const QString name = m_clicks.takeFirst();
        mark(name + u"_clicked"_s);
        QMetaObject::invokeMethod(button, "click");
    }
    QTimer::singleShot(20, this, &MainThreadProbe::pressNext);
}

void MainThreadProbe::attach()
{
    QCoreApplication *application = QCoreApplication::instance();
    application->installEventFilter(this);
    if (!m_clicks.isEmpty())
        QTimer::singleShot(20, this, &MainThreadProbe::pressNext);
    if (!m_measuresStall)
        return;
    handle(SIGUSR1, onReset);
    handle(SIGUSR2, onReport);
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, &MainThreadProbe::tick);
    connect(application, &QCoreApplication::aboutToQuit, this, [this] {
        tick();
        m_timer->stop();
        writeStall();
    });
    m_lastTick = monotonicNs();
    m_eventStart = m_lastTick;
    m_timer->start();
}

void MainThreadProbe::tick()
{
    const qint64 now = monotonicNs();
    if (const qint64 reset = resetRequestedAt.exchange(0)) {
        m_longestLateness = 0;
        m_longestAt = 0;
        m_longestStallEvent = 0;
        m_longestStallWhat = {};
        m_lastTick = std::max(m_lastTick, reset);
        write(u"reset"_s, double(reset - m_start) / 1e6);
    }
    // The tick itself is an event whose start was noted: the one before it ends here.
    const qint64 lateness = now - m_lastTick - tickNs;
    if (lateness > m_longestLateness) {
        m_longestLateness = lateness;
        m_longestAt = m_lastTick;
        m_longestStallEvent = m_longestEventSinceTick;
        m_longestStallWhat = m_longestEventSinceTickWhat;
    }
    m_longestEventSinceTick = 0;
    m_longestEventSinceTickWhat = {};
    m_lastTick = now;
    if (reportRequested) {
        reportRequested = 0;
        writeStall();
    }
}

void MainThreadProbe::writeStall()
{
    write(u"stall"_s, double(m_longestLateness) / 1e6);
    if (m_longestAt == 0)
        return;
    write(u"stall_at"_s, double(m_longestAt - m_start) / 1e6);
    write(u"stall_in"_s, double(m_longestStallEvent) / 1e6, m_longestStallWhat.text());
}

QString MainThreadProbe::Event::text() const
{
    if (!className)
        return u"-"_s;
    const char *key = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    QString name = objectName.isEmpty() ? u"-"_s : objectName;
    name.replace(u' ', u'_');
    return QString::fromLatin1(className) + u'/' + name + u'/'
           + (key ? QString::fromLatin1(key) : QString::number(type));
}

// Charges the time since the last event began to that event: its own work and whatever ran
// before the next one (the event loop's own, a nested event's caller after it).
void MainThreadProbe::noteEvent(QObject *receiver, QEvent *event)
{
    const qint64 now = monotonicNs();
    if (now - m_eventStart > m_longestEventSinceTick) {
        m_longestEventSinceTick = now - m_eventStart;
        m_longestEventSinceTickWhat = m_event;
    }
    m_eventStart = now;
    m_event = {receiver->metaObject()->className(), receiver->objectName(), int(event->type())};
}

void MainThreadProbe::mark(const QString &name)
{
    if (m_marked.contains(name))
        return;
    m_marked.insert(name);
    write(name, double(monotonicNs() - m_start) / 1e6);
}

bool MainThreadProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (m_measuresStall)
        noteEvent(watched, event);
    if (!m_clicks.isEmpty() && m_clicks.contains(watched->objectName()))
        m_seen.insert(watched->objectName(), watched);
    if (!m_watch.isEmpty() && event->type() == QEvent::Paint && !m_watchPainting) {
        // The watched window's first paint once it says it is loaded: a paint of the window or
        // of anything in it.
        for (QObject *at = watched; at; at = at->parent()) {
            if (at->objectName() == m_watch && at->property("loaded").toBool()) {
                m_watchPainting = true;
                m_watched = at;
                QCoreApplication::postEvent(this, new QEvent(firstFrameFlushed),
                                            Qt::HighEventPriority);
                break;
            }
        }
    }
    if (event->type() == QEvent::Paint && !m_sawPaint) {
        m_sawPaint = true;
        // The frame reaches the screen when the paint that this event starts has been flushed,
        // before the event loop turns again. Marked ahead of the work that the program itself
        // queues for after its first frame, which is no part of the frame's time.
        QCoreApplication::postEvent(this, new QEvent(firstFrameFlushed), Qt::HighEventPriority);
    }
    return QObject::eventFilter(watched, event);
}

bool MainThreadProbe::event(QEvent *event)
{
    if (event->type() != firstFrameFlushed)
        return QObject::event(event);
    if (m_watched) {
        mark(m_watch + u"_painted"_s);
        m_watch.clear();
        m_watched = nullptr;
    } else {
        mark(u"first_paint"_s);
    }
    if (m_watch.isEmpty() && m_clicks.isEmpty() && !m_measuresStall)
        QCoreApplication::instance()->removeEventFilter(this);
    return true;
}

void MainThreadProbe::write(const QString &name, double milliseconds, const QString &what)
{
    m_file.write(name.toUtf8() + ' ' + QByteArray::number(milliseconds, 'f', 3) + ' '
                 + QByteArray::number(residentKB())
                 + (what.isEmpty() ? QByteArray() : ' ' + what.toUtf8()) + '\n');
    m_file.flush();
}

} // namespace tessarine
