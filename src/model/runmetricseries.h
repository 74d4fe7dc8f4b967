#pragma once

#include "model/trainingmetric.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace tessarine {

// A run's samples as its detail sheet shows them: every metric's values with their steps, the
// metrics in the order they first occur, and the newest few samples whole. It stands for the
// samples ordered by step, and gives the sheet what the samples would: a run of ten million
// samples holds some sixteen bytes a value here (a good part less than its metrics.json), where
// its samples would hold twice the file's size.
struct RunMetricSeries
{
    // The samples kept whole: as many as the sheet's recent reports show.
    static constexpr qsizetype recentCount = 5;

    struct Points
    {
        QList<double> values;
        QList<qint64> steps; // steps[i] is the step of values[i]

        bool operator==(const Points &) const = default;
    };

    qsizetype sampleCount = 0;
    // Each name once, in the order the samples (ordered by step) first carry it; a sample's
    // own names in their order.
    QStringList keys;
    QHash<QString, Points> points; // of every name of `keys`
    // The newest samples (the highest steps), oldest first.
    QList<TrainingMetric> recent;

    bool operator==(const RunMetricSeries &) const = default;

    // The points of a name; none for a name no sample carries.
    const Points *pointsOf(const QString &key) const;

    // Of samples that are ordered by step.
    static RunMetricSeries of(const QList<TrainingMetric> &samples);

    // The series made one sample at a time, in any order: samples of the same step keep the
    // order they come in, as a stable sort by step keeps them.
    class Builder
    {
    public:
        void add(const TrainingMetric &sample);
        RunMetricSeries take();

    private:
        struct Key
        {
            Points points;
            // The first sample that carries it, once ordered by step.
            qint64 firstStep = 0;
            qsizetype firstSample = 0;
        };

        qsizetype indexOf(const QString &name);

        qsizetype m_count = 0;
        qint64 m_lastStep = 0;
        bool m_ordered = true;
        QStringList m_order;     // as they first came
        std::vector<Key> m_keys; // in that order
        QHash<QString, qsizetype> m_index;
        // The keys of the last list of names met: samples read from a file share their lists.
        QStringList m_lastNames;
        std::vector<qsizetype> m_lastKeys;
        // Oldest first, each with its place among the samples.
        QList<std::pair<qsizetype, TrainingMetric>> m_recent;
    };
};

} // namespace tessarine
