#pragma once

#include "model/trainingmetric.h"

#include <QList>

#include <optional>

namespace tessarine {

// What the run history keeps of a run's samples while it lists the run: its last losses and the
// shape of its loss curves. A thousand runs of thousands of samples each would hold a gigabyte
// as samples; as summaries they hold a few kilobytes each. The samples themselves are read
// again when one run is looked at closely.
struct RunSummary
{
    // A curve keeps at most this many points: more than a card's sparkline has pixels across.
    static constexpr qsizetype maxCurvePoints = 256;

    qsizetype sampleCount = 0;
    std::optional<double> finalLoss;           // the loss of the last sample that has one
    std::optional<double> finalValidationLoss; // found on its own, maybe in another sample
    // The losses and validation losses of the samples that have one, in sample order, thinned
    // by thinnedCurve().
    QList<double> lossCurve;
    QList<double> validationLossCurve;

    bool operator==(const RunSummary &) const = default;

    static RunSummary of(const QList<TrainingMetric> &metrics);
};

// `values` unchanged when it has at most `maxPoints` points; otherwise its first and last point
// and, between them, the lowest and the highest point of each of equal runs of points, in their
// order, so that spikes and dips survive the thinning. Never more than `maxPoints` (at least 4).
QList<double> thinnedCurve(const QList<double> &values, qsizetype maxPoints);

} // namespace tessarine
