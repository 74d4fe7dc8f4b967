#pragma once

#include "model/runcolumns.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessarine {

// A run's steps placed in time: the time at each step that reported a rate ("it_s", iterations
// per second), each report's steps taken at its rate, so that runs of different speeds compare
// on the time since their start. Between reports the time runs evenly; before the first and
// after the last, at their pace.
class RunClock
{
public:
    // The run's clock; nothing when no report gave a rate.
    static std::optional<RunClock> of(const RunColumns &columns);

    // The seconds since the start at `step`.
    double secondsAt(qint64 step) const;
    // The step at `seconds` since the start, between steps where it falls between them.
    double stepAt(double seconds) const;

    // "2h 03m 04s", "3m 04s", "4.2s".
    static QString durationText(double seconds);

private:
    RunClock() = default;

    // The time at each step that reported a rate, rising.
    std::vector<qint64> m_steps;
    std::vector<double> m_seconds;
};

} // namespace tessarine
