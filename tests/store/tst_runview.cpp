// A run view follows its runner's job without copying what the runner stores.
#include "jobs/pythonjobrunner.h"
#include "store/runview.h"

#include <QSignalSpy>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestRunView : public QObject
{
    Q_OBJECT

private slots:
    // The console and the samples are read where the runner keeps them.
    void readsTheRunnersStorage()
    {
        PythonJobRunner runner;
        RunView view(runner);
        runner.consumeOutput("hello\nIter 1: Train loss 2.5\n");
        QCOMPARE(&view.lines(), &runner.logLines());
        QCOMPARE(&view.samples(), &runner.metrics());
        QCOMPARE(view.lines(), (QStringList{u"hello"_s, u"Iter 1: Train loss 2.5"_s}));
        QCOMPARE(view.samples().size(), 1);
    }

    // Each chunk's changes come in the order the lists changed, with the lists as they say.
    void announcesEachChange()
    {
        PythonJobRunner runner;
        RunView view(runner);
        QStringList events;
        connect(&view, &RunView::linesAppended, this, [&](qsizetype count) {
            events << u"lines +%1 = %2"_s.arg(count).arg(view.lines().size());
        });
        connect(&view, &RunView::linesDropped, this,
                [&](qsizetype count) { events << u"lines -%1"_s.arg(count); });
        connect(&view, &RunView::linesCleared, this, [&] { events << u"lines cleared"_s; });
        connect(&view, &RunView::samplesAppended, this, [&](qsizetype first, qsizetype count) {
            events << u"samples %1+%2 = %3"_s.arg(first).arg(count).arg(view.samples().size());
        });
        connect(&view, &RunView::sampleUpdated, this,
                [&](qsizetype index) { events << u"sample %1 updated"_s.arg(index); });

        runner.consumeOutput("Iter 1: Train loss 2.5\nIter 2: Train loss 2.0\n");
        runner.consumeOutput("Iter 2: Val loss 1.9\n");
        QByteArray many;
        for (int i = 0; i < PythonJobRunner::maxLogLines; ++i)
            many += "x\n";
        runner.consumeOutput(many);
        view.clearConsole();
        QCOMPARE(events, (QStringList{u"lines +2 = 2"_s, u"samples 0+2 = 2"_s, u"lines +1 = 3"_s,
                                      u"sample 1 updated"_s,
                                      u"lines +%1 = %2"_s.arg(PythonJobRunner::maxLogLines)
                                              .arg(PythonJobRunner::maxLogLines + 3),
                                      u"lines -3"_s, u"lines cleared"_s, u"lines +1 = 1"_s}));
        QCOMPARE(view.lines(), QStringList{u"[Tessarine] Terminal cleared."_s});
    }

    void lastErrorAnnouncedOnChangeOnly()
    {
        PythonJobRunner runner;
        RunView view(runner);
        QSignalSpy changes(&view, &RunView::lastErrorChanged);
        const JobStartError busy = JobStartError::from(RunnerError::alreadyRunning);
        view.setLastError(busy);
        view.setLastError(busy);
        QCOMPARE(view.lastError(), std::optional(busy));
        view.setLastError(JobStartError::system(u"gone"_s));
        view.setLastError(std::nullopt);
        view.setLastError(std::nullopt);
        QVERIFY(!view.lastError());
        QCOMPARE(changes.size(), 3);
    }

    void stateFollowsTheRunner()
    {
        PythonJobRunner runner;
        RunView view(runner);
        QSignalSpy cleared(&view, &RunView::linesCleared);
        QSignalSpy reset(&view, &RunView::samplesReset);
        runner.consumeOutput("Iter 1: Train loss 2.5\n");
        // A refused start (no working directory) still clears the previous job.
        JobLaunch refused;
        refused.requirements = {{u"/no/such/folder"_s, JobStartError::system(u"no"_s)}};
        QVERIFY(!runner.start(refused));
        QCOMPARE(cleared.size(), 1);
        QCOMPARE(reset.size(), 1);
        QVERIFY(view.samples().isEmpty());
        QVERIFY(!view.isRunning());
        QVERIFY(view.runFolder().isEmpty());
        QVERIFY(!view.progress().total);
    }
};

QTEST_GUILESS_MAIN(TestRunView)
#include "tst_runview.moc"
