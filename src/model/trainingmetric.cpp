/*
 * Builds metric samples, draws their ids and looks up well-known metrics by name. The lookups read
 * the sample's values on each call and cache nothing.
 */
#include "model/trainingmetric.h"

#include "model/coreguard.h"

#include <QRandomGenerator>

#include <array>
#include <random>

namespace tessarine {

// Leaves the id to its default initializer, which calls newId().
TrainingMetric::TrainingMetric(qint64 sampleStep, MetricValues sampleValues, QString line)
    : step(sampleStep)
    , values(std::move(sampleValues))
    , rawLine(std::move(line))
{}

TrainingMetric::TrainingMetric(QUuid sampleId, qint64 sampleStep, MetricValues sampleValues,
                               QString line)
    : id(sampleId)
    , step(sampleStep)
    , values(std::move(sampleValues))
    , rawLine(std::move(line))
{}

QUuid TrainingMetric::newId()
{
    // Seeded once per thread, on its first call; later calls need neither a lock nor the system.
    thread_local std::mt19937_64 generator = [] {
        std::array<quint32, 16> seed;
        QRandomGenerator::system()->fillRange(seed.data(), seed.size());
        std::seed_seq sequence(seed.cbegin(), seed.cend());
        return std::mt19937_64(sequence);
    }();
    // Two draws give 128 bits, six of which the version and variant replace: low bits 0xabcd of
    // `high` become the group 4bcd.
    const quint64 high = generator();
    const quint64 low = generator();
    // Version 4 in the top bits of the third group, variant 10 in the top bits of the fourth.
    return QUuid(uint(high >> 32), ushort(high >> 16), ushort((high & 0x0fff) | 0x4000),
                 uchar(((low >> 56) & 0x3f) | 0x80), uchar(low >> 48), uchar(low >> 40),
                 uchar(low >> 32), uchar(low >> 24), uchar(low >> 16), uchar(low >> 8), uchar(low));
}

std::optional<double> TrainingMetric::loss() const
{
    return values.value(u"loss");
}

std::optional<double> TrainingMetric::validationLoss() const
{
    return values.value(u"val_loss");
}

std::optional<double> TrainingMetric::learningRate() const
{
    // Tests presence, not size: a reported rate of 0 is returned and "lr" is not consulted.
    if (auto rate = values.value(u"learning_rate"))
        return rate;
    return values.value(u"lr");
}

std::optional<double> TrainingMetric::memoryGB() const
{
    if (auto memory = values.value(u"peak_mem"))
        return memory;
    return values.value(u"memory");
}

} // namespace tessarine
