#pragma once

#include <QMap>
#include <QString>
#include <QUuid>

#include <optional>

namespace tessarine {

// One metrics sample of a training run: the numbers the trainer reported for one step, and the
// output text they came from (for a merged sample, the lines of its parts joined by "\n").
// Every sample made gets a fresh random id, so two samples of equal content are not equal.
struct TrainingMetric
{
    QUuid id = QUuid::createUuid();
    qint64 step = 0;
    QMap<QString, double> values; // metric name ("loss", "val_loss", ...) to value
    QString rawLine;

    TrainingMetric() = default;
    TrainingMetric(qint64 sampleStep, QMap<QString, double> sampleValues, QString line);

    bool operator==(const TrainingMetric &) const = default;

    std::optional<double> loss() const;           // "loss"
    std::optional<double> validationLoss() const; // "val_loss"
    std::optional<double> learningRate() const;   // "learning_rate", else "lr"
    std::optional<double> memoryGB() const;       // "peak_mem", else "memory"

    std::optional<double> value(const QString &name) const;
};

} // namespace tessarine
