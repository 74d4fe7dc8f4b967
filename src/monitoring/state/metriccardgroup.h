#pragma once

#include "model/metrickeyindex.h"
#include "model/runmetricseries.h"
#include "model/trainingmetric.h"
#include "monitoring/state/metricseries.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tessarine {

// A titled chart of related metric keys, found in a run's samples: the fixed groups (preference
// rewards, RLHF, reward distribution, KL, PPO clipping, generation, throughput) and one group per
// reward function. A group is there only when at least one of its keys occurs.
struct MetricCardGroup
{
    QString id;
    QString title;
    QString subtitle;
    QList<MetricSeries> series;

    bool operator==(const MetricCardGroup &) const = default;

    // The groups of the samples, in order: preference, RLHF, reward distribution, KL, clipping,
    // generation, the reward functions in the order their "_mean" keys first occur, throughput.
    static QList<MetricCardGroup> compute(const QList<TrainingMetric> &samples);
    // The same groups from the series of the samples.
    static QList<MetricCardGroup> compute(const RunMetricSeries &series);
    // The same groups for the keys of a running job, each series without its values and steps:
    // a screen reads those through the index.
    static QList<MetricCardGroup> compute(const MetricKeyIndex &keys);

    // "_" to blanks, then every word capitalised: accuracy_reward gives "Accuracy Reward".
    static QString humanise(const QString &name);
    // The decimals the key's values read with in the charts and the tables whatever their size,
    // so that a figure reads alike wherever it shows: 0 for a count of whole things (tokens,
    // tokens per second), 2 for the iterations per second and the memory, as their tiles show
    // them; nothing for every other key, which takes the general form
    // (SampleFigures::formatNumber).
    static std::optional<int> figureDecimals(const QString &key);

    // The reward function that `key` names ("reward_<name>_mean"), if it names one: the key
    // reward_mean names the empty one.
    static std::optional<QString> rewardFunctionName(const QString &key);

    // What a key of the samples contributes to: the parts of compute() that a model following a
    // growing run shares with it.
    struct KeySeries
    {
        const QList<double> *values = nullptr;
        const QList<qint64> *steps = nullptr;
    };
    using SeriesLookup = std::function<KeySeries(const QString &key)>;
    // The groups from the keys' series as `lookup` finds them, with the reward functions named
    // in `rewardFunctions`, in that order.
    static QList<MetricCardGroup> assemble(const SeriesLookup &lookup,
                                           const QStringList &rewardFunctions);
};

} // namespace tessarine
