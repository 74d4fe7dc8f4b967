#include "monitoring/chartfeed.h"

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

namespace ChartFeed {

namespace {

bool sameLook(const ChartSeries &a, const ChartSeries &b)
{
    return a.id == b.id && a.label == b.label && a.color == b.color && a.isDashed == b.isDashed
           && a.scale == b.scale && a.wholeNumbers == b.wholeNumbers;
}

} // namespace

void setLines(MultiLineChart *chart, QList<ChartSeries> lines)
{
    const QList<ChartSeries> &current = chart->series();
    bool same = current.size() == lines.size();
    for (qsizetype i = 0; same && i < lines.size(); ++i)
        same = sameLook(current.at(i), lines.at(i));
    if (same)
        return;
    for (ChartSeries &line : lines) {
        for (const ChartSeries &was : current) {
            if (sameLook(was, line)) {
                line.values = was.values;
                line.xSteps = was.xSteps;
                break;
            }
        }
    }
    chart->setSeries(std::move(lines));
}

void clearPoints(MultiLineChart *chart)
{
    QList<ChartSeries> lines = chart->series();
    for (ChartSeries &line : lines) {
        line.values.clear();
        line.xSteps = QList<qint64>();
    }
    chart->setSeries(std::move(lines));
}

void change(MultiLineChart *chart, const MetricKeyIndex &keys, const MetricSampleList &samples,
            int key, qsizetype point)
{
    const QList<ChartSeries> &lines = chart->series();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A line still catching up gains the new value with its point.
        if (lines.at(i).id == keys.name(key) && lines.at(i).values.size() == point + 1)
            chart->replaceLastSample(i, keys.value(samples, key, point));
    }
}

bool catchUp(MultiLineChart *chart, const MetricKeyIndex &keys, const MetricSampleList &samples,
             const std::function<bool()> &timeUp)
{
    for (qsizetype i = 0; i < chart->series().size(); ++i) {
        const int key = keys.find(chart->series().at(i).id);
        if (key < 0)
            continue;
        const qsizetype end = keys.pointCount(key);
        qsizetype from = chart->series().at(i).values.size();
        while (from < end) {
            const qsizetype sliceEnd = std::min(end, from + sliceSize);
            for (; from < sliceEnd; ++from)
                chart->appendSample(i, keys.value(samples, key, from),
                                    keys.step(samples, key, from));
            if (timeUp())
                return from == end && i == chart->series().size() - 1;
        }
    }
    return true;
}

} // namespace ChartFeed

} // namespace tessarine
