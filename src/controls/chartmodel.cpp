#include "controls/chartmodel.h"

#include "controls/chartgeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessarine {

double StepDomain::span() const
{
    return std::max(double(hi) - double(lo), 1.0);
}

void ChartModel::include(Summary &summary, const ChartSeries &series, qsizetype index)
{
    const double value = series.values.at(index);
    if (std::isfinite(value)) {
        if (!summary.range)
            summary.range = ValueRange{value, value};
        summary.range->min = std::min(summary.range->min, value);
        summary.range->max = std::max(summary.range->max, value);
    }
    const qint64 step = series.xStep(index);
    if (index == 0) {
        summary.minStep = summary.maxStep = step;
        return;
    }
    if (step < series.xStep(index - 1))
        summary.ascending = false;
    summary.minStep = std::min(summary.minStep, step);
    summary.maxStep = std::max(summary.maxStep, step);
}

// The same as including every sample in turn, in two tight passes.
ChartModel::Summary ChartModel::summarise(const ChartSeries &series)
{
    Summary summary;
    const qsizetype n = series.values.size();
    if (n == 0)
        return summary;
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const double v : series.values) {
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    if (low <= high)
        summary.range = ValueRange{low, high};

    const qsizetype listed = series.xSteps ? std::min(series.xSteps->size(), n) : 0;
    const qint64 *steps = listed > 0 ? series.xSteps->constData() : nullptr;
    qint64 previous = listed > 0 ? steps[0] : 0;
    summary.minStep = summary.maxStep = previous;
    for (qsizetype i = 1; i < listed; ++i) {
        const qint64 step = steps[i];
        summary.ascending = summary.ascending && step >= previous;
        summary.minStep = std::min(summary.minStep, step);
        summary.maxStep = std::max(summary.maxStep, step);
        previous = step;
    }
    if (listed < n) {
        // The samples past the step list sit at their indices, listed ... n - 1.
        const qint64 first = qint64(listed);
        if (listed > 0)
            summary.ascending = summary.ascending && first >= previous;
        summary.minStep = listed > 0 ? std::min(summary.minStep, first) : first;
        summary.maxStep = std::max(listed > 0 ? summary.maxStep : first, qint64(n - 1));
    }
    return summary;
}

void ChartModel::setSeries(QList<ChartSeries> series)
{
    m_series = std::move(series);
    m_summaries.clear();
    m_summaries.reserve(m_series.size());
    m_totalValues = 0;
    for (const ChartSeries &one : std::as_const(m_series)) {
        m_summaries.append(summarise(one));
        m_totalValues += one.values.size();
    }
}

void ChartModel::append(qsizetype index, double value, std::optional<qint64> step)
{
    if (index < 0 || index >= m_series.size())
        return;
    ChartSeries &series = m_series[index];
    series.values.append(value);
    if (series.xSteps && series.xSteps->size() == series.values.size() - 1)
        series.xSteps->append(step.value_or(series.values.size() - 1));
    include(m_summaries[index], series, series.values.size() - 1);
    ++m_totalValues;
}

void ChartModel::replaceLast(qsizetype index, double value)
{
    if (index < 0 || index >= m_series.size() || m_series.at(index).values.isEmpty())
        return;
    ChartSeries &series = m_series[index];
    series.values.last() = value;
    // The old value may have been an end of the range: summarise again.
    m_summaries[index] = summarise(series);
}

bool ChartModel::showsPlaceholder() const
{
    return m_totalValues < 2;
}

qsizetype ChartModel::driver() const
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < m_series.size(); ++i) {
        if (best < 0 || m_series.at(i).values.size() > m_series.at(best).values.size())
            best = i;
    }
    return best;
}

StepDomain ChartModel::domain() const
{
    std::optional<qint64> lo, largest;
    for (qsizetype i = 0; i < m_series.size(); ++i) {
        if (m_series.at(i).values.isEmpty())
            continue;
        lo = std::min(lo.value_or(m_summaries.at(i).minStep), m_summaries.at(i).minStep);
        largest = std::max(largest.value_or(m_summaries.at(i).maxStep), m_summaries.at(i).maxStep);
    }
    if (!lo)
        return {};
    const qint64 atLeast = *lo == std::numeric_limits<qint64>::max() ? *lo : *lo + 1;
    return {*lo, std::max(*largest, atLeast)};
}

std::optional<ValueRange> ChartModel::valueRange(qsizetype index) const
{
    return m_summaries.at(index).range;
}

std::optional<ValueRange> ChartModel::scaleRange(qsizetype index) const
{
    std::optional<ValueRange> range = m_summaries.at(index).range;
    const QString &scale = m_series.at(index).scale;
    for (qsizetype i = 0; !scale.isEmpty() && i < m_series.size(); ++i) {
        const std::optional<ValueRange> &other = m_summaries.at(i).range;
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

} // namespace tessarine
