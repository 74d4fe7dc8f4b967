#include "livemetrics/livemetricsview.h"
#include "store/runview.h"
#include "support/grabs.h"

#include "controls/accessiblesource.h"
#include "controls/chartcard.h"
#include "controls/chartgeometry.h"
#include "controls/headerview.h"
#include "controls/multilinechart.h"
#include "controls/stattile.h"
#include "controls/theme.h"
#include "jobs/pythonjobrunner.h"
#include "monitoring/chartfeed.h"
#include "monitoring/metricchartgrid.h"
#include "monitoring/metrictableview.h"
#include "store/storefixture.h"
#include "support/eventloop.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 30000;

// The whole scrolled content, for a person to look at.
void saveContentGrab(LiveMetricsView &view, const QString &name)
{
    auto *scroll = view.findChild<QScrollArea *>();
    QCoreApplication::processEvents();
    saveGrab(scroll->widget(), name);
}

QString tile(LiveMetricsView &view, const QString &title)
{
    return view.findChild<StatTile *>(u"metrics.tile."_s + title)->value();
}

// A report's text as it stands, wherever the page is scrolled.
QString reportAsIs(LiveMetricsView &view, int block, const QString &part)
{
    auto *widget = view.findChild<QWidget *>(u"metrics.report."_s + QString::number(block));
    return widget->isVisibleTo(&view) ? widget->findChild<QLabel *>(u"report."_s + part)->text()
                                      : u"<hidden>"_s;
}

// A report's text as a person reads it: scrolled into sight first, for a report's text is set
// only where the page shows it.
QString report(LiveMetricsView &view, int block, const QString &part)
{
    auto *widget = view.findChild<QWidget *>(u"metrics.report."_s + QString::number(block));
    if (widget->isVisibleTo(&view))
        view.findChild<QScrollArea *>()->ensureWidgetVisible(widget, 0, 0);
    return reportAsIs(view, block, part);
}

QByteArray trainLine(int step, double loss)
{
    return "Iter " + QByteArray::number(step) + ": Train loss " + QByteArray::number(loss)
           + ", Learning Rate 2.000e-04, It/sec 1.5, Tokens/sec 300.4, Trained Tokens "
           + QByteArray::number(step * 100) + ", Peak mem 3.25 GB\n";
}

// A train line whose texts keep their widths from step to step (steps of three digits).
QByteArray steadyLine(int step)
{
    return trainLine(step, 1.5 + 0.001 * (step * 7 % 9 + 1));
}

// The layout requests that reach a widget with a layout (which lays it out again) in a window.
class LayoutWatch : public QObject
{
public:
    explicit LayoutWatch(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }

    QStringList laidOut;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::LayoutRequest && widget && widget->layout()
            && widget->window() == m_window)
            laidOut << QString::fromLatin1(widget->metaObject()->className()) + u' '
                               + widget->objectName();
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

class TestLiveMetricsView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFontMetrics(QApplication::font()).inFontUcs4('A'), "install fonts-dejavu-core");
        Theme::apply(*qApp);
    }

    void emptyRun()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveMetricsView view(runView);
        view.resize(1000, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.findChild<HeaderView *>()->title(), u"Live Metrics"_s);
        QCOMPARE(view.findChild<HeaderView *>()->subtitle(), u"Waiting for trainer output\u2026"_s);
        for (const QString &title :
             {u"Step"_s, u"Loss"_s, u"Speed"_s, u"Tokens/s"_s, u"Memory"_s, u"LR"_s})
            QCOMPARE(tile(view, title), u"-"_s);
        auto *loss = view.findChild<ChartCard *>(u"metrics.loss"_s);
        QCOMPARE(loss->subtitle(),
                 u"Training loss across iterations. The single most-read signal."_s);
        auto *chart = qobject_cast<MultiLineChart *>(loss->content());
        QVERIFY(chart->showsPlaceholder());
        QCOMPARE(chart->emptyMessage(), u"Awaiting data."_s);
        QCOMPARE(chart->series().size(), 1);
        QVERIFY(!view.findChild<MetricChartGrid *>()->isVisibleTo(&view));
        QVERIFY(view.findChild<QLabel *>(u"metrics.noMetrics"_s)->isVisibleTo(&view));
        QVERIFY(!view.findChild<MetricTableView *>()->isVisibleTo(&view));
        QVERIFY(view.findChild<QLabel *>(u"metrics.noReports"_s)->isVisibleTo(&view));
        saveGrab(&view, u"livemetrics-empty"_s);
    }

    // Reports arrive in batches; charts keep their cards and gain points; a validation report
    // of a step already shown joins its sample.
    void followsTheSamples()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveMetricsView view(runView);
        view.resize(1000, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        for (int step = 1; step <= 6; ++step)
            runner.consumeOutput(trainLine(step, 2.0 - step * 0.1));
        QTRY_COMPARE(tile(view, u"Step"_s), u"Iter 6"_s);
        QCOMPARE(view.findChild<HeaderView *>()->subtitle(),
                 u"Auto-discovered from the active trainer"_s);
        QCOMPARE(tile(view, u"Loss"_s), u"1.400"_s);
        QCOMPARE(tile(view, u"Speed"_s), u"1.50 it/s"_s);
        QCOMPARE(tile(view, u"Tokens/s"_s), u"300"_s);
        QCOMPARE(tile(view, u"Memory"_s), u"3.25 GB"_s);
        QCOMPARE(tile(view, u"LR"_s), u"2.00e-04"_s);

        auto *grid = view.findChild<MetricChartGrid *>();
        QVERIFY(grid->isVisibleTo(&view));
        QCOMPARE(grid->cards().size(), 1);
        ChartCard *throughput = grid->cards().at(0);
        QCOMPARE(throughput->objectName(), u"metrics.group.throughput"_s);
        auto *throughputChart = qobject_cast<MultiLineChart *>(throughput->content());
        QCOMPARE(throughputChart->series().at(0).size(), 6);

        const QList<MetricTableRow> rows = view.findChild<MetricTableView *>()->rows();
        QStringList names;
        for (const MetricTableRow &row : rows)
            names.append(row.displayName);
        QCOMPARE(names, (QStringList{u"it/s"_s, u"Learning Rate"_s, u"Loss"_s, u"Peak Mem"_s,
                                     u"tok/s"_s, u"Trained Tok"_s}));
        QCOMPARE(rows.at(2).count, 6);
        QCOMPARE(rows.at(2).max, 1.9);

        // Newest first, five at most (after the tiles, when the tick ran out of time).
        QTRY_COMPARE(report(view, 0, u"step"_s), u"Iter 6"_s);
        QCOMPARE(report(view, 0, u"figures"_s), u"loss 1.400   3.25 GB"_s);
        QCOMPARE(report(view, 0, u"text"_s), QString::fromLatin1(trainLine(6, 1.4)).trimmed());
        QCOMPARE(report(view, 4, u"step"_s), u"Iter 2"_s);

        // Validation of step 6 joins its sample: the loss card gains a dashed line.
        runner.consumeOutput("Iter 6: Val loss 1.6, Val took 0.2s\n");
        auto *loss = view.findChild<ChartCard *>(u"metrics.loss"_s);
        QTRY_COMPARE(loss->subtitle(),
                     u"Training (solid) and validation (dashed) loss across iterations."_s);
        auto *lossChart = qobject_cast<MultiLineChart *>(loss->content());
        QCOMPARE(lossChart->series().size(), 2);
        QCOMPARE(lossChart->series().at(1).values(), QList<double>{1.6});
        QVERIFY(lossChart->series().at(1).isDashed);
        QCOMPARE(lossChart->series().at(1).xSteps(), std::optional(QList<qint64>{6}));

        runner.consumeOutput(trainLine(7, 1.3));
        QTRY_COMPARE(tile(view, u"Step"_s), u"Iter 7"_s);
        QCOMPARE(grid->cards().at(0), throughput);
        QCOMPARE(throughputChart->series().at(0).size(), 7);
        QCOMPARE(lossChart->series().at(0).size(), 7);
        QCOMPARE(lossChart->series().at(0).xSteps()->constLast(), 7);
        // The last sample has no validation value: the tile reads its training loss.
        QCOMPARE(tile(view, u"Loss"_s), u"1.300"_s);
        QCOMPARE(view.findChild<MetricTableView *>()->rows(),
                 MetricTableRow::compute(runner.metrics()));

        // A report the trainer sent as a marker line shows its figures, not the marker: it is
        // the application's protocol, left out as the console leaves it out.
        runner.consumeOutput("@@tessarine_metric {\"iteration\": 8, \"loss\": 1.25}\n");
        QTRY_COMPARE(report(view, 0, u"step"_s), u"Iter 8"_s);
        QCOMPARE(report(view, 0, u"figures"_s), u"loss 1.250"_s);
        QCOMPARE(report(view, 0, u"text"_s), QString());

        // A later report of the newest step replaces the value the chart shows (the line reads
        // it where the run keeps it), and the chart's range follows.
        runner.consumeOutput("Iter 8: Val loss 1.5, Val took 0.2s\n");
        QTRY_COMPARE(lossChart->model().valueRange(1), ValueRange({1.5, 1.6}));
        QCOMPARE(lossChart->series().at(1).values(), (QList<double>{1.6, 1.5}));
        runner.consumeOutput("Iter 8: Val loss 1.4, Val took 0.2s\n");
        QTRY_COMPARE(lossChart->model().valueRange(1), ValueRange({1.4, 1.6}));
        QCOMPARE(lossChart->series().at(1).values(), (QList<double>{1.6, 1.4}));
    }

    // A report a refresh, as a trainer prints them: the tiles, the table and the reports
    // repaint what changed and lay nothing out again while their texts keep their size.
    void stepsLayNothingOutAgain()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveMetricsView view(runView);
        view.resize(1000, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (int step = 100; step < 110; ++step)
            runner.consumeOutput(steadyLine(step));
        QTRY_COMPARE(tile(view, u"Step"_s), u"Iter 109"_s);
        QTRY_VERIFY(view.isCaughtUp());
        QVERIFY(EventLoop::postedEventsDelivered(3));

        LayoutWatch watch(&view);
        for (int step = 110; step < 130; ++step) {
            runner.consumeOutput(steadyLine(step));
            view.refreshNow();
            QVERIFY(EventLoop::postedEventsDelivered(2));
        }
        QCOMPARE(tile(view, u"Step"_s), u"Iter 129"_s);
        QCOMPARE(report(view, 0, u"step"_s), u"Iter 129"_s);
        QVERIFY2(watch.laidOut.isEmpty(), qPrintable(watch.laidOut.join(u", "_s)));
    }

    // A report's text is selectable with the pointer over it, and measured as a plain label
    // (without a text document) otherwise; a selection stays once the pointer has left, until
    // a new report takes the label.
    void reportTextSelectableUnderThePointer()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveMetricsView view(runView);
        view.resize(1000, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        runner.consumeOutput(steadyLine(100));
        view.refreshNow();
        auto *text = view.findChild<QWidget *>(u"metrics.report.0"_s)
                             ->findChild<QLabel *>(u"report.text"_s);
        QCOMPARE(text->textInteractionFlags(), Qt::NoTextInteraction);

        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), text->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(text, &enter);
        QCOMPARE(text->textInteractionFlags(), Qt::TextSelectableByMouse);
        text->setSelection(0, 4);
        QVERIFY(text->hasSelectedText());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(text, &leave);
        QCOMPARE(text->textInteractionFlags(), Qt::TextSelectableByMouse);
        QCOMPARE(text->selectedText(), u"Iter"_s);

        // The same report again keeps the selection; a new one in its place takes it away.
        view.refreshNow();
        QCOMPARE(text->selectedText(), u"Iter"_s);
        runner.consumeOutput(steadyLine(101));
        view.refreshNow();
        QVERIFY(text->text().startsWith(u"Iter 101"_s));
        QVERIFY(!text->hasSelectedText());
        QCOMPARE(text->textInteractionFlags(), Qt::NoTextInteraction);
    }

    // A tick that has spent its time leaves the reports for the next turn of the event loop
    // (the tiles and the table read the newest report at once), and they come then.
    void reportsWaitForTheNextTurnWhenTimeIsUp()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveMetricsView view(runView);
        view.setWorkPerTick(std::chrono::nanoseconds(0));
        view.resize(1000, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        runner.consumeOutput(steadyLine(100));
        QTRY_VERIFY(view.isCaughtUp());
        QCOMPARE(report(view, 0, u"step"_s), u"Iter 100"_s);

        runner.consumeOutput(steadyLine(101));
        while (tile(view, u"Step"_s) != u"Iter 101"_s)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCOMPARE(report(view, 0, u"step"_s), u"Iter 100"_s);
        QVERIFY(!view.isCaughtUp());
        QTRY_COMPARE(report(view, 0, u"step"_s), u"Iter 101"_s);
        QTRY_VERIFY(view.isCaughtUp());
    }

    // The reports' texts are measured only where the page shows them: below the fold they keep
    // their texts while the job goes on, and they are up to date as soon as they scroll into
    // sight, before anything paints; unless a screen reader listens.
    void reportsOutOfSightWaitUntilScrolledTo()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveMetricsView view(runView);
        view.resize(1000, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        runner.consumeOutput(steadyLine(100));
        view.refreshNow();
        QCOMPARE(reportAsIs(view, 0, u"step"_s), u"Iter 100"_s);
        auto *scroll = view.findChild<QScrollArea *>();
        QTRY_VERIFY(view.isCaughtUp());
        QVERIFY(EventLoop::postedEventsDelivered(3));
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);

        for (int step = 101; step < 104; ++step)
            runner.consumeOutput(steadyLine(step));
        QTRY_COMPARE(tile(view, u"Step"_s), u"Iter 103"_s);
        QTRY_VERIFY(view.isCaughtUp());
        QCOMPARE(reportAsIs(view, 0, u"step"_s), u"Iter 100"_s);

        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCOMPARE(reportAsIs(view, 0, u"step"_s), u"Iter 103"_s);
        QCOMPARE(reportAsIs(view, 3, u"step"_s), u"Iter 100"_s);
        QVERIFY(reportAsIs(view, 0, u"text"_s).startsWith(u"Iter 103"_s));

        // In sight, each tick brings them up to date.
        runner.consumeOutput(steadyLine(104));
        QTRY_COMPARE(reportAsIs(view, 0, u"step"_s), u"Iter 104"_s);

        // While a screen reader listens they follow the job out of sight too: it reads them
        // wherever they lie.
        scroll->verticalScrollBar()->setValue(0);
        QTRY_VERIFY(view.isCaughtUp());
        Accessibility::install();
        QAccessible::setActive(true);
        const auto quiet = qScopeGuard([] { QAccessible::setActive(false); });
        for (int step = 105; step < 108; ++step)
            runner.consumeOutput(steadyLine(step));
        QTRY_COMPARE(reportAsIs(view, 0, u"step"_s), u"Iter 107"_s);
        QCOMPARE(reportAsIs(view, 3, u"step"_s), u"Iter 104"_s);
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    }

    // Minimised, the screen catches nothing up; shown again, it catches up.
    void minimisedWindowWaits()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveMetricsView view(runView);
        view.resize(1000, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (int step = 100; step < 105; ++step)
            runner.consumeOutput(steadyLine(step));
        QTRY_COMPARE(tile(view, u"Step"_s), u"Iter 104"_s);
        QVERIFY(view.isFollowing());

        view.windowHandle()->showMinimized();
        QTRY_VERIFY(!view.isFollowing());
        for (int step = 105; step < 110; ++step)
            runner.consumeOutput(steadyLine(step));
        QVERIFY(EventLoop::watchNothingHappenFor(
                std::chrono::milliseconds(3 * LiveMetricsView::refreshIntervalMs)));
        QCOMPARE(tile(view, u"Step"_s), u"Iter 104"_s);

        view.windowHandle()->showNormal();
        QTRY_COMPARE(tile(view, u"Step"_s), u"Iter 109"_s);
        QTRY_VERIFY(view.isCaughtUp());
    }

    void followsARunFromMidway_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("hiddenBetween");
        QTest::newRow("made on a run under way") << 40 << false;
        QTest::newRow("hidden while reports came") << 0 << true;
        QTest::newRow("made on a run under way and hidden") << 40 << true;
    }

    // A line made while its key already has points starts with them, and the reports that follow
    // add to it from there: each point once, in its step's place, also on a line whose key gets
    // no more; the table follows as well.
    void followsARunFromMidway()
    {
        QFETCH(int, before);
        QFETCH(bool, hiddenBetween);
        PythonJobRunner runner;
        RunView runView(runner);
        const auto report = [&](int step) {
            runner.consumeOutput(trainLine(step, 3.0 / step));
            // Validation only early on: a run under way has all its points before the screen.
            if (step % 10 == 5 && step < 40)
                runner.consumeOutput(QByteArray("Iter " + QByteArray::number(step) + ": Val loss "
                                                + QByteArray::number(2.0 / step)
                                                + ", Val took 0.2s\n"));
        };
        for (int step = 1; step <= before; ++step)
            report(step);
        LiveMetricsView view(runView);
        view.resize(1000, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *lossChart = qobject_cast<MultiLineChart *>(
                view.findChild<ChartCard *>(u"metrics.loss"_s)->content());
        QTRY_VERIFY(view.isCaughtUp());
        if (hiddenBetween)
            view.hide();
        for (int step = before + 1; step <= before + 30; ++step) {
            report(step);
            if (!hiddenBetween && step % 7 == 0)
                QTRY_VERIFY(view.isCaughtUp());
        }
        view.show();
        QTRY_COMPARE(tile(view, u"Step"_s), u"Iter "_s + QString::number(before + 30));
        QTRY_VERIFY(view.isCaughtUp());

        QList<double> train;
        QList<qint64> trainSteps;
        QList<double> validation;
        QList<qint64> validationSteps;
        for (const TrainingMetric &sample : runner.metrics()) {
            train.append(*sample.loss());
            trainSteps.append(sample.step);
            if (const auto value = sample.validationLoss()) {
                validation.append(*value);
                validationSteps.append(sample.step);
            }
        }
        QCOMPARE(lossChart->series().size(), 2);
        QCOMPARE(lossChart->series().at(0).values(), train);
        QCOMPARE(lossChart->series().at(0).xSteps(), std::optional(trainSteps));
        QCOMPARE(lossChart->series().at(1).values(), validation);
        QCOMPARE(lossChart->series().at(1).xSteps(), std::optional(validationSteps));
        QCOMPARE(lossChart->model().totalValueCount(), train.size() + validation.size());
        auto *grid = view.findChild<MetricChartGrid *>();
        const auto *throughput = qobject_cast<MultiLineChart *>(grid->cards().at(0)->content());
        QCOMPARE(throughput->series().at(0).size(), train.size());
        QCOMPARE(view.findChild<MetricTableView *>()->rows(),
                 MetricTableRow::compute(runner.metrics()));
    }

    // A burst of thousands of reports is taken in over several turns of the event loop, a tick's
    // work at a time, and the screen still ends up showing every sample. Without time to spend,
    // a tick does one slice of work: the steps show without a clock.
    // The screen shown while the burst comes, or shown only after it (a switch to the screen
    // mid-job).
    void catchesUpWithABurstInSteps_data()
    {
        QTest::addColumn<bool>("shownAfter");
        QTest::newRow("shown") << false;
        QTest::newRow("shown after the burst") << true;
    }

    void catchesUpWithABurstInSteps()
    {
        QFETCH(bool, shownAfter);
        PythonJobRunner runner;
        RunView runView(runner);
        LiveMetricsView view(runView);
        view.setWorkPerTick(std::chrono::nanoseconds(0));
        view.resize(1000, 800);
        if (!shownAfter) {
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
        }

        const int steps = int(ChartFeed::sliceSize) * 4 + 100;
        QByteArray burst;
        for (int step = 1; step <= steps; ++step)
            burst += trainLine(step, 2.0 - step * 1e-4);
        runner.consumeOutput(burst);
        QCOMPARE(runner.metrics().size(), steps);
        const auto *loss = qobject_cast<MultiLineChart *>(
                view.findChild<ChartCard *>(u"metrics.loss"_s)->content());
        if (shownAfter)
            view.show();
        while (loss->series().at(0).values().isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCOMPARE(loss->series().at(0).size(), ChartFeed::sliceSize);
        QVERIFY(!view.isCaughtUp());
        // The tiles and the table read the newest report at once; the charts follow.
        QCOMPARE(tile(view, u"Step"_s), u"Iter "_s + QString::number(steps));
        QCOMPARE(view.findChild<MetricTableView *>()->rows(),
                 MetricTableRow::compute(runner.metrics()));

        QTRY_VERIFY(view.isCaughtUp());
        QCOMPARE(loss->series().at(0).size(), steps);
        QCOMPARE(loss->series().at(0).xSteps()->constLast(), steps);
        QCOMPARE(view.findChild<MetricTableView *>()->rows(),
                 MetricTableRow::compute(runner.metrics()));
    }

    // A fixed run, grabbed at the screen's size in the smallest, the default and a large window,
    // for a person to compare with earlier grabs.
    void grabsAtThreeSizes()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveMetricsView view(runView);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QByteArray output;
        for (int step = 1; step <= 60; ++step) {
            output += trainLine(step, 2.0 / (1 + step * 0.05));
            if (step % 10 == 0)
                output += "Iter " + QByteArray::number(step) + ": Val loss "
                          + QByteArray::number(1.9 / (1 + step * 0.04)) + ", Val took 0.2s\n";
            output += "@@tessarine_metric {\"iteration\": " + QByteArray::number(step)
                      + ", \"kl\": " + QByteArray::number(0.01 * (step % 7))
                      + ", \"reward_fmt_mean\": " + QByteArray::number(step * 0.01)
                      + ", \"reward_fmt_std\": 0.2, \"clip_ratio_low\": 0.05}\n";
        }
        runner.consumeOutput(output);
        for (const QSize size : {QSize(660, 600), QSize(940, 760), QSize(1160, 900)}) {
            view.resize(size);
            view.refreshNow();
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            saveGrab(&view, u"livemetrics-%1x%2"_s.arg(size.width()).arg(size.height()));
            saveContentGrab(view,
                            u"livemetrics-%1x%2-content"_s.arg(size.width()).arg(size.height()));
        }
    }

    // A policy-gradient run, grabbed at the screen's size in the smallest and a large window
    // with the read-outs open: the advantages follow the rewards 0.4 below them on one scale, the
    // reward function's read-out has room for "Coverage", the speed reads alike on its tile, in
    // the legend and in the table.
    void policyRunWithReadouts()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveMetricsView view(runView);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QByteArray output;
        for (int step = 1; step <= 40; ++step) {
            const double rewards = 0.1 + 0.02 * step;
            output += trainLine(step, 2.0 / (1 + step * 0.05));
            output += "@@tessarine_metric {\"iteration\": " + QByteArray::number(step)
                      + ", \"rewards\": " + QByteArray::number(rewards)
                      + ", \"advantages\": " + QByteArray::number(rewards - 0.4)
                      + ", \"kl_penalty\": " + QByteArray::number(0.02 + 0.001 * (step % 5))
                      + ", \"reward_fmt_mean\": " + QByteArray::number(0.5 + 0.01 * step)
                      + ", \"reward_fmt_std\": 0.2, \"reward_fmt_coverage\": "
                      + QByteArray::number(0.4 + 0.01 * step)
                      + ", \"iterations_per_second\": 1000}\n";
        }
        runner.consumeOutput(output);
        view.refreshNow();
        auto *grid = view.findChild<MetricChartGrid *>();
        const auto chartOf = [&](const QString &title) -> MultiLineChart * {
            for (ChartCard *card : grid->cards()) {
                if (card->title() == title)
                    return qobject_cast<MultiLineChart *>(card->content());
            }
            return nullptr;
        };
        MultiLineChart *rlhf = chartOf(u"RLHF"_s);
        MultiLineChart *reward = chartOf(u"Reward \u00b7 Fmt"_s);
        QVERIFY(rlhf && reward);
        // Rewards and advantages on one scale: never at one height.
        QCOMPARE(rlhf->series().at(0).id, u"rewards"_s);
        QCOMPARE(rlhf->series().at(2).id, u"advantages"_s);
        QCOMPARE(rlhf->model().scaleRange(0), rlhf->model().scaleRange(2));
        QCOMPARE(tile(view, u"Speed"_s), u"1000.00 it/s"_s);
        const QList<MetricTableRow> rows = view.findChild<MetricTableView *>()->rows();
        const auto speed = std::find_if(rows.cbegin(), rows.cend(), [](const MetricTableRow &row) {
            return row.id == u"it_s";
        });
        QVERIFY(speed != rows.cend());
        QCOMPARE(speed->displayName, u"it/s"_s);
        QCOMPARE(speed->valueText(speed->latest), u"1000.00"_s);
        MultiLineChart *throughput = chartOf(u"Throughput"_s);
        QVERIFY(throughput);
        QCOMPARE(ChartGeometry::formatValue(*throughput->series().at(0).latest(),
                                            throughput->series().at(0).decimals),
                 u"1000.00"_s);

        for (const QSize size : {QSize(660, 540), QSize(1160, 840)}) {
            view.resize(size);
            view.refreshNow();
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            auto *scroll = view.findChild<QScrollArea *>();
            scroll->ensureWidgetVisible(rlhf, 0, 0);
            QCoreApplication::processEvents();
            rlhf->hoverAt(QPointF(rlhf->width() * 0.3, 20));
            reward->hoverAt(QPointF(reward->width() * 0.3, 20));
            saveGrab(&view, u"livemetrics-policy-%1x%2"_s.arg(size.width()).arg(size.height()));
            saveContentGrab(view, u"livemetrics-policy-%1x%2-content"_s.arg(size.width())
                                          .arg(size.height()));
        }
    }

    // A later report that joins an older sample rebuilds the run's key index, numbering its
    // keys afresh: the charts start again from nothing and read every key by its new number.
    // A run view that goes away takes the charts' points with it.
    void followsARebuiltIndexAndARunThatGoes()
    {
        PythonJobRunner runner;
        auto runView = std::make_unique<RunView>(runner);
        LiveMetricsView view(*runView);
        view.resize(1000, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        runner.consumeOutput("@@tessarine_metric {\"iteration\": 1, \"reward\": 0.5}\n");
        for (int step = 2; step <= 5; ++step) {
            runner.consumeOutput(trainLine(step, 2.0 - step * 0.1));
            if (step >= 4) {
                const QByteArray kl = "@@tessarine_metric {\"iteration\": "
                                      + QByteArray::number(step)
                                      + ", \"kl\": " + QByteArray::number(step * 0.05) + "}\n";
                runner.consumeOutput(kl);
            }
        }
        QTRY_COMPARE(tile(view, u"Step"_s), u"Iter 5"_s);
        auto *lossChart = qobject_cast<MultiLineChart *>(
                view.findChild<ChartCard *>(u"metrics.loss"_s)->content());
        QTRY_COMPARE(lossChart->model().totalValueCount(), 4);
        const int klKey = runView->keys().find(u"kl");
        QVERIFY(klKey >= 0);

        runner.consumeOutput("Iter 3: Val loss 1.75, Val took 0.2s\n");
        QTRY_COMPARE(lossChart->series().size(), 2);
        QTRY_COMPARE(lossChart->model().totalValueCount(), 5);
        // Validation loss now comes before kl: found in an earlier sample.
        QVERIFY(runView->keys().find(u"kl") != klKey);
        QCOMPARE(lossChart->series().at(0).values(), (QList<double>{1.8, 1.7, 1.6, 1.5}));
        QCOMPARE(lossChart->series().at(0).xSteps(), (std::optional<QList<qint64>>{{2, 3, 4, 5}}));
        QCOMPARE(lossChart->series().at(1).values(), QList<double>{1.75});
        QCOMPARE(lossChart->model().valueRange(0), ValueRange({1.5, 1.8}));
        auto *grid = view.findChild<MetricChartGrid *>();
        const QList<MetricCardGroup> expected = MetricCardGroup::compute(runner.metrics());
        QCOMPARE(grid->cards().size(), expected.size());
        bool klShown = false;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const auto *chart = qobject_cast<MultiLineChart *>(grid->cards().at(i)->content());
            for (qsizetype s = 0; s < expected.at(i).series.size(); ++s) {
                QCOMPARE(chart->series().at(s).values(), expected.at(i).series.at(s).values);
                QVERIFY(chart->model().totalValueCount() > 0);
                klShown = klShown || chart->series().at(s).id == u"kl"_s;
            }
        }
        QVERIFY(klShown);

        runView.reset();
        QVERIFY(lossChart->showsPlaceholder());
        QVERIFY(!view.grab().isNull());
    }

    // A real GRPO run of the stand-in trainer: its groups, table and reports, and a new run
    // that starts the screen over.
    void followsARealTrainingJob()
    {
        StoreFixture fixture;
        fixture.projectRootPath = StoreFixture::sourceRoot();
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.01"_s);
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(fixture.root() + u"/runs"_s);
        TrainingConfig config = store->jobSettings()->training();
        config.trainMode = TrainMode::grpo;
        config.iters = 100000;
        config.stepsPerReport = 1;
        store->jobSettings()->setTraining(config);
        PythonJobRunner *training = store->jobs()->trainingRunner();

        LiveMetricsView view(store->jobs()->view(JobKind::training));
        view.resize(1100, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(training->metrics().size() >= 12, Timeout);
        store->jobs()->pause(JobKind::training);
        QTRY_VERIFY_WITH_TIMEOUT(training->isPaused(), Timeout);
        view.refreshNow();

        const QList<MetricCardGroup> expected = MetricCardGroup::compute(training->metrics());
        auto *grid = view.findChild<MetricChartGrid *>();
        QCOMPARE(grid->cards().size(), expected.size());
        QVERIFY(expected.size() >= 3);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(grid->cards().at(i)->title(), expected.at(i).title);
            const auto *chart = qobject_cast<MultiLineChart *>(grid->cards().at(i)->content());
            QCOMPARE(chart->series().size(), expected.at(i).series.size());
            QCOMPARE(chart->series().at(0).values(), expected.at(i).series.at(0).values);
        }
        QVERIFY(grid->columnCount() >= 2);
        QCOMPARE(view.findChild<MetricTableView *>()->rows(),
                 MetricTableRow::compute(training->metrics()));
        QCOMPARE(report(view, 0, u"step"_s),
                 u"Iter "_s + QString::number(training->metrics().constLast().step));
        QVERIFY(report(view, 0, u"text"_s).contains(u"GRPO"_s));
        // The grab shows the screen as a user sees it: after the pending layout passes.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        saveGrab(&view, u"livemetrics-running"_s);
        saveContentGrab(view, u"livemetrics-running-content"_s);

        store->jobs()->stop(JobKind::training);
        QTRY_VERIFY_WITH_TIMEOUT(!training->isRunning(), Timeout);
        config.trainMode = TrainMode::sft;
        store->jobSettings()->setTraining(config);
        store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(training->isRunning(), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(training->metrics().size() >= 3, Timeout);
        store->jobs()->stop(JobKind::training);
        QTRY_VERIFY_WITH_TIMEOUT(!training->isRunning(), Timeout);
        view.refreshNow();
        QCOMPARE(view.findChild<MetricTableView *>()->rows(),
                 MetricTableRow::compute(training->metrics()));
        QCOMPARE(grid->cards().size(), MetricCardGroup::compute(training->metrics()).size());
        QCOMPARE(grid->cards().constFirst()->objectName(), u"metrics.group.throughput"_s);
    }
};

QTEST_MAIN(TestLiveMetricsView)
#include "tst_livemetricsview.moc"
