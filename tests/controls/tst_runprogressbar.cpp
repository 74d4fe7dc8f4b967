/*
 * Drives a runner and its progress bar through one job and checks the labels after each step. The
 * test moves the clock by hand and calls refresh(), so the times come out exact without waiting.
 * The steps build on each other, as later figures depend on how long the job ran and paused
 * before.
 */
#include "trainerjob.h"

#include "controls/runprogressbar.h"

#include <QLabel>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

QString text(const RunProgressBar &bar, const QString &name)
{
    return bar.findChild<QLabel *>(name)->text();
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
        // The bar's clock lambda captures this reference, so assigning to it moves the bar's time
        // as well as the job's.
        QDateTime &now = job.now;
        PythonJobRunner &runner = job.runner;
        QWidget window;
        auto *bar = new RunProgressBar(
                &runner, [&] { return now; }, &window);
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

        now = t0.addSecs(50);
        bar->refresh();
        // 25 steps in 50 s make 0.50 a second, so the 75 left need 150 s.
        QCOMPARE(text(*bar, u"progress.eta"_s), u"ETA 2m 30s"_s);
        QCOMPARE(text(*bar, u"progress.rate"_s), u"0.50 /s"_s);
        QCOMPARE(text(*bar, u"progress.percent"_s), u"25% complete"_s);

        runner.pause();
        QVERIFY(runner.isPaused());
        QCOMPARE(text(*bar, u"progress.eta"_s), u"Paused"_s);
        now = t0.addSecs(150);
        bar->refresh();
        QCOMPARE(text(*bar, u"progress.rate"_s), u"0.50 /s"_s); // the pause is not work
        runner.resume();
        now = t0.addSecs(160);
        bar->refresh();
        // Of the 160 s, 100 were paused: 25 / 60 gives 0.42 a second, and 75 steps at that pace
        // take 180 s.
        QCOMPARE(text(*bar, u"progress.eta"_s), u"ETA 3m 00s"_s); // 60 s of work for 25
        QCOMPARE(text(*bar, u"progress.rate"_s), u"0.42 /s"_s);

        runner.stop();
        QVERIFY(!runner.isRunning());
        now = t0.addSecs(5000);
        bar->refresh();
        QCOMPARE(text(*bar, u"progress.eta"_s), u"Stopped"_s);
        QCOMPARE(text(*bar, u"progress.rate"_s), u"0.42 /s"_s); // no longer falling

        window.hide();
        QVERIFY(!bar->isTicking());
    }
};

QTEST_MAIN(TestRunProgressBar)
#include "tst_runprogressbar.moc"
