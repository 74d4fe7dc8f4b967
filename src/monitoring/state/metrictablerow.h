#pragma once

#include "model/metrickeyindex.h"
#include "model/metricsamplelist.h"
#include "model/runmetricseries.h"
#include "model/trainingmetric.h"

#include <QList>
#include <QString>

#include <optional>

namespace tessarine {

// One metric key of a run summarised: its latest, smallest and largest value and how many
// samples carry it. The smallest and largest are of the finite values only, so that a NaN or an
// infinity a trainer printed once cannot stand for the whole run; a key with no finite value
// has neither.
struct MetricTableRow
{
    QString id;
    QString rawKey;
    QString displayName;
    bool isValidation = false;
    double latest = 0;
    std::optional<double> min;
    std::optional<double> max;
    qint64 count = 0;
    // The decimals its values read with, as in the charts and the tiles
    // (MetricCardGroup::figureDecimals); none: the general form.
    std::optional<int> decimals = std::nullopt;

    bool operator==(const MetricTableRow &) const = default;

    // One row per key, in the order the keys first occur across the samples.
    static QList<MetricTableRow> compute(const QList<TrainingMetric> &samples);
    // The same rows from the series of the samples.
    static QList<MetricTableRow> compute(const RunMetricSeries &series);
    // The same rows from the key index of a running job's samples.
    static QList<MetricTableRow> compute(const MetricKeyIndex &keys);

    // A readable name: a trailing "_mean", "_std" or "_coverage" becomes " (mean)" and so on,
    // a word "r" becomes "R", a word "s" "/s", "_" a blank, and every word is capitalised, "kl"
    // and "lr" as "KL" and "LR", a rate per second in lower case as the charts write it ("it/s",
    // "tok/s"): val_rejected_r gives "Val Rejected R", total_rewards_mean
    // "Total Rewards (mean)". A reward function's keys read as its chart's title does:
    // reward_r1_int_mean gives "Reward · R1 Int (mean)".
    static QString humanise(const QString &key);

    // The row of a key from its values, which are never empty.
    static MetricTableRow make(const QString &key, const QList<double> &values);
    static MetricTableRow make(const QString &key, double latest, std::optional<double> min,
                               std::optional<double> max, qint64 count);

    // A value of the row as the table shows it (SampleFigures::formatNumber).
    QString valueText(double value) const;
    // A smallest or largest value as the table shows it; "—" for none.
    static QString boundText(const std::optional<double> &bound,
                             std::optional<int> decimals = std::nullopt);
};

} // namespace tessarine
