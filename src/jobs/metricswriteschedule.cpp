#include "jobs/metricswriteschedule.h"

#include "model/coreguard.h"

#include <algorithm>

namespace tessarine {

void MetricsWriteSchedule::changed(Clock::time_point now)
{
    if (!m_firstChange)
        m_firstChange = now;
    m_lastChange = now;
}

void MetricsWriteSchedule::taken()
{
    m_firstChange.reset();
    m_firstTaken = true;
}

void MetricsWriteSchedule::written(Clock::time_point started, Clock::time_point ended)
{
    const auto took = std::max(ended - started, Clock::duration::zero());
    m_nextAllowed = ended + took * m_rules.dutyFactor;
}

void MetricsWriteSchedule::reset()
{
    m_firstChange.reset();
    m_nextAllowed.reset();
    m_firstTaken = false;
}

std::optional<MetricsWriteSchedule::Clock::time_point> MetricsWriteSchedule::due() const
{
    if (!m_firstChange)
        return std::nullopt;
    const auto longest = m_firstTaken ? m_rules.longestWait
                                      : std::min(m_rules.longestWait, m_rules.firstWait);
    const Clock::time_point waited = std::min(m_lastChange + m_rules.quietPeriod,
                                              *m_firstChange + longest);
    return m_nextAllowed ? std::max(waited, *m_nextAllowed) : waited;
}

} // namespace tessarine
