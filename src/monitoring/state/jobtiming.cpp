/*
 * Compares each new state with the last one, turns the differences into clock calls, then hands
 * the count and the working time to the pace.
 */
#include "monitoring/state/jobtiming.h"

#include "model/coreguard.h"

#include <utility>

namespace tessarine {

void JobTiming::update(const State &state, const QDateTime &now)
{
    const State earlier = std::exchange(m_state, state);
    if (state.startedAt != earlier.startedAt) {
        // A new launch: its clock starts at the launch, paused or ended as the job is now.
        m_pace.launched(state.current);
        if (!state.startedAt) {
            m_clock.reset();
        } else {
            m_clock.start(*state.startedAt);
            // The pause must come before the end, as an ended clock ignores pauses.
            if (state.isPaused)
                m_clock.pause(now);
            if (!state.isRunning)
                m_clock.end(now);
        }
    } else {
        if (state.isPaused != earlier.isPaused) {
            if (state.isPaused)
                m_clock.pause(now);
            else
                m_clock.resume(now);
        }
        if (state.isRunning != earlier.isRunning && !state.isRunning)
            m_clock.end(now);
    }
    // Comes after the clock is brought up to date, so the pace is measured against working time
    // that already reflects this change.
    observe(now);
}

void JobTiming::observe(const QDateTime &now)
{
    m_pace.observe(m_state.current, m_clock.activeSeconds(now));
}

} // namespace tessarine
