#include "monitoring/chartfeed.h"

#include "controls/multilinechart.h"
#include "monitoring/keypoints.h"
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

// The source of a line that reads a key. The feed made it, writable, and is the only one that
// changes what it shows.
KeyPoints *keyPoints(const ChartSeries &line)
{
    return const_cast<KeyPoints *>(dynamic_cast<const KeyPoints *>(line.points.get()));
}

ChartSeries reading(ChartSeries line, const RunView *run)
{
    line.points = std::make_shared<KeyPoints>(run, line.id);
    return line;
}

} // namespace

void setLines(MultiLineChart *chart, QList<ChartSeries> lines, const RunView *run)
{
    const QList<ChartSeries> &current = chart->series();
    bool same = current.size() == lines.size();
    for (qsizetype i = 0; same && i < lines.size(); ++i)
        same = current.at(i).sameLook(lines.at(i)) && keyPoints(current.at(i));
    if (same)
        return;
    for (ChartSeries &line : lines) {
        line = reading(std::move(line), run);
        for (const ChartSeries &was : current) {
            if (was.sameLook(line) && keyPoints(was)) {
                line.points = was.points;
                break;
            }
        }
    }
    chart->setSeries(std::move(lines));
}

void clearPoints(MultiLineChart *chart, const RunView *run)
{
    QList<ChartSeries> lines = chart->series();
    for (ChartSeries &line : lines)
        line = reading(std::move(line), run);
    chart->setSeries(std::move(lines));
}

void change(MultiLineChart *chart, int key, qsizetype point)
{
    const QList<ChartSeries> &lines = chart->series();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const KeyPoints *source = keyPoints(lines.at(i));
        // A line still catching up reads the new value when it gets to the point.
        if (source && source->key() == key && source->size() == point + 1)
            chart->lastPointChanged(i);
    }
}

bool catchUp(MultiLineChart *chart, const std::function<bool()> &timeUp)
{
    for (qsizetype i = 0; i < chart->series().size(); ++i) {
        KeyPoints *source = keyPoints(chart->series().at(i));
        if (!source)
            continue;
        const qsizetype end = source->available();
        while (source->size() < end) {
            source->setSize(std::min(end, source->size() + sliceSize));
            chart->pointsAdded(i);
            if (timeUp())
                return source->size() == end && i == chart->series().size() - 1;
        }
    }
    return true;
}

} // namespace ChartFeed

} // namespace tessarine
