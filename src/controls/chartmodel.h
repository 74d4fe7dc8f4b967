#pragma once

#include "controls/chartextremes.h"
#include "controls/chartseries.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <optional>

namespace tessarine {

// The lines of a chart and what every redraw needs of them, kept up to date as samples arrive:
// each series' finite value range, its step range, whether its steps only grow, and its thinned
// form (ChartExtremes). The samples themselves stay in the series' point sources: taking in a
// sample costs a few updates per level of the thinned form, a redraw about the plot's width
// times its levels. Non-finite values are kept (their text still reads "nan" or "inf") but take
// no part in ranges, points or lines.
class ChartModel
{
public:
    ChartModel() = default;
    explicit ChartModel(QList<ChartSeries> series) { setSeries(std::move(series)); }

    // Takes in every point of every series.
    void setSeries(QList<ChartSeries> series);
    const QList<ChartSeries> &series() const { return m_series; }

    // Series `index` has points past those taken in: takes them in.
    void grow(qsizetype index);
    // The newest point of series `index` took a new value in its source.
    void lastChanged(qsizetype index);

    // For series held in a ChartValueList: one sample at the end of series `index` (see
    // ChartValueList::append), or a new value for its last sample (a later report of its step).
    void append(qsizetype index, double value, std::optional<qint64> step = std::nullopt);
    void replaceLast(qsizetype index, double value);

    // Too little data to draw: no series, no values, or a single value in all series together.
    bool showsPlaceholder() const;
    // The series with the most values (the first of equals); it drives hovering. -1: none.
    qsizetype driver() const;
    // The steps of every sample of every series; 0 ... 1 when there are none.
    StepDomain domain() const;
    // Nothing when the series has no finite value.
    std::optional<ValueRange> valueRange(qsizetype index) const;
    // The y scale the series is drawn against: the finite values of every series that shares its
    // scale, widened to ChartGeometry::minimumSpan. Nothing when none of them has a finite value.
    std::optional<ValueRange> scaleRange(qsizetype index) const;
    // Whether the series' steps never decrease from one sample to the next.
    bool stepsAscending(qsizetype index) const;
    qsizetype totalValueCount() const { return m_totalValues; }

    // What the lines show, in words, for a screen reader: one sentence a series, its name, how
    // many samples over which steps, its latest value and its range ("Train loss: 120 samples,
    // steps 10 to 1200, latest 0.412, lowest 0.398, highest 2.310."). Values read as the
    // legend's do.
    QString summary() const;
    // The line of series `index` in a plot of `plot`, thinned as ChartGeometry::polyline thins.
    QList<QPointF> line(qsizetype index, const ValueRange &range, const StepDomain &domain,
                        const QSizeF &plot) const;

private:
    struct Summary
    {
        ChartExtremes extremes;
        qint64 lastStep = 0;
        bool ascending = true;
    };
    void take(qsizetype index);

    QList<ChartSeries> m_series;
    QList<Summary> m_summaries;
    qsizetype m_totalValues = 0;
};

} // namespace tessarine
