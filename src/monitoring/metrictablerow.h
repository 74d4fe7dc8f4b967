#pragma once

#include "model/runmetricseries.h"
#include "model/trainingmetric.h"

#include <QList>
#include <QString>

namespace tessarine {

// One metric key of a run summarised: its latest, smallest and largest value and how many
// samples carry it.
struct MetricTableRow
{
    QString id;
    QString rawKey;
    QString displayName;
    bool isValidation = false;
    double latest = 0;
    double min = 0;
    double max = 0;
    qint64 count = 0;

    bool operator==(const MetricTableRow &) const = default;

    // One row per key, in the order the keys first occur across the samples.
    static QList<MetricTableRow> compute(const QList<TrainingMetric> &samples);
    // The same rows from the series of the samples.
    static QList<MetricTableRow> compute(const RunMetricSeries &series);

    // A readable name: a trailing "_mean", "_std" or "_coverage" becomes " (mean)" and so on,
    // "_r" becomes " R", "_s" becomes "/s", "_" a blank, and every word is capitalised:
    // val_rejected_r gives "Val Rejected R", total_rewards_mean "Total Rewards (mean)".
    static QString humanise(const QString &key);

    // The row of a key from its values, which are never empty.
    static MetricTableRow make(const QString &key, const QList<double> &values);
    static MetricTableRow make(const QString &key, double latest, double min, double max,
                               qint64 count);
};

} // namespace tessarine
