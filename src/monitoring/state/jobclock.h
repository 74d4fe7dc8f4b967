#pragma once

#include <QDateTime>

#include <optional>

namespace tessarine {

// The time a job has spent working: from its launch to now, or to its end once it has ended,
// without the time it spent paused. Rates and estimates divide by this, so that they neither
// keep falling after the job has ended nor count a pause as work.
class JobClock
{
public:
    // A new job launched at `at`; forgets the previous one.
    void start(const QDateTime &at);
    void pause(const QDateTime &at);
    void resume(const QDateTime &at);
    void end(const QDateTime &at);
    // Forgets the job (no launch time).
    void reset();

    bool hasStarted() const { return m_startedAt.isValid(); }
    // Seconds of work at `now`, never negative; nothing before a launch.
    std::optional<double> activeSeconds(const QDateTime &now) const;

private:
    QDateTime m_startedAt;
    QDateTime m_pausedAt; // valid while paused
    QDateTime m_endedAt;  // valid once ended
    qint64 m_pausedMs = 0;
};

} // namespace tessarine
