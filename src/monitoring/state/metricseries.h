#pragma once

#include "monitoring/state/namedcolor.h"

#include <QList>
#include <QString>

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
    // See ChartSeries: the lines of one quantity share a scale; counts read as whole numbers.
    QString scale = {};
    bool wholeNumbers = false;

    bool operator==(const MetricSeries &) const = default;
};

} // namespace tessarine
