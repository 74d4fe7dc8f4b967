#pragma once

#include "controls/chartseries.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// The geometry of the line chart and the sparkline, apart from any painting. The plot has its
// origin at the top-left corner, y growing downwards, and no inner margin: the lowest step lies
// on the left edge, the highest on the right; a value range given to these functions spans the
// plot from its minimum (bottom edge) to its maximum (top edge), and a range of one value lies
// along the bottom edge.
namespace tessarine::ChartGeometry {

// The least span of a chart's scale as a share of its values' magnitude.
inline constexpr double minimumSpanShare = 0.1;
// `range` widened about its middle to at least minimumSpanShare of its larger absolute end, so
// that a wobble of a fraction of a percent is drawn as the near-flat line it is instead of
// filling the plot's height. A range of zeros stays as it is.
ValueRange minimumSpan(const ValueRange &range);

inline constexpr double legendWidth = 110;
inline constexpr double legendGap = 8;

// The plot for an offered size: the width less the legend column, at least 1 x 1.
QSizeF plotSize(const QSizeF &offered);

double xPosition(qint64 step, const StepDomain &domain, double width);
double yPosition(double value, const ValueRange &range, double height);

// The point of sample `index`: nothing outside the samples, for a series of fewer than two
// values, or for a non-finite value.
std::optional<QPointF> point(const ChartSeries &series, qsizetype index, const ValueRange &range,
                             const StepDomain &domain, const QSizeF &plot);

// The line of a series through its finite samples in order. Samples in a row that fall into one
// pixel column are drawn by their smallest and largest value (in recording order), so a line has
// at most about two points per column whatever its sample count, and a single spike survives.
// Empty without a finite value; one point where there is one (drawn as a dot, LinePainter). It
// reads every sample; a chart
// draws the same line from what it keeps of the samples (ChartModel::line). `ascending` (the
// steps never decrease, see ChartModel::stepsAscending) lets it find each column by search.
QList<QPointF> polyline(const ChartSeries &series, const ValueRange &range,
                        const StepDomain &domain, const QSizeF &plot, bool ascending = false);

// The sparkline's line: sample i at x = W i / max(n - 1, 1), scaled to `range`; thinned per
// pixel column as above. Empty for fewer than two values.
QList<QPointF> sparkline(const QList<double> &values, const QSizeF &size, const ValueRange &range);
// The one y scale of a sparkline's lines, as a chart scales the lines of one quantity: the finite
// values of the lines it draws (those of two values or more), widened by minimumSpan. A training
// and a validation loss then stand at their true heights to each other instead of each filling
// the height, where they could lie exactly over each other. Nothing without such values.
std::optional<ValueRange> sparklineRange(const QList<QList<double>> &lines);

// What a line covers in one pixel column: the column [column, column + 1), the smallest and
// largest y of the line within it, and the length of the line within it.
struct ColumnSpan
{
    int column = 0;
    double top = 0;
    double bottom = 0;
    double length = 0;
    bool operator==(const ColumnSpan &) const = default;
};

// The columns that a polyline crosses, left to right, each with the y range the line takes in
// it (segments are cut exactly at the column edges, so neighbouring spans meet). Columns from 0
// to ceil(width); points outside are clamped to them. Drawing each span as a short vertical bar
// draws the line in one pass per pixel column, however dense it is.
QList<ColumnSpan> columnSpans(const QList<QPointF> &line, double width);

// The sample nearest to step `target`: by the samples' steps (ties keep the lower index) when
// the series has a non-empty step list, else the target clamped to the indices. Nothing for a
// series without values. `ascending` (the steps never decrease) allows a binary search.
std::optional<qsizetype> nearestIndex(const ChartSeries &series, qint64 target,
                                      bool ascending = false);
// The recorded step of that sample.
std::optional<qint64> nearestStep(const ChartSeries &series, qint64 target, bool ascending = false);

// The step under the pointer at `x` in a plot `width` wide, before snapping; nothing when it is
// not finite or does not fit a 64-bit step.
std::optional<qint64> hoverTarget(double x, double width, const StepDomain &domain);

// "step 12" when the driver has a step list (even an empty one), else "sample 12".
QString xLabel(qint64 step, bool driverHasSteps);

// "%.2e" when |v| >= 1000 or 0 < |v| < 0.01, else "%.3f"; NaN and infinities read "nan", "inf".
// With `decimals`, a finite value reads with that many ("314", "12000", "1000.00"), as the
// metrics table shows it (NumberText::metricValue).
QString formatValue(double value, std::optional<int> decimals = std::nullopt);

// A series' row of the hover read-out at `hoverStep`: its sample nearest to that step, which a
// series measured at other steps (a validation loss every hundred steps) need not have. Its
// value alone when the sample is at that step; else the value with the sample's own step
// ("2.596 at step 1"), so that it is not read as a value of the hovered step.
struct ReadoutValue
{
    QString text;
    bool atHoveredStep = true;
    bool operator==(const ReadoutValue &) const = default;
};
ReadoutValue readoutValue(const ChartSeries &series, qsizetype index, qint64 hoverStep);

// The hover read-out box beside the hover line at `lineX`: to its right when it fits, else to
// its left but never closer than 4 to the plot's left edge; 2 below the plot's top. It is
// min(180, 0.45 W) wide, or `wanted` (what its rows take) where that is more, within the plot
// less 4 on each side: a narrow chart's box does not cut "Coverage" to "Cov…".
QRectF tooltipRect(double lineX, double plotWidth, qsizetype seriesCount, double wanted = 0);

} // namespace tessarine::ChartGeometry
