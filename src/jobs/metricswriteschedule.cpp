/*
 * Works out when a write is due from the oldest unwritten change and the last write's length, and
 * starts nothing itself.
 */
#include "jobs/metricswriteschedule.h"

#include "model/coreguard.h"

#include <algorithm>

namespace tessarine {

void MetricsWriteSchedule::changed(Clock::time_point now)
{
    // Later changes keep the first time, so a steady stream cannot push the write back.
    if (!m_firstChange)
        m_firstChange = now;
}

void MetricsWriteSchedule::taken()
{
    m_firstChange.reset();
}

void MetricsWriteSchedule::written(Clock::time_point started, Clock::time_point ended)
{
    m_lastTook = std::max(ended - started, Clock::duration::zero());
    m_nextAllowed = ended + *m_lastTook * m_rules.dutyFactor;
}

void MetricsWriteSchedule::reset()
{
    m_firstChange.reset();
    // m_nextAllowed may stay: with no last length, due() assumes exactly costliestFresh and never
    // reads it.
    m_lastTook.reset();
}

std::optional<MetricsWriteSchedule::Clock::time_point> MetricsWriteSchedule::due() const
{
    if (!m_firstChange)
        return std::nullopt;
    // The next write is taken to last as long as the last one.
    const Clock::duration took = m_lastTook.value_or(m_rules.costliestFresh);
    const Clock::time_point waited = *m_firstChange + m_rules.wait - took;
    // By the default rules, a 300 ms write holds the next back until 3 s after its end.
    if (took > m_rules.costliestFresh)
        return std::max(waited, m_nextAllowed);
    return waited;
}

} // namespace tessarine
