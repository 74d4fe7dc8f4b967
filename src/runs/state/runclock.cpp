/*
 * Builds a time line from the rates a run reported and converts between steps and seconds on it.
 * of() adds up the time of the steps between reports, and secondsAt() and stepAt() then
 * interpolate in the two parallel vectors, or extend them at the pace of the nearest two reports.
 * Both searches need steps and seconds in rising order, and both rely on of() not making a clock
 * without points.
 */
#include "runs/state/runclock.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine {

// Reports at steps 10, 20 and 30 with rates 2, 2 and 5 give 5, 10 and 12 seconds: ten steps each,
// divided by the rate.
std::optional<RunClock> RunClock::of(const RunColumns &columns)
{
    const MetricColumn *rate = columns.column(u"it_s"_s);
    if (!rate)
        return std::nullopt;
    RunClock made;
    double seconds = 0;
    for (qsizetype i = 0; i < rate->size(); ++i) {
        const double perSecond = rate->values.at(i);
        const qint64 step = rate->steps.at(i);
        // A zero, negative or non-finite rate would give an endless or meaningless time. Its steps
        // are not lost: the next usable report covers them at its own rate, as it counts from the
        // last step kept.
        if (!std::isfinite(perSecond) || perSecond <= 0)
            continue;
        // The first report's steps from the one before it, which is not recorded: as many as
        // lie between the first two reports.
        qint64 covered = 0;
        if (!made.m_steps.empty())
            covered = step - made.m_steps.back();
        else if (i + 1 < rate->size())
            covered = std::max<qint64>(rate->steps.at(i + 1) - step, 0);
        else
            covered = std::max<qint64>(step, 0);
        seconds += double(covered) / perSecond;
        made.m_steps.push_back(step);
        made.m_seconds.push_back(seconds);
    }
    if (made.m_steps.empty())
        return std::nullopt;
    return made;
}

// With 5, 10 and 12 seconds at steps 10, 20 and 30, step 5 gives 2.5, step 25 gives 11 and step 40
// gives 14. A clock with one point uses its average pace from step 0 on both sides.
double RunClock::secondsAt(qint64 step) const
{
    const auto &steps = m_steps;
    const auto &seconds = m_seconds;
    const size_t n = steps.size();
    if (n == 1 || step <= steps.front()) {
        // Before the first report, at the first report's pace.
        const double pace = n > 1 && steps[1] != steps[0]
                                    ? (seconds[1] - seconds[0]) / double(steps[1] - steps[0])
                                    : seconds[0] / std::max<double>(double(steps[0]), 1);
        return std::max(0.0, seconds[0] - double(steps.front() - step) * pace);
    }
    if (step >= steps.back()) {
        const double pace = (seconds[n - 1] - seconds[n - 2])
                            / std::max<double>(double(steps[n - 1] - steps[n - 2]), 1);
        return seconds.back() + double(step - steps.back()) * pace;
    }
    const size_t j = size_t(std::lower_bound(steps.cbegin(), steps.cend(), step) - steps.cbegin());
    if (steps[j] == step)
        return seconds[j];
    // steps[j - 1] < step < steps[j] here, so the divisor is not 0.
    const double share = double(step - steps[j - 1]) / double(steps[j] - steps[j - 1]);
    return seconds[j - 1] + share * (seconds[j] - seconds[j - 1]);
}

// The inverse of secondsAt(): with the same clock, 11 seconds give step 25. Where the pace is 0,
// as between two reports of one step, the end step is returned instead of dividing by it.
double RunClock::stepAt(double x) const
{
    const auto &steps = m_steps;
    const auto &seconds = m_seconds;
    const size_t n = steps.size();
    const auto pace = [&](size_t a, size_t b) {
        return b < n && steps[b] != steps[a]
                       ? (seconds[b] - seconds[a]) / double(steps[b] - steps[a])
                       : 0.0;
    };
    if (x <= seconds.front()) {
        const double p = n > 1 ? pace(0, 1) : seconds[0] / std::max<double>(double(steps[0]), 1);
        return p > 0 ? double(steps.front()) - (seconds.front() - x) / p : double(steps.front());
    }
    if (x >= seconds.back()) {
        const double p = n > 1 ? pace(n - 2, n - 1) : 0;
        return p > 0 ? double(steps.back()) + (x - seconds.back()) / p : double(steps.back());
    }
    const size_t j = size_t(std::lower_bound(seconds.cbegin(), seconds.cend(), x)
                            - seconds.cbegin());
    if (seconds[j] == seconds[j - 1])
        return double(steps[j]);
    const double share = (x - seconds[j - 1]) / (seconds[j] - seconds[j - 1]);
    return double(steps[j - 1]) + share * double(steps[j] - steps[j - 1]);
}

// From a minute on, the seconds are rounded first and then split, so that a part cannot come out
// as 60: 7384 gives 2 hours, 3 minutes and 4 seconds.
QString RunClock::durationText(double seconds)
{
    if (!std::isfinite(seconds))
        return {};
    if (seconds < 60)
        return NumberText::fixed(seconds, 1) + u's';
    const qint64 whole = qint64(std::llround(seconds));
    const qint64 h = whole / 3600;
    const qint64 m = (whole % 3600) / 60;
    const qint64 s = whole % 60;
    const QString mm = NumberText::zeroPadded(m, 2);
    const QString ss = NumberText::zeroPadded(s, 2);
    if (h > 0)
        return NumberText::integer(h) + u"h "_s + mm + u"m "_s + ss + u's';
    return NumberText::integer(m) + u"m "_s + ss + u's';
}

} // namespace tessarine
