// Training on a machine through the store, as the window starts it: the run on the tests' own
// sshd to its end with its mirror folder here, and a quit that keeps the job running there,
// followed again by the next launch without a sample lost or read twice; the same after the
// application was killed (the test runs itself a second time as the application, "--host",
// and kills that copy with SIGKILL); and the machine's memory read there while its job runs.
#include "../store/storefixture.h"
#include "jobs/pythonjobrunner.h"
#include "model/machinerunrecord.h"
#include "model/runfilenames.h"
#include "model/runoutcome.h"
#include "model/trainingmetricio.h"
#include "remotefixture.h"
#include "store/machines.h"
#include "store/qsettingsstore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>

#include <csignal>

#include <unistd.h>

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

// A store's training set up to run `iterations` on the tests' machine, its runs in
// `outputRoot`; the machine is added when the settings have none.
void setUpTraining(AppStore &store, const QString &outputRoot, int iterations,
                   bool chooseMachine = true)
{
    store.preferences()->setOutputRoot(outputRoot);
    TrainingConfig config;
    config.iters = iterations;
    config.stepsPerReport = 1;
    config.stepsPerEval = 5;
    config.saveEvery = 1000;
    store.jobSettings()->setTraining(config);
    if (!chooseMachine) {
        store.machines()->setTrainingMachine(QString());
        return;
    }
    Machines &machines = *store.machines();
    if (machines.machines().isEmpty()) {
        RemoteMachine machine = *machines.add(QString::fromLatin1(TestSsh::Server::alias));
        machine.pythonExecutable = u"/usr/bin/python3"_s;
        machine.outputFolder = u"~/runs"_s;
        if (const auto problem = machines.update(machine))
            qFatal("%s", qPrintable(*problem));
    }
    machines.setTrainingMachine(machines.machines().first().id);
}

// The application the test kills: a store on the settings file `arguments[0]`, its runs in
// `arguments[1]`, reaching the tests' sshd through the control folder `arguments[2]` and the
// client options after it. It starts a training run of 40 steps on the machine and says
// "mirror <folder>" once metrics.json and the mirror's record hold five samples, then goes on.
int hostApplication(const QStringList &arguments)
{
    QFile out;
    if (arguments.size() < 4
        || !out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 2;
    StoreFixture fixture;
    fixture.projectRootPath = StoreFixture::sourceRoot();
    fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.05"_s);
    fixture.settingsInstead = std::make_shared<QSettingsStore>(arguments.at(0));
    fixture.ssh.options = arguments.mid(3);
    fixture.ssh.controlFolder = arguments.at(2);
    fixture.ssh.environment = TestSsh::Server::clientEnvironment();
    fixture.ssh.controlPersist = std::chrono::seconds(60);
    auto store = fixture.launch();
    setUpTraining(*store, arguments.at(1), 40);
    QFuture<Jobs::StartOutcome> started = store->jobs()->startTraining();
    if (!QTest::qWaitFor([&] { return started.isFinished(); }, SshWait) || !started.result())
        return 3;
    const QString mirror = started.result()->runFolder;
    const bool sampled = QTest::qWaitFor(
            [&] {
                const auto record = MachineRunRecord::read(mirror);
                return record && record->samples.value_or(0) >= 5;
            },
            SshWait);
    if (!sampled)
        return 4;
    out.write("mirror " + mirror.toUtf8() + '\n');
    return QCoreApplication::exec();
}

} // namespace

class TestMachineTraining : public QObject
{
    Q_OBJECT

    RemoteFixture m_remote;
    StoreFixture m_store;
    int m_freshFolders = 0;

    // A store whose training runs on the tests' machine, `iterations` at `pace` seconds each.
    std::unique_ptr<AppStore> launch(int iterations, double pace, bool chooseMachine = true)
    {
        m_store.projectRootPath = StoreFixture::sourceRoot();
        m_store.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, QString::number(pace));
        m_store.ssh = m_remote.setup;
        auto store = m_store.launch();
        setUpTraining(*store, m_store.root() + u"/runs"_s, iterations, chooseMachine);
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
        QTest::addColumn<bool>("quits");
        QTest::addColumn<bool>("endsMeanwhile");
        QTest::newRow("kept, still running") << true << false;
        QTest::newRow("kept, ended meanwhile") << true << true;
        // The application went without a word (the store dropped with no quit, as a kill
        // leaves it): the mirror's record says enough all the same.
        QTest::newRow("gone, still running") << false << false;
        QTest::newRow("gone, ended meanwhile") << false << true;
    }

    void keptJobIsFollowedAgainByTheNextLaunch()
    {
        QFETCH(bool, quits);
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
            // On the list from its start, not only from a quit.
            QCOMPARE(store->machines()->keptRuns(), QStringList{mirror});

            if (quits) {
                const auto asked = quitKeepingMachineJobs(*store->jobs());
                QVERIFY(asked);
                QCOMPARE(asked->keepButton,
                         u"Keep It Running on "_s + QString::fromLatin1(TestSsh::Server::alias));
                QVERIFY(!runner.isRunning());
                QCOMPARE(store->machines()->keptRuns(), QStringList{mirror});
            } else {
                // What the record says once metrics.json holds five samples: a kill from here
                // on loses none of them.
                QTRY_VERIFY_WITH_TIMEOUT(MachineRunRecord::read(mirror)->samples.value_or(0) >= 5,
                                         SshWait);
                const auto running = MachineRunRecord::read(mirror);
                QVERIFY(running->following && !running->kept);
                QVERIFY(running->processGroup);
            }
        }
        const auto kept = MachineRunRecord::read(mirror);
        QVERIFY(kept);
        QCOMPARE(kept->kept, quits);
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
        // On the list while it is followed, should this launch be killed in turn.
        if (runner.isRunning())
            QCOMPARE(store->machines()->keptRuns(), QStringList{mirror});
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
        const auto done = MachineRunRecord::read(mirror);
        QVERIFY(!done->kept && !done->following);
        QTRY_VERIFY_WITH_TIMEOUT(store->machines()->keptRuns().isEmpty(), SshWait);
    }

    // Two applications on the same settings: the one that follows the job holds its folder
    // here, and the other, which finds the job listed, leaves it to that one and says so,
    // until the first lets it go (it quits keeping it); then the other follows it to its end,
    // every step once.
    void aJobIsFollowedByOneApplicationAtATime()
    {
        constexpr int iterations = 40;
        auto first = launch(iterations, 0.05);
        PythonJobRunner &runner = *first->jobs()->trainingRunner();
        QFuture<Jobs::StartOutcome> started = first->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
        QVERIFY2(started.result(), qPrintable(whyNot(started.result())));
        const QString mirror = started.result()->runFolder;
        QTRY_VERIFY_WITH_TIMEOUT(runner.metrics().size() >= 3, SshWait);

        auto second = m_store.launch();
        PythonJobRunner &other = *second->jobs()->trainingRunner();
        const QString held = u"Another Tessarine (process %1) follows the job on %2 already"_s
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QString::fromLatin1(TestSsh::Server::alias));
        QTRY_VERIFY_WITH_TIMEOUT(other.logLines().join(u'\n').contains(held), SshWait);
        QVERIFY(!other.isRunning());
        QCOMPARE(second->machines()->keptRuns(), QStringList{mirror});
        const PythonJobRunner::StartResult refused = other.follow(mirror);
        QVERIFY(!refused);
        QVERIFY2(refused.error().message().startsWith(held), qPrintable(refused.error().message()));
        QVERIFY(runner.isRunning());

        QCOMPARE(first->jobs()->keepMachineJobsRunning().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(runner.isSettled(), SshWait);
        QSignalSpy ended(&other, &PythonJobRunner::jobEnded);
        second->jobs()->followKeptRuns();
        QTRY_VERIFY_WITH_TIMEOUT(other.isRunning() || !ended.isEmpty(), SshWait);
        QCOMPARE(other.lastRunFolder(), mirror);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, SshWait);
        QVERIFY(ended.first().first().value<ProcessOutcome>().succeeded());
        const QList<qint64> steps = loggedSteps(readAll(remoteFolder(mirror) + u"/job.log"_s));
        QCOMPARE(steps.size(), iterations);
        QCOMPARE(sampleSteps(mirror), steps);
    }

    // A listed run that cannot be followed at a launch (here its machine is no longer set up)
    // stays listed, for a later launch to try again.
    void aRunNotFollowedStaysListed()
    {
        const QString mirror = m_store.root() + u"/runs/not-followed"_s;
        MachineRunRecord record;
        record.machineId = u"no-such-machine"_s;
        record.machine = u"gone-box"_s;
        record.remoteFolder = u"/srv/runs/not-followed"_s;
        record.kept = true;
        QVERIFY(QDir().mkpath(mirror));
        QVERIFY(!record.write(mirror));
        {
            auto store = launch(3, 0.01);
            store->machines()->keepRun(mirror);
        }
        auto store = launch(3, 0.01);
        const auto forget = qScopeGuard([&] { store->machines()->forgetKeptRun(mirror); });
        PythonJobRunner &runner = *store->jobs()->trainingRunner();
        QTRY_VERIFY_WITH_TIMEOUT(runner.logLines().join(u'\n').contains(u"no longer set up"_s),
                                 SshWait);
        QVERIFY(!runner.isRunning());
        QVERIFY(store->machines()->keptRuns().contains(mirror));
        QVERIFY(MachineRunRecord::read(mirror)->kept);
    }

    // Getting the machine ready for a job refreshes its report in Settings: its facts as the
    // preparation found them, the interpreters of its latest check; a machine never checked is
    // checked then.
    void preparingAJobRefreshesTheMachinesReport()
    {
        auto store = launch(2, 0.001);
        Machines &machines = *store->machines();
        RemoteMachine machine = machines.machines().first();
        const QString fresh = u"runs-prepared-"_s + QString::number(++m_freshFolders);
        machine.outputFolder = u"~/"_s + fresh;
        QVERIFY(!machines.update(machine));
        machines.check(machine.id);
        QTRY_VERIFY_WITH_TIMEOUT(!machines.isChecking(machine.id), SshWait);
        const std::optional<MachineReport> checked = machines.report(machine.id);
        QVERIFY(checked && checked->reachable());
        QVERIFY(!checked->outputFolderExists);
        QVERIFY(!checked->interpreters.isEmpty());

        QVERIFY(QDir().mkpath(m_remote.server.home() + u'/' + fresh));
        QSignalSpy reported(&machines, &Machines::reportChanged);
        QFuture<Jobs::StartOutcome> started = store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
        QVERIFY2(started.result(), qPrintable(whyNot(started.result())));
        QVERIFY(!reported.isEmpty());
        const std::optional<MachineReport> prepared = machines.report(machine.id);
        QVERIFY(prepared && prepared->reachable());
        QVERIFY(prepared->outputFolderExists);
        QCOMPARE(prepared->interpreters, checked->interpreters);
        QVERIFY(prepared->chosenVersion);
        QTRY_VERIFY_WITH_TIMEOUT(!store->jobs()->trainingRunner()->isRunning(), SshWait);

        // Changed settings leave no report: the next preparation checks the machine.
        machine.outputFolder = u"~/runs"_s;
        QVERIFY(!machines.update(machine));
        QVERIFY(!machines.report(machine.id));
        started = store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
        QVERIFY2(started.result(), qPrintable(whyNot(started.result())));
        QTRY_VERIFY_WITH_TIMEOUT(machines.report(machine.id).has_value(), SshWait);
        QCOMPARE(machines.report(machine.id)->interpreters, checked->interpreters);
        QTRY_VERIFY_WITH_TIMEOUT(!store->jobs()->trainingRunner()->isRunning(), SshWait);
    }

    // The application killed (SIGKILL) while its job runs there: the next launch finds the job
    // by the mirror's record and follows it from the samples metrics.json holds.
    void jobOfAKilledApplicationIsFollowedAgain()
    {
        const QString settingsFile = m_store.root() + u"/killed.conf"_s;
        QProcess application;
        application.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Its temporary folders, which a kill leaves, go with this test's.
        const QString temporary = m_store.root() + u"/killed-tmp"_s;
        QVERIFY(QDir().mkpath(temporary));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TMPDIR"_s, temporary);
        application.setProcessEnvironment(environment);
        application.start(QCoreApplication::applicationFilePath(),
                          QStringList{u"--host"_s, settingsFile, m_store.root() + u"/runs"_s,
                                      m_remote.setup.controlFolder}
                                  + m_remote.setup.options);
        QByteArray said;
        QVERIFY2(QTest::qWaitFor(
                         [&] {
                             said += application.readAllStandardOutput();
                             return said.contains('\n')
                                    || application.state() == QProcess::NotRunning;
                         },
                         SshWait),
                 said.constData());
        QVERIFY2(said.startsWith("mirror "), said.constData());
        const QString mirror = QString::fromUtf8(said.mid(7, said.indexOf('\n') - 7));
        QCOMPARE(::kill(pid_t(application.processId()), SIGKILL), 0);
        QVERIFY(application.waitForFinished(SshWait));

        const auto left = MachineRunRecord::read(mirror);
        QVERIFY(left && left->following && !left->kept);
        QVERIFY(left->logOffset > 0);
        QVERIFY(left->processGroup);
        const QString remote = left->remoteFolder;
        QVERIFY(!QFile::exists(remote + u"/job.exit"_s)); // it goes on there

        m_store.settingsInstead = std::make_shared<QSettingsStore>(settingsFile);
        const auto restore = qScopeGuard([this] { m_store.settingsInstead.reset(); });
        auto store = launch(40, 0.05);
        PythonJobRunner &runner = *store->jobs()->trainingRunner();
        QSignalSpy ended(&runner, &PythonJobRunner::jobEnded);
        QTRY_VERIFY_WITH_TIMEOUT(runner.isRunning() || !ended.isEmpty(), SshWait);
        QCOMPARE(runner.lastRunFolder(), mirror);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, SshWait);
        QVERIFY(ended.first().first().value<ProcessOutcome>().succeeded());
        const QList<qint64> steps = loggedSteps(readAll(remote + u"/job.log"_s));
        QCOMPARE(steps.size(), 40);
        QCOMPARE(sampleSteps(mirror), steps);
        QCOMPARE(RunOutcome::read(mirror)->state, RunOutcome::State::finished);
        QVERIFY(!MachineRunRecord::read(mirror)->following);
        QTRY_VERIFY_WITH_TIMEOUT(store->machines()->keptRuns().isEmpty(), SshWait);
    }

    // While a job runs on the machine, the memory the window shows is the machine's, read
    // there over the connection: here a meminfo file of the machine's own, with figures this
    // computer does not have, so that only the remote path can bring them.
    void machineMemoryIsReadThereWhileItsJobRuns()
    {
        const QString meminfo = m_remote.server.home() + u"/fake meminfo"_s;
        const auto writeMeminfo = [&meminfo](qint64 availableKiB) {
            QFile file(meminfo);
            return file.open(QIODevice::WriteOnly)
                   && file.write("MemTotal:       83886080 kB\nMemFree: 1024 kB\nMemAvailable:   "
                                 + QByteArray::number(availableKiB) + " kB\n")
                              > 0;
        };
        QVERIFY(writeMeminfo(20971520));
        const SshSetup before = m_remote.setup;
        const auto restore = qScopeGuard([&] { m_remote.setup = before; });
        m_remote.setup.meminfoPath = meminfo;
        m_remote.setup.memoryInterval = std::chrono::milliseconds(100);

        auto store = launch(40, 0.05);
        Machines &machines = *store->machines();
        QVERIFY(!machines.liveMemory());
        QFuture<Jobs::StartOutcome> started = store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
        QVERIFY2(started.result(), qPrintable(whyNot(started.result())));
        QCOMPARE(machines.memoryWatched(), machines.trainingMachine());
        constexpr quint64 gib = quint64(1) << 30;
        QTRY_VERIFY_WITH_TIMEOUT(machines.liveMemory(), SshWait);
        QCOMPARE(machines.liveMemory()->chipLabel, QString::fromLatin1(TestSsh::Server::alias));
        QCOMPARE(machines.liveMemory()->totalMemory, 80 * gib);
        QCOMPARE(machines.liveMemory()->usedMemory, 60 * gib);
        // Read again as it changes there.
        QVERIFY(writeMeminfo(41943040));
        QTRY_COMPARE_WITH_TIMEOUT(machines.liveMemory()->usedMemory, 40 * gib, SshWait);

        QSignalSpy ended(store->jobs()->trainingRunner(), &PythonJobRunner::jobEnded);
        store->jobs()->trainingRunner()->stop();
        QVERIFY(!machines.liveMemory());
        QVERIFY(machines.memoryWatched().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, SshWait);
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--host") == 0) {
        QCoreApplication application(argc, argv);
        return hostApplication(application.arguments().mid(2));
    }
    QCoreApplication application(argc, argv);
    TestMachineTraining test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_machinetraining.moc"
