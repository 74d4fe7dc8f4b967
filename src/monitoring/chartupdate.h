#pragma once

#include "controls/chartseries.h"
#include "monitoring/state/metricseries.h"

namespace tessarine {

class MultiLineChart;

// The chart line of a metric series, in the application's colours.
ChartSeries chartSeries(const MetricSeries &series);

// Brings the chart to `next`. With `grownOnly` (no value the chart shows has changed since its
// last update), lines of the same series only gain their new points; otherwise, or when the
// series themselves changed, the chart takes the series whole.
void updateChart(MultiLineChart *chart, const QList<ChartSeries> &next, bool grownOnly);

} // namespace tessarine
