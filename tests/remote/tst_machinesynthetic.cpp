// A local-model generation on a machine, as the store starts it: it runs on the tests' own sshd
// to its end, its records written in its run folder there and copied into its folder here, where
// a generation of this computer would have written them, also when a quit left it running there
// and the next launch followed it; a provider's backend stays here.
#include "../store/storefixture.h"
#include "jobs/pythonjobrunner.h"
#include "jobs/syntheticjob.h"
#include "model/machinerunrecord.h"
#include "remotefixture.h"
#include "store/machines.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Gives an empty text for a start that succeeded, so error() is read only on a failed one and a
// check can build its message without testing the outcome first.
QString whyNot(const Jobs::StartOutcome &outcome)
{
    return outcome ? QString() : outcome.error().message();
}

// A file that cannot be opened reads as empty, just as an empty file does, so comparing two
// results proves something only once one of them is known to hold data. The machine's files can be
// read by path because the sshd runs on this computer.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestMachineSynthetic : public QObject
{
    Q_OBJECT

    RemoteFixture m_remote;
    // Shared by all the tests and outlives each store launched from it, so a later launch meets
    // the settings and run folders an earlier one left.
    StoreFixture m_store;

    // Sets the fixture's fields before launching from it, then chooses the machine whatever the
    // backend is, so that the backend alone decides where a generation runs.
    std::unique_ptr<AppStore> launch(SyntheticBackend backend)
    {
        m_store.projectRootPath = StoreFixture::sourceRoot();
        m_store.ssh = m_remote.setup;
        auto store = m_store.launch();
        store->preferences()->setOutputRoot(m_store.root() + u"/runs"_s);
        Machines &machines = *store->machines();
        // A later launch can find the machine already in the settings; it is added only when there
        // is none.
        if (machines.machines().isEmpty()) {
            RemoteMachine machine = *machines.add(QString::fromLatin1(TestSsh::Server::alias));
            machine.pythonExecutable = u"/usr/bin/python3"_s;
            machine.outputFolder = u"~/runs"_s;
            // update() returns a problem only when it fails. QVERIFY cannot be used here, since it
            // returns without a value and this function must return a store.
            if (const auto problem = machines.update(machine))
                qFatal("%s", qPrintable(*problem));
        }
        machines.setSyntheticMachine(machines.machines().first().id);
        // Set at every launch, since an earlier test may have left other values in the settings.
        store->jobSettings()->editSynthetic([backend](SyntheticConfig &config) {
            config.backend = backend;
            config.numSamples = 4;
            config.batchSize = 2;
            config.resumeOutputDir.clear();
        });
        return store;
    }

private slots:
    void initTestCase() { QVERIFY2(m_remote.start(), qPrintable(m_remote.server.error())); }

    void localModelGenerationRunsOnTheMachineAndComesHome()
    {
        auto store = launch(SyntheticBackend::mlx);
        PythonJobRunner &runner = *store->jobs()->syntheticRunner();
        // Watches from before the start, so a copy that ends early is still counted.
        QSignalSpy copied(store->jobs(), &Jobs::generatedDataCopied);
        QFuture<Jobs::StartOutcome> started = store->jobs()->startSynthetic();
        // Holds straight after the call, before the event loop has run again.
        QVERIFY(store->jobs()->isStarting(JobKind::synthetic));
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
        // Read only once the future has finished, because result() would otherwise block the event
        // loop.
        QVERIFY2(started.result(), qPrintable(whyNot(started.result())));
        const QString mirror = started.result()->runFolder;
        QCOMPARE(QFileInfo(mirror).path(), m_store.root() + u"/runs"_s);
        QTRY_COMPARE_WITH_TIMEOUT(copied.size(), 1, SshWait);
        const QString console = runner.logLines().join(u'\n');
        // The signal carries the data folder here first, then whether the copy succeeded.
        QVERIFY2(copied.first().at(1).toBool(), qPrintable(console));
        QCOMPARE(copied.first().first().toString(), mirror + u"/generated-data"_s);

        // Generated there, in the run folder of the same name, and now here as well.
        const auto record = MachineRunRecord::read(mirror);
        QVERIFY(record);
        QCOMPARE(record->remoteFolder,
                 m_remote.server.home() + u"/runs/"_s + QFileInfo(mirror).fileName());
        // A missing file reads as empty and fails here too, so this also shows that the job ended.
        QCOMPARE(readAll(record->remoteFolder + u"/job.exit"_s).trimmed(), QByteArray("0"));
        const QString there = record->remoteFolder + u"/generated-data/output_full.jsonl"_s;
        const QString here = mirror + u"/generated-data/output_full.jsonl"_s;
        // Counted before the two files are compared, as two unreadable files would compare equal.
        QCOMPARE(SyntheticJob::countJSONLRecords(there), 4);
        QCOMPARE(readAll(here), readAll(there));
        QVERIFY(readAll(mirror + u"/synthetic_spec.json"_s)
                        .contains((record->remoteFolder + u"/generated-data"_s).toUtf8()));
        QVERIFY2(console.contains(u"The generated data is here: "_s + mirror + u"/generated-data"_s),
                 qPrintable(console));
        QCOMPARE(store->jobs()->runs().first().status, u"Finished"_s);
    }

    // Quitting while the generation runs there may leave it running; the next launch follows it
    // again to its end and copies its data here, every record once.
    void aKeptGenerationIsFollowedAgain()
    {
        // Slow enough that a quit after two or more of the 16 samples finds the job unfinished.
        m_store.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.2"_s);
        // Runs on a failed check as well, so the slow pace does not reach later tests.
        const auto pace = qScopeGuard([this] {
            m_store.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.001"_s);
        });
        auto store = launch(SyntheticBackend::mlx);
        // Replaces the 4 that launch() set, so it has to come before the start.
        store->jobSettings()->editSynthetic([](SyntheticConfig &config) { config.numSamples = 16; });
        QFuture<Jobs::StartOutcome> started = store->jobs()->startSynthetic();
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
        QVERIFY2(started.result(), qPrintable(whyNot(started.result())));
        const QString mirror = started.result()->runFolder;
        const auto record = MachineRunRecord::read(mirror);
        QVERIFY(record);
        const QString there = record->remoteFolder + u"/generated-data/output_full.jsonl"_s;
        // With records already written at the quit, the final count would reveal any lost or
        // repeated.
        QTRY_VERIFY_WITH_TIMEOUT(SyntheticJob::countJSONLRecords(there) >= 2, SshWait);
        const auto asked = quitKeepingMachineJobs(*store->jobs());
        QVERIFY(asked);
        QCOMPARE(asked->keepButton,
                 u"Keep It Running on "_s + QString::fromLatin1(TestSsh::Server::alias));
        QVERIFY(!store->jobs()->syntheticRunner()->isRunning());
        QVERIFY(!QFile::exists(record->remoteFolder + u"/job.exit"_s)); // it went on there
        // The first store must be gone before the next launch follows the same run.
        store.reset();

        // Nothing is started here: the launch itself takes the kept run up again.
        store = launch(SyntheticBackend::mlx);
        PythonJobRunner &runner = *store->jobs()->syntheticRunner();
        QSignalSpy copied(store->jobs(), &Jobs::generatedDataCopied);
        QTRY_VERIFY_WITH_TIMEOUT(runner.lastRunFolder() == mirror, SshWait);
        QTRY_COMPARE_WITH_TIMEOUT(copied.size(), 1, SshWait);
        QVERIFY2(copied.first().at(1).toBool(), qPrintable(runner.logLines().join(u'\n')));
        QCOMPARE(readAll(record->remoteFolder + u"/job.exit"_s).trimmed(), QByteArray("0"));
        // This launch set 4 samples again, yet the followed run ends with the 16 it was started
        // with.
        QCOMPARE(SyntheticJob::countJSONLRecords(there), 16);
        QCOMPARE(readAll(mirror + u"/generated-data/output_full.jsonl"_s), readAll(there));
        const auto done = MachineRunRecord::read(mirror);
        QVERIFY(!done->kept && !done->following);
        QCOMPARE(store->jobs()->runs().first().status, u"Finished"_s);
    }

    // A provider's backend runs here whatever machine is chosen.
    void providerBackendsStayHere()
    {
        auto store = launch(SyntheticBackend::custom);
        store->jobSettings()->editSynthetic([](SyntheticConfig &config) {
            config.baseURL = u"http://127.0.0.1:9/v1"_s;
            config.model = u"served-model"_s;
        });
        QFuture<Jobs::StartOutcome> started = store->jobs()->startSynthetic();
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
        QVERIFY2(started.result(), qPrintable(whyNot(started.result())));
        // Only a run on a machine has this record in its folder.
        QVERIFY(!MachineRunRecord::read(started.result()->runFolder));
        QVERIFY(!store->jobs()->syntheticRunner()->machineRun());
        // Waits just for the job to stop, not for success: what matters is where it ran.
        QTRY_VERIFY_WITH_TIMEOUT(!store->jobs()->syntheticRunner()->isRunning(), SshWait);
    }
};

QTEST_GUILESS_MAIN(TestMachineSynthetic)
#include "tst_machinesynthetic.moc"
