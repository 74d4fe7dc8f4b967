/*
 * Turns metric series into chart lines and moves a chart from its present lines to a new list. If
 * both lists match in look and no line got shorter, only the extra points are appended; otherwise
 * the list is set whole.
 */
#include "monitoring/chartupdate.h"

#include "controls/multilinechart.h"
#include "monitoring/monitoringcolors.h"

namespace tessarine {

ChartSeries chartSeries(const MetricSeries &series)
{
    return ChartSeries{series.id,
                       series.label,
                       monitoringColor(series.color, series.opacity),
                       series.values,
                       series.isDashed,
                       series.xSteps,
                       series.scale,
                       series.wholeNumbers};
}

void updateChart(MultiLineChart *chart, const QList<ChartSeries> &next, bool grownOnly)
{
    const QList<ChartSeries> &current = chart->series();
    bool grown = grownOnly && current.size() == next.size();
    for (qsizetype i = 0; grown && i < next.size(); ++i) {
        const ChartSeries &was = current.at(i);
        const ChartSeries &now = next.at(i);
        // Values are not compared: `grownOnly` is the caller's word that the old ones still hold.
        grown = was.id == now.id && was.label == now.label && was.color == now.color
                && was.isDashed == now.isDashed && was.scale == now.scale
                && was.wholeNumbers == now.wholeNumbers
                && was.xSteps.has_value() == now.xSteps.has_value()
                && was.values.size() <= now.values.size();
    }
    if (!grown) {
        chart->setSeries(next);
        return;
    }
    for (qsizetype i = 0; i < next.size(); ++i) {
        const ChartSeries &now = next.at(i);
        // The start is read once, before appending: with 100 points held and 103 given, points 100
        // to 102 are added. Where there are steps, each of these needs one.
        for (qsizetype j = current.at(i).values.size(); j < now.values.size(); ++j)
            chart->appendSample(i, now.values.at(j),
                                now.xSteps ? std::optional(now.xSteps->at(j)) : std::nullopt);
    }
}

} // namespace tessarine
