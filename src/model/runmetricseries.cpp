/*
 * Gathers a run's samples into one list of steps and one of values for each metric name. The
 * builder takes samples in the order they arrive and only notes whether a step ever went back;
 * take() then sorts names and points if one did, moves everything into the series and leaves the
 * builder empty. A name's index is its place in both m_keys and m_order.
 */
#include "model/runmetricseries.h"

#include "model/coreguard.h"

#include <algorithm>
#include <numeric>

namespace tessarine {

const RunMetricSeries::Points *RunMetricSeries::pointsOf(const QString &key) const
{
    const auto found = points.constFind(key);
    return found == points.cend() ? nullptr : &*found;
}

RunMetricSeries RunMetricSeries::of(const QList<TrainingMetric> &samples)
{
    Builder builder;
    for (const TrainingMetric &sample : samples)
        builder.add(sample);
    return builder.take();
}

qsizetype RunMetricSeries::Builder::indexOf(const QString &name)
{
    const auto found = m_index.constFind(name);
    if (found != m_index.cend())
        return *found;
    const qsizetype index = qsizetype(m_keys.size());
    m_index.insert(name, index);
    m_order.append(name);
    // add() sets m_lastStep before it looks up names, so a new name starts with the step and place
    // of the sample being added.
    m_keys.push_back({{}, m_lastStep, m_count});
    return index;
}

void RunMetricSeries::Builder::add(const TrainingMetric &sample)
{
    const qint64 step = sample.step;
    if (m_count > 0 && step < m_lastStep)
        m_ordered = false;
    m_lastStep = step;
    const QStringList &names = sample.values.keys();
    const QList<double> &numbers = sample.values.numbers();
    // Samples that share one list of names skip the lookups. The copy in m_lastNames keeps that
    // list's memory alive, so an equal address cannot belong to a newer list.
    if (names.constData() != m_lastNames.constData() || names.size() != m_lastNames.size()) {
        m_lastNames = names;
        m_lastKeys.resize(size_t(names.size()));
        for (qsizetype i = 0; i < names.size(); ++i)
            m_lastKeys[size_t(i)] = indexOf(names.at(i));
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        Key &key = m_keys[m_lastKeys[size_t(i)]];
        key.points.values.append(numbers.at(i));
        key.points.steps.append(step);
        // Strictly lower, so that among samples of one step the earliest keeps its place.
        if (step < key.firstStep) {
            key.firstStep = step;
            key.firstSample = m_count;
        }
    }

    // The newest few, by step and then by place; a later sample is never older than one of its
    // step that came before it.
    if (m_recent.size() < recentCount || step >= m_recent.constFirst().second.step) {
        // Searched from the end, past higher steps only: with 5, 7, 9 held, another 7 goes between
        // 7 and 9.
        auto at = m_recent.end();
        while (at != m_recent.begin() && (at - 1)->second.step > step)
            --at;
        m_recent.insert(at, {m_count, sample});
        if (m_recent.size() > recentCount)
            m_recent.removeFirst();
    }
    ++m_count;
}

RunMetricSeries RunMetricSeries::Builder::take()
{
    RunMetricSeries series;
    series.sampleCount = m_count;
    std::vector<qsizetype> order(m_keys.size());
    std::iota(order.begin(), order.end(), 0);
    if (!m_ordered) {
        // Where each name first occurs among the samples ordered by step: the earliest step,
        // then the earliest sample of it, then the order of the sample's own names.
        std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) {
            const Key &x = m_keys[size_t(a)];
            const Key &y = m_keys[size_t(b)];
            if (x.firstStep != y.firstStep)
                return x.firstStep < y.firstStep;
            if (x.firstSample != y.firstSample)
                return x.firstSample < y.firstSample;
            return m_order.at(a) < m_order.at(b);
        });
    }
    series.points.reserve(qsizetype(m_keys.size()));
    for (const qsizetype index : order) {
        Points &points = m_keys[size_t(index)].points;
        // Sorts indices rather than the lists, so that each value stays with its step: steps 10,
        // 30, 20 give the order 0, 2, 1. Points of one step stay as they arrived.
        if (!m_ordered) {
            QList<qsizetype> byStep(points.steps.size());
            std::iota(byStep.begin(), byStep.end(), 0);
            std::stable_sort(byStep.begin(), byStep.end(), [&points](qsizetype a, qsizetype b) {
                return points.steps.at(a) < points.steps.at(b);
            });
            Points sorted;
            sorted.values.reserve(points.values.size());
            sorted.steps.reserve(points.steps.size());
            for (const qsizetype i : std::as_const(byStep)) {
                sorted.values.append(points.values.at(i));
                sorted.steps.append(points.steps.at(i));
            }
            points = std::move(sorted);
        }
        series.keys.append(m_order.at(index));
        series.points.insert(m_order.at(index), std::move(points));
    }
    // Already in step order, as add() inserts them so; their places are dropped here.
    for (auto &[place, sample] : m_recent)
        series.recent.append(std::move(sample));
    *this = Builder();
    return series;
}

} // namespace tessarine
