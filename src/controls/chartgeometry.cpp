/*
 * Converts between samples and plot coordinates, and reduces long lines to what pixel columns can
 * show; the functions keep no state. Drawing goes from samples through thinnedLine(), which takes
 * the extremes of each stretch of samples in one column, and columnSpans() turns a line of points
 * into the vertical extent it covers per column. Hovering goes the other way: hoverTarget() turns
 * a pointer position into a step, nearestIndex() finds the sample, and readoutValue() words it. y
 * grows downwards, so a range's maximum lies at 0. Values that aren't finite take no part in
 * ranges or lines.
 */
#include "controls/chartgeometry.h"

#include "model/numbertext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::ChartGeometry {

// The legend's width comes off first. The floor of 1 keeps a tiny widget from producing a zero or
// negative plot.
QSizeF plotSize(const QSizeF &offered)
{
    return {std::max(offered.width() - legendWidth, 1.0), std::max(offered.height(), 1.0)};
}

double xPosition(qint64 step, const StepDomain &domain, double width)
{
    // Both steps become doubles before the subtraction, which could overflow in 64-bit integers.
    // Steps outside the domain land on the nearer edge.
    const double t = (double(step) - double(domain.lo)) / domain.span();
    return width * std::clamp(t, 0.0, 1.0);
}

// (v - min) / (max - min) without overflow when the range exceeds the largest double.
static double fraction(double value, const ValueRange &range)
{
    const double epsilon = std::numeric_limits<double>::epsilon();
    // For a flat range the divisor is epsilon rather than 0, so its one value gives 0, the bottom
    // of the plot. From -1.5e308 to 1.5e308 the difference is infinite; halving every term first
    // gives 0.75e308 / 1.5e308 = 0.5 for the value 0.
    const double difference = range.max - range.min;
    if (std::isfinite(difference))
        return (value - range.min) / std::max(difference, epsilon);
    return (value / 2 - range.min / 2) / (range.max / 2 - range.min / 2);
}

double yPosition(double value, const ValueRange &range, double height)
{
    // With a range of 0 to 10 and a height of 100, 2.5 lands at 75. Nothing is clamped: a value
    // outside the range falls outside the plot.
    return height - height * fraction(value, range);
}

std::optional<QPointF> point(const ChartSeries &series, qsizetype index, const ValueRange &range,
                             const StepDomain &domain, const QSizeF &plot)
{
    if (index < 0 || index >= series.size() || series.size() < 2)
        return std::nullopt;
    const double value = series.value(index);
    if (!std::isfinite(value))
        return std::nullopt;
    return QPointF(xPosition(series.xStep(index), domain, plot.width()),
                   yPosition(value, range, plot.height()));
}

namespace {

// The smallest and largest finite value among samples [begin, end), earliest first.
struct Extremes
{
    // Sample indices, not values; both are -1 when no value is finite, and otherwise both are set.
    qsizetype low = -1;
    qsizetype high = -1;
};

template<typename ValueOf>
Extremes extremes(const ValueOf &valueOf, qsizetype begin, qsizetype end)
{
    Extremes found;
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (qsizetype i = begin; i < end; ++i) {
        const double v = valueOf(i);
        if (!std::isfinite(v))
            continue;
        // Strict comparisons keep the first of equal values, the tie rule that ChartExtremes
        // follows too.
        if (v < low) {
            low = v;
            found.low = i;
        }
        if (v > high) {
            high = v;
            found.high = i;
        }
    }
    return found;
}

// Thins a line whose samples are at x = xOf(i), clamped to [0, width]. When x never decreases
// the samples of one pixel column are a contiguous run found by binary search, and only each
// run's extremes are read; otherwise every sample is looked at once.
template<typename ValueOf, typename XOf>
QList<QPointF> thinnedLine(qsizetype n, const ValueOf &valueOf, const ValueRange &range,
                           double height, XOf xOf, double width, bool ascending)
{
    QList<QPointF> line;
    line.reserve(qsizetype(std::min<double>(double(n), 2 * width + 4)));
    // Points go in by sample order, not low before high, so the line keeps its direction in time.
    // A run without finite values adds nothing, and the points on either side of it are then
    // joined directly.
    const auto keep = [&](const Extremes &run) {
        if (run.low < 0)
            return;
        const qsizetype first = std::min(run.low, run.high);
        const qsizetype second = std::max(run.low, run.high);
        line.append(QPointF(xOf(first), yPosition(valueOf(first), range, height)));
        if (second != first)
            line.append(QPointF(xOf(second), yPosition(valueOf(second), range, height)));
    };

    if (ascending) {
        qsizetype i = 0;
        while (i < n) {
            // A sample at x = 3.4 is in column 3, so its run lasts until the first x of 4 or more.
            // The search starts at i + 1, which gives each run at least one sample and guarantees
            // progress.
            const double next = double(qint64(xOf(i))) + 1; // the next column's left edge
            qsizetype low = i + 1, high = n;
            while (low < high) {
                const qsizetype mid = low + (high - low) / 2;
                if (xOf(mid) < next)
                    low = mid + 1;
                else
                    high = mid;
            }
            keep(extremes(valueOf, i, low));
            i = low;
        }
    } else {
        // Here x may come back to an earlier column; each visit is a run of its own, so such a
        // column can receive more than two points.
        qsizetype runStart = 0;
        qint64 column = n > 0 ? qint64(xOf(0)) : 0;
        for (qsizetype i = 1; i <= n; ++i) {
            // Past the last sample the column is made to differ, which closes the final run.
            const qint64 c = i < n ? qint64(xOf(i)) : column + 1;
            if (c == column)
                continue;
            keep(extremes(valueOf, runStart, i));
            runStart = i;
            column = c;
        }
    }
    return line;
}

std::optional<ValueRange> finiteRange(const QList<double> &values)
{
    std::optional<ValueRange> range;
    for (const double value : values) {
        if (!std::isfinite(value))
            continue;
        if (!range)
            range = ValueRange{value, value};
        range->min = std::min(range->min, value);
        range->max = std::max(range->max, value);
    }
    return range;
}

} // namespace

QList<QPointF> polyline(const ChartSeries &series, const ValueRange &range,
                        const StepDomain &domain, const QSizeF &plot, bool ascending)
{
    if (series.size() == 0)
        return {};
    // This arithmetic has to stay identical to that in ChartExtremes::line: rounding differently
    // could move a sample on a column edge into the neighbouring column.
    const double scale = plot.width() / domain.span();
    const double lo = double(domain.lo);
    const double width = plot.width();
    const ChartPoints &points = *series.points;
    return thinnedLine(
            series.size(), [&](qsizetype i) { return points.value(i); }, range, plot.height(),
            [&](qsizetype i) {
                return std::clamp((double(points.step(i)) - lo) * scale, 0.0, width);
            },
            width, ascending);
}

std::optional<ValueRange> sparklineRange(const QList<QList<double>> &lines)
{
    std::optional<ValueRange> all;
    for (const QList<double> &values : lines) {
        // sparkline() draws nothing for fewer than two values, so such a line must not stretch the
        // range the others share.
        if (values.size() < 2)
            continue;
        const std::optional<ValueRange> range = finiteRange(values);
        if (!range)
            continue;
        all = all ? ValueRange{std::min(all->min, range->min), std::max(all->max, range->max)}
                  : *range;
    }
    if (!all)
        return std::nullopt;
    return minimumSpan(*all);
}

QList<QPointF> sparkline(const QList<double> &values, const QSizeF &size, const ValueRange &range)
{
    if (values.size() < 2 || !finiteRange(values))
        return {};
    // Values are spread evenly from edge to edge: five values over a width of 100 lie 25 apart.
    // The minimum below stops rounding from pushing the last one past the edge.
    const double scale = size.width() / double(std::max<qsizetype>(values.size() - 1, 1));
    const double width = size.width();
    const double *data = values.constData();
    return thinnedLine(
            values.size(), [data](qsizetype i) { return data[i]; }, range, size.height(),
            [=](qsizetype i) { return std::min(double(i) * scale, width); }, width, true);
}

QList<ColumnSpan> columnSpans(const QList<QPointF> &line, double width)
{
    // Written as a negation so that a NaN width is rejected as well.
    if (line.size() < 2 || !(width > 0))
        return {};
    const int last = int(std::ceil(std::min(width, 1e6)));
    struct Cell
    {
        double top = std::numeric_limits<double>::infinity();
        double bottom = -std::numeric_limits<double>::infinity();
        double length = 0;
    };
    // One cell more than the columns, because a point exactly on the right edge floors to `last`.
    // The cap of a million columns bounds this allocation.
    std::vector<Cell> cells(std::size_t(last) + 1);
    const auto cover = [&](int column, double ya, double yb, double length) {
        Cell &cell = cells[std::size_t(column)];
        cell.top = std::min({cell.top, ya, yb});
        cell.bottom = std::max({cell.bottom, ya, yb});
        cell.length += length;
    };
    for (qsizetype i = 1; i < line.size(); ++i) {
        QPointF a = line.at(i - 1), b = line.at(i);
        // The extent and length of a segment don't depend on its direction, so it is always walked
        // from left to right.
        if (a.x() > b.x())
            std::swap(a, b);
        const double x0 = std::clamp(a.x(), 0.0, double(last));
        const double x1 = std::clamp(b.x(), 0.0, double(last));
        const int first = int(std::floor(x0));
        const int end = std::min(last, int(std::floor(x1)));
        // A segment within one column is covered by its two ends; this also keeps a vertical one
        // away from the division below.
        if (x1 - x0 <= 0 || first == end) {
            cover(first, a.y(), b.y(), std::hypot(x1 - x0, b.y() - a.y()));
            continue;
        }
        // From (1.5, 10) to (3.5, 30) the slope is 10: column 1 gets y 10 to 15, column 2 gets 15
        // to 25 and column 3 gets 25 to 30. The unclamped ends are used, so cutting at the plot's
        // edge doesn't tilt the line.
        const double slope = (b.y() - a.y()) / (b.x() - a.x());
        const auto yAt = [&](double x) { return a.y() + slope * (x - a.x()); };
        for (int column = first; column <= end; ++column) {
            const double xa = std::max(x0, double(column));
            const double xb = std::min(x1, double(column + 1));
            if (xb < xa)
                continue;
            const double ya = yAt(xa), yb = yAt(xb);
            cover(column, ya, yb, std::hypot(xb - xa, yb - ya));
        }
    }
    QList<ColumnSpan> spans;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        // An untouched cell still has its top at infinity above a bottom of minus infinity, and
        // fails this test.
        if (cells[c].top <= cells[c].bottom)
            spans.append({int(c), cells[c].top, cells[c].bottom, cells[c].length});
    }
    return spans;
}

// |a - b| exactly, for any two 64-bit steps.
static quint64 distance(qint64 a, qint64 b)
{
    // Unsigned subtraction wraps to the right result even between the smallest and largest qint64,
    // where a signed one would overflow.
    return a >= b ? quint64(a) - quint64(b) : quint64(b) - quint64(a);
}

std::optional<qsizetype> nearestIndex(const ChartSeries &series, qint64 target, bool ascending)
{
    const qsizetype count = series.size();
    if (count == 0)
        return std::nullopt;
    // Steps that are the indices (an empty step list too) give the same answer as this.
    if (!series.hasSteps())
        return qsizetype(std::clamp<qint64>(target, 0, count - 1));

    if (ascending) {
        // The nearest step value, then its first sample: the same answer as the scan below.
        qsizetype low = 0, high = count;
        while (low < high) {
            const qsizetype mid = low + (high - low) / 2;
            if (series.xStep(mid) < target)
                low = mid + 1;
            else
                high = mid;
        }
        qsizetype best = std::min(low, count - 1);
        // `low` is the first sample at or after the target, or `count` when there is none. For
        // steps 10, 20, 20, 30 and target 24 it is 3; 20 is 4 away and 30 is 6 away, so index 2
        // wins and the walk back below gives 1. A tie, as at 25, goes to the smaller step.
        if (low > 0
            && (low == count
                || distance(series.xStep(low - 1), target) <= distance(series.xStep(low), target)))
            best = low - 1;
        const qint64 step = series.xStep(best);
        while (best > 0 && series.xStep(best - 1) == step)
            --best;
        return best;
    }

    qsizetype best = 0;
    quint64 bestDistance = distance(series.xStep(0), target);
    for (qsizetype i = 1; i < count; ++i) {
        const quint64 d = distance(series.xStep(i), target);
        // Strict, so the earliest of equally near samples stays.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

std::optional<qint64> nearestStep(const ChartSeries &series, qint64 target, bool ascending)
{
    const std::optional<qsizetype> index = nearestIndex(series, target, ascending);
    if (!index)
        return std::nullopt;
    return series.xStep(*index);
}

std::optional<qint64> hoverTarget(double x, double width, const StepDomain &domain)
{
    if (!std::isfinite(x) || !(width > 0))
        return std::nullopt;
    // A pointer beside the plot counts as being on its edge. With a domain starting at 100 and
    // spanning 200, x = 25 of 100 gives step 150.
    const double f = std::clamp(x / width, 0.0, 1.0);
    const double target = std::round(double(domain.lo) + f * domain.span());
    // Only values strictly inside the 64-bit range convert without undefined behaviour.
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The bounds differ because -2^63 is a valid qint64 while 2^63 is one too many.
    if (!std::isfinite(target) || target < -limit || target >= limit)
        return std::nullopt;
    return qint64(target);
}

// The index has to be valid, as from nearestIndex(). The flag says whether the sample lies exactly
// on the hovered step; when it doesn't, the text names the sample's own step.
ReadoutValue readoutValue(const ChartSeries &series, qsizetype index, qint64 hoverStep)
{
    const QString value = formatValue(series.value(index), series.decimals);
    const qint64 step = series.xStep(index);
    if (step == hoverStep)
        return {value, true};
    return {value + u" at "_s + xLabel(step, series.hasSteps()), false};
}

QString xLabel(qint64 step, bool driverHasSteps)
{
    return (driverHasSteps ? u"step "_s : u"sample "_s) + NumberText::integer(step);
}

ValueRange minimumSpan(const ValueRange &range)
{
    // The least span scales with the larger magnitude. A flat range at 100 widens to
    // minimumSpanShare * 100, centred on 100, while one at 0 needs no span and comes back
    // unchanged, still flat.
    const double least = minimumSpanShare * std::max(std::fabs(range.min), std::fabs(range.max));
    if (!std::isfinite(least) || range.max - range.min >= least)
        return range;
    // Halved before adding, since the sum of two huge bounds could overflow.
    const double middle = range.min / 2 + range.max / 2;
    return {middle - least / 2, middle + least / 2};
}

QString formatValue(double value, std::optional<int> decimals)
{
    return NumberText::metricValue(value, decimals);
}

QRectF tooltipRect(double lineX, double plotWidth, qsizetype seriesCount, double wanted)
{
    // On a plot 300 wide the least width is 135, and a wanted 200 is granted. At lineX 250 the box
    // would end at 458, so it flips to the left side and starts at 42. On a very narrow plot the
    // least width wins over the 8 pixel margin.
    const double least = std::max(0.0, std::min(180.0, 0.45 * plotWidth));
    const double w = std::max(least, std::min(wanted, plotWidth - 8));
    const double h = 16.0 * double(seriesCount) + 20;
    const double left = lineX + w + 8 <= plotWidth ? lineX + 8 : std::max(4.0, lineX - w - 8);
    return {left, 2, w, h};
}

} // namespace tessarine::ChartGeometry
