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
}

std::optional<MetricsWriteSchedule::Clock::time_point> MetricsWriteSchedule::due() const
{
    if (!m_firstChange)
        return std::nullopt;
    const Clock::time_point waited = std::min(m_lastChange + m_rules.quietPeriod,
                                              *m_firstChange + m_rules.longestWait);
    return m_nextAllowed ? std::max(waited, *m_nextAllowed) : waited;
}

} // namespace tessarine
