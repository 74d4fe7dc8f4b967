/*
 * Sets a run's samples together with the summary drawn from them.
 */
#include "model/persistedrun.h"

#include "model/coreguard.h"

namespace tessarine {

void PersistedRun::setSamples(QList<TrainingMetric> samples)
{
    // Comes first, as the move below gives `samples` away.
    summary = RunSummary::of(samples);
    metrics = std::move(samples);
}

} // namespace tessarine
