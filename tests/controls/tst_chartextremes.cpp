#include "controls/chartextremes.h"
#include "controls/chartgeometry.h"
#include "controls/chartmodel.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// One way samples arrive: the step and value of sample i, and whether a later report then
// replaces the newest value (with the value given).
struct Pattern
{
    qsizetype count = 0;
    bool withSteps = true;
    std::function<qint64(qsizetype, QRandomGenerator &)> step;
    std::function<double(qsizetype, QRandomGenerator &)> value;
    // Chance in a hundred that a sample is followed by a new value for it.
    int mergeChance = 0;
    // Steps kept in the list; the samples past it sit at their index.
    qsizetype stepListLength = std::numeric_limits<qsizetype>::max();
};

Pattern pattern(const QString &name)
{
    Pattern p;
    p.count = 3000;
    p.step = [](qsizetype i, QRandomGenerator &) { return qint64(i) + 1; };
    p.value = [](qsizetype, QRandomGenerator &random) { return random.generateDouble(); };
    if (name == u"random walk") {
        p.count = 20'000;
        p.value = [walk = 2.0](qsizetype, QRandomGenerator &random) mutable {
            walk += random.generateDouble() - 0.5;
            return walk;
        };
    } else if (name == u"few samples") {
        p.count = 40;
    } else if (name == u"repeated steps") {
        p.step = [](qsizetype i, QRandomGenerator &) { return qint64(i / 7); };
    } else if (name == u"gaps in the steps") {
        p.step = [](qsizetype i, QRandomGenerator &) {
            return qint64(i) * 10 + (i > 1500 ? 100'000 : 0);
        };
    } else if (name == u"steps that go back") {
        p.step = [](qsizetype i, QRandomGenerator &) { return qint64(i % 1000) * 3 + i / 1000; };
    } else if (name == u"steps in no order") {
        p.step = [](qsizetype, QRandomGenerator &random) { return random.bounded(0, 5000); };
    } else if (name == u"non-finite values") {
        p.value = [](qsizetype i, QRandomGenerator &random) {
            switch (random.bounded(6)) {
            case 0:
                return notANumber;
            case 1:
                return i % 2 ? inf : -inf;
            default:
                return random.generateDouble() * 10;
            }
        };
    } else if (name == u"long runs of nan") {
        p.value = [](qsizetype i, QRandomGenerator &random) {
            return (i / 100) % 2 ? notANumber : random.generateDouble();
        };
    } else if (name == u"spikes among equal values") {
        p.value = [](qsizetype i, QRandomGenerator &) {
            return i % 997 == 0 ? 50.0 : i % 1009 == 0 ? -50.0 : 1.0;
        };
    } else if (name == u"merges into the newest sample") {
        p.mergeChance = 30;
    } else if (name == u"no step list") {
        p.withSteps = false;
    } else if (name == u"a short step list") {
        p.stepListLength = 1000;
        p.step = [](qsizetype i, QRandomGenerator &) { return qint64(i) * 5; };
    } else if (name == u"steps at the ends of 64 bits") {
        p.count = 500;
        p.step = [](qsizetype i, QRandomGenerator &) {
            constexpr qint64 top = std::numeric_limits<qint64>::max();
            return i % 2 ? top - qint64(i) : std::numeric_limits<qint64>::min() + qint64(i);
        };
    }
    return p;
}

// A source that shows its first `shown` points and counts the values read.
class Growing : public ChartPoints
{
public:
    qsizetype size() const override { return shown; }
    double value(qsizetype index) const override
    {
        if (index >= shown)
            qFatal("read past the points shown");
        ++reads;
        return double(index % 5);
    }
    qint64 step(qsizetype index) const override { return index * 2; }
    bool hasSteps() const override { return true; }
    qsizetype shown = 0;
    mutable qsizetype reads = 0;
};

// Points 0 ... 959 at their index. With domain {-48, 912} and width 10, runs 1, 4, 7, ... cross
// one column edge (at their 16th sample) and hold zeros; every other run holds a 1 and a -1.
class Spiky final : public ChartPoints
{
public:
    qsizetype size() const override { return 960; }
    double value(qsizetype i) const override
    {
        ++reads;
        if (i == raised)
            return 2.0;
        if ((i / 32) % 3 == 1)
            return 0.0;
        return i % 32 == 5 ? 1.0 : i % 32 == 6 ? -1.0 : 0.0;
    }
    qint64 step(qsizetype i) const override { return i; }
    bool hasSteps() const override { return true; }
    qsizetype raised = -1;
    mutable qsizetype reads = 0;
};

const QList<QSizeF> plots{QSizeF(1, 1), QSizeF(37.5, 20), QSizeF(290, 80), QSizeF(1290, 300)};

} // namespace

class TestChartExtremes : public QObject
{
    Q_OBJECT

private:
    // The chart's line from what it keeps equals the line thinned from every sample, and its
    // range, domain and order of steps equal those of a chart given the samples at once.
    void compareWithFresh(const ChartModel &live, int round)
    {
        const ChartModel fresh(live.series());
        QCOMPARE(live.domain(), fresh.domain());
        QCOMPARE(live.totalValueCount(), fresh.totalValueCount());
        for (qsizetype s = 0; s < live.series().size(); ++s) {
            QCOMPARE(live.valueRange(s), fresh.valueRange(s));
            QCOMPARE(live.stepsAscending(s), fresh.stepsAscending(s));
            const std::optional<ValueRange> range = live.scaleRange(s);
            if (!range)
                continue;
            for (const QSizeF &plot : plots) {
                const QList<QPointF> kept = live.line(s, *range, live.domain(), plot);
                const QList<QPointF> full = ChartGeometry::polyline(live.series().at(s), *range,
                                                                    live.domain(), plot, false);
                QVERIFY2(kept == full,
                         qPrintable(
                                 u"round %1, width %2: %3 points kept, %4 from scratch"_s.arg(round)
                                         .arg(plot.width())
                                         .arg(kept.size())
                                         .arg(full.size())));
                QCOMPARE(fresh.line(s, *range, fresh.domain(), plot), full);
            }
        }
    }

private slots:
    void incrementalMatchesFromScratch_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name :
             {"random walk", "few samples", "repeated steps", "gaps in the steps",
              "steps that go back", "steps in no order", "non-finite values", "long runs of nan",
              "spikes among equal values", "merges into the newest sample", "no step list",
              "a short step list", "steps at the ends of 64 bits"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void incrementalMatchesFromScratch()
    {
        QFETCH(QString, name);
        const Pattern p = pattern(name);
        QRandomGenerator random(11);
        // Two lines of one quantity, fed in turns, so that their shared scale moves too.
        ChartSeries first(u"a"_s, u"A"_s, Qt::red, {}, false,
                          p.withSteps ? std::optional(QList<qint64>{}) : std::nullopt, u"q"_s);
        ChartSeries second(u"b"_s, u"B"_s, Qt::blue, {}, true,
                           p.withSteps ? std::optional(QList<qint64>{}) : std::nullopt, u"q"_s);
        ChartModel live({first, second});
        int round = 0;
        for (qsizetype i = 0; i < p.count; ++i) {
            const qsizetype line = i % 3 == 2 ? 1 : 0;
            const qsizetype index = live.series().at(line).size();
            const std::optional<qint64> step = index < p.stepListLength
                                                       ? std::optional(p.step(index, random))
                                                       : std::nullopt;
            live.append(line, p.value(index, random), step);
            if (p.mergeChance > 0 && random.bounded(100) < p.mergeChance)
                live.replaceLast(line, random.bounded(4) == 0 ? notANumber
                                                              : random.generateDouble() * 3 - 1);
            // At the small counts, where runs straddle columns most, and now and then later.
            if (i < 70 || i % 997 == 0 || i == p.count - 1)
                compareWithFresh(live, round++);
            if (QTest::currentTestFailed())
                return;
        }
        // Starting again from nothing (a new job) keeps nothing of before.
        live.setSeries({first, second});
        QCOMPARE(live.totalValueCount(), 0);
        QVERIFY(!live.valueRange(0));
        for (qsizetype i = 0; i < 100; ++i)
            live.append(0, std::sin(double(i)), i * 2);
        compareWithFresh(live, round);
    }

    // A new value for the newest sample that was the only one at an end of the range narrows
    // the range, at every level of what is kept.
    void replacingAnExtremeNarrowsTheRange()
    {
        ChartModel model({ChartSeries(u"a"_s, u"A"_s, Qt::red, {}, false, QList<qint64>{})});
        for (qsizetype i = 0; i < 5000; ++i)
            model.append(0, double(i % 10), i);
        model.append(0, 1000, 5000);
        QCOMPARE(model.valueRange(0), ValueRange({0, 1000}));
        model.replaceLast(0, 5);
        QCOMPARE(model.valueRange(0), ValueRange({0, 9}));
        model.replaceLast(0, notANumber);
        QCOMPARE(model.valueRange(0), ValueRange({0, 9}));
        model.replaceLast(0, -3);
        QCOMPARE(model.valueRange(0), ValueRange({-3, 9}));
    }

    // A series read in place is only read as far as the chart was told: points its source holds
    // beyond that take no part until the chart grows.
    void readsOnlyThePointsItWasToldOf()
    {
        auto source = std::make_shared<Growing>();
        ChartModel model({ChartSeries(u"a"_s, u"A"_s, Qt::red, source)});
        QVERIFY(model.showsPlaceholder());
        source->shown = 700;
        model.grow(0);
        QCOMPARE(model.totalValueCount(), 700);
        QCOMPARE(model.domain(), StepDomain({0, 1398}));
        QCOMPARE(model.valueRange(0), ValueRange({0, 4}));
        const QList<QPointF> line = model.line(0, {0, 4}, model.domain(), QSizeF(100, 50));
        QCOMPARE(line, ChartGeometry::polyline(model.series().at(0), {0, 4}, model.domain(),
                                               QSizeF(100, 50)));
    }

    // A run crossing one column edge is read only where it could hold an extreme of a column.
    void crossingRunsAreReadOnlyWhereTheyCouldHoldAnExtreme()
    {
        for (const qsizetype raised : {qsizetype(-1), qsizetype(4 * 32 + 20)}) {
            auto source = std::make_shared<Spiky>();
            source->raised = raised;
            ChartExtremes extremes;
            for (qsizetype i = 0; i < source->size(); ++i)
                extremes.append(source->value(i), source->step(i));
            const StepDomain domain{-48, 912};
            const QSizeF plot(10, 10);
            source->reads = 0;
            const QList<QPointF> line = extremes.line(*source, {-1, 2}, domain, plot);
            QCOMPARE(source->reads, raised < 0 ? 0 : ChartExtremes::leafSize);
            QCOMPARE(line, ChartGeometry::polyline(ChartSeries(u"a"_s, u"A"_s, Qt::red, source),
                                                   {-1, 2}, domain, plot, false));
        }
    }

    // A chart that gains a line keeps what it took in of the lines it already had: their
    // samples are not read again.
    void aNewLineLeavesTheOthersAsTheyWere()
    {
        auto first = std::make_shared<Growing>();
        first->shown = 5000;
        ChartModel model({ChartSeries(u"a"_s, u"A"_s, Qt::red, first)});
        const qsizetype readsBefore = first->reads;
        first->shown = 5010;
        auto second = std::make_shared<Growing>();
        second->shown = 3;
        model.setSeries({ChartSeries(u"a"_s, u"A"_s, Qt::red, first),
                         ChartSeries(u"b"_s, u"B"_s, Qt::blue, second)});
        QCOMPARE(first->reads - readsBefore, 10); // only the points it had not taken in
        QCOMPARE(model.totalValueCount(), 5013);
        const ChartModel fresh(model.series());
        QCOMPARE(model.domain(), fresh.domain());
        QCOMPARE(model.valueRange(0), fresh.valueRange(0));
        QCOMPARE(model.line(0, {0, 4}, model.domain(), QSizeF(300, 50)),
                 fresh.line(0, {0, 4}, fresh.domain(), QSizeF(300, 50)));
        // The same source twice: the second starts from nothing and ends the same.
        model.setSeries({ChartSeries(u"a"_s, u"A"_s, Qt::red, first),
                         ChartSeries(u"c"_s, u"C"_s, Qt::green, first)});
        QCOMPARE(model.totalValueCount(), 2 * 5010);
        QCOMPARE(model.valueRange(1), model.valueRange(0));
    }
};

QTEST_GUILESS_MAIN(TestChartExtremes)
#include "tst_chartextremes.moc"
