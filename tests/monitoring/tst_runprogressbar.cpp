#include "controls/trainerjob.h"
#include "support/grabs.h"

#include "monitoring/runprogressbar.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

QString text(const RunProgressBar &bar, const QString &name)
{
    return bar.findChild<QLabel *>(name)->text();
}

// Shows `bar` at the top of `window`, as the sidebar holds it, at `size`.
void showAtTop(QWidget &window, QWidget *bar, QSize size)
{
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bar);
    column->addStretch(1);
    window.resize(size);
    window.show();
}

} // namespace

class TestRunProgressBar : public QObject
{
    Q_OBJECT

private slots:
    // A real job through its life: launched, counted, paused, resumed and stopped, with the
    // clocks of the runner and the bar under the test's control.
    void followsAJob()
    {
        TrainerJob job;
        const QDateTime t0 = job.now;
        QDateTime &now = job.now;
        PythonJobRunner &runner = job.runner;
        QWidget window;
        auto *bar = job.progressBar(&window);
        bar->setRateUnit(u"it/s"_s);
        window.resize(400, 100);
        window.show();
        bar->resize(400, bar->sizeHint().height());
        QVERIFY(!bar->view().visible);
        QCOMPARE(bar->sizeHint().height(), 0);
        QVERIFY(bar->isTicking());

        QVERIFY2(job.start(25, 100), "the job did not start");
        QVERIFY(bar->view().visible);
        QVERIFY(bar->sizeHint().height() > 0);
        QCOMPARE(text(*bar, u"progress.title"_s), u"Training"_s);
        QCOMPARE(text(*bar, u"progress.count"_s), u"25 / 100"_s);

        // The first report came as the job started: the time it took (loading, say) tells
        // nothing of the pace, so there is no estimate until the next one.
        now = t0.addSecs(50);
        bar->refresh();
        QCOMPARE(text(*bar, u"progress.eta"_s), u"ETA \u2014"_s);
        QCOMPARE(text(*bar, u"progress.rate"_s), u"\u2014 it/s"_s);
        QCOMPARE(text(*bar, u"progress.percent"_s), u"25% complete"_s);
        QVERIFY(job.report(50));
        QCOMPARE(text(*bar, u"progress.eta"_s), u"ETA 1m 40s"_s); // 25 in 50 s, 50 to go
        QCOMPARE(text(*bar, u"progress.rate"_s), u"0.50 it/s"_s);

        runner.pause();
        QVERIFY(runner.isPaused());
        QCOMPARE(text(*bar, u"progress.eta"_s), u"Paused"_s);
        now = t0.addSecs(150);
        bar->refresh();
        QCOMPARE(text(*bar, u"progress.rate"_s), u"0.50 it/s"_s); // the pause is not work
        runner.resume();
        now = t0.addSecs(160);
        bar->refresh();
        // 10 s of work into the wait for the next report, which came 50 s apart so far: the
        // pace holds and the estimate has counted down.
        QCOMPARE(text(*bar, u"progress.eta"_s), u"ETA 1m 30s"_s);
        QCOMPARE(text(*bar, u"progress.rate"_s), u"0.50 it/s"_s);

        runner.stop();
        QVERIFY(!runner.isRunning());
        now = t0.addSecs(5000);
        bar->refresh();
        QCOMPARE(text(*bar, u"progress.eta"_s), u"Stopped"_s);
        QCOMPARE(text(*bar, u"progress.rate"_s), u"0.50 it/s"_s); // no longer falling

        window.hide();
        QVERIFY(!bar->isTicking());
    }

    // A job that fails (its cause is in the console) says so, as its record does, instead of
    // passing for one the user stopped.
    // The longer text has its room in the narrowest sidebar too.
    void failedJobSaysItFailed_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrowest sidebar") << 150;
        QTest::newRow("default sidebar") << 210;
    }
    void failedJobSaysItFailed()
    {
        QFETCH(int, width);
        TrainerJob job;
        QWidget window;
        auto *bar = job.progressBar();
        showAtTop(window, bar, QSize(width, 120));
        QVERIFY2(job.start(25, 100), "the job did not start");
        QVERIFY(job.fail());
        QApplication::processEvents();
        QCOMPARE(text(*bar, u"progress.eta"_s), u"Failed (exit 1)"_s);
        QCOMPARE(text(*bar, u"progress.count"_s), u"25 / 100"_s);
        const auto *eta = bar->findChild<QLabel *>(u"progress.eta"_s);
        QVERIFY(eta->width() >= eta->sizeHint().width());
        QVERIFY(window.grab().save(grabPath(u"progress-failed-"_s + QString::number(width))));
    }

    // A run by epochs does not use its Iterations field: the bar counts the steps without a
    // total (no bar, percentage or estimate) until the trainer says what it will run, then
    // counts against that, and a run that finished is done, not a few percent in.
    void epochRunCountsUntilTheTrainerSaysItsTotal()
    {
        TrainerJob job;
        QWidget window;
        auto *bar = job.progressBar();
        bar->setRateUnit(u"it/s"_s);
        showAtTop(window, bar, QSize(210, 160));
        QVERIFY2(job.start(20, 1000, 2), "the job did not start");
        QCOMPARE(text(*bar, u"progress.count"_s), u"20 steps"_s);
        QCOMPARE(text(*bar, u"progress.eta"_s), QString());
        QCOMPARE(text(*bar, u"progress.percent"_s), QString());
        const auto *track = bar->findChild<QWidget *>(u"progress.track"_s);
        QVERIFY(track && track->isHidden());
        QVERIFY(window.grab().save(grabPath(u"progress-epochs-counting"_s)));
        // The bar keeps its room while it waits for the total: what is below it in the sidebar
        // does not jump when the total comes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int counting = bar->height();
        QVERIFY(counting > 0);

        QVERIFY(job.announce(80));
        QCOMPARE(text(*bar, u"progress.count"_s), u"20 / 80"_s);
        QCOMPARE(text(*bar, u"progress.percent"_s), u"25% complete"_s);
        QVERIFY(!track->isHidden());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(bar->height(), counting);
        QVERIFY(job.report(80));
        QVERIFY(job.finish());
        QApplication::processEvents();
        QCOMPARE(text(*bar, u"progress.eta"_s), u"Done"_s);
        QCOMPARE(text(*bar, u"progress.percent"_s), u"100% complete"_s);
        QVERIFY(bar->view().complete);
        QVERIFY(window.grab().save(grabPath(u"progress-epochs-done"_s)));
    }

    // A job stopped once it had reached its count did not finish: the full bar is not drawn in
    // the green of a success, nor called complete.
    void stoppedAtItsCountIsNoSuccess()
    {
        TrainerJob job;
        QWidget window;
        auto *bar = job.progressBar();
        showAtTop(window, bar, QSize(210, 160));
        QVERIFY2(job.start(100, 100), "the job did not start");
        QVERIFY(bar->view().complete); // still running, at its last step
        job.runner.stop();
        QApplication::processEvents();
        QCOMPARE(text(*bar, u"progress.eta"_s), u"Stopped"_s);
        QCOMPARE(text(*bar, u"progress.percent"_s), u"100% reached"_s);
        QVERIFY(!bar->view().complete);
        QVERIFY(window.grab().save(grabPath(u"progress-stopped-at-count"_s)));
    }

    // A bar made after the job has ended (its screen left and shown again) reads the pace the
    // job had at its end, not one measured afresh from the last count.
    void aBarMadeLaterReadsThePaceTheJobHad()
    {
        TrainerJob job;
        const QDateTime t0 = job.now;
        QDateTime &now = job.now;
        RunView view(job.runner);
        const auto clock = [&now] { return now; };
        QWidget window;
        auto *first = new RunProgressBar(clock, &window);
        followJob(first, view);
        first->setRateUnit(u"samples/s"_s);
        window.resize(400, 100);
        window.show();
        QVERIFY2(job.start(25, 100), "the job did not start");
        now = t0.addSecs(50);
        QVERIFY(job.report(50));
        now = t0.addSecs(100);
        QVERIFY(job.report(75));
        job.runner.stop();
        QVERIFY(!job.runner.isRunning());
        now = t0.addSecs(400);
        first->refresh();
        QCOMPARE(text(*first, u"progress.rate"_s), u"0.50 samples/s"_s);
        delete first;

        now = t0.addSecs(900);
        auto *later = new RunProgressBar(clock, &window);
        followJob(later, view);
        later->setRateUnit(u"samples/s"_s);
        QCOMPARE(text(*later, u"progress.rate"_s), u"0.50 samples/s"_s);
        QCOMPARE(text(*later, u"progress.eta"_s), u"Stopped"_s);
        QCOMPARE(text(*later, u"progress.count"_s), u"75 / 100"_s);
    }

    // In a narrow sidebar the estimate takes its own line instead of running over the count;
    // where there is room, the three share one line. The label stays whole: it gives way only
    // where it and the count do not fit one line. No two texts ever overlap.
    void titleRowWrapsInsteadOfOverlapping_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wrapped");
        QTest::addColumn<bool>("titleCut");
        QTest::newRow("too narrow for the label and the count") << 100 << true << true;
        QTest::newRow("narrowest sidebar") << 150 << true << false;
        // The estimate wraps before the label gives way.
        QTest::newRow("default sidebar") << 210 << true << false;
        QTest::newRow("detail column") << 480 << false << false;
    }

    void titleRowWrapsInsteadOfOverlapping()
    {
        QFETCH(int, width);
        QFETCH(bool, wrapped);
        QFETCH(bool, titleCut);
        TrainerJob job;
        const QDateTime t0 = job.now;
        QWidget window;
        auto *bar = job.progressBar();
        showAtTop(window, bar, QSize(width, 300));
        QVERIFY2(job.start(5, 10000), "the job did not start");
        job.now = t0.addSecs(5);
        QVERIFY(job.report(10));
        bar->refresh();
        QApplication::processEvents();
        QCOMPARE(text(*bar, u"progress.count"_s), u"10 / 10000"_s);
        QVERIFY(text(*bar, u"progress.eta"_s).startsWith(u"ETA 2h "_s));
        QCOMPARE(bar->isTitleWrapped(), wrapped);
        if (titleCut)
            QVERIFY(text(*bar, u"progress.title"_s).endsWith(u"\u2026"_s));
        else
            QCOMPARE(text(*bar, u"progress.title"_s), u"Training"_s);

        const auto *title = bar->findChild<QLabel *>(u"progress.title"_s);
        const auto *count = bar->findChild<QLabel *>(u"progress.count"_s);
        const auto *eta = bar->findChild<QLabel *>(u"progress.eta"_s);
        QVERIFY(!title->geometry().intersects(count->geometry()));
        QVERIFY(!count->geometry().intersects(eta->geometry()));
        for (const QLabel *label : {title, count, eta}) {
            // Each text has the room it needs, inside the bar.
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
            QVERIFY(bar->rect().contains(label->mapTo(bar, label->rect().bottomRight())));
            // Nor cut by the row that holds it.
            QVERIFY2(label->parentWidget()->rect().contains(label->geometry()),
                     qPrintable(label->text()));
        }
        // The bar below the title row is not covered either.
        const auto *percent = bar->findChild<QLabel *>(u"progress.percent"_s);
        QVERIFY(eta->mapTo(bar, eta->rect().bottomLeft()).y()
                < percent->mapTo(bar, QPoint(0, 0)).y());
        job.runner.stop();
    }
};

QTEST_MAIN(TestRunProgressBar)
#include "tst_runprogressbar.moc"
