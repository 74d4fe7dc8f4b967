/*
 * Checks the figures a chart is drawn and spoken from: the span of steps, the range of values, the
 * shared scales and the summary sentence. Most tests take their cases from a table, build a
 * ChartModel from a list of series and compare its answers. The append and replace tests instead
 * change a live model and compare it with one built afresh from the live model's own series, so
 * the running summaries cannot drift from a full computation.
 */
#include "controls/chartmodel.h"

#include <QTest>

#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Leaving out steps gives a series with no step list, which is different from an empty list:
// append can then be tested both on a line that records steps and on one placed by index.
ChartSeries series(QList<double> values, std::optional<QList<qint64>> steps = std::nullopt)
{
    return ChartSeries{u"s"_s, u"S"_s, Qt::red, std::move(values), false, std::move(steps)};
}

} // namespace

using SeriesList = QList<ChartSeries>;

// Qt Test runs each private slot as a test of its own; a slot ending in _data only fills the table
// for its namesake, so the two names must stay in step.
class TestChartModel : public QObject
{
    Q_OBJECT

private slots:
    void placeholderAndDomain_data()
    {
        QTest::addColumn<SeriesList>("list");
        QTest::addColumn<bool>("placeholder");
        QTest::addColumn<StepDomain>("domain");
        QTest::addColumn<qsizetype>("driver");
        // With nothing to measure, the domain falls back to 0 to 1 and the driver to -1, which is
        // no valid index.
        QTest::newRow("no series") << SeriesList{} << true << StepDomain{0, 1} << qsizetype(-1);
        QTest::newRow("all empty")
                << SeriesList{series({}), series({})} << true << StepDomain{0, 1} << qsizetype(0);
        // The placeholder gives way at two values in total, not at two in one line: 0 + 1 keeps it
        // here, while 1 + 1 in the next row removes it.
        QTest::newRow("one value in all")
                << SeriesList{series({}), series({4})} << true << StepDomain{0, 1} << qsizetype(1);
        // The driver is the series with the most values, and on a tie the first one, so 1 against
        // 1 gives index 0.
        QTest::newRow("two series of one value") << SeriesList{series({1}), series({2})} << false
                                                 << StepDomain{0, 1} << qsizetype(0);
        // Without step lists a value's step is its index, so the longer line of five values sets 0
        // to 4 and is the driver.
        QTest::newRow("indices as steps") << SeriesList{series({1, 2, 3}), series({1, 2, 3, 4, 5})}
                                          << false << StepDomain{0, 4} << qsizetype(1);
        QTest::newRow("steps of every series, short ones too")
                << SeriesList{series({1, 2}, QList<qint64>{50, 60}), series({7}, QList<qint64>{5})}
                << false << StepDomain{5, 60} << qsizetype(0);
        // Only the first value has a listed step, 100; the others fall at 1, 2 and 3. The smallest
        // step is therefore 1, although the line starts at 100.
        QTest::newRow("a short step list places the rest at their index")
                << SeriesList{series({1, 2, 3, 4}, QList<qint64>{100})} << false
                << StepDomain{1, 100} << qsizetype(0);
        QTest::newRow("one step everywhere widens to two")
                << SeriesList{series({1, 2}, QList<qint64>{9, 9})} << false << StepDomain{9, 10}
                << qsizetype(0);
        // Widening to two steps, as in the row above, would add 1 to the largest qint64, which is
        // undefined for signed integers. The end stays where it is instead.
        QTest::newRow("the largest step does not overflow")
                << SeriesList{series({1, 2}, QList<qint64>{std::numeric_limits<qint64>::max(),
                                                           std::numeric_limits<qint64>::max()})}
                << false
                << StepDomain{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()}
                << qsizetype(0);
    }
    void placeholderAndDomain()
    {
        QFETCH(SeriesList, list);
        QFETCH(bool, placeholder);
        QFETCH(StepDomain, domain);
        QFETCH(qsizetype, driver);
        const ChartModel model(list);
        QCOMPARE(model.showsPlaceholder(), placeholder);
        QCOMPARE(model.domain(), domain);
        QCOMPARE(model.driver(), driver);
        // Holds even for the row whose two ends are equal, so span() cannot be their plain
        // difference, which would be 0 there.
        QVERIFY(model.domain().span() >= 1);
    }

    // Appending keeps every summary as a full recomputation would give it.
    void appendMatchesRebuild()
    {
        ChartModel live({series({}, QList<qint64>{}), series({})});
        // Each value tests a different path: -1 lowers the range, the NaN must leave it alone, 8
        // raises it and 2 falls inside.
        const QList<double> values{3, -1, std::numeric_limits<double>::quiet_NaN(), 8, 2};
        // The step 15 after 20 breaks the ascending order, and the later 30 and 40 must not
        // restore it.
        const QList<qint64> steps{10, 20, 15, 30, 40};
        for (qsizetype i = 0; i < values.size(); ++i) {
            live.append(0, values.at(i), steps.at(i));
            live.append(1, values.at(i) * 2);
            // Rebuilding on every turn catches a summary that is wrong halfway but happens to be
            // right after the last value.
            const ChartModel rebuilt(live.series());
            QCOMPARE(live.domain(), rebuilt.domain());
            for (qsizetype s = 0; s < 2; ++s) {
                QCOMPARE(live.valueRange(s), rebuilt.valueRange(s));
                QCOMPARE(live.stepsAscending(s), rebuilt.stepsAscending(s));
            }
        }
        QCOMPARE(live.series().at(0).xSteps(), std::optional<QList<qint64>>(steps));
        QVERIFY(!live.stepsAscending(0));
        QVERIFY(live.stepsAscending(1));
        QCOMPARE(live.valueRange(0), ValueRange({-1, 8}));
        QCOMPARE(live.totalValueCount(), 10);
    }

    // A later report replacing the newest value narrows the range when the old one was its end.
    void replaceLastMatchesRebuild()
    {
        ChartModel live({series({1, 8}, QList<qint64>{1, 2}), series({})});
        // The range starts as 1 to 8. Replacing the 8 must bring the top down to 3, which a range
        // that only ever widens would miss.
        live.replaceLast(0, 3);
        live.replaceLast(1, 5); // a series without values has no last one
        live.replaceLast(4, 5);
        QCOMPARE(live.series().at(0).values(), (QList<double>{1, 3}));
        QVERIFY(live.series().at(1).values().isEmpty());
        QCOMPARE(live.valueRange(0), ValueRange({1, 3}));
        QCOMPARE(live.valueRange(0), ChartModel(live.series()).valueRange(0));
    }

    void appendOutsideTheSeriesIsIgnored()
    {
        ChartModel model({series({1})});
        model.append(3, 2.0);
        model.append(-1, 2.0);
        QCOMPARE(model.series().at(0).size(), 1);
    }

    // Lines of one quantity are drawn against one scale, so that the lower value is drawn lower;
    // lines of other quantities keep their own. No scale spans less than a tenth of its values'
    // magnitude, so that a flat line is drawn flat.
    void scaleRange_data()
    {
        QTest::addColumn<SeriesList>("list");
        QTest::addColumn<QList<ValueRange>>("scales");
        // Gives a line the name of its scale; lines with equal names are measured together.
        const auto scaled = [](QList<double> values, const QString &scale) {
            ChartSeries line = series(std::move(values));
            line.scale = scale;
            return line;
        };
        QTest::newRow("training and validation loss share one")
                << SeriesList{scaled({2.0, 1.266}, u"loss"_s), scaled({1.9, 1.457}, u"loss"_s)}
                << QList<ValueRange>{{1.266, 2.0}, {1.266, 2.0}};
        QTest::newRow("lines without a scale keep their own")
                << SeriesList{series({0, 2}), series({100, 300})}
                << QList<ValueRange>{{0, 2}, {100, 300}};
        // The two reward lines run from 0 to 2 and from -1 to 1, so both get -1 to 2, though the
        // ratio line stands between them.
        QTest::newRow("other scales are not mixed in")
                << SeriesList{scaled({0, 2}, u"reward"_s), scaled({0.5, 1}, u"ratio"_s),
                              scaled({-1, 1}, u"reward"_s)}
                << QList<ValueRange>{{-1, 2}, {0.5, 1}, {-1, 2}};
        QTest::newRow("a line without finite values takes the others' scale")
                << SeriesList{scaled({}, u"loss"_s), scaled({1, 3}, u"loss"_s)}
                << QList<ValueRange>{{1, 3}, {1, 3}};
        // The span of 5 is below a tenth of 1005, which is 100.5. The range grows to that around
        // its middle, 1002.5, by 50.25 each way.
        QTest::newRow("a wobble of half a percent spans a tenth")
                << SeriesList{series({1000, 1005})} << QList<ValueRange>{{952.25, 1052.75}};
        QTest::newRow("a flat line sits in the middle")
                << SeriesList{series({-4, -4})} << QList<ValueRange>{{-4.2, -3.8}};
        // A tenth of zero is zero, so this range keeps no width at all; code that divides by the
        // span must allow for that.
        QTest::newRow("a line of zeros") << SeriesList{series({0, 0})} << QList<ValueRange>{{0, 0}};
        QTest::newRow("a span of exactly a tenth is kept")
                << SeriesList{series({9, 10})} << QList<ValueRange>{{9, 10}};
    }

    void scaleRange()
    {
        QFETCH(SeriesList, list);
        QFETCH(QList<ValueRange>, scales);
        const ChartModel model(list);
        for (qsizetype i = 0; i < list.size(); ++i) {
            const std::optional<ValueRange> range = model.scaleRange(i);
            QVERIFY(range);
            // qFuzzyCompare uses a relative tolerance, which is of no use against an expected 0;
            // adding 1 to both sides moves such an end away from it.
            QVERIFY2(qFuzzyCompare(range->min + 1, scales.at(i).min + 1)
                             && qFuzzyCompare(range->max + 1, scales.at(i).max + 1),
                     qPrintable(QString::number(i) + u": "_s + QString::number(range->min)
                                + u" ... "_s + QString::number(range->max)));
        }
        // A line without values has no range unless another line shares its scale.
        QVERIFY(!ChartModel({series({})}).scaleRange(0));
    }

    void latestAndStep()
    {
        // Three values but one listed step: the first value is at 7, and the last falls back to
        // its index, 2.
        const ChartSeries s = series({1, 2, 3}, QList<qint64>{7});
        QCOMPARE(s.latest(), std::optional<double>(3));
        QCOMPARE(s.xStep(0), 7);
        QCOMPARE(s.xStep(2), 2);
        QCOMPARE(series({}).latest(), std::nullopt);
    }

    // What a screen reader hears of a chart: each line's samples, steps, latest value and range.
    void summary_data()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<SeriesList>("list");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("no samples yet") << SeriesList{series({})} << u"S: no samples yet."_s;
        // A single sample is spoken in the singular, with one step and no lowest or highest.
        QTest::newRow("one sample") << SeriesList{series({0.5}, QList<qint64>{10})}
                                    << u"S: 1 sample, step 10, latest 0.500."_s;
        QTest::newRow("the latest is not the lowest")
                << SeriesList{series({2, 0.4, 0.9}, QList<qint64>{10, 20, 30})}
                << u"S: 3 samples, steps 10 to 30, latest 0.900, lowest 0.400, highest 2.000."_s;
        // The last member, 0, is set only in this row, and the values are spoken as 1200 and 3
        // instead of with three decimals.
        QTest::newRow("counts read whole")
                << SeriesList{ChartSeries{
                           u"t"_s, u"Tokens"_s, Qt::red, {3, 1200}, false, std::nullopt, {}, 0}}
                << u"Tokens: 2 samples, steps 0 to 1, latest 1200, lowest 3, highest 1200."_s;
        QTest::newRow("a value that is no number stays out of the range")
                << SeriesList{series({1, nan, 0.5})}
                << u"S: 3 samples, steps 0 to 2, latest 0.500, lowest 0.500, highest 1.000."_s;
        // The latest value is spoken even when it is NaN; only the range is left out.
        QTest::newRow("no number at all has no range")
                << SeriesList{series({nan, nan})} << u"S: 2 samples, steps 0 to 1, latest nan."_s;
        QTest::newRow("a sentence a line")
                << SeriesList{series({1, 2}),
                              ChartSeries{u"v"_s, u"Val"_s, Qt::blue, {3}, true, QList<qint64>{1}}}
                << u"S: 2 samples, steps 0 to 1, latest 2.000, lowest 1.000, highest 2.000. "
                   u"Val: 1 sample, step 1, latest 3.000."_s;
    }
    void summary()
    {
        QFETCH(SeriesList, list);
        QFETCH(QString, spoken);
        QCOMPARE(ChartModel(list).summary(), spoken);
    }
};

// The model needs no window, so this main creates no GUI application and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestChartModel)
#include "tst_chartmodel.moc"
