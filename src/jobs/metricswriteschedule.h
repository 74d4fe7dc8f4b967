#pragma once

#include <chrono>
#include <optional>

namespace tessarine {

// When the next delayed write of a run's metrics.json is due.
//
// The application may be killed at any moment, and a trainer may report without pause: every
// sample is to be on the disk within a second of its coming, and the writes are to stay few,
// since each rewrites the whole file. So a write starts `wait` (750 ms) after the first change
// it will hold, less the time the last write took, whatever comes in between: the change is on
// the disk 750 ms after it came, and the rest of the second is left to the timer, the hand-over
// to the writer's thread and a busy machine. A steady trainer gets one write about every 0.75 s,
// a trainer that reports now and then one write 0.75 s after each report. A job's first write,
// whose length is not known yet (the writer's thread may have to start), is taken to last
// `costliestFresh`.
//
// A long run's file takes long to write, and a long run must not spend itself rewriting it: a
// write that took more than `costliestFresh` (100 ms) holds the next one back until `dutyFactor`
// times its length after its end, so that writing takes no more than a tenth of the time; a
// sample may then wait longer than a second. Up to 100 ms, writing takes at most an eighth.
class MetricsWriteSchedule
{
public:
    using Clock = std::chrono::steady_clock;

    struct Rules
    {
        std::chrono::milliseconds wait{750};
        std::chrono::milliseconds costliestFresh{100};
        int dutyFactor = 10;
    };

    MetricsWriteSchedule() = default;
    explicit MetricsWriteSchedule(Rules rules)
        : m_rules(rules)
    {}

    const Rules &rules() const { return m_rules; }

    // Samples changed at `now`: a write is pending.
    void changed(Clock::time_point now);
    // The pending changes went into a write (or were dropped): nothing is pending.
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
    // The last write of the job: how long it took, and when the next one may start.
    std::optional<Clock::duration> m_lastTook;
    Clock::time_point m_nextAllowed;
};

} // namespace tessarine
