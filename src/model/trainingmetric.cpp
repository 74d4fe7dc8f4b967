#include "model/trainingmetric.h"

#include "model/coreguard.h"

using namespace Qt::StringLiterals;

namespace tessarine {

TrainingMetric::TrainingMetric(qint64 sampleStep, QMap<QString, double> sampleValues, QString line)
    : step(sampleStep)
    , values(std::move(sampleValues))
    , rawLine(std::move(line))
{}

std::optional<double> TrainingMetric::value(const QString &name) const
{
    const auto it = values.constFind(name);
    if (it == values.cend())
        return std::nullopt;
    return *it;
}

std::optional<double> TrainingMetric::loss() const
{
    return value(u"loss"_s);
}

std::optional<double> TrainingMetric::validationLoss() const
{
    return value(u"val_loss"_s);
}

std::optional<double> TrainingMetric::learningRate() const
{
    if (auto rate = value(u"learning_rate"_s))
        return rate;
    return value(u"lr"_s);
}

std::optional<double> TrainingMetric::memoryGB() const
{
    if (auto memory = value(u"peak_mem"_s))
        return memory;
    return value(u"memory"_s);
}

} // namespace tessarine
