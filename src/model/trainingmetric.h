#pragma once

#include "model/metricvalues.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace tessarine {

// One metrics sample of a training run: the numbers the trainer reported for one step, and the
// output text they came from (for a merged sample, the lines of its parts joined by "\n").
// Every sample made gets a fresh random id, so two samples of equal content are not equal.
struct TrainingMetric
{
    QUuid id = newId();
    qint64 step = 0;
    MetricValues values; // metric name ("loss", "val_loss", ...) to value
    QString rawLine;

    TrainingMetric() = default;
    TrainingMetric(qint64 sampleStep, MetricValues sampleValues, QString line);
    // A sample that already has its id, as read back from a file.
    TrainingMetric(QUuid sampleId, qint64 sampleStep, MetricValues sampleValues, QString line);

    bool operator==(const TrainingMetric &) const = default;

    std::optional<double> loss() const;           // "loss"
    std::optional<double> validationLoss() const; // "val_loss"
    std::optional<double> learningRate() const;   // "learning_rate", else "lr"
    std::optional<double> memoryGB() const;       // "peak_mem", else "memory"

    std::optional<double> value(QStringView name) const { return values.value(name); }

    // A fresh random (version 4) UUID. Drawn from a generator of the calling thread, seeded from
    // the system's randomness: a parser makes one per output line, and asking the system each
    // time would cost a system call per sample.
    static QUuid newId();
};

} // namespace tessarine
