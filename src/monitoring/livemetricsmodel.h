#pragma once

#include "model/metricsamplelist.h"
#include "model/trainingmetric.h"
#include "monitoring/state/metriccardgroup.h"
#include "monitoring/state/metrictablerow.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace tessarine {

// The chart groups and table rows of a growing run, kept up to date sample by sample instead of
// recomputed from the whole list: appending a sample costs the number of its values, and a
// sample that gains values of a later report of its step costs as much again when it is the
// newest (a merge into an older one rebuilds). groups() and rows() give what
// MetricCardGroup::compute and MetricTableRow::compute give for the same samples; the series
// share their lists with the model, so handing them out copies nothing.
class LiveMetricsModel
{
public:
    // Every value of one key, in sample order.
    struct KeyPoints
    {
        QList<double> values;
        QList<qint64> steps;
        QList<qsizetype> samples; // the index of the sample of each value
        // Of the finite values; read again when a replaced value was an extreme.
        mutable std::optional<double> min;
        mutable std::optional<double> max;
        mutable bool rangeValid = false;
    };

    void clear();
    // Takes in samples[from...] up to `end`, or to the last (everything before is already in).
    void append(const MetricSampleList &samples, qsizetype from, qsizetype end = -1);
    // Sample `index`, already in, changed its values.
    void update(const MetricSampleList &samples, qsizetype index);

    // How many samples are in.
    qsizetype sampleCount() const { return m_samples; }
    // The keys in the order they first occur.
    const QStringList &keys() const { return m_order; }
    // The points of a key; none for a key that does not occur.
    const KeyPoints *points(const QString &key) const;

    QList<MetricCardGroup> groups() const;
    QList<MetricTableRow> rows() const;

private:
    void take(const TrainingMetric &sample, qsizetype index);
    // Removes the points of the newest sample, `index`.
    void untake(const TrainingMetric &sample, qsizetype index);
    void rebuild(const MetricSampleList &samples);

    QHash<QString, KeyPoints> m_points;
    QStringList m_order;
    qsizetype m_samples = 0;
};

} // namespace tessarine
