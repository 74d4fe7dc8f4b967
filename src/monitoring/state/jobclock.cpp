/*
 * Keeps a launch, an open pause, an end and the sum of finished pauses, from which activeSeconds
 * derives the working time. Calls that do not fit the current state are ignored.
 */
#include "monitoring/state/jobclock.h"

#include <algorithm>

namespace tessarine {

void JobClock::start(const QDateTime &at)
{
    reset();
    m_startedAt = at;
}

void JobClock::pause(const QDateTime &at)
{
    if (hasStarted() && !m_pausedAt.isValid() && !m_endedAt.isValid())
        m_pausedAt = std::max(at, m_startedAt);
}

void JobClock::resume(const QDateTime &at)
{
    if (!m_pausedAt.isValid() || m_endedAt.isValid())
        return;
    m_pausedMs += std::max<qint64>(0, m_pausedAt.msecsTo(at));
    m_pausedAt = {};
}

void JobClock::end(const QDateTime &at)
{
    if (!hasStarted() || m_endedAt.isValid())
        return;
    // A job that ends while paused stops counting where its pause began.
    m_endedAt = m_pausedAt.isValid() ? m_pausedAt : std::max(at, m_startedAt);
    // The open pause is never added to m_pausedMs, since the end already lies at its start.
    m_pausedAt = {};
}

void JobClock::reset()
{
    *this = JobClock();
}

std::optional<double> JobClock::activeSeconds(const QDateTime &now) const
{
    if (!hasStarted())
        return std::nullopt;
    QDateTime until = m_endedAt.isValid() ? m_endedAt : now;
    if (m_pausedAt.isValid())
        until = std::min(until, m_pausedAt);
    // Launched at 0 s, paused from 10 to 15 s and read at 30 s, this gives 25 s.
    const qint64 ms = m_startedAt.msecsTo(until) - m_pausedMs;
    return std::max<qint64>(0, ms) / 1000.0;
}

} // namespace tessarine
