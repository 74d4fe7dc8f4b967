#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace tessarine {

// One line of a chart: its samples in recording order and, optionally, the step of each sample.
// Without a step list (or past its end) a sample's step is its index.
struct ChartSeries
{
    QString id;
    QString label;
    QColor color;
    QList<double> values;
    bool isDashed = false;
    std::optional<QList<qint64>> xSteps;
    // Lines of one chart that name the same scale measure one quantity and are drawn against one
    // y scale, so that their heights compare; a line without one has a scale of its own.
    QString scale = {};
    // Counts read as whole numbers in the legend and the read-out.
    bool wholeNumbers = false;

    std::optional<double> latest() const
    {
        return values.isEmpty() ? std::nullopt : std::optional<double>(values.last());
    }
    qint64 xStep(qsizetype index) const
    {
        return xSteps && index < xSteps->size() ? xSteps->at(index) : qint64(index);
    }

    bool operator==(const ChartSeries &) const = default;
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
