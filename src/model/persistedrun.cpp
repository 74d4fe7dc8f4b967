#include "model/persistedrun.h"

#include "model/coreguard.h"

namespace tessarine {

namespace {

template<typename Reading>
std::optional<double> lastReported(const QList<TrainingMetric> &metrics, Reading reading)
{
    for (auto it = metrics.crbegin(); it != metrics.crend(); ++it) {
        if (auto value = ((*it).*reading)())
            return value;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> PersistedRun::finalLoss() const
{
    return lastReported(metrics, &TrainingMetric::loss);
}

std::optional<double> PersistedRun::finalValidationLoss() const
{
    return lastReported(metrics, &TrainingMetric::validationLoss);
}

} // namespace tessarine
