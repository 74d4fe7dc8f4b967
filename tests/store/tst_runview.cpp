// A run view follows its runner's job without copying what the runner stores.
#include "jobs/pythonjobrunner.h"
#include "model/trainingmetricio.h"
#include "store/runview.h"

#include <QSignalSpy>
#include <QTemporaryDir>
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

    // The keys' points follow each chunk, with the index already as each event says: new keys,
    // their new points, a later report of the newest sample, one of an older sample, a new job.
    void announcesThePointsOfEachKey()
    {
        PythonJobRunner runner;
        runner.consumeOutput("Iter 1: Train loss 2.5\n");
        RunView view(runner);
        QStringList events;
        auto point = [&](int key, qsizetype p) -> QString {
            return view.keys().name(key) + u'['
                   + QString::number(view.keys().value(view.samples(), key, p)) + u']';
        };
        connect(&view, &RunView::keyAdded, this,
                [&](int key) { events << u"added "_s + view.keys().name(key); });
        connect(&view, &RunView::pointsAppended, this, [&](int key, qsizetype from) {
            QStringList points;
            for (qsizetype p = from; p < view.keys().pointCount(key); ++p)
                points << point(key, p);
            events << u"appended "_s + points.join(u' ');
        });
        connect(&view, &RunView::pointChanged, this,
                [&](int key, qsizetype p) { events << u"changed "_s + point(key, p); });
        connect(&view, &RunView::pointsReset, this, [&] {
            events << u"reset, keys %1, samples %2"_s.arg(view.keys().keyCount())
                              .arg(view.keys().sampleCount());
        });

        // The view takes in what the runner already holds.
        QCOMPARE(view.keys().pointCount(view.keys().find(u"loss")), 1);
        runner.consumeOutput("Iter 2: Train loss 2.0\nIter 3: Train loss 1.5\n");
        runner.consumeOutput("Iter 3: Val loss 1.9\n");
        runner.consumeOutput("Iter 3: Val loss 1.7\n");
        runner.consumeOutput("Iter 2: Val loss 1.8\n");
        JobLaunch refused;
        refused.requirements = {{u"/no/such/folder"_s, JobStartError::system(u"no"_s)}};
        QVERIFY(!runner.start(refused));
        QCOMPARE(events,
                 (QStringList{u"appended loss[2] loss[1.5]"_s, u"added val_loss"_s,
                              u"appended val_loss[1.9]"_s, u"changed val_loss[1.7]"_s,
                              u"reset, keys 2, samples 3"_s, u"reset, keys 0, samples 0"_s}));
        QCOMPARE(view.keys().find(u"val_loss"), -1);
    }

    // The job's summary is the one a listing would read from its metrics.json once the samples
    // are written, at every moment of the job: a later report of a step (its validation loss)
    // changes the newest point or an older one, and a value that is not a number is not written.
    void summaryIsTheWrittenFiles()
    {
        PythonJobRunner runner;
        RunView view(runner);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"metrics.json"_s);
        const auto written = [&]() -> RunSummary {
            if (!TrainingMetricIO::writeSamples(runner.metrics(), path))
                qFatal("the samples could not be written");
            const auto read = TrainingMetricIO::readSummary(path);
            return read ? *read : RunSummary();
        };
        QCOMPARE(view.summary(), RunSummary());
        const QList<QByteArray> chunks{
                "Iter 1: Train loss 2.5\n",
                "Iter 2: Train loss 2.25\nIter 3: Train loss 2.0\n",
                "Iter 3: Val loss 2.1\n",                           // the newest sample's
                "Iter 4: Train loss nan\nIter 5: Train loss 1.8\n", // not a number
                "Iter 5: Val loss 1.95\n",
                "Iter 2: Val loss 2.3\n", // an older sample's: the index is rebuilt
                "Iter 6: Train loss 1.7\n",
        };
        for (const QByteArray &chunk : chunks) {
            runner.consumeOutput(chunk);
            QCOMPARE(view.summary(), written());
            QCOMPARE(view.summary(), written()); // asked again with nothing new
        }
        QVERIFY(view.summary().finalValidationLoss);
        QCOMPARE(view.summary().finalLoss, std::optional(1.7));

        // Many samples, asked for now and then: no point is left out or counted twice.
        QByteArray many;
        for (int step = 7; step < 20000; ++step) {
            many += "Iter " + QByteArray::number(step) + ": Train loss "
                    + QByteArray::number(1.0 + (step % 97) / 100.0) + '\n';
            if (step % 5000 == 0) {
                runner.consumeOutput(many);
                many.clear();
                view.summary();
            }
        }
        runner.consumeOutput(many);
        QCOMPARE(view.summary(), written());

        // A new job's samples start it over.
        JobLaunch refused;
        refused.requirements = {{u"/no/such/folder"_s, JobStartError::system(u"no"_s)}};
        QVERIFY(!runner.start(refused));
        QCOMPARE(view.summary(), RunSummary());
        runner.consumeOutput("Iter 1: Train loss 3.0\n");
        QCOMPARE(view.summary(), written());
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
