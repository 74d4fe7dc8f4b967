/*
 * Checks the arithmetic that turns chart values into texts, positions and lines: number formats,
 * snapping a pointer to a sample, tooltip placement, thinning, column spans and sparklines. The
 * tests build a ChartSeries in memory where one is needed, and a ChartModel made from it supplies
 * the value range, step domain and step order that the geometry calls take as arguments. Tests
 * with a `_data` partner run once per row, so the column names and types there must match the
 * QFETCH lines. The class holds no fields, so no test depends on what another left behind.
 */
#include "controls/chartgeometry.h"
#include "controls/chartmodel.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Leaving out the steps gives a series without a step list, whose samples sit at their index; an
// empty list is a separate case that nearestIndex tests on its own.
ChartSeries series(QList<double> values, std::optional<QList<qint64>> steps = std::nullopt)
{
    return ChartSeries{u"s"_s, u"S"_s, Qt::red, std::move(values), false, std::move(steps)};
}

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

} // namespace

using OptIndex = std::optional<qsizetype>;
using OptStep = std::optional<qint64>;
using Steps = std::optional<QList<qint64>>;
using OptDecimals = std::optional<int>;

// Expected positions follow the screen's axes: y grows downwards, so a range's largest value lies
// at y = 0 and its smallest at the plot's height.
class TestChartGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Without decimals the magnitude picks the form: three fixed decimals from 0.01 up to, but not
    // including, 1000, and scientific with two decimals outside that. Given decimals keep the
    // fixed form at any size tested. The rows sit on both sides of each limit.
    void formatValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<OptDecimals>("decimals");
        QTest::addColumn<QString>("text");
        const OptDecimals general;
        QTest::newRow("a count") << 314.2 << OptDecimals(0) << u"314"_s;
        QTest::newRow("a large count is not scientific") << 12345.6 << OptDecimals(0) << u"12346"_s;
        // As the tile's "%.0f" rounds it.
        QTest::newRow("a count rounds half to even") << 2.5 << OptDecimals(0) << u"2"_s;
        // Plain rounding of -0.4 to no decimals leaves a negative zero, which prints as "-0"; the
        // sign has to be dropped after rounding, not judged from the value.
        QTest::newRow("a count near zero has no sign") << -0.4 << OptDecimals(0) << u"0"_s;
        QTest::newRow("a count that is nan") << notANumber << OptDecimals(0) << u"nan"_s;
        // The same 1000.0 without decimals turns scientific in a row below, so this pins that
        // given decimals switch the limit off.
        QTest::newRow("a speed of a thousand reads as its tile")
                << 1000.0 << OptDecimals(2) << u"1000.00"_s;
        QTest::newRow("a slow speed") << 0.456 << OptDecimals(2) << u"0.46"_s;
        QTest::newRow("a speed near zero has no sign") << -0.001 << OptDecimals(2) << u"0.00"_s;
        QTest::newRow("thousand is scientific") << 1000.0 << general << u"1.00e+03"_s;
        // 999.5 would round to 1000 at no decimals, but the limit is tested on the value itself,
        // so it stays fixed.
        QTest::newRow("just under a thousand") << 999.5 << general << u"999.500"_s;
        QTest::newRow("one hundredth is fixed") << 0.01 << general << u"0.010"_s;
        QTest::newRow("just under a hundredth") << 0.00999 << general << u"9.99e-03"_s;
        QTest::newRow("small") << 0.0042 << general << u"4.20e-03"_s;
        // The limit applies to the magnitude: compared with its sign, each negative number would
        // count as below 0.01.
        QTest::newRow("small negative") << -0.005 << general << u"-5.00e-03"_s;
        QTest::newRow("half") << 0.5 << general << u"0.500"_s;
        // Zero is below 0.01 too, yet is expected as 0.000 and not 0.00e+00, so it needs its own
        // case.
        QTest::newRow("zero") << 0.0 << general << u"0.000"_s;
        QTest::newRow("large negative") << -12345.0 << general << u"-1.23e+04"_s;
        QTest::newRow("nan") << notANumber << general << u"nan"_s;
        QTest::newRow("infinity") << inf << general << u"inf"_s;
        QTest::newRow("minus infinity") << -inf << general << u"-inf"_s;
        // Decimals make no difference to a value that is not finite.
        QTest::newRow("infinity with decimals") << inf << OptDecimals(2) << u"inf"_s;
    }
    void formatValue()
    {
        QFETCH(double, value);
        QFETCH(OptDecimals, decimals);
        QFETCH(QString, text);
        QCOMPARE(ChartGeometry::formatValue(value, decimals), text);
    }

    // Each row gives the number of values, the step list and a target step; an empty index means
    // there is no sample to snap to.
    void nearestIndex_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<OptIndex>("index");
        // 15 is 5 away from both 10 and 20, so the tie goes to index 0.
        QTest::newRow("equal distances keep the lower index")
                << 3 << Steps(QList<qint64>{10, 20, 30}) << qint64(15) << OptIndex(0);
        QTest::newRow("nearest step")
                << 3 << Steps(QList<qint64>{10, 20, 30}) << qint64(26) << OptIndex(2);
        // Without steps the target is itself an index, held to 0 ... count - 1: -5 gives 0 and, in
        // the next row, 1000 gives 9.
        QTest::newRow("no steps, below") << 10 << Steps() << qint64(-5) << OptIndex(0);
        QTest::newRow("no steps, beyond") << 10 << Steps() << qint64(1000) << OptIndex(9);
        QTest::newRow("empty step list counts as none")
                << 10 << Steps(QList<qint64>{}) << qint64(4) << OptIndex(4);
        // The number of values decides, not the number of steps: two steps without a value still
        // leave nothing to point at.
        QTest::newRow("no values") << 0 << Steps(QList<qint64>{1, 2}) << qint64(1) << OptIndex();
        // Step 30 is nearest to 29, but index 3 has no value. Among the two samples that exist,
        // step 10 at index 1 wins.
        QTest::newRow("steps beyond the values take no part")
                << 2 << Steps(QList<qint64>{0, 10, 20, 30}) << qint64(29) << OptIndex(1);
        // Samples 2, 3 and 4 have no step and sit at their index, so target 3 meets sample 3
        // exactly, while steps 100 and 200 are far off.
        QTest::newRow("samples past a short step list are snapped by index")
                << 5 << Steps(QList<qint64>{100, 200}) << qint64(3) << OptIndex(3);
        // The distances from 12 are 38, 48, 2 and 8, so index 2 wins. A binary search relies on
        // order and could miss it.
        QTest::newRow("steps that go back are scanned")
                << 4 << Steps(QList<qint64>{50, 60, 10, 20}) << qint64(12) << OptIndex(2);
        // From 1 to the smallest step is 2^63 + 1, more than a qint64 holds, and to the largest
        // 2^63 - 2. A signed subtraction would overflow on the first; the right answer is index 1
        // by a small margin.
        QTest::newRow("extreme steps do not overflow")
                << 2
                << Steps(QList<qint64>{std::numeric_limits<qint64>::min(),
                                       std::numeric_limits<qint64>::max()})
                << qint64(1) << OptIndex(1);
    }
    void nearestIndex()
    {
        QFETCH(int, count);
        QFETCH(Steps, steps);
        QFETCH(qint64, target);
        QFETCH(OptIndex, index);
        const ChartSeries s = series(QList<double>(count, 1.0), steps);
        QCOMPARE(ChartGeometry::nearestIndex(s, target), index);
        ChartModel model({s});
        // Asked again with the order the model found in the steps, which chooses between search
        // and scan; the answer must not depend on that choice.
        QCOMPARE(ChartGeometry::nearestIndex(s, target, model.stepsAscending(0)), index);
    }

    // The binary search for ascending steps answers as the plain scan does, duplicates and ties
    // included.
    void nearestIndexSearchMatchesScan()
    {
        // The fixed seed makes each run draw the same lists, so a failure can be repeated.
        QRandomGenerator random(7);
        for (int round = 0; round < 300; ++round) {
            QList<qint64> steps;
            qint64 step = random.bounded(-20, 20);
            const int count = random.bounded(1, 30);
            for (int i = 0; i < count; ++i) {
                // The upper bound is exclusive: steps grow by 0 to 3. The zeros make duplicates,
                // the twos make ties halfway between two steps.
                step += random.bounded(0, 4);
                steps.append(step);
            }
            const ChartSeries s = series(QList<double>(count, 0.0), steps);
            const ChartModel model({s});
            // Repeated steps still count as ascending. Without this check the search below could
            // be handed a list it is not meant for.
            QVERIFY(model.stepsAscending(0));
            // Running 5 past both ends also covers targets before the first and after the last
            // step.
            for (qint64 target = steps.first() - 5; target <= steps.last() + 5; ++target) {
                QCOMPARE(ChartGeometry::nearestIndex(s, target, true),
                         ChartGeometry::nearestIndex(s, target, false));
            }
        }
    }

    // The position's share of the width is taken along the domain from lo to hi and rounded to a
    // whole step. An empty target means no step can be named.
    void hoverTarget_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<qint64>("lo");
        QTest::addColumn<qint64>("hi");
        QTest::addColumn<OptStep>("target");
        QTest::newRow("left edge") << 0.0 << 100.0 << qint64(10) << qint64(30) << OptStep(10);
        QTest::newRow("right edge") << 100.0 << 100.0 << qint64(10) << qint64(30) << OptStep(30);
        // Unclamped, 250 of 100 would give 10 + 2.5 * 20 = step 60, outside the domain.
        QTest::newRow("beyond the right edge is clamped")
                << 250.0 << 100.0 << qint64(10) << qint64(30) << OptStep(30);
        QTest::newRow("half rounds away from zero")
                << 50.0 << 100.0 << qint64(0) << qint64(1) << OptStep(1);
        // The middle of -1 ... 0 is -0.5, which goes to -1; rounding by adding a half and taking
        // the floor would give 0.
        QTest::newRow("negative half rounds away from zero")
                << 50.0 << 100.0 << qint64(-1) << qint64(0) << OptStep(-1);
        QTest::newRow("nan position")
                << notANumber << 100.0 << qint64(0) << qint64(10) << OptStep();
        QTest::newRow("infinite position") << inf << 100.0 << qint64(0) << qint64(10) << OptStep();
        // The largest qint64 has no exact double and becomes 2^63, one past the end. Converting
        // that back is undefined in C++, so no step is expected.
        QTest::newRow("step beyond 64 bits")
                << 100.0 << 100.0 << qint64(0) << std::numeric_limits<qint64>::max() << OptStep();
    }
    void hoverTarget()
    {
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(qint64, lo);
        QFETCH(qint64, hi);
        QFETCH(OptStep, target);
        QCOMPARE(ChartGeometry::hoverTarget(x, width, StepDomain{lo, hi}), target);
    }

    // In these rows the height is 20 + 16 per row of text, the top is 2, and the least width is
    // 0.45 of the plot but at most 180. The box starts 8 right of the line, or ends 8 left of it
    // if it would not fit.
    void tooltipRect_data()
    {
        QTest::addColumn<double>("lineX");
        QTest::addColumn<double>("plotWidth");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("wanted");
        QTest::addColumn<QRectF>("box");
        QTest::newRow("right of the line") << 100.0 << 500.0 << 3 << 0.0 << QRectF(108, 2, 180, 68);
        // On the right the box would end at 400 + 8 + 180 = 588, past 500, so it starts at 400 - 8
        // - 180 = 212.
        QTest::newRow("left of the line near the right edge")
                << 400.0 << 500.0 << 1 << 0.0 << QRectF(212, 2, 180, 36);
        // The width is 0.45 * 120 = 54. The right side would end at 122, past 120, and the left
        // side would start at -2, so the limit of 4 takes over.
        QTest::newRow("never closer than 4 to the left edge")
                << 60.0 << 120.0 << 2 << 0.0 << QRectF(4, 2, 54, 52);
        QTest::newRow("a plot of one point") << 0.0 << 1.0 << 1 << 0.0 << QRectF(4, 2, 0.45, 36);
        QTest::newRow("rows that want less keep the least width")
                << 100.0 << 500.0 << 3 << 90.0 << QRectF(108, 2, 180, 68);
        // The grid's narrowest card leaves a plot of about 200: 0.45 of it would cut the labels.
        QTest::newRow("as wide as its rows want")
                << 20.0 << 202.0 << 3 << 130.0 << QRectF(28, 2, 130, 68);
        // 150 + 8 + 130 = 288 is past 202, so the box starts at 150 - 8 - 130 = 12.
        QTest::newRow("wider rows go left of the line")
                << 150.0 << 202.0 << 3 << 130.0 << QRectF(12, 2, 130, 68);
        // The wanted 400 is cut to 202 - 2 * 4 = 194, which fits on neither side of the line and
        // so starts at 4.
        QTest::newRow("never wider than the plot less 4 on each side")
                << 100.0 << 202.0 << 1 << 400.0 << QRectF(4, 2, 194, 36);
    }
    void tooltipRect()
    {
        QFETCH(double, lineX);
        QFETCH(double, plotWidth);
        QFETCH(int, count);
        QFETCH(double, wanted);
        QFETCH(QRectF, box);
        QCOMPARE(ChartGeometry::tooltipRect(lineX, plotWidth, count, wanted), box);
    }

    // The read-out gives a value as the hovered step's only where the series has that step: a
    // validation loss measured at step 1 is not "the validation loss" at step 40.
    void readoutValue_data()
    {
        QTest::addColumn<ChartSeries>("series");
        QTest::addColumn<qint64>("hover");
        QTest::addColumn<ChartGeometry::ReadoutValue>("expected");
        const ChartSeries once(u"val_loss"_s, u"Validation"_s, Qt::blue, {2.596}, true,
                               QList<qint64>{1});
        QTest::newRow("at its step")
                << once << qint64(1) << ChartGeometry::ReadoutValue{u"2.596"_s, true};
        QTest::newRow("at another step")
                << once << qint64(40) << ChartGeometry::ReadoutValue{u"2.596 at step 1"_s, false};
        // The last argument asks for no decimals, so 883.4 reads 883; the general form would give
        // 883.400.
        const ChartSeries counts(u"tok_s"_s, u"tok/s"_s, Qt::magenta, {880.6, 883.4}, true,
                                 QList<qint64>{10, 20}, {}, 0);
        QTest::newRow("a count") << counts << qint64(20)
                                 << ChartGeometry::ReadoutValue{u"883"_s, true};
        // Without steps, hover 7 snaps to the last index, 1, and the text says "sample" where a
        // series with steps says "step".
        const ChartSeries indexed(u"x"_s, u"X"_s, Qt::red, {0.5, 0.25});
        QTest::newRow("by sample") << indexed << qint64(7)
                                   << ChartGeometry::ReadoutValue{u"0.250 at sample 1"_s, false};
    }

    void readoutValue()
    {
        QFETCH(ChartSeries, series);
        QFETCH(qint64, hover);
        QFETCH(ChartGeometry::ReadoutValue, expected);
        // The index comes from the same snapping a hover uses, so the value may belong to another
        // step than the hovered one; readoutValue gets both to tell the cases apart.
        const std::optional<qsizetype> index = ChartGeometry::nearestIndex(series, hover);
        QVERIFY(index);
        QCOMPARE(ChartGeometry::readoutValue(series, *index, hover), expected);
    }

    void xLabel()
    {
        QCOMPARE(ChartGeometry::xLabel(12, true), u"step 12"_s);
        QCOMPARE(ChartGeometry::xLabel(-3, false), u"sample -3"_s);
    }

    // The plot is 110 narrower than the whole, 610 - 110 = 500, and as high. 50 - 110 and -10 are
    // both below the floor of 1, which keeps later divisions by the size from meeting zero.
    void plotSizeNeverNegative()
    {
        QCOMPARE(ChartGeometry::plotSize(QSizeF(50, -10)), QSizeF(1, 1));
        QCOMPARE(ChartGeometry::plotSize(QSizeF(610, 200)), QSizeF(500, 200));
    }

    // Equal values leave no spread to divide by. The line is expected at y = 100, the bottom,
    // whereas sparklineRange widens a flat range instead.
    void flatSeriesLiesOnTheBottomEdge()
    {
        const ChartSeries s = series({3, 3, 3, 3});
        const ChartModel model({s});
        const QList<QPointF> line = ChartGeometry::polyline(s, *model.valueRange(0), model.domain(),
                                                            QSizeF(300, 100));
        // An empty line would pass the loop below without checking anything.
        QVERIFY(line.size() >= 2);
        for (const QPointF &p : line)
            QCOMPARE(p.y(), 100.0);
    }

    // Two series of very different ranges each span the whole height, minimum at the bottom.
    void eachSeriesOnItsOwnScale()
    {
        const ChartModel model({series({0.001, 0.003, 0.002}), series({5000, 100, 900})});
        for (qsizetype i = 0; i < 2; ++i) {
            const QList<QPointF> line = ChartGeometry::polyline(model.series().at(i),
                                                                *model.valueRange(i),
                                                                model.domain(), QSizeF(300, 80));
            // Both start at the opposite edge, so a line with no points would fail the comparisons
            // below.
            double top = 80, bottom = 0;
            for (const QPointF &p : line) {
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
            }
            QCOMPARE(top, 0.0);
            QCOMPARE(bottom, 80.0);
        }
    }

    // big - (-big) overflows to infinity. Dividing by that would put 0 on the bottom edge at 100
    // instead of 50, and make the position of big NaN.
    void rangeBeyondTheLargestDouble()
    {
        const double big = std::numeric_limits<double>::max();
        const ValueRange range{-big, big};
        QCOMPARE(ChartGeometry::yPosition(-big, range, 100), 100.0);
        QCOMPARE(ChartGeometry::yPosition(big, range, 100), 0.0);
        QCOMPARE(ChartGeometry::yPosition(0, range, 100), 50.0);
    }

    // Three of the six values are finite, so three points remain and the range is 1 ... 3. A
    // single point asked for at a NaN is empty, and a series with no finite value has no range.
    void nonFiniteValuesAreSkipped()
    {
        const ChartSeries s = series({1, notANumber, 3, inf, 2, -inf});
        const ChartModel model({s});
        QCOMPARE(model.valueRange(0), ValueRange({1, 3}));
        const QList<QPointF> line = ChartGeometry::polyline(s, *model.valueRange(0), model.domain(),
                                                            QSizeF(500, 100));
        QCOMPARE(line.size(), 3);
        for (const QPointF &p : line)
            QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
        QVERIFY(!ChartGeometry::point(s, 1, *model.valueRange(0), model.domain(), QSizeF(500, 100)));
        QVERIFY(!ChartModel({series({notANumber, inf})}).valueRange(0));
    }

    // A million samples become at most two points per pixel column, and a single spike stays.
    void thinningKeepsColumnExtremes()
    {
        // The background moves between 1.000 and 1.006, so columns hold differing values and the
        // two spikes alone set the range, -50 ... 50.
        QList<double> values(1'000'000, 1.0);
        for (qsizetype i = 0; i < values.size(); ++i)
            values[i] = 1.0 + 0.001 * double(i % 7);
        values[543'210] = 50.0;
        values[765'432] = -50.0;
        const ChartSeries s = series(values);
        const ChartModel model({s});
        const QList<QPointF> line = ChartGeometry::polyline(s, *model.valueRange(0), model.domain(),
                                                            QSizeF(1000, 300));
        // Positions 0 ... 1000 touch 1001 columns, the right edge counting as one of its own, with
        // two points for each.
        QVERIFY2(line.size() <= 2 * 1001, qPrintable(QString::number(line.size())));
        const auto top = std::min_element(line.begin(), line.end(),
                                          [](QPointF a, QPointF b) { return a.y() < b.y(); });
        const auto bottom = std::max_element(line.begin(), line.end(),
                                             [](QPointF a, QPointF b) { return a.y() < b.y(); });
        QCOMPARE(top->y(), 0.0);
        QCOMPARE(bottom->y(), 300.0);
        // Compares places in the list, not heights: thinning must keep the order of the samples.
        QVERIFY(top < bottom); // the spike up was recorded before the spike down
        // Sample 543210 of 0 ... 999999 falls at x = 543.21, so the point kept must stay in column
        // 543.
        QCOMPARE(std::floor(top->x()), std::floor(1000.0 * 543'210 / 999'999));
    }

    // A span holds the column, the top and bottom y, and the length of line inside it: 0.5, 1 and
    // 0.5 for the flat segment, 4 for the jump from 5 to 1.
    void columnSpans()
    {
        using Span = ChartGeometry::ColumnSpan;
        // A flat segment covers each column it crosses at its height.
        QCOMPARE(ChartGeometry::columnSpans({QPointF(0.5, 10), QPointF(2.5, 10)}, 10),
                 (QList<Span>{{0, 10, 10, 0.5}, {1, 10, 10, 1}, {2, 10, 10, 0.5}}));
        // A steep segment is cut at the column edges, so neighbouring spans meet.
        const QList<Span> steep = ChartGeometry::columnSpans({QPointF(0, 0), QPointF(2, 40)}, 10);
        // The segment falls 20 per column and is cut at x = 1, y = 20. Its end at x = 2 already
        // belongs to column 2, hence a third span.
        QCOMPARE(steep.size(), 3);
        QCOMPARE(steep.at(0).top, 0.0);
        QCOMPARE(steep.at(0).bottom, 20.0);
        QCOMPARE(steep.at(1).top, 20.0);
        QCOMPARE(steep.at(1).bottom, 40.0);
        QCOMPARE(steep.at(2).top, 40.0); // the end point itself
        // A vertical jump stays in its column; points outside the plot are clamped to it.
        QCOMPARE(ChartGeometry::columnSpans({QPointF(3.5, 5), QPointF(3.5, 1)}, 10),
                 (QList<Span>{{3, 1, 5, 4}}));
        // The second argument is the last column, itself included: a line from -5 to 20 covers
        // columns 0 to 4.
        const QList<Span> outside = ChartGeometry::columnSpans({QPointF(-5, 1), QPointF(20, 1)}, 4);
        QCOMPARE(outside.first().column, 0);
        QCOMPARE(outside.last().column, 4);
        // One point makes no segment, so there is nothing to cover.
        QVERIFY(ChartGeometry::columnSpans({QPointF(1, 1)}, 10).isEmpty());
    }

    void sparklineSpansTheWidth()
    {
        // These values run from 0 to 9, beyond the range of 1 ... 5; only the x of the first and
        // last point is checked for them.
        QList<double> train;
        for (int i = 0; i < 100; ++i)
            train.append(double(i % 10));
        const ValueRange range{1, 5};
        const QList<QPointF> t = ChartGeometry::sparkline(train, QSizeF(200, 40), range);
        QCOMPARE(t.first().x(), 0.0);
        QCOMPARE(t.last().x(), 200.0);
        const QList<QPointF> v = ChartGeometry::sparkline({5, 4, 3, 2, 1}, QSizeF(200, 40), range);
        QCOMPARE(v.size(), 5);
        // Five values lie 50 apart over 200, and 4 in the range 1 ... 5 is a quarter of the way
        // down: 40 * (5 - 4) / 4 = 10.
        QCOMPARE(v.at(1), QPointF(50, 10));
        QCOMPARE(v.at(4), QPointF(200, 40));
        QVERIFY(ChartGeometry::sparkline({1}, QSizeF(200, 40), range).isEmpty());
        QVERIFY(ChartGeometry::sparkline({}, QSizeF(200, 40), range).isEmpty());
    }

    // A run card's training and validation losses share one scale, as a chart's lines of one
    // quantity do: two lines of different levels but the same shape no longer lie on each other.
    void sparklineLinesShareAScale_data()
    {
        // The range runs from the least to the greatest finite value of the lines that have at
        // least two values, and is empty if none has. Equal values of 10 widen to 9.5 ... 10.5,
        // which puts them at mid-height.
        QTest::addColumn<QList<QList<double>>>("lines");
        QTest::addColumn<std::optional<ValueRange>>("range");
        QTest::newRow("train and validation")
                << QList<QList<double>>{{2.0, 1.5, 1.0}, {2.5, 2.0, 1.5}}
                << std::optional<ValueRange>(ValueRange{1.0, 2.5});
        // A single validation value draws no line and takes no part in the scale.
        QTest::newRow("one validation value") << QList<QList<double>>{{2.0, 1.0}, {9.0}}
                                              << std::optional<ValueRange>(ValueRange{1.0, 2.0});
        QTest::newRow("non-finite values left out")
                << QList<QList<double>>{{2.0, qInf(), 1.0}}
                << std::optional<ValueRange>(ValueRange{1.0, 2.0});
        // A wobble of a fraction of a percent is the near-flat line it is.
        QTest::newRow("flat") << QList<QList<double>>{{10.0, 10.0}}
                              << std::optional<ValueRange>(ValueRange{9.5, 10.5});
        QTest::newRow("nothing to draw")
                << QList<QList<double>>{{1.0}, {}} << std::optional<ValueRange>();
    }

    void sparklineLinesShareAScale()
    {
        QFETCH(QList<QList<double>>, lines);
        QFETCH(std::optional<ValueRange>, range);
        QCOMPARE(ChartGeometry::sparklineRange(lines), range);
        // With nothing to draw there is no range to read below.
        if (!range)
            return;
        // Same shape, another level: the lines are apart on the card.
        const QSizeF area(200, 40);
        // Only the row with two drawable lines gets here; the others check the range alone.
        if (lines.size() == 2 && lines.at(1).size() > 1) {
            const QList<QPointF> train = ChartGeometry::sparkline(lines.at(0), area, *range);
            const QList<QPointF> validation = ChartGeometry::sparkline(lines.at(1), area, *range);
            // On the shared range 1 ... 2.5 the training line starts at about 13.3 and ends at 40,
            // the validation line starts at 0 and ends at about 26.7. On scales of their own both
            // would run from 0 to 40.
            QCOMPARE(train.first().y(), 40 - 40 * (2.0 - 1.0) / 1.5);
            QCOMPARE(validation.first().y(), 0.0);
            QVERIFY(train.last().y() > validation.last().y());
        }
    }
};

// Runs without a GUI application, so tests added here must not need a window, a screen or a
// pixmap.
QTEST_GUILESS_MAIN(TestChartGeometry)
#include "tst_chartgeometry.moc"
