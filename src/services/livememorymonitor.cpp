/*
 * Keeps the latest memory snapshot and renews it from a repeating timer on the monitor's own
 * thread. Both constructors end in the one that takes a sampler; timer ticks, direct calls and the
 * end of a pause go through refresh(), which replaces the snapshot before it emits the signal. The
 * timer's active state is the pause state, so there is no separate flag to keep in step.
 */
#include "services/livememorymonitor.h"

#include "model/coreguard.h"
#include "services/bytecountformatter.h"

#include <QTimer>

namespace tessarine {

double LiveMemoryMonitor::Snapshot::usedRatio() const
{
    if (totalMemory == 0)
        return 0;
    return double(usedMemory) / double(totalMemory);
}

QString LiveMemoryMonitor::Snapshot::usedMemoryString() const
{
    return ByteCountFormatter::memoryString(usedMemory);
}

QString LiveMemoryMonitor::Snapshot::totalMemoryString() const
{
    return ByteCountFormatter::memoryString(totalMemory);
}

LiveMemoryMonitor::LiveMemoryMonitor(std::function<QDateTime()> clock, QObject *parent)
    // The processor does not change while the application runs: its name is read once, and each
    // tick on the main thread reads only the memory figures.
    : LiveMemoryMonitor([chipLabel = HostMemory::chipLabel(),
                         clock = std::move(clock)] { return withMemoryUse(chipLabel, {}, clock()); },
                        std::chrono::seconds(1), parent)
{}

// The sampler is called in the initialiser list, which works because m_sampler is declared before
// m_snapshot. Swapping the two members would call an unconstructed function.
LiveMemoryMonitor::LiveMemoryMonitor(Sampler sampler, std::chrono::milliseconds interval,
                                     QObject *parent)
    : QObject(parent)
    , m_sampler(std::move(sampler))
    , m_snapshot(m_sampler())
    , m_timer(new QTimer(this))
{
    // The timer is a child: destroying the monitor stops it, so no tick outlives the monitor.
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(interval);
    connect(m_timer, &QTimer::timeout, this, &LiveMemoryMonitor::refresh);
    m_timer->start();
}

LiveMemoryMonitor::~LiveMemoryMonitor() = default;

void LiveMemoryMonitor::refresh()
{
    m_snapshot = m_sampler();
    emit snapshotChanged(m_snapshot);
}

void LiveMemoryMonitor::setPaused(bool paused)
{
    // Without this return, a repeated setPaused(false) would take an extra sample and restart the
    // running interval.
    if (paused == isPaused())
        return;
    if (paused) {
        m_timer->stop();
        return;
    }
    // The first tick comes a whole interval after start(), so the old figures would stay until
    // then.
    refresh();
    m_timer->start();
}

bool LiveMemoryMonitor::isPaused() const
{
    return !m_timer->isActive();
}

LiveMemoryMonitor::Snapshot LiveMemoryMonitor::sample(const HostMemory::Sources &sources,
                                                      const QDateTime &now)
{
    return withMemoryUse(HostMemory::chipLabel(sources), sources, now);
}

LiveMemoryMonitor::Snapshot LiveMemoryMonitor::withMemoryUse(const QString &chipLabel,
                                                             const HostMemory::Sources &sources,
                                                             const QDateTime &now)
{
    const HostMemory::MemoryUse memory = HostMemory::memoryUse(sources);
    // Snapshot takes used before total, the reverse of MemoryUse; both are quint64, so a swap
    // would compile.
    return {chipLabel, memory.used, memory.total, now};
}

} // namespace tessarine
