// Runs compared, without a window: the choice of runs on the grid, the charts grouped as Live
// Metrics groups its keys, a colour per run, hiding a run, the shared x range, the thinned lines
// against the points they stand for, the read-out at a step, the moving average, the time since
// the start, the texts for a screen reader, the CSV, and the table of what differs.
#include "runs/state/comparisontable.h"
#include "runs/state/runcomparison.h"
#include "runs/state/runselection.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <set>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

PersistedRun run(const QString &id, std::optional<TrainingConfig> spec = TrainingConfig())
{
    PersistedRun made;
    made.id = id;
    made.title = id;
    made.folderURL = QUrl::fromLocalFile(u"/nowhere/"_s + id);
    made.spec = spec;
    return made;
}

// `count` samples of steps 10, 20, ...: loss falling from `start`, it/s at `rate`.
RunColumns columns(int count, double start, double rate = 2.0, bool validation = true)
{
    RunColumns made;
    for (int i = 1; i <= count; ++i) {
        MetricValues values{{u"loss"_s, start / (1 + 0.01 * i)},
                            {u"learning_rate"_s, 1e-5},
                            {u"it_s"_s, rate},
                            {u"chosen_r"_s, 0.1 * i}};
        if (validation && i % 10 == 0)
            values.insert(u"val_loss"_s, start / (1 + 0.01 * i) + 0.1);
        made.add(i * 10, values);
    }
    made.finish();
    return made;
}

} // namespace

class TestRunComparison : public QObject
{
    Q_OBJECT

private slots:
    void selectionOfCards()
    {
        const QStringList shown{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
        RunSelection selection;
        QVERIFY(!selection.canCompare());
        selection.toggle(u"b"_s);
        QCOMPARE(selection.countText(), u"1 run selected"_s);
        selection.extendTo(u"d"_s, shown);
        QCOMPARE(selection.ids(), (QStringList{u"b"_s, u"c"_s, u"d"_s}));
        QVERIFY(selection.canCompare());
        selection.toggle(u"c"_s);
        QCOMPARE(selection.ids(), (QStringList{u"b"_s, u"d"_s}));
        // From the last one toggled, upwards.
        selection.extendTo(u"a"_s, shown);
        QCOMPARE(selection.ids(), (QStringList{u"b"_s, u"d"_s, u"a"_s, u"c"_s}));
        selection.selectAll(shown);
        QCOMPARE(selection.count(), 5);
        QCOMPARE(selection.countText(), u"5 runs selected"_s);
        QVERIFY(selection.keepOnly({u"a"_s, u"e"_s}));
        QCOMPARE(selection.ids(), (QStringList{u"a"_s, u"e"_s}));
        QVERIFY(!selection.keepOnly({u"a"_s, u"e"_s}));
        selection.clear();
        QVERIFY(selection.isEmpty());
    }

    void colorsTellFiftyRunsApart()
    {
        std::set<std::tuple<int, int, int>> seen;
        for (qsizetype i = 0; i < 60; ++i) {
            const ComparisonColor c = comparisonColor(i);
            QVERIFY(c.red >= 0 && c.red <= 255 && c.green >= 0 && c.green <= 255);
            // Light enough to read on the dark glass.
            QVERIFY2(c.red + c.green + c.blue > 250, qPrintable(QString::number(i)));
            seen.insert({c.red, c.green, c.blue});
        }
        QCOMPARE(seen.size(), size_t(60));
        QCOMPARE(comparisonColor(3), comparisonColor(3));
    }

    // Loss first, then Live Metrics' groups, then every other key; a key that turns up later
    // adds its chart.
    void chartsGroupedAsLiveMetrics()
    {
        RunComparison comparison({run(u"a"_s), run(u"b"_s)});
        QSignalSpy sections(&comparison, &RunComparison::sectionsChanged);
        QCOMPARE(comparison.pending(), 2);
        comparison.setColumns(0, columns(50, 2.0, 2.0, false));
        QCOMPARE(comparison.pending(), 1);
        QCOMPARE(comparison.sections().size(), 4);
        QCOMPARE(comparison.sections().at(0).title, u"Loss"_s);
        QCOMPARE(comparison.sections().at(0).charts.size(), 1);
        QCOMPARE(comparison.sections().at(1).id, u"preference"_s);
        QCOMPARE(comparison.sections().at(1).charts.first().key, u"chosen_r"_s);
        QCOMPARE(comparison.sections().at(2).id, u"throughput"_s);
        QCOMPARE(comparison.sections().at(2).charts.at(0).title, u"Throughput \u00b7 it/s"_s);
        QCOMPARE(comparison.sections().at(3).title, u"Other Metrics"_s);
        QCOMPARE(comparison.sections().at(3).charts.at(0).title, u"Learning Rate"_s);
        comparison.setColumns(1, columns(40, 3.0));
        QCOMPARE(comparison.sections().at(0).charts.at(1).key, u"val_loss"_s);
        QCOMPARE(comparison.runsWith(u"val_loss"_s), QList<qsizetype>{1});
        QCOMPARE(sections.count(), 2);
        QCOMPARE(comparison.pending(), 0);
    }

    void damagedRunIsNamed()
    {
        RunComparison comparison({run(u"good"_s), run(u"broken"_s)});
        comparison.setColumns(0, columns(20, 2.0));
        comparison.setFailure(1, TrainingMetricIO::ReadFailure::unreadable);
        QCOMPARE(comparison.problems().size(), 1);
        QVERIFY(comparison.problems().first().contains(u"broken"_s));
        QVERIFY(comparison.problems().first().contains(u"damaged"_s));
        QCOMPARE(comparison.runsWith(u"loss"_s), QList<qsizetype>{0});
    }

    // A hidden run leaves the ranges, the read-out and the description of every chart.
    void hidingARun()
    {
        RunComparison comparison({run(u"low"_s), run(u"high"_s)});
        comparison.setColumns(0, columns(100, 1.0));
        comparison.setColumns(1, columns(50, 5.0));
        QCOMPARE(comparison.fullRange(), (RunComparison::XRange{10, 1000}));
        const auto both = comparison.yRange(u"loss"_s);
        QVERIFY(both && both->hi > 4.9);
        comparison.setVisible(1, false);
        QCOMPARE(comparison.fullRange(), (RunComparison::XRange{10, 1000}));
        const auto one = comparison.yRange(u"loss"_s);
        QVERIFY(one && one->hi < 1.1);
        QCOMPARE(comparison.hoverAt(u"loss"_s, 200)->rows.size(), 1);
        QVERIFY(!comparison.description(u"loss"_s).contains(u"high"_s));
        comparison.setVisible(0, false);
        QVERIFY(!comparison.hoverAt(u"loss"_s, 200));
        comparison.setAllVisible(true);
        QCOMPARE(comparison.hoverAt(u"loss"_s, 200)->rows.size(), 2);
    }

    void zoomAndPanStayInside()
    {
        RunComparison comparison({run(u"a"_s)});
        comparison.setColumns(0, columns(100, 2.0));
        QSignalSpy view(&comparison, &RunComparison::viewChanged);
        comparison.zoomAt(510, 2);
        QVERIFY(comparison.isZoomed());
        QCOMPARE(comparison.shownRange(), (RunComparison::XRange{260, 755}));
        comparison.pan(-10000);
        QCOMPARE(comparison.shownRange(), (RunComparison::XRange{10, 505}));
        comparison.pan(100);
        QCOMPARE(comparison.shownRange(), (RunComparison::XRange{110, 605}));
        // Zooming out past everything is everything.
        comparison.zoomAt(300, 0.1);
        QVERIFY(!comparison.isZoomed());
        QCOMPARE(comparison.shownRange(), comparison.fullRange());
        QCOMPARE(view.count(), 4);
    }

    // A long line is drawn by at most two points a pixel column, and its extremes survive.
    void thinnedLineKeepsExtremes()
    {
        RunComparison comparison({run(u"spiky"_s)});
        RunColumns made;
        for (int i = 0; i < 100000; ++i)
            made.add(i, MetricValues{{u"loss"_s, i == 61234 ? 9.0 : 1.0 + 0.001 * (i % 17)}});
        comparison.setColumns(0, std::move(made));
        const auto y = comparison.yRange(u"loss"_s);
        QVERIFY(y);
        const QList<QPointF> line = comparison.line(0, u"loss"_s, false, comparison.shownRange(),
                                                    *y, 400, 100);
        QVERIFY2(line.size() <= 2 * 400 + 4, qPrintable(QString::number(line.size())));
        double top = 1e9;
        for (const QPointF &point : line)
            top = std::min(top, point.y());
        // The spike reaches the top of the range (less the padding).
        QVERIFY(top < 100 * 0.1);
        // Zoomed in to a few points: the points themselves, one beyond each side.
        comparison.setZoom(RunComparison::XRange{100, 110});
        const QList<QPointF> few = comparison.line(0, u"loss"_s, false, comparison.shownRange(), *y,
                                                   400, 100);
        QCOMPARE(few.size(), 13);
        QVERIFY(few.first().x() < 0 && few.last().x() > 400);
    }

    void readOutAtAStep()
    {
        RunComparison comparison({run(u"a"_s), run(u"b"_s)});
        comparison.setColumns(0, columns(100, 1.0));
        comparison.setColumns(1, columns(30, 3.0));
        const auto hover = comparison.hoverAt(u"val_loss"_s, 204);
        QVERIFY(hover);
        QCOMPARE(hover->x, 200.0);
        QCOMPARE(hover->heading, u"step 200"_s);
        QCOMPARE(hover->rows.size(), 2);
        // Highest first: b's loss is higher.
        QCOMPARE(hover->rows.at(0).run, 1);
        QVERIFY(hover->rows.at(0).atHovered);
        // Past b's last point the read-out says whose step it is.
        const auto late = comparison.hoverAt(u"val_loss"_s, 800);
        QCOMPARE(late->rows.size(), 2);
        const auto bRow = late->rows.at(0).run == 1 ? late->rows.at(0) : late->rows.at(1);
        QVERIFY(!bRow.atHovered);
        QVERIFY(bRow.text.endsWith(u"at step 300"_s));
    }

    void movingAverage()
    {
        RunComparison comparison({run(u"a"_s)});
        RunColumns made;
        const QList<double> values{1, 3, 3, 7};
        for (qsizetype i = 0; i < values.size(); ++i)
            made.add(i, MetricValues{{u"loss"_s, values.at(i)}});
        comparison.setColumns(0, std::move(made));
        comparison.setSmoothing(0.5);
        // Corrected for its start: the first value stands as it is.
        double average = 0, correction = 1;
        for (qsizetype i = 0; i < values.size(); ++i) {
            average = average * 0.5 + 0.5 * values.at(i);
            correction *= 0.5;
            QCOMPARE(float(comparison.smoothedAt(0, u"loss"_s, i)),
                     float(average / (1 - correction)));
        }
        QCOMPARE(comparison.smoothedAt(0, u"loss"_s, 0), 1.0);
    }

    // Time since the start, from the iterations per second: 10 steps a report at 2 it/s are five
    // seconds a report; a run without a rate has no place on that axis.
    void timeSinceStart()
    {
        RunComparison comparison({run(u"fast"_s), run(u"slow"_s), run(u"no-rate"_s)});
        comparison.setColumns(0, columns(10, 1.0, 2.0));
        comparison.setColumns(1, columns(10, 1.0, 0.5));
        RunColumns none;
        none.add(1, MetricValues{{u"loss"_s, 1.0}});
        none.add(2, MetricValues{{u"loss"_s, 0.9}});
        comparison.setColumns(2, std::move(none));
        comparison.setXAxis(RunComparison::XAxis::time);
        QVERIFY(comparison.hasClock(0) && !comparison.hasClock(2));
        QCOMPARE(*comparison.xOf(0, 10), 5.0);
        QCOMPARE(*comparison.xOf(0, 100), 50.0);
        QCOMPARE(*comparison.xOf(1, 100), 200.0);
        QCOMPARE(*comparison.xOf(0, 55), 27.5);
        QVERIFY(!comparison.xOf(2, 1));
        QCOMPARE(comparison.fullRange(), (RunComparison::XRange{5, 200}));
        QCOMPARE(comparison.xText(3725), u"1h 02m 05s"_s);
        const auto hover = comparison.hoverAt(u"loss"_s, 50);
        QCOMPARE(hover->rows.size(), 2);
        QCOMPARE(hover->heading, u"50.0s"_s);
    }

    void describedForAScreenReader()
    {
        RunComparison comparison({run(u"lr-1e-4"_s), run(u"lr-1e-5"_s)});
        comparison.setColumns(0, columns(100, 1.0));
        comparison.setColumns(1, columns(100, 2.0));
        const QString text = comparison.description(u"loss"_s);
        QVERIFY2(text.startsWith(u"Train loss of 2 runs. lr-1e-4: last 0.500, best 0.500."_s),
                 qPrintable(text));
        QVERIFY(text.contains(u"lr-1e-5: last 1.000, best 1.000."_s));
        // A key without a better direction gives its range.
        QVERIFY(comparison.description(u"learning_rate"_s).contains(u"lowest"_s));
    }

    void csvOfRunsAndKeys()
    {
        RunComparison comparison({run(u"a"_s), run(u"b"_s)});
        comparison.setColumns(0, columns(3, 1.0, 2.0, false));
        comparison.setColumns(1, columns(2, 2.0, 2.0, false));
        const QList<QByteArray> lines = comparison.csv({u"loss"_s, u"it_s"_s}).split('\n');
        QCOMPARE(lines.at(0), QByteArray("step,a: loss,a: it_s,b: loss,b: it_s\r"));
        QVERIFY(lines.at(1).startsWith("10,0.9900"));
        QCOMPARE(lines.at(1).count(','), 4);
        QVERIFY(lines.at(3).startsWith("30,0.970"));
        QVERIFY(lines.at(3).endsWith(",2,,\r"));
    }

    void whatDiffers()
    {
        TrainingConfig slow;
        TrainingConfig fast;
        fast.learningRate = 1e-4;
        fast.batchSize = 4;
        RunComparison comparison(
                {run(u"slow"_s, slow), run(u"fast"_s, fast), run(u"bare"_s, std::nullopt)});
        comparison.setColumns(0, columns(10, 2.0));
        comparison.setColumns(1, columns(20, 1.0));
        comparison.setFailure(2, TrainingMetricIO::ReadFailure::absent);
        const QStringList keys = ComparisonTable::defaultKeys(comparison);
        QCOMPARE(keys, (QStringList{u"loss"_s, u"val_loss"_s}));
        const ComparisonTable::Table table = ComparisonTable::table(comparison, keys);
        QCOMPARE(table.headers.mid(0, 3), (QStringList{u"Run"_s, u"Outcome"_s, u"Steps"_s}));
        QVERIFY(table.headers.contains(u"Learning Rate"_s));
        QVERIFY(table.headers.contains(u"Batch"_s));
        QVERIFY(table.headers.contains(u"Final loss"_s)
                && table.headers.contains(u"Best val_loss"_s));
        // Every setting differs from the run without settings: none is identical.
        QVERIFY(table.identical.isEmpty());
        const qsizetype lr = table.headers.indexOf(u"Learning Rate"_s);
        QCOMPARE(table.rows.at(0).at(lr), u"1.000e-05"_s);
        QCOMPARE(table.rows.at(1).at(lr), u"1.000e-04"_s);
        QCOMPARE(table.rows.at(2).at(lr), u"\u2014"_s);
        QCOMPARE(table.rows.at(1).at(2), u"200"_s);
        QCOMPARE(table.rows.at(0).at(table.headers.indexOf(u"Final loss"_s)), u"1.818"_s);

        // Two runs with settings: what is the same folds away.
        RunComparison two({run(u"slow"_s, slow), run(u"fast"_s, fast)});
        const ComparisonTable::Table folded = ComparisonTable::table(two, {});
        QCOMPARE(folded.differing.size(), 2);
        QVERIFY(folded.identical.size() > 20);
        QCOMPARE(folded.headers.size(), 5);
        const ComparisonTable::Table unfolded = ComparisonTable::table(two, {}, true);
        QCOMPARE(unfolded.headers.size(), 5 + folded.identical.size());
        const QByteArray csv = ComparisonTable::csv(folded);
        QVERIFY2(csv.startsWith("Run,Outcome,Steps,Batch,Learning Rate\r\nslow,,,1,1.000e-05\r\n"),
                 csv.constData());
    }

    // An online trainer's completion length is set on its form, beside the judge: two online
    // runs that differ in it say so.
    void onlineCompletionLengthDiffers()
    {
        TrainingConfig shorter;
        shorter.trainMode = TrainMode::onlineDPO;
        shorter.maxCompletionLength = 128;
        TrainingConfig longer = shorter;
        longer.maxCompletionLength = 512;
        RunComparison two({run(u"short"_s, shorter), run(u"long"_s, longer)});
        const ComparisonTable::Table table = ComparisonTable::table(two, {});
        QCOMPARE(table.headers, (QStringList{u"Run"_s, u"Outcome"_s, u"Steps"_s, u"Completion"_s}));
        QCOMPARE(table.rows.at(0).at(3), u"128"_s);
        QCOMPARE(table.rows.at(1).at(3), u"512"_s);
    }
};

QTEST_GUILESS_MAIN(TestRunComparison)
#include "tst_runcomparison.moc"
