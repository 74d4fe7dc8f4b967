/*
 * Keeps one summary per series at the same index, so that ranges, the step domain and the driver
 * are answered from running totals instead of a pass over the samples. Samples enter through
 * take(), in which setSeries, grow and append all end; it carries on from the count the summary
 * has reached. A source that changes by itself has to be reported through grow or lastChanged, as
 * the totals do not move until then. append and replaceLast change the samples themselves, and do
 * so only for series held in lists.
 */
#include "controls/chartmodel.h"

#include "controls/chartgeometry.h"

#include <QStringList>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace tessarine {

double StepDomain::span() const
{
    // The ends become doubles before the subtraction, as the difference of two far-apart 64-bit
    // steps could overflow. The floor of 1 lets callers divide by the span: a domain of 7 to 7
    // gives 1, not 0.
    return std::max(double(hi) - double(lo), 1.0);
}

// Takes in the points from the summary's count up to the source's present size, so a second call
// without new points does nothing. Both the count and m_totalValues advance by one per sample,
// which keeps the total equal to the sum of the counts.
void ChartModel::take(qsizetype index)
{
    Summary &summary = m_summaries[index];
    const auto takeAll = [&](qsizetype end, const auto &valueOf, const auto &stepOf) {
        for (qsizetype i = summary.extremes.count(); i < end; ++i) {
            const qint64 step = stepOf(i);
            // The first sample has no predecessor, so lastStep is not compared while i is 0. Equal
            // steps still count as ascending, and once the flag is false no later sample sets it
            // back.
            if (i > 0 && step < summary.lastStep)
                summary.ascending = false;
            summary.lastStep = step;
            summary.extremes.append(valueOf(i), step);
            ++m_totalValues;
        }
    };
    const ChartPoints &points = *m_series.at(index).points;
    // Lists are read directly: a finished run of a million samples is taken in at once.
    if (const auto *list = dynamic_cast<const ChartValueList *>(&points)) {
        const double *values = list->values().constData();
        const qint64 *steps = list->steps() ? list->steps()->constData() : nullptr;
        // A step list may be shorter than the values; samples past its end use their index. Steps
        // 10, 20 with three values read as 10, 20, 2, which also clears the ascending flag.
        const qsizetype listed = list->steps() ? list->steps()->size() : 0;
        takeAll(
                list->size(), [values](qsizetype i) { return values[i]; },
                [steps, listed](qsizetype i) { return i < listed ? steps[i] : qint64(i); });
        return;
    }
    takeAll(
            points.size(), [&points](qsizetype i) { return points.value(i); },
            [&points](qsizetype i) { return points.step(i); });
}

void ChartModel::setSeries(QList<ChartSeries> series)
{
    // A line that reads the same source as before keeps what was taken in of it: a chart that
    // gains a line late in a long run does not go over the others' samples again.
    QList<Summary> kept(series.size());
    for (qsizetype i = 0; i < series.size(); ++i) {
        for (qsizetype was = 0; was < m_series.size(); ++was) {
            // The same source is recognised by its pointer, not by its contents. One that now has
            // fewer points than were taken in starts from an empty summary, since extremes of
            // samples that are gone cannot be taken back.
            if (m_series.at(was).points == series.at(i).points
                && m_summaries.at(was).extremes.count() <= series.at(i).size()) {
                kept[i] = std::move(m_summaries[was]);
                // The summary has been moved out, so this entry must not match again. A second new
                // series with the same source then gets a fresh summary and reads all the samples
                // itself.
                m_series[was].points.reset();
                break;
            }
        }
    }
    m_series = std::move(series);
    m_summaries = std::move(kept);
    // The total is built anew: each kept count is added first, then take() adds the samples beyond
    // it. With 1000 kept of a source now holding 1200, that is 1000 and then 200. The new lists
    // must be in place by now, because take() reads both by index.
    m_totalValues = 0;
    for (qsizetype i = 0; i < m_series.size(); ++i) {
        m_totalValues += m_summaries.at(i).extremes.count();
        take(i);
    }
}

void ChartModel::grow(qsizetype index)
{
    if (index >= 0 && index < m_series.size())
        take(index);
}

// The step and the number of samples are taken as unchanged, so only the extremes are refreshed;
// lastStep, the ascending flag and the total stay as they are.
void ChartModel::lastChanged(qsizetype index)
{
    if (index >= 0 && index < m_series.size())
        m_summaries[index].extremes.refreshLast(*m_series.at(index).points);
}

namespace {

// The series' list, to be changed: copied first when someone else holds it too. Nothing for a
// series read from elsewhere.
ChartValueList *writableList(ChartSeries &series)
{
    const auto *list = dynamic_cast<const ChartValueList *>(series.points.get());
    if (!list)
        return nullptr;
    // Another holder must not see its samples change, so the series moves to a copy of its own.
    // From then on its pointer differs from the shared one, and setSeries no longer matches it to
    // that source.
    if (series.points.use_count() > 1) {
        auto copy = std::make_shared<ChartValueList>(*list);
        ChartValueList *writable = copy.get();
        series.points = std::move(copy);
        return writable;
    }
    // Every list a series holds was made writable (make_shared of a non-const list).
    return const_cast<ChartValueList *>(list);
}

} // namespace

void ChartModel::append(qsizetype index, double value, std::optional<qint64> step)
{
    if (index < 0 || index >= m_series.size())
        return;
    ChartValueList *list = writableList(m_series[index]);
    if (!list)
        return;
    list->append(value, step);
    take(index);
}

void ChartModel::replaceLast(qsizetype index, double value)
{
    // setLast needs a last value to overwrite, so an empty series is left alone.
    if (index < 0 || index >= m_series.size() || m_series.at(index).size() == 0)
        return;
    ChartValueList *list = writableList(m_series[index]);
    if (!list)
        return;
    list->setLast(value);
    lastChanged(index);
}

bool ChartModel::showsPlaceholder() const
{
    // The total runs over all series: two lines of one value each are enough to draw, one line of
    // one value is not.
    return m_totalValues < 2;
}

qsizetype ChartModel::driver() const
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < m_series.size(); ++i) {
        // Only a strictly larger count takes over, which leaves the first of equals as the driver.
        if (best < 0 || m_summaries.at(i).extremes.count() > m_summaries.at(best).extremes.count())
            best = i;
    }
    return best;
}

StepDomain ChartModel::domain() const
{
    std::optional<qint64> lo, largest;
    for (const Summary &summary : m_summaries) {
        if (summary.extremes.count() == 0)
            continue;
        lo = std::min(lo.value_or(summary.extremes.minStep()), summary.extremes.minStep());
        largest = std::max(largest.value_or(summary.extremes.maxStep()), summary.extremes.maxStep());
    }
    if (!lo)
        return {};
    // A single step still gets a domain of some width: samples at step 5 alone give 5 to 6. At the
    // largest 64-bit step the addition would overflow, so there both ends stay equal and span()
    // supplies the width.
    const qint64 atLeast = *lo == std::numeric_limits<qint64>::max() ? *lo : *lo + 1;
    return {*lo, std::max(*largest, atLeast)};
}

std::optional<ValueRange> ChartModel::valueRange(qsizetype index) const
{
    return m_summaries.at(index).extremes.range();
}

QString ChartModel::summary() const
{
    QStringList sentences;
    for (qsizetype i = 0; i < m_series.size(); ++i) {
        const ChartSeries &series = m_series.at(i);
        const qsizetype count = series.size();
        if (count == 0) {
            sentences << series.label + u": no samples yet."_s;
            continue;
        }
        const auto text = [&series](double value) {
            return ChartGeometry::formatValue(value, series.decimals);
        };
        QString sentence = series.label + u": "_s
                           + (count == 1 ? u"1 sample"_s : QString::number(count) + u" samples"_s);
        // These are the steps of the first and last samples in recording order, not the smallest
        // and largest, so they can run downwards when the steps do not ascend.
        const qint64 first = series.xStep(0);
        const qint64 last = series.xStep(count - 1);
        if (first == last)
            sentence += u", step "_s + QString::number(first);
        else
            sentence += u", steps "_s + QString::number(first) + u" to "_s + QString::number(last);
        sentence += u", latest "_s + text(series.value(count - 1));
        // A single sample's range would only repeat its latest value, and a series without finite
        // values has no range to tell.
        if (const std::optional<ValueRange> range = valueRange(i); range && count > 1) {
            sentence += u", lowest "_s + text(range->min) + u", highest "_s + text(range->max);
        }
        sentences << sentence + u'.';
    }
    return sentences.join(u' ');
}

std::optional<ValueRange> ChartModel::scaleRange(qsizetype index) const
{
    std::optional<ValueRange> range = valueRange(index);
    const QString &scale = m_series.at(index).scale;
    // An empty scale name joins no group: the loop is skipped and the series keeps its own range.
    // Otherwise 0.5 to 2 and 0.4 to 1.5 under one name merge to 0.4 to 2, and a series without
    // finite values takes the range of the others.
    for (qsizetype i = 0; !scale.isEmpty() && i < m_series.size(); ++i) {
        const std::optional<ValueRange> other = valueRange(i);
        if (i == index || !other || m_series.at(i).scale != scale)
            continue;
        range = range ? ValueRange{std::min(range->min, other->min),
                                   std::max(range->max, other->max)}
                      : *other;
    }
    if (!range)
        return std::nullopt;
    return ChartGeometry::minimumSpan(*range);
}

bool ChartModel::stepsAscending(qsizetype index) const
{
    return m_summaries.at(index).ascending;
}

QList<QPointF> ChartModel::line(qsizetype index, const ValueRange &range, const StepDomain &domain,
                                const QSizeF &plot) const
{
    return m_summaries.at(index).extremes.line(*m_series.at(index).points, range, domain, plot);
}

} // namespace tessarine
