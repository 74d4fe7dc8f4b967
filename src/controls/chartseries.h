#pragma once

#include "controls/chartpoints.h"

#include <QColor>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tessarine {

// One line of a chart: its samples in recording order and the step of each (see ChartPoints).
struct ChartSeries
{
    QString id;
    QString label;
    QColor color;
    std::shared_ptr<const ChartPoints> points;
    bool isDashed = false;
    // Lines of one chart that name the same scale measure one quantity and are drawn against one
    // y scale, so that their heights compare; a line without one has a scale of its own.
    QString scale = {};
    // The decimals its values read with in the legend and the read-out whatever their size (0 for
    // a count); none: the general form of ChartGeometry::formatValue.
    std::optional<int> decimals = std::nullopt;

    ChartSeries();
    // A line of the values given (held in a ChartValueList). Without a step list (or past its
    // end) a sample's step is its index.
    ChartSeries(QString lineId, QString lineLabel, QColor lineColor, QList<double> values = {},
                bool dashed = false, std::optional<QList<qint64>> steps = std::nullopt,
                QString lineScale = {}, std::optional<int> valueDecimals = std::nullopt);
    // A line read from `source`.
    ChartSeries(QString lineId, QString lineLabel, QColor lineColor,
                std::shared_ptr<const ChartPoints> source, bool dashed = false,
                QString lineScale = {}, std::optional<int> valueDecimals = std::nullopt);

    qsizetype size() const { return points->size(); }
    double value(qsizetype index) const { return points->value(index); }
    qint64 xStep(qsizetype index) const { return points->step(index); }
    bool hasSteps() const { return points->hasSteps(); }
    std::optional<double> latest() const
    {
        return size() == 0 ? std::nullopt : std::optional<double>(value(size() - 1));
    }
    // Copies of the samples, for readers that want lists (a handful of points, or tests).
    QList<double> values() const;
    std::optional<QList<qint64>> xSteps() const;

    // The same look: everything but the points.
    bool sameLook(const ChartSeries &other) const;
    // The same look and the same samples.
    bool operator==(const ChartSeries &other) const;
};

// The closed range of steps that a chart's x axis spans: lo ... hi, hi > lo unless lo is the
// largest step there is.
struct StepDomain
{
    qint64 lo = 0;
    qint64 hi = 1;

    // hi - lo as a double, at least 1.
    double span() const;
    bool operator==(const StepDomain &) const = default;
};

// The smallest and largest finite value of a series.
struct ValueRange
{
    double min = 0;
    double max = 0;
    bool operator==(const ValueRange &) const = default;
};

} // namespace tessarine
