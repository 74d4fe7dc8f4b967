// Training on a machine through the store, as the window starts it: the run on the tests' own
// sshd to its end with its mirror folder here, and a quit that keeps the job running there,
// followed again by the next launch without a sample lost or read twice.
#include "../store/storefixture.h"
#include "jobs/pythonjobrunner.h"
#include "model/machinerunrecord.h"
#include "model/runfilenames.h"
#include "model/runoutcome.h"
#include "model/trainingmetricio.h"
#include "remotefixture.h"
#include "store/jobsshutdown.h"
#include "store/machines.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The steps the trainer reported in its log, each once, in order.
QList<qint64> loggedSteps(const QByteArray &log)
{
    static const QRegularExpression report(u"^Iter (\\d+):"_s, QRegularExpression::MultilineOption);
    QList<qint64> steps;
    for (auto match = report.globalMatch(QString::fromUtf8(log)); match.hasNext();) {
        const qint64 step = match.next().captured(1).toLongLong();
        if (steps.isEmpty() || steps.last() != step)
            steps.append(step);
    }
    return steps;
}

QList<qint64> sampleSteps(const QString &mirror)
{
    QList<qint64> steps;
    for (const TrainingMetric &sample :
         TrainingMetricIO::read(mirror + u'/' + RunFileNames::metrics()))
        steps.append(sample.step);
    return steps;
}

// Why a start failed; empty for one that did not.
QString whyNot(const Jobs::StartOutcome &outcome)
{
    return outcome ? QString() : outcome.error().message();
}

} // namespace

class TestMachineTraining : public QObject
{
    Q_OBJECT

    RemoteFixture m_remote;
    StoreFixture m_store;

    // A store whose training runs on the tests' machine, `iterations` at `pace` seconds each.
    std::unique_ptr<AppStore> launch(int iterations, double pace, bool chooseMachine = true)
    {
        m_store.projectRootPath = StoreFixture::sourceRoot();
        m_store.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, QString::number(pace));
        m_store.ssh = m_remote.setup;
        auto store = m_store.launch();
        store->preferences()->setOutputRoot(m_store.root() + u"/runs"_s);
        TrainingConfig config;
        config.iters = iterations;
        config.stepsPerReport = 1;
        config.stepsPerEval = 5;
        config.saveEvery = 1000;
        store->jobSettings()->setTraining(config);
        if (chooseMachine) {
            Machines &machines = *store->machines();
            if (machines.machines().isEmpty()) {
                RemoteMachine machine = *machines.add(QString::fromLatin1(TestSsh::Server::alias));
                machine.pythonExecutable = u"/usr/bin/python3"_s;
                machine.outputFolder = u"~/runs"_s;
                if (const auto problem = machines.update(machine))
                    qFatal("%s", qPrintable(*problem));
            }
            machines.setTrainingMachine(machines.machines().first().id);
        } else {
            store->machines()->setTrainingMachine(QString());
        }
        return store;
    }

    QString remoteFolder(const QString &mirror) const
    {
        const auto record = MachineRunRecord::read(mirror);
        return record ? record->remoteFolder : QString();
    }

private slots:
    void initTestCase() { QVERIFY2(m_remote.start(), qPrintable(m_remote.server.error())); }

    void trainingRunsOnTheMachineToItsEnd()
    {
        auto store = launch(12, 0.001);
        PythonJobRunner &runner = *store->jobs()->trainingRunner();
        QSignalSpy ended(&runner, &PythonJobRunner::jobEnded);
        QFuture<Jobs::StartOutcome> started = store->jobs()->startTraining();
        QVERIFY(store->jobs()->isStarting(JobKind::training));
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
        QVERIFY2(started.result(), qPrintable(whyNot(started.result())));
        const QString mirror = started.result()->runFolder;
        QCOMPARE(QFileInfo(mirror).path(), m_store.root() + u"/runs"_s);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, SshWait);
        QVERIFY(ended.first().first().value<ProcessOutcome>().succeeded());

        // The run folder is on the machine, named as the mirror here.
        const auto record = MachineRunRecord::read(mirror);
        QVERIFY(record);
        QCOMPARE(record->machineId, store->machines()->trainingMachine());
        QCOMPARE(record->machine, QString::fromLatin1(TestSsh::Server::alias));
        QCOMPARE(record->remoteFolder,
                 m_remote.server.home() + u"/runs/"_s + QFileInfo(mirror).fileName());
        QCOMPARE(readAll(record->remoteFolder + u"/job.exit"_s).trimmed(), QByteArray("0"));
        // The same settings file in both places; the adapters it names are the machine's.
        const QByteArray spec = readAll(mirror + u"/run_spec.json"_s);
        QVERIFY(!spec.isEmpty());
        QCOMPARE(spec, readAll(record->remoteFolder + u"/run_spec.json"_s));
        QVERIFY(spec.contains((record->remoteFolder + u"/adapters"_s).toUtf8()));
        QVERIFY(QFileInfo(record->remoteFolder + u"/adapters"_s).isDir());
        QVERIFY(!QFileInfo::exists(mirror + u"/adapters"_s));
        // Every step the trainer reported is a sample here, once.
        const QList<qint64> steps = loggedSteps(readAll(record->remoteFolder + u"/job.log"_s));
        QCOMPARE(steps.size(), 12);
        QCOMPARE(sampleSteps(mirror), steps);
        QCOMPARE(runner.metrics().size(), 12);
        const auto outcome = RunOutcome::read(mirror);
        QVERIFY(outcome);
        QCOMPARE(outcome->state, RunOutcome::State::finished);
        QCOMPARE(outcome->steps, std::optional<qint64>(12));
        QCOMPARE(store->jobs()->runs().first().status, u"Finished"_s);
        QVERIFY(runner.logLines().join(u'\n').contains(u"Run folder on "_s + record->machine));
    }

    void thisComputerStaysTheDefault()
    {
        auto store = launch(3, 0.001, false);
        QFuture<Jobs::StartOutcome> started = store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
        QVERIFY2(started.result(), qPrintable(whyNot(started.result())));
        QVERIFY(!MachineRunRecord::read(started.result()->runFolder));
        QVERIFY(QFileInfo(started.result()->runFolder + u"/adapters"_s).isDir());
        QTRY_VERIFY_WITH_TIMEOUT(!store->jobs()->trainingRunner()->isRunning(), SshWait);
    }

    void keptJobIsFollowedAgainByTheNextLaunch_data()
    {
        QTest::addColumn<bool>("endsMeanwhile");
        QTest::newRow("still running") << false;
        QTest::newRow("ended meanwhile") << true;
    }

    void keptJobIsFollowedAgainByTheNextLaunch()
    {
        QFETCH(bool, endsMeanwhile);
        constexpr int iterations = 40;
        QString mirror;
        {
            auto store = launch(iterations, 0.05);
            PythonJobRunner &runner = *store->jobs()->trainingRunner();
            QFuture<Jobs::StartOutcome> started = store->jobs()->startTraining();
            QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
            QVERIFY2(started.result(), qPrintable(whyNot(started.result())));
            mirror = started.result()->runFolder;
            QTRY_VERIFY_WITH_TIMEOUT(runner.metrics().size() >= 5, SshWait);

            JobsShutdown shutdown(*store->jobs());
            const JobsShutdown::Confirmation asked = shutdown.confirmation();
            QCOMPARE(asked.keepButton,
                     u"Keep It Running on "_s + QString::fromLatin1(TestSsh::Server::alias));
            QSignalSpy finished(&shutdown, &JobsShutdown::finished);
            shutdown.begin(true);
            QVERIFY(finished.wait(SshWait));
            QVERIFY(!runner.isRunning());
            QCOMPARE(store->machines()->keptRuns(), QStringList{mirror});
        }
        const auto kept = MachineRunRecord::read(mirror);
        QVERIFY(kept && kept->kept);
        QVERIFY(kept->logOffset > 0);
        const QString remote = kept->remoteFolder;
        QVERIFY(!QFile::exists(remote + u"/job.exit"_s)); // it went on there
        const qsizetype samplesBefore = sampleSteps(mirror).size();
        QVERIFY(samplesBefore >= 5);
        if (endsMeanwhile)
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(remote + u"/job.exit"_s), SshWait);

        auto store = launch(iterations, 0.05);
        PythonJobRunner &runner = *store->jobs()->trainingRunner();
        QSignalSpy ended(&runner, &PythonJobRunner::jobEnded);
        QTRY_VERIFY_WITH_TIMEOUT(runner.isRunning() || !ended.isEmpty(), SshWait);
        QCOMPARE(runner.lastRunFolder(), mirror);
        QVERIFY(store->machines()->keptRuns().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, SshWait);
        QVERIFY(ended.first().first().value<ProcessOutcome>().succeeded());
        // Every step once: none lost across the quit, none read twice.
        const QList<qint64> steps = loggedSteps(readAll(remote + u"/job.log"_s));
        QCOMPARE(steps.size(), iterations);
        QCOMPARE(sampleSteps(mirror), steps);
        const auto outcome = RunOutcome::read(mirror);
        QVERIFY(outcome);
        QCOMPARE(outcome->state, RunOutcome::State::finished);
        QCOMPARE(store->jobs()->runs().first().status, u"Finished"_s);
        QVERIFY(!MachineRunRecord::read(mirror)->kept);
    }
};

QTEST_GUILESS_MAIN(TestMachineTraining)
#include "tst_machinetraining.moc"
