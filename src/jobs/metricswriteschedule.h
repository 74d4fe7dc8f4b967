#pragma once

#include <chrono>
#include <optional>

namespace tessarine {

// When the next delayed write of a run's metrics.json is due.
//
// A write waits for a pause in the samples (the quiet period), so that a burst of output costs
// one write. A trainer that reports without pause would never give one, and a crash would then
// lose every sample: so a pending write is made at the latest `longestWait` after the first
// change it holds. The first write of a job waits no longer than `firstWait`: until then a
// crash would leave no file at all, and that first file is small. And since each write rewrites
// the whole file, a long run must not spend itself rewriting it: a write that took t is followed
// by the next one no sooner than `dutyFactor` times t after its end, which rules over the waits.
class MetricsWriteSchedule
{
public:
    using Clock = std::chrono::steady_clock;

    struct Rules
    {
        std::chrono::milliseconds quietPeriod{750};
        std::chrono::milliseconds longestWait{5000};
        int dutyFactor = 10;
        std::chrono::milliseconds firstWait{500};
    };

    MetricsWriteSchedule() = default;
    explicit MetricsWriteSchedule(Rules rules)
        : m_rules(rules)
    {}

    const Rules &rules() const { return m_rules; }

    // Samples changed at `now`: a write is pending.
    void changed(Clock::time_point now);
    // The pending changes went into a write (or were dropped): nothing is pending, and the job's
    // first write has been made.
    void taken();
    // A write ran from `started` to `ended`.
    void written(Clock::time_point started, Clock::time_point ended);
    // Forgets everything, as for a new job.
    void reset();

    bool isPending() const { return m_firstChange.has_value(); }
    // When the pending write is due; nothing when no write is pending.
    std::optional<Clock::time_point> due() const;

private:
    Rules m_rules;
    std::optional<Clock::time_point> m_firstChange;
    Clock::time_point m_lastChange;
    std::optional<Clock::time_point> m_nextAllowed;
    bool m_firstTaken = false;
};

} // namespace tessarine
