#pragma once

#include "monitoring/state/namedcolor.h"

#include <QList>
#include <QString>

#include <optional>

namespace tessarine {

// One chart line of a metric key: its values in the order the run reported them and the step of
// each, drawn in a named colour at an opacity.
struct MetricSeries
{
    QString id;
    QString label;
    NamedColor color = NamedColor::primary;
    double opacity = 1.0;
    QList<double> values;
    QList<qint64> xSteps;
    bool isDashed = false;
    // See ChartSeries: the lines of one unit share a scale; values read with a fixed number of
    // decimals where MetricCardGroup::figureDecimals gives one.
    QString scale = {};
    std::optional<int> decimals = std::nullopt;

    bool operator==(const MetricSeries &) const = default;
};

} // namespace tessarine
