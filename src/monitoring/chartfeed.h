#pragma once

#include "controls/chartseries.h"
#include "monitoring/state/metricseries.h"

#include <functional>

namespace tessarine {

class MultiLineChart;
class RunView;

// The chart line of a metric series, in the application's colours, holding its values.
ChartSeries chartSeries(const MetricSeries &series);

// Charts whose lines are metric keys of a running job (a line's id is its key), read from the
// run's samples through its key index (KeyPoints): a line is told of the points it lacks, so
// that only the run holds them.
namespace ChartFeed {

// Gives the chart `lines`, each reading its key from `run`; a line the chart already shows in
// the same look keeps its points, and nothing changes when every line is already there.
void setLines(MultiLineChart *chart, QList<ChartSeries> lines, const RunView *run);

// Every line of the chart starts again from no points (the run's index was rebuilt).
void clearPoints(MultiLineChart *chart, const RunView *run);

// The newest point of `key`, `point`, took a new value: the chart follows where it shows it.
void change(MultiLineChart *chart, int key, qsizetype point);

// Shows the chart's lines the points they lack, a slice at a time, and stops early when
// `timeUp` says so after a slice. True when every line has all its points.
bool catchUp(MultiLineChart *chart, const std::function<bool()> &timeUp);

// Points taken in between two looks at the clock.
inline constexpr qsizetype sliceSize = 512;

} // namespace ChartFeed

} // namespace tessarine
