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
// SIGUSR2 writes a "stall" line, and the end of the event loop writes one more.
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
    void write(const QString &name, double milliseconds);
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
};

} // namespace tessarine
