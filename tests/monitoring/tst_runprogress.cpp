#include "model/numbertext.h"
#include "monitoring/state/jobclock.h"
#include "monitoring/state/runprogress.h"

#include <QTest>
#include <QTimeZone>

#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

using OptText = std::optional<QString>;
using OptSeconds = std::optional<double>;
using OptCount = std::optional<qint64>;

Q_DECLARE_METATYPE(std::optional<tessarine::RunProgress::Mark>)
Q_DECLARE_METATYPE(std::optional<tessarine::JobEnding>)

class TestRunProgress : public QObject
{
    Q_OBJECT

private slots:
    void formatDuration_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<OptText>("text");
        QTest::newRow("under a half rounds down") << 0.4 << OptText(u"0s"_s);
        QTest::newRow("a half rounds up") << 0.5 << OptText(u"1s"_s);
        QTest::newRow("seconds") << 7.0 << OptText(u"7s"_s);
        QTest::newRow("rounds into a minute") << 59.5 << OptText(u"1m 00s"_s);
        QTest::newRow("minutes and seconds") << 125.0 << OptText(u"2m 05s"_s);
        QTest::newRow("hours drop the seconds") << 3720.0 << OptText(u"1h 02m"_s);
        QTest::newRow("seconds are dropped, not rounded") << 7199.0 << OptText(u"1h 59m"_s);
        QTest::newRow("rounds into the next hour") << 10799.6 << OptText(u"3h 00m"_s);
        QTest::newRow("a day keeps counting hours") << 90060.0 << OptText(u"25h 01m"_s);
        QTest::newRow("negative is zero") << -3.0 << OptText(u"0s"_s);
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << OptText();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << OptText();
        QTest::newRow("beyond 64 bits") << 1e19 << OptText();
        QTest::newRow("within 64 bits") << 9.0e18 << OptText(u"2500000000000000h 00m"_s);
    }
    void formatDuration()
    {
        QFETCH(double, seconds);
        QFETCH(OptText, text);
        QCOMPARE(RunProgress::formatDuration(seconds), text);
    }

    void view_data()
    {
        QTest::addColumn<OptCount>("total");
        QTest::addColumn<OptCount>("current");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<OptSeconds>("worked");
        // Expected: visible, count, eta, percent, rate, complete ("" where hidden).
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("eta");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("complete");

        QTest::newRow("no total") << OptCount() << OptCount() << QString() << true << false
                                  << OptSeconds(10) << false << u""_s << u""_s << u""_s << u""_s
                                  << false;
        QTest::newRow("total 0") << OptCount(0) << OptCount(0) << QString() << true << false
                                 << OptSeconds(10) << false << u""_s << u""_s << u""_s << u""_s
                                 << false;
        QTest::newRow("nothing counted yet")
                << OptCount(1) << OptCount() << u"Iterations"_s << true << false << OptSeconds()
                << true << u"0 / 1"_s << u"ETA estimating"_s << u"0% complete"_s << u"— /s"_s
                << false;
        QTest::newRow("launched, nothing counted")
                << OptCount(200) << OptCount(0) << u"Iterations"_s << true << false
                << OptSeconds(30) << true << u"0 / 200"_s << u"ETA estimating"_s << u"0% complete"_s
                << u"— /s"_s << false;
        QTest::newRow("a quarter after 100 s")
                << OptCount(200) << OptCount(50) << u"Iterations"_s << true << false
                << OptSeconds(100) << true << u"50 / 200"_s << u"ETA 5m 00s"_s << u"25% complete"_s
                << u"0.50 /s"_s << false;
        QTest::newRow("counted, launch time unknown")
                << OptCount(200) << OptCount(50) << u"Iterations"_s << true << false << OptSeconds()
                << true << u"50 / 200"_s << u"ETA estimating"_s << u"25% complete"_s << u"— /s"_s
                << false;
        QTest::newRow("paused") << OptCount(200) << OptCount(50) << u"Iterations"_s << true << true
                                << OptSeconds(100) << true << u"50 / 200"_s << u"Paused"_s
                                << u"25% complete"_s << u"0.50 /s"_s << false;
        QTest::newRow("above the total shows the total")
                << OptCount(200) << OptCount(250) << u"Iterations"_s << false << false
                << OptSeconds(100) << true << u"200 / 200"_s << u"Done"_s << u"100% complete"_s
                << u"2.00 /s"_s << true;
        QTest::newRow("ended below the total")
                << OptCount(200) << OptCount(120) << u"Iterations"_s << false << false
                << OptSeconds(60) << true << u"120 / 200"_s << u"Stopped"_s << u"60% complete"_s
                << u"2.00 /s"_s << false;
        QTest::newRow("99.6 % reads 100 but is not complete")
                << OptCount(1000) << OptCount(996) << QString() << true << false << OptSeconds(996)
                << true << u"996 / 1000"_s << u"ETA 4s"_s << u"100% complete"_s << u"1.00 /s"_s
                << false;
        QTest::newRow("an estimate beyond any clock")
                << OptCount(std::numeric_limits<qint64>::max()) << OptCount(1) << QString() << true
                << false << OptSeconds(1e6) << true << u"1 / 9223372036854775807"_s << u"ETA —"_s
                << u"0% complete"_s << u"0.00 /s"_s << false;
    }
    void view()
    {
        QFETCH(OptCount, total);
        QFETCH(OptCount, current);
        QFETCH(QString, label);
        QFETCH(bool, running);
        QFETCH(bool, paused);
        QFETCH(OptSeconds, worked);
        QFETCH(bool, visible);
        const RunProgress::View shown = RunProgress::view({total, current, label, running, paused,
                                                           worked, std::nullopt, QString(),
                                                           std::nullopt, 0});
        QCOMPARE(shown.visible, visible);
        if (!visible)
            return;
        QCOMPARE(shown.title, label.isEmpty() ? u"Progress"_s : label);
        QTEST(shown.count, "count");
        // The room the count keeps is that of its last value.
        const QString ofTotal = shown.count.section(u" / "_s, 1);
        QCOMPARE(shown.widestCount, ofTotal + u" / "_s + ofTotal);
        QTEST(shown.eta, "eta");
        QTEST(shown.percent, "percent");
        QTEST(shown.rate, "rate");
        QTEST(shown.complete, "complete");
    }

    // A job that has ended says how: the count alone would call a failure, or a clean exit
    // short of the count, stopped.
    void ending_data()
    {
        QTest::addColumn<std::optional<JobEnding>>("ending");
        QTest::addColumn<qint64>("current");
        QTest::addColumn<QString>("eta");
        QTest::newRow("not known, short")
                << std::optional<JobEnding>() << qint64(120) << u"Stopped"_s;
        QTest::newRow("not known, all done")
                << std::optional<JobEnding>() << qint64(200) << u"Done"_s;
        QTest::newRow("stopped") << std::optional(JobEnding::stopped()) << qint64(120)
                                 << u"Stopped"_s;
        QTest::newRow("stopped at the end")
                << std::optional(JobEnding::stopped()) << qint64(200) << u"Stopped"_s;
        QTest::newRow("exit 1") << std::optional(JobEnding::ended(ProcessOutcome::exited(1)))
                                << qint64(120) << u"Failed (exit 1)"_s;
        QTest::newRow("exit 1 at the end")
                << std::optional(JobEnding::ended(ProcessOutcome::exited(1))) << qint64(200)
                << u"Failed (exit 1)"_s;
        QTest::newRow("killed") << std::optional(JobEnding::ended(ProcessOutcome::signalled(9)))
                                << qint64(120) << u"Killed"_s;
        QTest::newRow("exit 0 short of the count")
                << std::optional(JobEnding::ended(ProcessOutcome::exited(0))) << qint64(120)
                << u"Done"_s;
        QTest::newRow("exit 0 at the end")
                << std::optional(JobEnding::ended(ProcessOutcome::exited(0))) << qint64(200)
                << u"Done"_s;
    }
    void ending()
    {
        QFETCH(std::optional<JobEnding>, ending);
        QFETCH(qint64, current);
        QFETCH(QString, eta);
        RunProgress::Inputs inputs;
        inputs.total = 200;
        inputs.current = current;
        inputs.workedSeconds = 60;
        inputs.ending = ending;
        const RunProgress::View ended = RunProgress::view(inputs);
        QCOMPARE(ended.eta, eta);
        // A full count is a success to show only when the job finished: one stopped or failed at
        // its last step is not drawn green, nor called complete.
        const bool finished = !ending || (!ending->stoppedByUser && ending->outcome.succeeded());
        QCOMPARE(ended.complete, current == 200 && finished);
        QCOMPARE(ended.percent,
                 NumberText::integer(current / 2) + (finished ? u"% complete"_s : u"% reached"_s));
        // While the job runs, what ended an earlier one says nothing.
        inputs.isRunning = true;
        QCOMPARE(RunProgress::view(inputs).eta.startsWith(u"ETA"_s), true);
    }

    // A job that has not said its total yet (a training run by epochs) shows the steps it has
    // done: no bar, percentage or estimate made up from a total it does not have.
    void countWithoutTotal_data()
    {
        QTest::addColumn<OptCount>("current");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<std::optional<JobEnding>>("ending");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("eta");
        QTest::addColumn<QString>("rate");
        const std::optional<JobEnding> none;
        QTest::newRow("nothing counted yet")
                << OptCount(0) << true << false << none << u"0 steps"_s << u""_s << u"\u2014 /s"_s;
        QTest::newRow("one step") << OptCount(1) << true << false << none << u"1 step"_s << u""_s
                                  << u"0.01 /s"_s;
        QTest::newRow("running") << OptCount(20) << true << false << none << u"20 steps"_s << u""_s
                                 << u"0.20 /s"_s;
        QTest::newRow("paused") << OptCount(20) << true << true << none << u"20 steps"_s
                                << u"Paused"_s << u"0.20 /s"_s;
        QTest::newRow("finished") << OptCount(20) << false << false
                                  << std::optional(JobEnding::ended(ProcessOutcome::exited(0)))
                                  << u"20 steps"_s << u"Done"_s << u"0.20 /s"_s;
        QTest::newRow("stopped") << OptCount(20) << false << false
                                 << std::optional(JobEnding::stopped()) << u"20 steps"_s
                                 << u"Stopped"_s << u"0.20 /s"_s;
        QTest::newRow("crashed") << OptCount(20) << false << false
                                 << std::optional(JobEnding::ended(ProcessOutcome::signalled(11)))
                                 << u"20 steps"_s << u"Crashed (signal 11)"_s << u"0.20 /s"_s;
        // An ended job with no rate to tell shows none, not a dash as if it were still to come.
        QTest::newRow("ended with nothing counted")
                << OptCount(0) << false << false
                << std::optional(JobEnding::ended(ProcessOutcome::exited(1))) << u"0 steps"_s
                << u"Failed (exit 1)"_s << QString();
    }
    void countWithoutTotal()
    {
        QFETCH(OptCount, current);
        QFETCH(bool, running);
        QFETCH(bool, paused);
        QFETCH(std::optional<JobEnding>, ending);
        RunProgress::Inputs inputs;
        inputs.current = current;
        inputs.label = u"Training"_s;
        inputs.isRunning = running;
        inputs.isPaused = paused;
        inputs.workedSeconds = 100;
        inputs.ending = ending;
        const RunProgress::View shown = RunProgress::view(inputs);
        QVERIFY(shown.visible);
        QVERIFY(!shown.hasTotal);
        QCOMPARE(shown.title, u"Training"_s);
        QTEST(shown.count, "count");
        QTEST(shown.eta, "eta");
        QTEST(shown.rate, "rate");
        QCOMPARE(shown.percent, QString());
        QCOMPARE(shown.fraction, 0.0);
        QVERIFY(!shown.complete);
    }

    // Measured from the job's first report, the pace leaves out the time before it (loading the
    // model): no estimate until a unit has been counted after it, then the pace since it. A job
    // that reports every few units counts in steps: the pace is taken up to its latest step, and
    // the estimate counts down while the next one is awaited, until the wait outlasts the steps'
    // usual gap and the pace slows.
    void pace_data()
    {
        QTest::addColumn<std::optional<RunProgress::Mark>>("latest");
        QTest::addColumn<int>("steps");
        QTest::addColumn<OptCount>("current");
        QTest::addColumn<OptSeconds>("worked");
        QTest::addColumn<QString>("eta");
        QTest::addColumn<QString>("rate");
        // Marked at 10 units after 40 s of work; 100 in all.
        const std::optional<RunProgress::Mark> none;
        // No pace of its own yet: the estimate waits, the rate is the one since the launch (10
        // units in 55 s of work), never a dash for a job that has counted.
        QTest::newRow("at the mark")
                << none << 0 << OptCount(10) << OptSeconds(55) << u"ETA \u2014"_s << u"0.18 it/s"_s;
        QTest::newRow("ten more in ten seconds")
                << none << 0 << OptCount(20) << OptSeconds(50) << u"ETA 1m 20s"_s << u"1.00 it/s"_s;
        QTest::newRow("nothing counted") << none << 0 << OptCount(0) << OptSeconds(5)
                                         << u"ETA estimating"_s << u"\u2014 it/s"_s;
        const std::optional<RunProgress::Mark> step = RunProgress::Mark{20, 45};
        QTest::newRow("at a step")
                << step << 1 << OptCount(20) << OptSeconds(45) << u"ETA 40s"_s << u"2.00 it/s"_s;
        QTest::newRow("awaiting the next step")
                << step << 1 << OptCount(20) << OptSeconds(49) << u"ETA 36s"_s << u"2.00 it/s"_s;
        QTest::newRow("awaited longer than the usual gap")
                << step << 1 << OptCount(20) << OptSeconds(60) << u"ETA 1m 55s"_s << u"0.67 it/s"_s;
        QTest::newRow("three steps")
                << std::optional(RunProgress::Mark{40, 55}) << 3 << OptCount(40) << OptSeconds(56)
                << u"ETA 29s"_s << u"2.00 it/s"_s;
        QTest::newRow("a count past the step known")
                << step << 1 << OptCount(30) << OptSeconds(50) << u"ETA 35s"_s << u"2.00 it/s"_s;
    }

    void pace()
    {
        QFETCH(std::optional<RunProgress::Mark>, latest);
        QFETCH(int, steps);
        QFETCH(OptCount, current);
        QFETCH(OptSeconds, worked);
        RunProgress::Inputs inputs{OptCount(100),
                                   current,
                                   u"Training"_s,
                                   true,
                                   false,
                                   worked,
                                   RunProgress::Mark{10, 40},
                                   u"it/s"_s,
                                   latest,
                                   steps};
        const RunProgress::View shown = RunProgress::view(inputs);
        QTEST(shown.eta, "eta");
        QTEST(shown.rate, "rate");
    }

    // The mark is the first count after the launch, not the count the job started from.
    void paceMark()
    {
        RunProgress::PaceMark pace;
        pace.launched(OptCount(500));
        pace.observe(OptCount(500), OptSeconds(0));
        QCOMPARE(pace.mark(), std::nullopt);
        pace.observe(OptCount(510), OptSeconds(30));
        pace.observe(OptCount(520), OptSeconds(40));
        QCOMPARE(pace.mark(), std::optional(RunProgress::Mark{510, 30}));
        pace.observe(OptCount(520), OptSeconds(45));
        pace.observe(OptCount(540), OptSeconds(50));
        QCOMPARE(pace.latest(), std::optional(RunProgress::Mark{540, 50}));
        QCOMPARE(pace.steps(), 2);
        // A count that goes back starts over from where it went.
        pace.observe(OptCount(5), OptSeconds(60));
        QCOMPARE(pace.mark(), std::nullopt);
        pace.observe(OptCount(8), OptSeconds(70));
        QCOMPARE(pace.mark(), std::optional(RunProgress::Mark{8, 70}));
        QCOMPARE(pace.latest(), std::nullopt);
        pace.launched(OptCount());
        QCOMPARE(pace.mark(), std::nullopt);
        QCOMPARE(pace.latest(), std::nullopt);
        QCOMPARE(pace.steps(), 0);
        pace.observe(OptCount(3), OptSeconds());
        QCOMPARE(pace.mark(), std::nullopt);
        pace.observe(OptCount(3), OptSeconds(2));
        QCOMPARE(pace.mark(), std::optional(RunProgress::Mark{3, 2}));
    }

    // The clock counts work only: not the pauses, not the time after the end.
    void jobClock()
    {
        const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
        JobClock clock;
        QCOMPARE(clock.activeSeconds(t0), std::nullopt);
        clock.start(t0);
        QCOMPARE(clock.activeSeconds(t0.addSecs(20)), OptSeconds(20));
        clock.pause(t0.addSecs(10));
        clock.pause(t0.addSecs(15)); // already paused: the first pause counts
        QCOMPARE(clock.activeSeconds(t0.addSecs(30)), OptSeconds(10));
        clock.resume(t0.addSecs(40));
        clock.resume(t0.addSecs(45)); // not paused: nothing
        QCOMPARE(clock.activeSeconds(t0.addSecs(60)), OptSeconds(30));
        clock.end(t0.addSecs(70));
        QCOMPARE(clock.activeSeconds(t0.addSecs(1000)), OptSeconds(40));

        // Ending while paused stops the count where the pause began.
        clock.start(t0);
        QCOMPARE(clock.activeSeconds(t0.addSecs(5)), OptSeconds(5)); // the old pauses are gone
        clock.pause(t0.addSecs(10));
        clock.end(t0.addSecs(50));
        QCOMPARE(clock.activeSeconds(t0.addSecs(500)), OptSeconds(10));

        // A clock that reads earlier than the launch never gives negative time.
        clock.start(t0);
        QCOMPARE(clock.activeSeconds(t0.addSecs(-30)), OptSeconds(0));
    }
};

QTEST_GUILESS_MAIN(TestRunProgress)
#include "tst_runprogress.moc"
