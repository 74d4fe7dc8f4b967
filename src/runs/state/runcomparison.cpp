/*
 * Holds the samples of the compared runs and works out what their charts show: sections, ranges,
 * lines, read-outs and texts. A run starts without samples until setColumns() or setFailure()
 * settles it, and append() adds to what was read; these drop the run's caches and signal the
 * change. The x axis is in steps or in seconds, and xOf() and stepAt() convert, so that the
 * drawing code works the same on both. Clocks and smoothed values are made on first use inside
 * const methods, so lines() makes them before it draws on several threads.
 */
#include "runs/state/runcomparison.h"

#include "model/backgroundpool.h"
#include "model/chartcsv.h"
#include "model/coreguard.h"
#include "model/numbertext.h"
#include "monitoring/state/metriccardgroup.h"

#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// The unit separator ends the run's number, so that the prefix of run 1 does not also match run 10
// in dropCaches().
QString smoothedKey(qsizetype run, const QString &key)
{
    return QString::number(run) + u'\x1f' + key;
}

// These texts go inside the brackets of the sentence in problems(), hence their small first
// letter.
QString readFailureText(TrainingMetricIO::ReadFailure failure)
{
    switch (failure) {
    case TrainingMetricIO::ReadFailure::absent:
        return RunComparison::tr("it has no metrics.json");
    case TrainingMetricIO::ReadFailure::denied:
        return RunComparison::tr("its metrics.json may not be read: check its permissions");
    case TrainingMetricIO::ReadFailure::stopped:
        return RunComparison::tr("the read was stopped");
    case TrainingMetricIO::ReadFailure::notAFile:
        return RunComparison::tr("its metrics.json is not a regular file, so it is not read");
    case TrainingMetricIO::ReadFailure::unreadable:
        break;
    }
    return RunComparison::tr("its metrics.json is damaged");
}

} // namespace

// A run's position in m_runs is its number throughout the class and the key of its caches. Runs
// begin visible, with neither columns nor a failure, which is what pending() counts.
RunComparison::RunComparison(const QList<PersistedRun> &runs, QObject *parent)
    : QObject(parent)
{
    for (qsizetype i = 0; i < runs.size(); ++i)
        m_runs.append(Run{runs.at(i), nullptr, std::nullopt, true, i});
}

RunComparison::~RunComparison() = default;

qsizetype RunComparison::indexOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_runs.size(); ++i) {
        if (m_runs.at(i).run.id == id)
            return i;
    }
    return -1;
}

qsizetype RunComparison::pending() const
{
    return std::count_if(m_runs.cbegin(), m_runs.cend(),
                         [](const Run &run) { return !run.columns && !run.failure; });
}

void RunComparison::setColumns(qsizetype run, RunColumns columns)
{
    setColumns(run, std::make_shared<RunColumns>(std::move(columns)));
}

// Columns and a failure exclude each other, so setting one clears the other. The caches go before
// the signals, as a slot may ask for lines at once. If the sections change, sectionsChanged()
// comes before dataChanged().
void RunComparison::setColumns(qsizetype run, std::shared_ptr<RunColumns> columns)
{
    m_runs[run].columns = std::move(columns);
    m_runs[run].failure.reset();
    dropCaches(run);
    updateSections();
    emit dataChanged();
}

void RunComparison::setFailure(qsizetype run, TrainingMetricIO::ReadFailure failure)
{
    m_runs[run].failure = failure;
    m_runs[run].columns.reset();
    dropCaches(run);
    updateSections();
    emit dataChanged();
}

// A sample that comes before the run's columns were set is dropped. The sections depend on which
// keys exist and not on their values, so they are rebuilt when the sample brought a new key.
void RunComparison::append(qsizetype run, qint64 step, const MetricValues &values)
{
    Run &entry = m_runs[run];
    if (!entry.columns)
        return;
    const qsizetype keysBefore = entry.columns->keys().size();
    entry.columns->add(step, values);
    dropCaches(run);
    if (entry.columns->keys().size() != keysBefore)
        updateSections();
    emit dataChanged();
}

// A stopped read is left out, as it says nothing about the file.
QStringList RunComparison::problems() const
{
    QStringList result;
    for (const Run &run : m_runs) {
        if (run.failure && *run.failure != TrainingMetricIO::ReadFailure::stopped)
            result.append(tr("Could not read the samples of %1 (%2); the other runs are compared.")
                                  .arg(run.run.id, readFailureText(*run.failure)));
    }
    return result;
}

// Must run whenever a run's columns change: the clock has no check of its own, and smoothed()
// compares just the number of values, so replaced columns of equal length would go unnoticed.
void RunComparison::dropCaches(qsizetype run)
{
    const QString prefix = QString::number(run) + u'\x1f';
    for (auto it = m_smoothed.begin(); it != m_smoothed.end();) {
        if (it.key().startsWith(prefix))
            it = m_smoothed.erase(it);
        else
            ++it;
    }
    m_clocks.remove(run);
}

// Sorts the keys of all runs into sections: the losses first, then the groups of the metric cards,
// then what is left. The placed set keeps a key from getting a second chart when it belongs to
// several groups.
void RunComparison::updateSections()
{
    // Keys in the order in which the runs first bring them, with the set beside the list for quick
    // lookups.
    QStringList present;
    QSet<QString> seen;
    for (const Run &run : std::as_const(m_runs)) {
        if (!run.columns)
            continue;
        for (const QString &key : run.columns->keys()) {
            if (!seen.contains(key)) {
                seen.insert(key);
                present.append(key);
            }
        }
    }
    QList<Section> sections;
    QSet<QString> placed;
    Section loss{u"loss"_s, tr("Loss"), {}};
    if (seen.contains(u"loss"_s))
        loss.charts.append({u"loss"_s, tr("Train loss"), u"loss"_s});
    if (seen.contains(u"val_loss"_s))
        loss.charts.append({u"val_loss"_s, tr("Validation loss"), u"val_loss"_s});
    placed << u"loss"_s << u"val_loss"_s;
    if (!loss.charts.isEmpty())
        sections.append(loss);

    // assemble() works on series, while here it matters just which keys exist. So a present key
    // gets a stand-by series of one point and an absent one an empty series. They are static
    // because the lookup hands out pointers to them.
    static const QList<double> one{0};
    static const QList<qint64> oneStep{0};
    const MetricCardGroup::SeriesLookup lookup = [&seen](const QString &key) {
        return seen.contains(key) ? MetricCardGroup::KeySeries{&one, &oneStep}
                                  : MetricCardGroup::KeySeries{};
    };
    // A reward function is known by its keys, so the names are gathered from them, once each,
    // before the groups are assembled.
    QStringList functions;
    for (const QString &key : std::as_const(present)) {
        if (const auto name = MetricCardGroup::rewardFunctionName(key);
            name && !functions.contains(*name))
            functions.append(*name);
    }
    for (const MetricCardGroup &group : MetricCardGroup::assemble(lookup, functions)) {
        Section section{group.id, group.title, {}};
        for (const MetricSeries &series : group.series) {
            if (placed.contains(series.id))
                continue;
            placed.insert(series.id);
            section.charts.append(
                    {series.id, group.title + u" \u00b7 "_s + series.label, series.id});
        }
        if (!section.charts.isEmpty())
            sections.append(section);
    }
    Section other{u"other"_s, tr("Other Metrics"), {}};
    QStringList rest;
    for (const QString &key : std::as_const(present)) {
        if (!placed.contains(key))
            rest.append(key);
    }
    // Sorted, so that the order of these charts does not depend on which run was read first.
    rest.sort();
    for (const QString &key : std::as_const(rest))
        other.charts.append({key, MetricCardGroup::humanise(key), key});
    if (!other.charts.isEmpty())
        sections.append(other);
    // Compared first, so that charts are not rebuilt each time a run arrives with the same keys as
    // the others.
    if (sections != m_sections) {
        m_sections = sections;
        emit sectionsChanged();
    }
}

QStringList RunComparison::keys() const
{
    QStringList result;
    for (const Section &section : m_sections) {
        for (const Chart &chart : section.charts)
            result.append(chart.key);
    }
    return result;
}

// Hidden runs are included, while runs without columns or without a value for the key are not.
QList<qsizetype> RunComparison::runsWith(const QString &key) const
{
    QList<qsizetype> result;
    for (qsizetype i = 0; i < m_runs.size(); ++i) {
        const Run &run = m_runs.at(i);
        if (run.columns) {
            if (const MetricColumn *column = run.columns->column(key); column && column->size() > 0)
                result.append(i);
        }
    }
    return result;
}

void RunComparison::setVisible(qsizetype run, bool visible)
{
    if (m_runs.at(run).visible == visible)
        return;
    m_runs[run].visible = visible;
    emit dataChanged();
}

// Signals once for the whole change, however many runs it touched, and not at all when nothing
// changed.
void RunComparison::setAllVisible(bool visible)
{
    bool changed = false;
    for (Run &run : m_runs) {
        changed = changed || run.visible != visible;
        run.visible = visible;
    }
    if (changed)
        emit dataChanged();
}

// --- The x axis -------------------------------------------------------------------------------

void RunComparison::setXAxis(XAxis axis)
{
    if (axis == m_axis)
        return;
    m_axis = axis;
    // The zoom is in the unit of the old axis: steps 100 to 200 would otherwise be read as seconds
    // 100 to 200.
    m_zoom.reset();
    emit viewChanged();
}

// An empty optional is cached too, so a run without rates is not searched again at each call. The
// pointer leads into m_clocks, so it must not be kept past a change of the run's columns.
const RunClock *RunComparison::clock(qsizetype run) const
{
    // Looked up without a change once made, as lines() reads it from several threads.
    if (const auto made = std::as_const(m_clocks).constFind(run); made != m_clocks.cend())
        return made->has_value() ? &**made : nullptr;
    const Run &entry = m_runs.at(run);
    const auto found = m_clocks.insert(run,
                                       entry.columns ? RunClock::of(*entry.columns) : std::nullopt);
    return found->has_value() ? &**found : nullptr;
}

bool RunComparison::hasClock(qsizetype run) const
{
    return clock(run) != nullptr;
}

// Nothing on the time axis for a run without a clock. Callers leave such a run out instead of
// placing it at 0.
std::optional<double> RunComparison::xOf(qsizetype run, qint64 step) const
{
    if (m_axis == XAxis::step)
        return double(step);
    const RunClock *c = clock(run);
    if (!c)
        return std::nullopt;
    return c->secondsAt(step);
}

// Answers with NaN where xOf() answers with nothing, so callers test the result with isfinite()
// before they turn it into a whole step.
double RunComparison::stepAt(qsizetype run, double x) const
{
    if (m_axis == XAxis::step)
        return x;
    const RunClock *c = clock(run);
    return c ? c->stepAt(x) : std::numeric_limits<double>::quiet_NaN();
}

// On the step axis x can lie between steps and is rounded: 12.6 reads as step 13.
QString RunComparison::xText(double x) const
{
    if (m_axis == XAxis::step)
        return tr("step %1").arg(NumberText::integer(qint64(std::llround(x))));
    return RunClock::durationText(x);
}

// --- Smoothing --------------------------------------------------------------------------------

void RunComparison::setSmoothing(double weight)
{
    // The weight stays below 1 because smoothed() divides by 1 minus a power of it, which would be
    // 0 at a weight of 1.
    weight = std::clamp(weight, 0.0, 0.99);
    if (weight == m_smoothing)
        return;
    m_smoothing = weight;
    m_smoothed.clear();
    emit viewChanged();
}

// Built in full on first use and kept while the column's length is the same. The cache holds it by
// shared pointer, so the returned address stays good while other entries are added, which lines()
// needs. It ends with dropCaches() or a new weight.
const RunComparison::Smoothed *RunComparison::smoothed(qsizetype run, const QString &key) const
{
    const Run &entry = m_runs.at(run);
    const MetricColumn *column = entry.columns ? entry.columns->column(key) : nullptr;
    if (!column)
        return nullptr;
    const QString id = smoothedKey(run, key);
    std::shared_ptr<Smoothed> &made = m_smoothed[id];
    if (made && made->count == column->size())
        return made.get();
    // An average that leans on the past by the weight, and corrects for starting from
    // nothing, so that its first points are not dragged towards zero.
    made = std::make_shared<Smoothed>();
    made->values.reserve(column->size());
    const double w = m_smoothing;
    double average = 0;
    double correction = 1;
    for (qsizetype i = 0; i < column->size(); ++i) {
        const double value = column->values.at(i);
        if (std::isfinite(value)) {
            // With weight 0.5 and values 4 and 8, the average goes 2, then 5, and the correction
            // 0.5, then 0.25. The results are 2 / 0.5 = 4 and 5 / 0.75 = 6.67, where the plain
            // average would have begun at 2.
            average = average * w + (1 - w) * value;
            correction *= w;
            made->values.append(average / (1 - correction), column->limit);
        } else {
            // A value that is not finite is stored as it is and leaves the average alone. Skipping
            // it would shift the later values against the column's steps, which share their index.
            made->values.append(value, column->limit);
        }
        made->pyramid.append(made->values);
    }
    made->count = column->size();
    return made.get();
}

// NaN when the run lacks the metric or the index lies past its end.
double RunComparison::smoothedAt(qsizetype run, const QString &key, qsizetype index) const
{
    const Smoothed *s = smoothed(run, key);
    return s && index < s->values.size() ? s->values.at(index)
                                         : std::numeric_limits<double>::quiet_NaN();
}

// --- The shown range --------------------------------------------------------------------------

RunComparison::XRange RunComparison::fullRange() const
{
    // The range spans every metric of the visible runs, not one chart's, so that all charts share
    // one x axis. Since steps are in rising order, the first and last sample of a column are
    // enough.
    std::optional<double> lo, hi;
    for (qsizetype r = 0; r < m_runs.size(); ++r) {
        const Run &run = m_runs.at(r);
        if (!run.visible || !run.columns)
            continue;
        for (const QString &key : run.columns->keys()) {
            const MetricColumn *column = run.columns->column(key);
            if (!column || column->size() == 0)
                continue;
            const auto first = xOf(r, column->steps.at(0));
            const auto last = xOf(r, column->steps.at(column->size() - 1));
            if (!first || !last)
                continue;
            lo = std::min(lo.value_or(*first), *first);
            hi = std::max(hi.value_or(*last), *last);
        }
    }
    if (!lo)
        return {};
    // A single point would give a range of no width, by which lineOf() could not divide, so it
    // gets a width of 1.
    if (*hi <= *lo)
        return {*lo, *lo + 1};
    return {*lo, *hi};
}

// Without a zoom the range is worked out anew at each call, so it grows as samples come in.
RunComparison::XRange RunComparison::shownRange() const
{
    return m_zoom.value_or(fullRange());
}

// Widens first and compares with the full range after, as a range widened on a short run may cover
// everything. On the step axis 10 to 12 becomes 9 to 13, about the same middle.
void RunComparison::setZoom(std::optional<XRange> range)
{
    if (range) {
        const XRange full = fullRange();
        // Never narrower than a few steps, nor wider than everything.
        const double least = m_axis == XAxis::step ? 4.0 : 1.0;
        if (range->span() < least) {
            const double middle = (range->lo + range->hi) / 2;
            range = XRange{middle - least / 2, middle + least / 2};
        }
        // A range that covers everything is stored as no zoom, so that the view goes on growing
        // with new samples instead of stopping at today's end.
        if (range->lo <= full.lo && range->hi >= full.hi)
            range.reset();
    }
    if (range == m_zoom)
        return;
    m_zoom = range;
    emit viewChanged();
}

// Keeps the anchor at its place on the screen. With 0 to 100 shown, an anchor of 25 and a factor
// of 2 give 12.5 to 62.5, where 25 is still a quarter of the way. A factor below 1 zooms out.
void RunComparison::zoomAt(double anchor, double factor)
{
    // Written as a negation so that a NaN factor is refused as well.
    if (!(factor > 0) || !std::isfinite(anchor))
        return;
    const XRange shown = shownRange();
    const XRange full = fullRange();
    double lo = anchor - (anchor - shown.lo) / factor;
    double hi = anchor + (shown.hi - anchor) / factor;
    // Zooming out stops at everything.
    lo = std::max(lo, full.lo);
    hi = std::min(hi, full.hi);
    setZoom(XRange{lo, hi});
}

// Moves the zoom without changing its width; at an end it stops there. With a full range of 0 to
// 100, moving 60 to 90 by 20 gives 70 to 100.
void RunComparison::pan(double delta)
{
    if (!m_zoom || !std::isfinite(delta))
        return;
    const XRange full = fullRange();
    XRange moved{m_zoom->lo + delta, m_zoom->hi + delta};
    if (moved.lo < full.lo)
        moved = {full.lo, full.lo + m_zoom->span()};
    if (moved.hi > full.hi)
        moved = {full.hi - m_zoom->span(), full.hi};
    setZoom(moved);
}

// --- Lines ------------------------------------------------------------------------------------

std::optional<RunComparison::YRange> RunComparison::yRange(const QString &key) const
{
    // Taken from the raw values of the visible runs inside the shown range, whatever the smoothing
    // is.
    const XRange shown = shownRange();
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (qsizetype r = 0; r < m_runs.size(); ++r) {
        const Run &run = m_runs.at(r);
        if (!run.visible || !run.columns)
            continue;
        const MetricColumn *column = run.columns->column(key);
        if (!column || column->size() == 0)
            continue;
        const double a = stepAt(r, shown.lo);
        const double b = stepAt(r, shown.hi);
        if (!std::isfinite(a) || !std::isfinite(b))
            continue;
        // The range becomes indices from begin up to but not including end. Steps 9.5 to 20.2 take
        // the samples from step 10 to step 20: begin is the first at 10 or later, end the first at
        // 21 or later.
        const qsizetype begin = column->steps.lowerBound(qint64(std::ceil(a)));
        const qsizetype end = column->steps.lowerBound(qint64(std::floor(b)) + 1);
        double low = 0, high = 0;
        if (column->pyramid.extremes(column->values, begin, end, low, high)) {
            lo = std::min(lo, low);
            hi = std::max(hi, high);
        }
    }
    // The limits start crossed, at plus and minus infinity, and stay so when no run had a value to
    // give.
    if (lo > hi)
        return std::nullopt;
    // Widened as the line chart widens a flat line, and a twentieth above and below.
    const double magnitude = std::max(std::abs(lo), std::abs(hi));
    // Values from 1.00 to 1.02 differ by less than a tenth of 1.02, so they get 0.959 to 1.061
    // before the padding. Tiny noise then does not fill the chart's height.
    if (hi - lo < magnitude * 0.1) {
        const double middle = (lo + hi) / 2;
        const double half = magnitude * 0.05;
        lo = middle - half;
        hi = middle + half;
    }
    // Reached when the values are all 0, where the magnitude gives no width: the result is -0.5 to
    // 0.5, then padded to -0.55 to 0.55.
    if (hi <= lo) {
        lo -= 0.5;
        hi += 0.5;
    }
    const double pad = (hi - lo) * 0.05;
    return YRange{lo - pad, hi + pad};
}

// One run's line, raw or smoothed. Unlike lines(), it does not look at whether the run is visible.
// Both kinds use the same steps and differ in the values and in the pyramid built over them.
QList<QPointF> RunComparison::line(qsizetype run, const QString &key, bool smoothedLine,
                                   const XRange &range, const YRange &y, double width,
                                   double height) const
{
    const Run &entry = m_runs.at(run);
    if (!entry.columns || width <= 0 || range.span() <= 0)
        return {};
    const MetricColumn *column = entry.columns->column(key);
    if (!column || column->size() == 0)
        return {};
    if (!smoothedLine)
        return lineOf(run, *column, column->values, column->pyramid, range, y, width, height);
    const Smoothed *s = smoothed(run, key);
    if (!s)
        return {};
    return lineOf(run, *column, s->values, s->pyramid, range, y, width, height);
}

// Draws the metric for the visible runs that have it, one result per such run in the order of the
// runs. It works in two phases: jobs are gathered on the calling thread, then the lines are made,
// in parallel when there are several.
QList<RunComparison::Lines> RunComparison::lines(const QString &key, const XRange &range,
                                                 const YRange &y, double width, double height) const
{
    struct Job
    {
        qsizetype run;
        const MetricColumn *column;
        const Smoothed *smoothed;
    };
    std::vector<Job> jobs;
    const bool withSmoothed = m_smoothing > 0;
    for (qsizetype run = 0; run < m_runs.size(); ++run) {
        const Run &entry = m_runs.at(run);
        if (!entry.visible || !entry.columns)
            continue;
        const MetricColumn *column = entry.columns->column(key);
        if (!column || column->size() == 0)
            continue;
        // What the threads read is made here first: they change nothing. A clock holds a time
        // a sample, so it is made only for the axis that needs it.
        if (m_axis == XAxis::time)
            clock(run);
        jobs.push_back({run, column, withSmoothed ? smoothed(run, key) : nullptr});
    }
    // Sized before the drawing starts, so that each thread writes its own element and the list
    // does not move under them.
    QList<Lines> made(qsizetype(jobs.size()));
    if (width <= 0 || range.span() <= 0)
        return made;
    const auto draw = [&](qsizetype i) {
        const Job &job = jobs[size_t(i)];
        Lines &lines = made[i];
        lines.run = job.run;
        lines.raw = lineOf(job.run, *job.column, job.column->values, job.column->pyramid, range, y,
                           width, height);
        if (job.smoothed)
            lines.smoothed = lineOf(job.run, *job.column, job.smoothed->values,
                                    job.smoothed->pyramid, range, y, width, height);
    };
    // Fifty lines of a million points each look up a few thousand extremes: a frame's worth
    // of work that the cores share.
    std::vector<qsizetype> indices(jobs.size());
    std::iota(indices.begin(), indices.end(), 0);
    // blockingMap() returns when all lines are done, so draw may hold references to the locals
    // here. A single line is drawn on the calling thread, without the cost of handing it over.
    if (jobs.size() > 1)
        QtConcurrent::blockingMap(framePool(), indices, draw);
    else if (!jobs.empty())
        draw(0);
    return made;
}

// Turns samples into points in pixels. Few samples are drawn one by one; many are reduced to the
// lowest and highest value in each pixel column, so spikes stay visible and the number of points
// depends on the width, not on the length of the run.
QList<QPointF> RunComparison::lineOf(qsizetype run, const MetricColumn &line,
                                     const ValueColumn &valueColumn,
                                     const ExtremesPyramid &extremes, const XRange &range,
                                     const YRange &y, double width, double height) const
{
    QList<QPointF> points;
    const MetricColumn *column = &line;
    const ValueColumn *values = &valueColumn;
    const ExtremesPyramid *pyramid = &extremes;
    // The lower limit avoids a division by 0 for a range without height. Pixel rows grow
    // downwards, so py() subtracts from the height: y.lo lands at the bottom and y.hi at 0.
    const double ySpan = std::max(y.hi - y.lo, 1e-300);
    const auto py = [&](double v) { return height - (v - y.lo) / ySpan * height; };
    const auto px = [&](qint64 step) -> std::optional<double> {
        const auto x = xOf(run, step);
        if (!x)
            return std::nullopt;
        return (*x - range.lo) / range.span() * width;
    };
    // Points that are not finite are left out, so the line joins their neighbours directly.
    const auto point = [&](qsizetype i) {
        const double v = values->at(i);
        if (!std::isfinite(v))
            return;
        if (const auto x = px(column->steps.at(i)))
            points.append(QPointF(*x, py(v)));
    };
    // Also ends the drawing for a run without a clock on the time axis, as stepAt() gives NaN for
    // it.
    const double a = stepAt(run, range.lo);
    const double b = stepAt(run, range.hi);
    if (!std::isfinite(a) || !std::isfinite(b))
        return points;
    const qsizetype first = column->steps.lowerBound(qint64(std::ceil(a)));
    const qsizetype last = column->steps.lowerBound(qint64(std::floor(b)) + 1);
    // The sample just before the range, and below the one just after it, are added so that the
    // line runs on to both edges instead of starting at the first sample inside.
    if (first > 0)
        point(first - 1);
    const int columns = int(std::ceil(width));
    // Up to two samples per pixel column, reducing would save nothing: at a width of 300.5 there
    // are 301 columns, and up to 602 samples are drawn as they are.
    if (last - first <= 2 * qsizetype(columns)) {
        for (qsizetype i = first; i < last; ++i)
            point(i);
    } else {
        points.reserve(2 * columns + 4);
        const double perColumn = range.span() / width;
        qsizetype begin = first;
        for (int c = 0; c < columns && begin < last; ++c) {
            // The columns are even on the axis but not in steps when it shows time, so each edge
            // is converted by itself. begin moves on to end, so a sample falls into one column.
            const double edge = stepAt(run, range.lo + perColumn * (c + 1));
            // The last column takes all that remains, so that rounding at the edge cannot drop a
            // sample.
            const qsizetype end = c + 1 == columns
                                          ? last
                                          : std::min(last, column->steps.lowerBound(
                                                                   qint64(std::floor(edge)) + 1));
            if (end - begin <= 2) {
                for (qsizetype i = begin; i < end; ++i)
                    point(i);
            } else {
                double low = 0, high = 0;
                if (pyramid->extremes(*values, begin, end, low, high)) {
                    const double x = c + 0.5;
                    // The extreme nearer the line so far first, so that the line does not
                    // cross the column twice.
                    const double before = points.isEmpty() ? py(low) : points.constLast().y();
                    const double top = py(high);
                    const double bottom = py(low);
                    if (std::abs(before - top) < std::abs(before - bottom)) {
                        points.append(QPointF(x, top));
                        points.append(QPointF(x, bottom));
                    } else {
                        points.append(QPointF(x, bottom));
                        points.append(QPointF(x, top));
                    }
                }
            }
            begin = end;
        }
    }
    if (last < column->size())
        point(last);
    return points;
}

// --- The read-out and the texts ---------------------------------------------------------------

std::optional<RunComparison::Hover> RunComparison::hoverAt(const QString &key, double x) const
{
    // Each shown run's point nearest to x.
    struct Near
    {
        qsizetype run;
        qsizetype index;
        double x;
    };
    // Works in two passes. The first finds each run's point nearest to the pointer and picks the
    // run that leads; the second reads the other runs at the leading point, so that all rows
    // belong to one vertical line.
    QList<Near> nearest;
    const XRange shown = shownRange();
    qsizetype driver = -1;
    qsizetype most = -1;
    for (qsizetype r = 0; r < m_runs.size(); ++r) {
        const Run &run = m_runs.at(r);
        if (!run.visible || !run.columns)
            continue;
        const MetricColumn *column = run.columns->column(key);
        if (!column || column->size() == 0)
            continue;
        const double step = stepAt(r, x);
        if (!std::isfinite(step))
            continue;
        // The nearest sample is either the first at or after the step or the one before it. The
        // distance is measured on the axis, since on the time axis the nearer step need not be the
        // nearer moment.
        qsizetype i = column->steps.lowerBound(qint64(std::ceil(step)));
        std::optional<Near> best;
        for (qsizetype candidate : {i - 1, i}) {
            if (candidate < 0 || candidate >= column->size())
                continue;
            const auto at = xOf(r, column->steps.at(candidate));
            if (at && (!best || std::abs(*at - x) < std::abs(best->x - x)))
                best = Near{r, candidate, *at};
        }
        if (!best)
            continue;
        nearest.append(*best);
        const qsizetype inView = column->steps.lowerBound(qint64(std::floor(stepAt(r, shown.hi)))
                                                          + 1)
                                 - column->steps.lowerBound(qint64(std::ceil(stepAt(r, shown.lo))));
        // The run with the most samples in view leads, so the line can stop at as many places as
        // possible. On a tie the earlier run keeps the lead. driver is a position in nearest, not
        // a run's number.
        if (inView > most) {
            most = inView;
            driver = nearest.size() - 1;
        }
    }
    if (driver < 0)
        return std::nullopt;
    Hover hover;
    hover.x = nearest.at(driver).x;
    const std::optional<int> decimals = MetricCardGroup::figureDecimals(key);
    const qint64 hoveredStep = m_runs.at(nearest.at(driver).run)
                                       .columns->column(key)
                                       ->steps.at(nearest.at(driver).index);
    hover.heading = m_axis == XAxis::step ? xText(double(hoveredStep)) : xText(hover.x);
    for (const Near &near : std::as_const(nearest)) {
        const MetricColumn *column = m_runs.at(near.run).columns->column(key);
        // Each run's point nearest to the line, which is where the reader looks.
        qsizetype index = near.index;
        // The line may have moved from the pointer to the leading point, which can change the
        // nearest sample. With the pointer at 14 and the line at 15, a run with samples at 10 and
        // 19 goes from 10 to 19.
        const double step = stepAt(near.run, hover.x);
        const qsizetype i = column->steps.lowerBound(qint64(std::ceil(step)));
        for (qsizetype candidate : {i - 1, i}) {
            if (candidate < 0 || candidate >= column->size())
                continue;
            const auto at = xOf(near.run, column->steps.at(candidate));
            const auto was = xOf(near.run, column->steps.at(index));
            if (at && was && std::abs(*at - hover.x) < std::abs(*was - hover.x))
                index = candidate;
        }
        const double value = column->values.at(index);
        const qint64 ownStep = column->steps.at(index);
        HoverRow row;
        row.run = near.run;
        row.value = value;
        row.text = NumberText::metricValue(value, decimals);
        // Steps are whole and compare exactly. Times come out of divisions and sums, so they count
        // as equal within a billionth of a second. A row off the line names its own step, so that
        // its value is not read as belonging to the heading.
        row.atHovered = m_axis == XAxis::step
                                ? ownStep == hoveredStep
                                : std::abs(xOf(near.run, ownStep).value_or(0) - hover.x) < 1e-9;
        if (!row.atHovered)
            row.text += u' ' + tr("at step %1").arg(NumberText::integer(ownStep));
        hover.rows.append(row);
    }
    // Highest value first, as the lines lie on the chart. Values that are not finite go last,
    // since NaN compares as false with everything and has no place in that order. Equal values
    // keep the order of the runs.
    std::stable_sort(hover.rows.begin(), hover.rows.end(), [](const HoverRow &a, const HoverRow &b) {
        const bool af = std::isfinite(a.value);
        const bool bf = std::isfinite(b.value);
        if (af != bf)
            return af;
        return a.value > b.value;
    });
    return hover;
}

// Puts the chart of a metric into words, with one sentence for each visible run that has samples.
// The figures cover the whole run, whatever the zoom and the smoothing. A key without a chart
// stands as its own title.
QString RunComparison::description(const QString &key) const
{
    QString title = key;
    for (const Section &section : m_sections) {
        for (const Chart &chart : section.charts) {
            if (chart.key == key)
                title = chart.title;
        }
    }
    const std::optional<int> decimals = MetricCardGroup::figureDecimals(key);
    const MetricDirection direction = metricDirection(key);
    QStringList sentences;
    qsizetype shown = 0;
    for (qsizetype r = 0; r < m_runs.size(); ++r) {
        const Run &run = m_runs.at(r);
        if (!run.visible || !run.columns)
            continue;
        const MetricColumn *column = run.columns->column(key);
        if (!column || column->size() == 0)
            continue;
        ++shown;
        QString sentence = name(r) + u": "_s
                           + tr("last %1").arg(NumberText::metricValue(*column->last, decimals));
        // "Best" needs a direction: the lowest value of a loss, the highest of an accuracy. Where
        // metricDirection() gives none, as for a learning rate, both ends are told instead.
        const std::optional<double> best = direction == MetricDirection::lower    ? column->lowest
                                           : direction == MetricDirection::higher ? column->highest
                                                                                  : std::nullopt;
        if (best)
            sentence += u", "_s + tr("best %1").arg(NumberText::metricValue(*best, decimals));
        else if (column->lowest && column->highest)
            sentence += u", "_s
                        + tr("lowest %1, highest %2")
                                  .arg(NumberText::metricValue(*column->lowest, decimals),
                                       NumberText::metricValue(*column->highest, decimals));
        sentences.append(sentence + u'.');
    }
    if (shown == 0)
        return tr("%1: no shown run has samples of it.").arg(title);
    const QString heading = tr("%1 of %n run(s).", nullptr, int(shown)).arg(title);
    return heading + u' ' + sentences.join(u' ');
}

// Writes the raw values over the full length of the runs, hidden ones included; an empty list
// means every chart's metric. Column headers join the run's id and the key, as several runs share
// the same keys.
QByteArray RunComparison::csv(const QStringList &wanted) const
{
    const QStringList chosen = wanted.isEmpty() ? keys() : wanted;
    QList<ChartCsv::Column> columns;
    for (const Run &run : m_runs) {
        if (!run.columns)
            continue;
        std::shared_ptr<const RunColumns> data = run.columns;
        for (const QString &key : chosen) {
            const MetricColumn *column = data->column(key);
            if (!column || column->size() == 0)
                continue;
            // The functions also hold the shared pointer, because column points into the run's
            // columns and would dangle if those were replaced while the functions were still in
            // use.
            columns.append({run.run.id + u": "_s + key, column->size(),
                            [data, column](qsizetype i) { return column->steps.at(i); },
                            [data, column](qsizetype i) { return column->values.at(i); },
                            !column->values.isWide()});
        }
    }
    return ChartCsv::table(u"step"_s, columns);
}

} // namespace tessarine
