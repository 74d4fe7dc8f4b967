#pragma once

#include "controls/chartseries.h"
#include "monitoring/state/metricseries.h"

#include <QList>

#include <functional>
#include <memory>

namespace tessarine {

class KeyPoints;
class MultiLineChart;
class RunView;

// The chart line of a metric series, in the application's colours, holding its values.
ChartSeries chartSeries(const MetricSeries &series);

// Feeds a chart whose lines are metric keys of a running job (a line's id is its key), read from
// the run's samples through its key index (KeyPoints): a line is told of the points its key
// gained, as the run announces them, so that only the run holds them. The feed is the only one
// that sets the chart's lines, and it keeps the source of each, in the chart's order.
class ChartFeed
{
public:
    explicit ChartFeed(MultiLineChart *chart);

    MultiLineChart *chart() const { return m_chart; }

    // Gives the chart `lines`, each reading its key from `run`; a line the chart already shows in
    // the same look keeps its points, and nothing changes when every line is already there.
    void setLines(QList<ChartSeries> lines, const RunView *run);

    // Every line of the chart starts again from no points (the run's index was rebuilt).
    void clearPoints(const RunView *run);

    // The points of `key` up to `end` exist (the run announced them): its lines take them in
    // with catchUp().
    void append(int key, qsizetype end);

    // The newest point of `key`, `point`, took a new value: the chart follows where it shows it.
    void change(int key, qsizetype point);

    // Shows the chart's lines the points they were told of and lack, a slice at a time, and
    // stops early when `timeUp` says so after a slice. True when every line has all of them.
    bool catchUp(const std::function<bool()> &timeUp);

    // Points taken in between two looks at the clock.
    static constexpr qsizetype sliceSize = 512;

private:
    MultiLineChart *m_chart;
    QList<std::shared_ptr<KeyPoints>> m_sources; // one per line of the chart
};

} // namespace tessarine
