/*
 * Keeps a chart's lines and their point sources in step by position: m_sources.at(i) feeds line i.
 * Announced points travel in two stages: append() raises what a source knows, and catchUp() later
 * raises what it shows and tells the chart. New lines therefore start empty until catchUp() runs.
 */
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
                       series.decimals};
}

ChartFeed::ChartFeed(MultiLineChart *chart)
    : m_chart(chart)
{}

void ChartFeed::setLines(QList<ChartSeries> lines, const RunView *run)
{
    // Sources are matched to lines by position, so old ones can be reused only while both lists
    // have the same length.
    const QList<ChartSeries> &current = m_chart->series();
    // Lines set by anyone else have no source here, and are not kept.
    const bool fed = current.size() == m_sources.size();
    bool same = fed && current.size() == lines.size();
    for (qsizetype i = 0; same && i < lines.size(); ++i)
        same = current.at(i).sameLook(lines.at(i));
    if (same)
        return;
    QList<std::shared_ptr<KeyPoints>> sources;
    sources.reserve(lines.size());
    for (ChartSeries &line : lines) {
        std::shared_ptr<KeyPoints> source;
        for (qsizetype i = 0; fed && i < current.size(); ++i) {
            if (current.at(i).sameLook(line)) {
                // A reused source keeps its size, so the line goes on from the points it already
                // shows, even at a new position.
                source = m_sources.at(i);
                break;
            }
        }
        if (!source)
            source = std::make_shared<KeyPoints>(run, line.id);
        line.points = source;
        sources.append(std::move(source));
    }
    m_sources = std::move(sources);
    m_chart->setSeries(std::move(lines));
}

// Looks and order are kept, but each source is made anew because key numbers may differ after a
// rebuild. A new source knows the points the run has now and shows none.
void ChartFeed::clearPoints(const RunView *run)
{
    QList<ChartSeries> lines = m_chart->series();
    m_sources.clear();
    for (ChartSeries &line : lines) {
        auto source = std::make_shared<KeyPoints>(run, line.id);
        line.points = source;
        m_sources.append(std::move(source));
    }
    m_chart->setSeries(std::move(lines));
}

void ChartFeed::append(int key, qsizetype end)
{
    for (const std::shared_ptr<KeyPoints> &source : std::as_const(m_sources)) {
        if (source->key() == key)
            source->extend(end);
    }
}

void ChartFeed::change(int key, qsizetype point)
{
    // Only a line whose last shown point is `point` needs telling: with 10 points shown, that is
    // point 9.
    for (qsizetype i = 0; i < m_sources.size(); ++i) {
        const KeyPoints &source = *m_sources.at(i);
        // A line still catching up reads the new value when it gets to the point.
        if (source.key() == key && source.size() == point + 1)
            m_chart->lastPointChanged(i);
    }
}

// A line lacking 1200 points takes them as 512, 512 and 176. The clock is asked after a slice,
// never before, so even a call with no time left makes progress.
bool ChartFeed::catchUp(const std::function<bool()> &timeUp)
{
    for (qsizetype i = 0; i < m_sources.size(); ++i) {
        KeyPoints &source = *m_sources.at(i);
        const qsizetype end = source.known();
        while (source.size() < end) {
            // The size is raised before the chart is told, so that the new points are within
            // size() when it reads them.
            source.setSize(std::min(end, source.size() + sliceSize));
            m_chart->pointsAdded(i);
            if (timeUp())
                return source.size() == end && i == m_sources.size() - 1;
        }
    }
    return true;
}

} // namespace tessarine
