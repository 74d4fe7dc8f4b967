/*
 * Builds chart series over a point source and compares them. The constructors put an empty list
 * where no source is given, so the accessors can read through the pointer without a null check.
 * Series in lists hand those out directly, while other sources are copied point by point.
 */
#include "controls/chartseries.h"

namespace tessarine {

ChartSeries::ChartSeries()
    : points(std::make_shared<ChartValueList>())
{}

ChartSeries::ChartSeries(QString lineId, QString lineLabel, QColor lineColor, QList<double> values,
                         bool dashed, std::optional<QList<qint64>> steps, QString lineScale,
                         std::optional<int> valueDecimals)
    : id(std::move(lineId))
    , label(std::move(lineLabel))
    , color(lineColor)
    , points(std::make_shared<ChartValueList>(std::move(values), std::move(steps)))
    , isDashed(dashed)
    , scale(std::move(lineScale))
    , decimals(valueDecimals)
{}

ChartSeries::ChartSeries(QString lineId, QString lineLabel, QColor lineColor,
                         std::shared_ptr<const ChartPoints> source, bool dashed, QString lineScale,
                         std::optional<int> valueDecimals)
    : id(std::move(lineId))
    , label(std::move(lineLabel))
    , color(lineColor)
    , points(source ? std::move(source) : std::make_shared<ChartValueList>())
    , isDashed(dashed)
    , scale(std::move(lineScale))
    , decimals(valueDecimals)
{}

QList<double> ChartSeries::values() const
{
    // A list is returned as Qt's implicitly shared QList, without copying its elements; any other
    // source costs one read per sample.
    if (const auto *list = dynamic_cast<const ChartValueList *>(points.get()))
        return list->values();
    QList<double> copy;
    copy.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        copy.append(value(i));
    return copy;
}

std::optional<QList<qint64>> ChartSeries::xSteps() const
{
    // The stored list comes back as it is, even when shorter than the values. The copy made below
    // has one step for each sample instead.
    if (const auto *list = dynamic_cast<const ChartValueList *>(points.get()))
        return list->steps();
    if (!hasSteps())
        return std::nullopt;
    QList<qint64> copy;
    copy.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        copy.append(xStep(i));
    return copy;
}

bool ChartSeries::sameLook(const ChartSeries &other) const
{
    return id == other.id && label == other.label && color == other.color
           && isDashed == other.isDashed && scale == other.scale && decimals == other.decimals;
}

bool ChartSeries::operator==(const ChartSeries &other) const
{
    if (!sameLook(other))
        return false;
    // One shared source is equal without a look at its samples, even if it contains NaN.
    if (points == other.points)
        return true;
    // Steps 0, 1, 2 that were recorded read the same as plain indices, so whether the series has
    // steps is compared separately.
    if (size() != other.size() || hasSteps() != other.hasSteps())
        return false;
    for (qsizetype i = 0; i < size(); ++i) {
        const double a = value(i), b = other.value(i);
        // NaN equals nothing, itself included, so two separate sources with NaN at the same place
        // compare as different.
        if (!(a == b) || xStep(i) != other.xStep(i))
            return false;
    }
    // Step lists that differ past the last sample are never read, but are not the same list.
    return xSteps() == other.xSteps();
}

} // namespace tessarine
