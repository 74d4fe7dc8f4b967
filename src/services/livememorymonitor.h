#pragma once

#include "services/hostmemory.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

class QTimer;

namespace tessarine {

// Samples the machine's memory use once a second for the sidebar's memory card. It only reads;
// it guards nothing.
class LiveMemoryMonitor : public QObject
{
    Q_OBJECT

public:
    struct Snapshot
    {
        QString chipLabel;
        quint64 usedMemory = 0;
        quint64 totalMemory = 0;
        QDateTime sampledAt;

        // Not capped at 1; 0 when the RAM size is unknown.
        double usedRatio() const;
        QString usedMemoryString() const;
        QString totalMemoryString() const;

        bool operator==(const Snapshot &) const = default;
    };

    using Sampler = std::function<Snapshot()>;

    // Samples the real host every second, each sample stamped by `clock`.
    explicit LiveMemoryMonitor(std::function<QDateTime()> clock, QObject *parent = nullptr);
    // Takes the first sample before returning, then samples every interval on this thread.
    LiveMemoryMonitor(Sampler sampler, std::chrono::milliseconds interval,
                      QObject *parent = nullptr);
    ~LiveMemoryMonitor() override;

    const Snapshot &snapshot() const { return m_snapshot; }

    // Takes a new sample and publishes it, even when no figure changed.
    void refresh();
    // Paused (nobody can see the figures) it samples nothing; going on, it samples at once.
    void setPaused(bool paused);
    bool isPaused() const;

    static Snapshot sample(const HostMemory::Sources &sources, const QDateTime &now);

signals:
    void snapshotChanged(const tessarine::LiveMemoryMonitor::Snapshot &snapshot);

private:
    static Snapshot withMemoryUse(const QString &chipLabel, const HostMemory::Sources &sources,
                                  const QDateTime &now);

    Sampler m_sampler;
    Snapshot m_snapshot;
    QTimer *m_timer = nullptr;
};

} // namespace tessarine
