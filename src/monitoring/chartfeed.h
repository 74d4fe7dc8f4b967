#pragma once

#include "controls/chartseries.h"
#include "model/metrickeyindex.h"
#include "model/metricsamplelist.h"
#include "monitoring/state/metricseries.h"

#include <functional>

namespace tessarine {

class MultiLineChart;

// The chart line of a metric series, in the application's colours.
ChartSeries chartSeries(const MetricSeries &series);

// Charts whose lines are metric keys of a running job (a line's id is its key), fed from the
// job's key index: a line gains the points it lacks, read through the samples, so that only the
// chart itself holds them.
namespace ChartFeed {

// Gives the chart `lines`; a line the chart already shows in the same look keeps its points,
// and nothing changes when every line is already there.
void setLines(MultiLineChart *chart, QList<ChartSeries> lines);

// Every line of the chart drops its points (the job's index was rebuilt).
void clearPoints(MultiLineChart *chart);

// The newest point of `key`, `point`, took a new value: the chart follows where it shows it.
void change(MultiLineChart *chart, const MetricKeyIndex &keys, const MetricSampleList &samples,
            int key, qsizetype point);

// Appends the points the chart's lines lack, a slice at a time, and stops early when `timeUp`
// says so after a slice. True when every line has all its points.
bool catchUp(MultiLineChart *chart, const MetricKeyIndex &keys, const MetricSampleList &samples,
             const std::function<bool()> &timeUp);

// Points appended between two looks at the clock.
inline constexpr qsizetype sliceSize = 512;

} // namespace ChartFeed

} // namespace tessarine
