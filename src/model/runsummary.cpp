/*
 * Reduces a run's samples to their count, last losses and short curves in one pass. The builder
 * passes each loss to a thinner, which holds back the first and last values and folds those
 * between into groups of lowest and highest. When the groups run out they are joined in pairs, so
 * memory stays bounded while detail gets coarser. Asking for a curve leaves the groups as they
 * are, so more samples may follow.
 */
#include "model/runsummary.h"

#include "model/coreguard.h"

#include <algorithm>

namespace tessarine {

CurveThinner::CurveThinner(qsizetype groups)
    : m_capacity(std::max<qsizetype>(groups, 2) & ~qsizetype(1)) // pairs join evenly
{}

void CurveThinner::add(double value, qint64 step)
{
    if (m_count == 0) {
        m_first = value;
        m_firstStep = step;
    } else {
        // With one value so far m_lastStep is not set yet, so the first step is compared. Equal
        // steps count as ordered.
        if (step < (m_count == 1 ? m_firstStep : m_lastStep))
            m_ordered = false;
        // The former last value now has a successor and moves into the groups, at its place
        // counted from 0. This must come before m_last is overwritten.
        if (m_count >= 2)
            addInner(m_last, m_count - 1, m_lastStep);
        m_last = value;
        m_lastStep = step;
    }
    ++m_count;
}

void CurveThinner::addInner(double value, qint64 at, qint64 step)
{
    if (!m_groups.empty() && m_lastFill < m_length) {
        Group &group = m_groups.back();
        if (value < group.low) {
            group.low = value;
            group.lowAt = at;
        }
        // Equal values move the high forward but not the low: 3, 1, 3, 1 has its low at the second
        // place and its high at the third.
        if (!(value < group.high)) {
            group.high = value;
            group.highAt = at;
        }
        ++m_lastFill;
        return;
    }
    // Here each group is full. With a capacity of 4, the fifth inner value leaves two groups of
    // two values, and then opens a third group that may also take two.
    if (qsizetype(m_groups.size()) == m_capacity) {
        // Joining in place works because group i is written after groups 2i and 2i + 1 are read,
        // and later rounds read further on. The even capacity gives each group a partner.
        for (size_t i = 0; 2 * i < m_groups.size(); ++i) {
            Group joined = m_groups[2 * i];
            join(joined, m_groups[2 * i + 1]);
            m_groups[i] = joined;
        }
        m_groups.resize(m_groups.size() / 2);
        m_length *= 2;
    }
    m_groups.push_back({value, value, at, at, step});
    m_lastFill = 1;
}

void CurveThinner::join(Group &a, const Group &b)
{
    if (b.low < a.low) {
        a.low = b.low;
        a.lowAt = b.lowAt;
    }
    if (!(b.high < a.high)) {
        a.high = b.high;
        a.highAt = b.highAt;
    }
}

QList<double> CurveThinner::thinned(qsizetype maxPoints) const
{
    maxPoints = std::max<qsizetype>(maxPoints, 4);
    QList<double> points;
    if (m_count == 0)
        return points;
    const qsizetype groups = qsizetype(m_groups.size());
    // Once groups have been joined, single values and their steps are gone and sorting is no
    // longer possible.
    if (!m_ordered && m_length == 1) {
        // Every value is still here with its step: the curve in step order, thinned again.
        std::vector<std::pair<qint64, double>> values;
        values.reserve(size_t(m_count));
        values.emplace_back(m_firstStep, m_first);
        for (const Group &group : m_groups)
            values.emplace_back(group.step, group.low);
        values.emplace_back(m_lastStep, m_last);
        std::stable_sort(values.begin(), values.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        // This one has room for each inner value without joining and is filled in order, so the
        // call below does not come back to this branch.
        CurveThinner ordered(qsizetype(values.size()));
        for (const auto &[step, value] : values)
            ordered.add(value, step);
        return ordered.thinned(maxPoints);
    }
    // The count alone is not enough: with a small capacity, even a short curve may have joined
    // groups, whose low is not the whole group.
    if (m_count <= maxPoints && m_length == 1) {
        points.reserve(m_count);
        points.append(m_first);
        for (const Group &group : m_groups)
            points.append(group.low);
        // A lone value is both first and last, and is given once.
        if (m_count > 1)
            points.append(m_last);
        return points;
    }
    // Two points per run, between the first point and the last.
    const qsizetype runs = std::min((maxPoints - 2) / 2, groups);
    points.reserve(2 + 2 * runs);
    points.append(m_first);
    for (qsizetype run = 0; run < runs; ++run) {
        // Rounding down spreads the remainder: 10 groups in 4 runs are cut at 0, 2, 5, 7 and 10.
        // There are never more runs than groups, so no run is empty.
        const qsizetype begin = groups * run / runs;
        const qsizetype end = groups * (run + 1) / runs;
        Group joined = m_groups[size_t(begin)];
        for (qsizetype i = begin + 1; i < end; ++i)
            join(joined, m_groups[size_t(i)]);
        // The two in the order they come; a flat run gives one point.
        if (joined.low == joined.high) {
            points.append(joined.low);
        } else if (joined.lowAt < joined.highAt) {
            points.append(joined.low);
            points.append(joined.high);
        } else {
            points.append(joined.high);
            points.append(joined.low);
        }
    }
    points.append(m_last);
    return points;
}

QList<double> thinnedCurve(const QList<double> &values, qsizetype maxPoints)
{
    if (values.size() <= std::max<qsizetype>(maxPoints, 4))
        return values;
    // A group for every point: runs of equal numbers of points.
    CurveThinner thinner(values.size());
    // The index serves as the step, so the values count as ordered.
    for (qsizetype i = 0; i < values.size(); ++i)
        thinner.add(values.at(i), i);
    return thinner.thinned(maxPoints);
}

void RunSummary::Builder::note(std::optional<Last> &last, qint64 step, std::optional<double> value)
{
    // A sample of the same step replaces the earlier one, while one of a lower step that comes
    // late is passed over.
    if (value && (!last || step >= last->step))
        last = Last{step, *value};
}

void RunSummary::Builder::add(qint64 step, std::optional<double> loss,
                              std::optional<double> validationLoss)
{
    ++m_count;
    note(m_loss, step, loss);
    note(m_validationLoss, step, validationLoss);
    // A sample without a loss adds no point, so the two curves may differ in length from each
    // other and from the sample count.
    if (loss)
        m_lossCurve.add(*loss, step);
    if (validationLoss)
        m_validationLossCurve.add(*validationLoss, step);
}

RunSummary RunSummary::Builder::summary() const
{
    RunSummary summary;
    summary.sampleCount = m_count;
    if (m_loss)
        summary.finalLoss = m_loss->value;
    if (m_validationLoss)
        summary.finalValidationLoss = m_validationLoss->value;
    summary.lossCurve = m_lossCurve.thinned(maxCurvePoints);
    summary.validationLossCurve = m_validationLossCurve.thinned(maxCurvePoints);
    return summary;
}

RunSummary RunSummary::of(const QList<TrainingMetric> &metrics)
{
    Builder builder;
    for (const TrainingMetric &sample : metrics)
        builder.add(sample);
    return builder.summary();
}

} // namespace tessarine
