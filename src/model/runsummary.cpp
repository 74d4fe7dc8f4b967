#include "model/runsummary.h"

#include "model/coreguard.h"

#include <algorithm>

namespace tessarine {

QList<double> thinnedCurve(const QList<double> &values, qsizetype maxPoints)
{
    maxPoints = std::max<qsizetype>(maxPoints, 4);
    if (values.size() <= maxPoints)
        return values;
    // Two points per run, between the first point and the last.
    const qsizetype inner = values.size() - 2;
    const qsizetype runs = (maxPoints - 2) / 2;
    QList<double> thinned;
    thinned.reserve(maxPoints);
    thinned.append(values.constFirst());
    for (qsizetype run = 0; run < runs; ++run) {
        const qsizetype begin = 1 + inner * run / runs;
        const qsizetype end = 1 + inner * (run + 1) / runs;
        const auto first = values.cbegin() + begin;
        const auto [low, high] = std::minmax_element(first, values.cbegin() + end);
        // The two in the order they come; a flat run gives one point.
        if (*low == *high) {
            thinned.append(*low);
        } else if (low < high) {
            thinned.append(*low);
            thinned.append(*high);
        } else {
            thinned.append(*high);
            thinned.append(*low);
        }
    }
    thinned.append(values.constLast());
    return thinned;
}

RunSummary RunSummary::of(const QList<TrainingMetric> &metrics)
{
    RunSummary summary;
    summary.sampleCount = metrics.size();
    QList<double> losses;
    QList<double> validationLosses;
    for (const TrainingMetric &sample : metrics) {
        if (const auto loss = sample.loss())
            losses.append(*loss);
        if (const auto validationLoss = sample.validationLoss())
            validationLosses.append(*validationLoss);
    }
    if (!losses.isEmpty())
        summary.finalLoss = losses.constLast();
    if (!validationLosses.isEmpty())
        summary.finalValidationLoss = validationLosses.constLast();
    summary.lossCurve = thinnedCurve(losses, maxCurvePoints);
    summary.validationLossCurve = thinnedCurve(validationLosses, maxCurvePoints);
    return summary;
}

} // namespace tessarine
