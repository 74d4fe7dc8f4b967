// Quitting while jobs run: real trainer processes stopped, waited for, killed when they will not
// end, and their samples written before the application may end; and the bound on all of it.
#include "jobs/fakejoblauncher.h"
#include "model/trainingmetricio.h"
#include "store/jobsshutdown.h"
#include "storefixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>

#include <csignal>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int Timeout = 30000;

// Reports without pause; on SIGTERM it reports once more, as a trainer does that logs its last
// step before it ends, and ends with status 3.
const QByteArray ReportsToTheEnd = R"py(
import signal, sys, time
step = 0
def report(extra=""):
    sys.stdout.write('@@tessarine_metric {"iteration": %d, "loss": %d.5%s}\n' % (step, step, extra))
    sys.stdout.flush()
def bye(*_):
    global step
    step += 1
    report(', "event": "stopped"')
    sys.exit(3)
signal.signal(signal.SIGTERM, bye)
while True:
    step += 1
    report()
    time.sleep(0.005)
)py";

// Reports without pause and pays no heed to SIGTERM.
const QByteArray WillNotStop = R"py(
import signal, sys, time
signal.signal(signal.SIGTERM, signal.SIG_IGN)
step = 0
while True:
    step += 1
    sys.stdout.write('@@tessarine_metric {"iteration": %d, "loss": 1.5}\n' % step)
    sys.stdout.flush()
    time.sleep(0.005)
)py";

struct Quitting
{
    StoreFixture fixture;
    std::unique_ptr<AppStore> store;

    // A store whose training job runs `trainer` in the place of the stand-in.
    bool launch(const QByteArray &trainer)
    {
        const QString work = fixture.root() + u"/work"_s;
        if (!trainer.isEmpty() && !writeFile(work + u"/Backend/training_runner.py"_s, trainer))
            return false;
        store = fixture.launch();
        store->preferences()->setOutputRoot(fixture.root() + u"/runs"_s);
        if (!trainer.isEmpty())
            store->pythonSetup()->setWorkingDirectory(work);
        return true;
    }

    PythonJobRunner *training() const { return store->jobs()->trainingRunner(); }

    bool startTraining(qsizetype samples)
    {
        store->jobs()->startTraining();
        return QTest::qWaitFor([&] { return training()->metrics().size() >= samples; }, Timeout);
    }

    QList<TrainingMetric> written() const
    {
        return TrainingMetricIO::read(training()->lastRunFolder() + u"/metrics.json"_s);
    }
};

} // namespace

Q_DECLARE_METATYPE(tessarine::JobsShutdown::Confirmation)
Q_DECLARE_METATYPE(tessarine::Jobs::MachineJob)

class TestJobsShutdown : public QObject
{
    Q_OBJECT

private slots:
    void asksOnlyWhileAJobRuns()
    {
        Quitting quitting;
        QVERIFY(quitting.launch(ReportsToTheEnd));
        JobsShutdown shutdown(*quitting.store->jobs());
        QCOMPARE(JobsShutdown::confirmation(true),
                 (JobsShutdown::Confirmation{u"A job is running. Stop it and quit?"_s,
                                             u"Stop and Quit"_s,
                                             {}}));
        // A job on another machine may be left to run there.
        const QList<Jobs::MachineJob> training{{JobKind::training, u"gpu-box"_s}};
        QCOMPARE(JobsShutdown::confirmation(true, training).keepButton,
                 u"Keep It Running on gpu-box"_s);
        QCOMPARE(JobsShutdown::confirmation(true, training).quitButton, u"Stop It and Quit"_s);
        QCOMPARE(JobsShutdown::confirmation(false, training).keepButton, QString());
        QCOMPARE(JobsShutdown::confirmation(false),
                 (JobsShutdown::Confirmation{u"No job is running now. Quit Tessarine?"_s,
                                             u"Quit"_s,
                                             {}}));
        QVERIFY(!shutdown.needsConfirmation());
        QVERIFY(quitting.startTraining(1));
        QVERIFY(shutdown.needsConfirmation());
        quitting.training()->stop();
        QVERIFY(!shutdown.needsConfirmation());
        QTRY_VERIFY_WITH_TIMEOUT(quitting.training()->isSettled(), Timeout);
    }

    // A generation or an upload on another machine may be left to run there as training may,
    // several at once, and the question says what stops either way.
    void jobsOnMachinesMayBeKept_data()
    {
        QTest::addColumn<QList<Jobs::MachineJob>>("jobs");
        QTest::addColumn<bool>("jobsHere");
        QTest::addColumn<JobsShutdown::Confirmation>("asked");
        QTest::newRow("a generation")
                << QList<Jobs::MachineJob>{{JobKind::synthetic, u"gpu-box"_s}} << false
                << JobsShutdown::Confirmation{
                           u"The synthetic data job runs on gpu-box. Stop it and quit, or keep it "
                           "running there? Tessarine follows a job kept running again when it "
                           "starts next."_s,
                           u"Stop It and Quit"_s, u"Keep It Running on gpu-box"_s};
        QTest::newRow("an upload, and a job here")
                << QList<Jobs::MachineJob>{{JobKind::hfUpload, u"lab"_s}} << true
                << JobsShutdown::Confirmation{
                           u"The Hub upload runs on lab. Stop it and quit, or keep it running "
                           "there? Tessarine follows a job kept running again when it starts "
                           "next. The jobs of this computer stop either way."_s,
                           u"Stop It and Quit"_s, u"Keep It Running on lab"_s};
        QTest::newRow("several")
                << QList<Jobs::MachineJob>{{JobKind::training, u"gpu-box"_s},
                                           {JobKind::hfUpload, u"lab"_s}}
                << false
                << JobsShutdown::Confirmation{
                           u"Jobs run on other machines: the training job on gpu-box and the Hub "
                           "upload on lab. Stop them and quit, or keep them running there? "
                           "Tessarine follows the jobs kept running again when it starts next."_s,
                           u"Stop Them and Quit"_s, u"Keep Them Running There"_s};
    }

    void jobsOnMachinesMayBeKept()
    {
        QFETCH(QList<Jobs::MachineJob>, jobs);
        QFETCH(bool, jobsHere);
        QFETCH(JobsShutdown::Confirmation, asked);
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
        QCOMPARE(JobsShutdown::confirmation(true, jobs, {}, jobsHere), asked);
    }

    void withNothingToWaitForItFinishesAtOnce()
    {
        Quitting quitting;
        QVERIFY(quitting.launch({}));
        JobsShutdown shutdown(*quitting.store->jobs());
        QSignalSpy finished(&shutdown, &JobsShutdown::finished);
        shutdown.begin();
        QVERIFY(shutdown.isUnderway());
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!shutdown.isUnderway());
    }

    // What the job printed up to its end, its last report after the stop included, is in
    // metrics.json once quitting may end the application, and the job's record has its end.
    void everySampleIsWrittenBeforeTheEnd()
    {
        Quitting quitting;
        QVERIFY(quitting.launch(ReportsToTheEnd));
        QVERIFY(quitting.startTraining(50));
        JobsShutdown shutdown(*quitting.store->jobs());
        QSignalSpy finished(&shutdown, &JobsShutdown::finished);
        QElapsedTimer elapsed;
        elapsed.start();
        shutdown.begin();
        shutdown.begin(); // asked twice: the same wait
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, Timeout);
        QVERIFY2(elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));

        PythonJobRunner *training = quitting.training();
        QVERIFY(!training->isRunning());
        QVERIFY(training->isSettled());
        const QList<TrainingMetric> written = quitting.written();
        QCOMPARE(written.size(), training->metrics().size());
        QVERIFY(written.last().rawLine.contains(u"\"stopped\""_s));
        const RunRecord record = quitting.store->jobs()->runs().at(0);
        QCOMPARE(record.status, u"Stopped"_s);
        QVERIFY(record.endedAt);
    }

    // A job that ignores SIGTERM is killed once its moment has passed; what it printed until
    // then is written all the same.
    void aJobThatWillNotEndIsKilled()
    {
        Quitting quitting;
        QVERIFY(quitting.launch(WillNotStop));
        QVERIFY(quitting.startTraining(20));
        JobsShutdown shutdown(*quitting.store->jobs(), {500ms, 20s});
        QSignalSpy finished(&shutdown, &JobsShutdown::finished);
        QElapsedTimer elapsed;
        elapsed.start();
        shutdown.begin();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, Timeout);
        QVERIFY(elapsed.elapsed() >= 500);
        QVERIFY2(elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));
        QCOMPARE(quitting.written().size(), quitting.training()->metrics().size());
        QVERIFY(quitting.training()->logLines().contains(
                u"[Tessarine] Job ended: stopped by the user."_s));
    }

    // Samples whose metrics.json cannot be written (a folder in its place fails every write, as
    // a full disk does) are never dropped unasked: quitting asks first and says which, stops the
    // job, tries once more, and asks again before the application may end without them. Quit
    // again once the file can be written, the try writes them and quitting ends.
    void unwrittenSamplesAreNeverDroppedUnasked_data()
    {
        QTest::addColumn<bool>("givenUp");
        QTest::newRow("given up") << true;
        QTest::newRow("written at the next quit") << false;
    }
    void unwrittenSamplesAreNeverDroppedUnasked()
    {
        QFETCH(bool, givenUp);
        Quitting quitting;
        QVERIFY(quitting.launch(ReportsToTheEnd));
        QVERIFY(quitting.startTraining(20));
        PythonJobRunner *training = quitting.training();
        const QString folder = training->lastRunFolder();
        const QString path = folder + u"/metrics.json"_s;
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path));
        QTRY_VERIFY_WITH_TIMEOUT(!training->unwrittenSamples().isEmpty(), Timeout);
        JobsShutdown shutdown(*quitting.store->jobs());
        QVERIFY(shutdown.needsConfirmation());
        const JobsShutdown::Confirmation asked = shutdown.confirmation();
        QVERIFY2(asked.question.startsWith(u"A job is running. Stop it and quit?\n\n"_s),
                 qPrintable(asked.question));
        QVERIFY2(asked.question.contains(u" of the run in "_s + folder
                                         + u" are not in its metrics.json ("_s),
                 qPrintable(asked.question));
        QVERIFY2(asked.question.endsWith(u"Quitting tries once more to write them, and asks again "
                                         u"before they are lost."_s),
                 qPrintable(asked.question));
        QCOMPARE(asked.quitButton, u"Stop and Quit"_s);

        QSignalSpy finished(&shutdown, &JobsShutdown::finished);
        QSignalSpy unwritten(&shutdown, &JobsShutdown::samplesUnwritten);
        shutdown.begin();
        QTRY_COMPARE_WITH_TIMEOUT(unwritten.size(), 1, Timeout);
        QVERIFY(finished.isEmpty());
        QVERIFY(!shutdown.isUnderway());
        QVERIFY(!training->isRunning());
        const JobsShutdown::Confirmation loss = shutdown.lossConfirmation();
        QVERIFY2(loss.question.contains(u" could still not be written to its metrics.json ("_s),
                 qPrintable(loss.question));
        QVERIFY2(loss.question.contains(u"If Tessarine quits now, they are lost."_s),
                 qPrintable(loss.question));
        QCOMPARE(loss.quitButton, u"Quit and Lose Them"_s);
        if (givenUp) {
            shutdown.giveUpUnwritten();
            QCOMPARE(finished.size(), 1);
            return;
        }
        // Without a job running the question speaks of the samples alone.
        QCOMPARE(shutdown.confirmation().quitButton, u"Quit"_s);
        QVERIFY(QDir(path).removeRecursively());
        shutdown.begin();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, Timeout);
        QCOMPARE(unwritten.size(), 1);
        QCOMPARE(quitting.written().size(), training->metrics().size());
        QVERIFY(!shutdown.needsConfirmation());
    }

    // However a job behaves, quitting waits no longer than its bound.
    void quittingIsBounded()
    {
        Quitting quitting;
        FakeJobLauncher launcher;
        quitting.fixture.launcher = launcher.launcher();
        QVERIFY(quitting.launch({}));
        quitting.store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(quitting.training()->isRunning(), Timeout);
        JobsShutdown shutdown(*quitting.store->jobs(), {100ms, 400ms});
        QSignalSpy finished(&shutdown, &JobsShutdown::finished);
        QElapsedTimer elapsed;
        elapsed.start();
        shutdown.begin();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, Timeout);
        QVERIFY(elapsed.elapsed() >= 400);
        QVERIFY2(elapsed.elapsed() < 3000, qPrintable(QString::number(elapsed.elapsed())));
        QCOMPARE(launcher.jobs.first()->requests, (QStringList{u"terminate 5000"_s, u"kill"_s}));
        QVERIFY(!quitting.training()->isSettled()); // the job never ended: it is left behind
    }
};

QTEST_GUILESS_MAIN(TestJobsShutdown)
#include "tst_jobsshutdown.moc"
