#pragma once

#include "controls/chartseries.h"

#include <QList>

#include <optional>

namespace tessarine {

// The data of a line chart and what every redraw needs of it, kept up to date as samples arrive:
// each series' finite value range, its step range and whether its steps only grow. Appending a
// sample costs O(1); replacing the series costs one pass over them. Non-finite values are kept
// (their text still reads "nan" or "inf") but take no part in ranges, points or lines.
class ChartModel
{
public:
    ChartModel() = default;
    explicit ChartModel(QList<ChartSeries> series) { setSeries(std::move(series)); }

    void setSeries(QList<ChartSeries> series);
    const QList<ChartSeries> &series() const { return m_series; }

    // One sample at the end of series `index`. `step` is recorded when the series has a step
    // list that covers every earlier sample; otherwise the sample's step is its index.
    void append(qsizetype index, double value, std::optional<qint64> step = std::nullopt);
    // The last sample of series `index` takes a new value (a later report of its step).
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

private:
    struct Summary
    {
        std::optional<ValueRange> range;
        qint64 minStep = 0;
        qint64 maxStep = 0;
        bool ascending = true;
    };
    static void include(Summary &summary, const ChartSeries &series, qsizetype index);
    static Summary summarise(const ChartSeries &series);

    QList<ChartSeries> m_series;
    QList<Summary> m_summaries;
    qsizetype m_totalValues = 0;
};

} // namespace tessarine
