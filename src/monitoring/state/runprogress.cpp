#include "monitoring/state/runprogress.h"

#include "model/numbertext.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine::RunProgress {

namespace {

struct RunProgressText
{
    Q_DECLARE_TR_FUNCTIONS(RunProgressBar)
};

} // namespace

std::optional<QString> formatDuration(double seconds)
{
    const double rounded = std::round(seconds);
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!std::isfinite(rounded) || rounded >= limit)
        return std::nullopt;
    const qint64 s = std::max<qint64>(0, qint64(rounded));
    const qint64 h = s / 3600, m = (s % 3600) / 60, r = s % 60;
    if (h >= 1)
        return NumberText::integer(h) + u"h "_s + NumberText::zeroPadded(m, 2) + u'm';
    if (m >= 1)
        return NumberText::integer(m) + u"m "_s + NumberText::zeroPadded(r, 2) + u's';
    return NumberText::integer(r) + u's';
}

void PaceMark::launched(std::optional<qint64> count)
{
    m_launchCount = count.value_or(0);
    m_mark.reset();
    m_latest.reset();
    m_steps = 0;
}

void PaceMark::observe(std::optional<qint64> count, std::optional<double> workedSeconds)
{
    if (!count || !workedSeconds)
        return;
    // A count that goes back (a job whose phases count afresh) starts the pace over.
    if (m_mark && *count < (m_latest ? m_latest->count : m_mark->count)) {
        launched(*count);
        return;
    }
    if (!m_mark) {
        if (*count > m_launchCount)
            m_mark = Mark{*count, *workedSeconds};
        return;
    }
    if (*count > (m_latest ? m_latest->count : m_mark->count)) {
        m_latest = Mark{*count, *workedSeconds};
        ++m_steps;
    }
}

namespace {

struct Pace
{
    double rate = 0;
    // Seconds of the wait for the next step that the estimate has already lived through.
    double intoNextStep = 0;
};

// Units per worked second: since the mark when there is one, else since the launch. Nothing
// while it cannot be told yet.
std::optional<Pace> pace(const Inputs &inputs, qint64 current)
{
    if (current <= 0 || !inputs.workedSeconds)
        return std::nullopt;
    const double worked = *inputs.workedSeconds;
    if (!inputs.mark)
        return Pace{double(current) / std::max(worked, 0.001)};
    const double units = double(current - inputs.mark->count);
    if (inputs.latest && inputs.latest->count == current && inputs.steps > 0) {
        const double span = inputs.latest->workedSeconds - inputs.mark->workedSeconds;
        if (units <= 0 || span <= 0)
            return std::nullopt;
        const double gap = span / inputs.steps;
        const double waited = std::max(worked - inputs.latest->workedSeconds, 0.0);
        return Pace{units / (span + std::max(waited - gap, 0.0)), std::min(waited, gap)};
    }
    const double seconds = worked - inputs.mark->workedSeconds;
    if (units <= 0 || seconds <= 0)
        return std::nullopt;
    return Pace{units / seconds};
}

} // namespace

std::optional<QString> endingText(const Inputs &inputs)
{
    if (inputs.isRunning || !inputs.ending)
        return std::nullopt;
    // A job that exited well is done even short of its count; one that failed says how, as its
    // record does, rather than passing for stopped.
    if (inputs.ending->stoppedByUser)
        return RunProgressText::tr("Stopped");
    if (inputs.ending->outcome.succeeded())
        return RunProgressText::tr("Done");
    return jobRecordStatus(inputs.ending->outcome, false);
}

QString etaText(const Inputs &inputs, qint64 current, qint64 total)
{
    if (!inputs.isRunning) {
        if (const std::optional<QString> ended = endingText(inputs))
            return *ended;
        return current >= total ? RunProgressText::tr("Done") : RunProgressText::tr("Stopped");
    }
    if (inputs.isPaused)
        return RunProgressText::tr("Paused");
    if (current <= 0 || !inputs.workedSeconds || *inputs.workedSeconds <= 0)
        return RunProgressText::tr("ETA estimating");
    const std::optional<Pace> measured = pace(inputs, current);
    if (!measured)
        return RunProgressText::tr("ETA —");
    const double left = std::max(double(total - current) / measured->rate - measured->intoNextStep,
                                 0.0);
    const std::optional<QString> duration = formatDuration(left);
    return duration ? RunProgressText::tr("ETA %1").arg(*duration) : RunProgressText::tr("ETA —");
}

QString rateText(const Inputs &inputs, qint64 current)
{
    const QString unit = inputs.rateUnit.isEmpty() ? u"/s"_s : inputs.rateUnit;
    std::optional<Pace> measured = pace(inputs, current);
    // One count since the mark tells no pace of its own; until a second comes, and for a job that
    // ended with one, the units since the launch over the time worked is the rate there is.
    if (!measured && inputs.workedSeconds && *inputs.workedSeconds > 0
        && current > inputs.launchCount && inputs.mark && inputs.mark->workedSeconds > 0)
        measured = Pace{double(current - inputs.launchCount) / *inputs.workedSeconds};
    if (!measured)
        return inputs.isRunning ? u"\u2014 "_s + unit : QString();
    return NumberText::fixed(measured->rate, 2) + u' ' + unit;
}

namespace {

// A job that counts before it knows its total: the count, the rate, and how it ended.
View openCount(const Inputs &inputs)
{
    View result;
    const qint64 current = std::max<qint64>(*inputs.current, 0);
    result.visible = true;
    result.hasTotal = false;
    result.title = inputs.label.isEmpty() ? RunProgressText::tr("Progress") : inputs.label;
    result.count = RunProgressText::tr("%n step(s)", nullptr,
                                       int(std::min<qint64>(current, INT_MAX)));
    result.widestCount = result.count;
    if (!inputs.isRunning)
        result.eta = endingText(inputs).value_or(QString());
    else if (inputs.isPaused)
        result.eta = RunProgressText::tr("Paused");
    result.rate = rateText(inputs, current);
    return result;
}

bool endedUnfinished(const Inputs &inputs)
{
    return !inputs.isRunning && inputs.ending
           && (inputs.ending->stoppedByUser || !inputs.ending->outcome.succeeded());
}

} // namespace

View view(const Inputs &inputs)
{
    View result;
    if (!inputs.total && inputs.current)
        return openCount(inputs);
    if (!inputs.total || *inputs.total < 1)
        return result;
    const qint64 total = *inputs.total;
    const qint64 current = std::clamp<qint64>(inputs.current.value_or(0), 0, total);
    result.visible = true;
    result.title = inputs.label.isEmpty() ? RunProgressText::tr("Progress") : inputs.label;
    result.count = NumberText::integer(current) + u" / "_s + NumberText::integer(total);
    result.widestCount = NumberText::integer(total) + u" / "_s + NumberText::integer(total);
    result.fraction = std::clamp(double(current) / double(total), 0.0, 1.0);
    result.eta = etaText(inputs, current, total);
    const bool unfinished = endedUnfinished(inputs);
    const QString percent = NumberText::fixed(result.fraction * 100, 0);
    result.percent = unfinished ? RunProgressText::tr("%1% reached").arg(percent)
                                : RunProgressText::tr("%1% complete").arg(percent);
    result.rate = rateText(inputs, current);
    result.complete = result.fraction >= 1 && !unfinished;
    return result;
}

} // namespace tessarine::RunProgress
