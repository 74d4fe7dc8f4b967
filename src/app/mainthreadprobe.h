#pragma once

#include <QFile>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QTimer;

namespace tessarine {

// What a measuring run (bench/window) reads from inside a window program: the time from main() to
// named moments (the first painted frame; whatever the program marks) with the resident memory
// then, and on request the longest time the main thread went without serving a 1 ms timer.
// Nothing of it exists unless TESSARINE_PROBE names the file to write to, so a normal start
// neither makes it nor pays for it.
//
// Each line of the file is "<name> <milliseconds> <resident kB>": for a mark, the time since
// main(); for "stall", the longest lateness of the timer since the probe started or was last
// reset. With TESSARINE_PROBE_STALL=1 the timer runs: SIGUSR1 resets its longest lateness,
// SIGUSR2 writes a "stall" line, and the end of the event loop writes one more. Beside each
// "stall" line come "stall_at" (when that longest stall began, since main()) and "stall_in
// <ms> <resident kB> <what>": the event that held the thread longest within it, as the receiver's
// class, its object name and the event's type (the time from its start to the next event's,
// so a paint that others nest in is charged with what follows the last of them). A reset
// writes "reset" with its time.
//
// TESSARINE_PROBE_CLICKS names buttons (by object name, comma-separated) to press in turn, each
// once it is shown and enabled, as a user would, marking "<name>_clicked"; the window bench
// opens a comparison so. TESSARINE_PROBE_WATCH names a window whose "loaded" property the probe
// waits for: the flush of its first paint after that is marked "<name>_painted".
class MainThreadProbe final : public QObject
{
public:
    // The first thing in main(): the clock starts here. Null unless asked for.
    static std::unique_ptr<MainThreadProbe> fromEnvironment();
    ~MainThreadProbe() override;

    // Once the application object exists: watches for the first paint and starts the timer.
    void attach();
    // Writes a line for `name` the first time it is marked.
    void mark(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    MainThreadProbe(const QString &path, bool stall);
    void tick();
    void write(const QString &name, double milliseconds, const QString &what = {});
    void writeStall();
    void noteEvent(QObject *receiver, QEvent *event);
    void pressNext();

    QStringList m_clicks;
    QHash<QString, QPointer<QObject>> m_seen; // the buttons to press, as they turned up
    QString m_watch;
    QObject *m_watched = nullptr;
    bool m_watchPainting = false;
    qint64 m_start = 0; // monotonic ns at main()
    QFile m_file;
    QSet<QString> m_marked;
    bool m_measuresStall = false;
    bool m_sawPaint = false;
    QTimer *m_timer = nullptr;
    qint64 m_lastTick = 0;
    qint64 m_longestLateness = 0;
    qint64 m_longestAt = 0; // when the longest stall began, monotonic ns
    // The event being delivered and when it began; the longest one since the last tick.
    qint64 m_eventStart = 0;
    struct Event
    {
        const char *className = nullptr;
        QString objectName;
        int type = 0;
        QString text() const;
    };
    Event m_event;
    qint64 m_longestEventSinceTick = 0;
    Event m_longestEventSinceTickWhat;
    qint64 m_longestStallEvent = 0; // within the longest stall
    Event m_longestStallWhat;
    bool m_resetPending = false;
};

} // namespace tessarine
