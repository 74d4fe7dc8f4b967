/*
 * Sorts a run's samples into one list of points per metric key, with a running minimum and
 * maximum, for the cards and table rows. append() takes in new samples in order, and update()
 * redoes a changed one. m_points and m_order hold the same keys, and a key without points is in
 * neither; rows() relies on both.
 */
#include "monitoring/livemetricsmodel.h"

#include "model/coreguard.h"

#include <cmath>

namespace tessarine {

void LiveMetricsModel::clear()
{
    m_points.clear();
    m_order.clear();
    m_samples = 0;
}

// `from` must continue where the last call stopped, or samples would be counted twice or left out.
// A negative or too large `end` means the end of the list.
void LiveMetricsModel::append(const MetricSampleList &samples, qsizetype from, qsizetype end)
{
    Q_ASSERT(from == m_samples);
    if (end < 0 || end > samples.size())
        end = samples.size();
    for (qsizetype i = from; i < end; ++i)
        take(samples.at(i), i);
    m_samples = std::max(m_samples, end);
}

void LiveMetricsModel::update(const MetricSampleList &samples, qsizetype index)
{
    if (index < 0 || index >= m_samples)
        return;
    // Samples not yet taken in may follow: the newest one taken in is still the last of the
    // model's points.
    if (index != m_samples - 1) {
        // Just the newest sample's points are sure to sit at the ends of the lists; an older one
        // has others after it, so everything is taken in again.
        rebuild(samples);
        return;
    }
    const TrainingMetric sample = samples.at(index);
    untake(sample, index);
    take(sample, index);
}

void LiveMetricsModel::rebuild(const MetricSampleList &samples)
{
    // Read before clear(), which sets m_samples to 0. Samples not yet taken in stay out.
    const qsizetype count = std::min(m_samples, samples.size());
    clear();
    for (qsizetype i = 0; i < count; ++i)
        take(samples.at(i), i);
    m_samples = count;
}

void LiveMetricsModel::take(const TrainingMetric &sample, qsizetype index)
{
    for (const auto &[key, value] : sample.values) {
        auto found = m_points.find(key);
        if (found == m_points.end()) {
            // Keys of one sample come in name order, and this sample is the newest: first
            // occurrence order is append order.
            m_order.append(key);
            found = m_points.insert(key, KeyPoints{});
            found->rangeValid = true;
        }
        KeyPoints &points = *found;
        points.values.append(value);
        points.steps.append(sample.step);
        points.samples.append(index);
        // NaN and infinite values are kept as points but do not enter the range. While the range
        // is invalid it is left alone, as rows() will work it out from all values.
        if (points.rangeValid && std::isfinite(value)) {
            if (!points.min || value < *points.min)
                points.min = value;
            if (!points.max || value > *points.max)
                points.max = value;
        }
    }
}

// The old values come from the model's own lists, since `samples` already holds the new ones. Keys
// that lose their last point are dropped, so that take() can append them again in name order
// together with newly added keys.
void LiveMetricsModel::untake(const TrainingMetric &sample, qsizetype index)
{
    // The sample's old keys are those whose newest point is this sample's.
    for (qsizetype k = m_order.size() - 1; k >= 0; --k) {
        const QString key = m_order.at(k);
        KeyPoints &points = m_points[key];
        if (points.samples.isEmpty() || points.samples.constLast() != index)
            continue;
        const double value = points.values.takeLast();
        points.steps.removeLast();
        points.samples.removeLast();
        if (points.values.isEmpty()) {
            m_points.remove(key);
            m_order.removeAt(k);
        } else if (std::isfinite(value)
                   && !(points.min && points.max && value > *points.min && value < *points.max)) {
            // With a range of 1 to 5, removing 3 changes nothing, but removing 5 may leave a
            // smaller maximum that only a look at all values can find.
            points.rangeValid = false;
        }
    }
    Q_UNUSED(sample);
}

const LiveMetricsModel::KeyPoints *LiveMetricsModel::points(const QString &key) const
{
    const auto found = m_points.constFind(key);
    return found == m_points.constEnd() ? nullptr : &*found;
}

QList<MetricCardGroup> LiveMetricsModel::groups() const
{
    if (m_samples == 0)
        return {};
    QStringList names;
    for (const QString &key : m_order) {
        if (const auto name = MetricCardGroup::rewardFunctionName(key))
            names.append(*name);
    }
    // The callback hands out pointers to the model's own lists, not copies, so they hold only
    // while the model is unchanged. An unknown key gives an empty series.
    return MetricCardGroup::assemble(
            [this](const QString &key) -> MetricCardGroup::KeySeries {
                const KeyPoints *found = points(key);
                if (!found)
                    return {};
                return {&found->values, &found->steps};
            },
            names);
}

QList<MetricTableRow> LiveMetricsModel::rows() const
{
    QList<MetricTableRow> result;
    result.reserve(m_order.size());
    for (const QString &key : m_order) {
        const KeyPoints &found = *m_points.constFind(key);
        // The costly pass over all values happens here, once per invalid range, and its result is
        // kept for later calls.
        if (!found.rangeValid) {
            const MetricTableRow row = MetricTableRow::make(key, found.values);
            found.min = row.min;
            found.max = row.max;
            found.rangeValid = true;
        }
        result.append(MetricTableRow::make(key, found.values.constLast(), found.min, found.max,
                                           found.values.size()));
    }
    return result;
}

} // namespace tessarine
