#pragma once

#include "monitoring/state/jobclock.h"
#include "monitoring/state/runprogress.h"

#include <QDateTime>

#include <optional>

namespace tessarine {

// The working time and the pace of one job as its state changes: the launch, pauses, the end
// and the counts. A progress bar shown after the fact (a screen left and opened again) takes the
// timing the job has kept all along, and so reads the rate the job had at its end, instead of
// measuring from the last count as if the job had just begun.
class JobTiming
{
public:
    struct State
    {
        std::optional<QDateTime> startedAt; // nothing before the job's launch
        bool isRunning = false;
        bool isPaused = false;
        std::optional<qint64> current;

        bool operator==(const State &) const = default;
    };

    // The job's state as it is at `now`. A state given again changes nothing, so that two
    // followers of one job may both hand it every change.
    void update(const State &state, const QDateTime &now);
    // Notes the count of the job at `now`: where the pace is measured from, and its latest step.
    void observe(const QDateTime &now);

    const State &state() const { return m_state; }
    std::optional<double> workedSeconds(const QDateTime &now) const
    {
        return m_clock.activeSeconds(now);
    }
    const RunProgress::PaceMark &pace() const { return m_pace; }

private:
    State m_state;
    JobClock m_clock;
    RunProgress::PaceMark m_pace;
};

} // namespace tessarine
