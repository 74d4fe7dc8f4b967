// Jobs driven through the store as the screens drive them: the repository's stand-in trainer,
// generator and upload script as real child processes, the secrets in a real gnome-keyring, and
// a fake notification server on the test's own session bus (KEYRING).
#include "fakenotifications.h"
#include "keyringitems.h"
#include "model/generateddata.h"
#include "model/trainingmetricio.h"
#include "services/loopbackhttpserver.h"
#include "store/projectrootresolver.h"
#include "storefixture.h"
#include "support/eventloop.h"
#include "support/filesholding.h"
#include "training/state/trainingform.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QSignalSpy>

#include <csignal>
#include <limits>
#include <vector>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Upper limit in milliseconds for one wait on a child process, the keyring or the bus. The QTRY
// macros return as soon as their condition holds, so a generous value costs time only in a failing
// test.
constexpr int Timeout = 30000;
// Marks the lines the runner writes itself. Output of the child process stands in the console
// without it, such as "started" in stoppedJobEndsOnlyItsOwnRecord().
const QString Prefix = u"[Tessarine] "_s;

// Matches a whole line exactly, not a part of one: a line of the runner's own must be asked for
// with Prefix in front. Text inside a line is looked for in the joined console instead.
bool consoleHas(const PythonJobRunner *runner, const QString &line)
{
    return runner->logLines().contains(line);
}

// One spy on each change signal of every part of the store. A run's samples written to disk is
// a notice, not a change: only an open sheet of that run reads them again, off the main thread.
std::vector<std::unique_ptr<QSignalSpy>> spyOnEverySignal(const AppStore &store)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QList<const QObject *> parts{store.navigation(),   store.jobSettings(),
                                       store.preferences(),  store.credentials(),
                                       store.modelCatalog(), store.providerModels(),
                                       store.pythonSetup(),  store.jobs(),
                                       store.runHistory()};
    // The signals come from the meta-object, so a signal added to one of these parts is watched
    // without a change here; a new part has to be added to the list by hand.
    for (const QObject *part : parts) {
        const QMetaObject &meta = *part->metaObject();
        // methodOffset() is the first method of the part's own class, so inherited signals such as
        // QObject::destroyed are not watched.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            if (meta.method(i).methodType() == QMetaMethod::Signal
                && meta.method(i) != QMetaMethod::fromSignal(&RunHistory::runSamplesWritten))
                spies.push_back(std::make_unique<QSignalSpy>(part, meta.method(i)));
        }
    }
    return spies;
}

// A trainer that runs until it is stopped, and then takes a second to end.
const QByteArray SlowToStopTrainer = "import signal, sys, time\n"
                                     "def bye(*_):\n"
                                     "    time.sleep(1.0)\n"
                                     "    sys.exit(3)\n"
                                     "signal.signal(signal.SIGTERM, bye)\n"
                                     "sys.stdout.write('started\\n')\n"
                                     "sys.stdout.flush()\n"
                                     "while True:\n"
                                     "    time.sleep(0.05)\n";

// The process whose command line names `argument`, or 0.
qint64 processWithArgument(const QString &argument)
{
    // Each process has a /proc folder named by its id, whose cmdline file holds the arguments
    // separated by NUL bytes. Splitting there compares whole arguments. Folders without a readable
    // cmdline are passed over, which also covers a process that ends during the scan.
    for (const QString &entry : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        QFile cmdline(u"/proc/"_s + entry + u"/cmdline"_s);
        if (cmdline.open(QIODevice::ReadOnly)
            && cmdline.readAll().split('\0').contains(argument.toLocal8Bit()))
            return entry.toLongLong();
    }
    // Callers must check for 0 before using the id: kill() with process id 0 signals the caller's
    // whole process group, the test included.
    return 0;
}

// The run_spec.json that a training job was started with.
QJsonObject specOf(const QString &runFolder)
{
    // A file that cannot be opened or does not hold a JSON object gives an empty object, so the
    // value comparisons in the callers fail on the missing fields rather than here.
    QFile spec(runFolder + u"/run_spec.json"_s);
    if (!spec.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(spec.readAll()).object();
}

// A report at each step makes metrics appear from the first iteration. The save interval lies far
// above the iteration counts used in these tests, 5000 at most, so no periodic checkpoint falls
// within a run.
TrainingConfig shortTraining(qint64 iters)
{
    TrainingConfig config;
    config.iters = iters;
    config.stepsPerReport = 1;
    config.saveEvery = 1000000;
    return config;
}

} // namespace

// The tests launch a store on a StoreFixture, start jobs through Jobs and judge a job by its
// record in runs(), newest first, by the console of its runner and by the notifications at the
// fake server. Process ends and notifications arrive through the event loop, so they are polled.
// What a call must do at once is compared directly after it, and turning such a check into a wait
// would lose what it checks.
class TestJobs : public QObject
{
    Q_OBJECT

private:
    // One server for all the tests: initTestCase() registers it on the bus once, and init()
    // empties its list, so the counts in a test cover that test alone.
    FakeNotifications m_notifications;

    // A store on the repository's stand-ins, its runs in a temporary folder, with notifications
    // reaching the fake server.
    std::unique_ptr<AppStore> launch(StoreFixture &fixture, bool notificationsOn = true,
                                     const QString &projectRoot = StoreFixture::sourceRoot())
    {
        // The project root, the bus and the secret store belong to the fixture and are set before
        // it launches; the output folder and the notification switch are preferences of the
        // launched store and come after.
        fixture.projectRootPath = projectRoot;
        fixture.bus = QDBusConnection::sessionBus();
        // A secret store that a test has put into the fixture is kept; otherwise the store gets
        // the real keyring.
        if (!fixture.secrets)
            fixture.secrets = new KeychainSecretStore(KeychainSecretStore::applicationService());
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(fixture.root() + u"/runs"_s);
        if (notificationsOn) {
            store->preferences()->setCompletionNotificationsEnabled(true);
            // Switching on is confirmed later, not by the call itself, so a job must not start
            // before the preference reads true. QVERIFY cannot be used here, since it returns
            // without a value and this function returns the store; qFatal() ends the run.
            if (!QTest::qWaitFor(
                        [&] { return store->preferences()->completionNotificationsEnabled(); },
                        Timeout))
                qFatal("notifications could not be switched on");
        }
        return store;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_notifications.registerOnBus(), "needs the BUS test session bus");
    }

    void init() { m_notifications.received.clear(); }
    // Runs after a failed test too. The test's own store is gone by then, being a local, so the
    // next test starts with no stored token or key.
    void cleanup() { removeStoredSecrets(); }

    // One training job is taken through start, pause, resume and stop, with an upload failing in
    // between, so that the upload's record sits on top while the training job changes state.
    // Records and console lines are checked along the way, the notifications at the end.
    void trainingPausedResumedAndStopped()
    {
        StoreFixture fixture;
        // With 5000 iterations at this pace the job has to outlast the checks up to stop().
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.02"_s);
        auto store = launch(fixture);
        QCOMPARE(store->preferences()->completionNotificationsStatus(),
                 u"Job completion notifications are on."_s);
        store->jobSettings()->setTraining(shortTraining(5000));
        PythonJobRunner *training = store->jobs()->trainingRunner();
        QSignalSpy anyRunning(store->jobs(), &Jobs::anyJobRunningChanged);

        // The same call starts an idle job, pauses a running one and resumes a paused one, which
        // is how it is used here and twice below.
        store->jobs()->toggleTrainingPlayback();
        QTRY_VERIFY_WITH_TIMEOUT(training->isRunning(), Timeout);
        QVERIFY(store->jobs()->anyJobRunning());
        QCOMPARE(anyRunning.size(), 1);
        QCOMPARE(store->jobs()->runs().size(), 1);
        const RunRecord started = store->jobs()->runs().at(0);
        QCOMPARE(started.title, u"SFT Training"_s);
        QCOMPARE(started.command, u"Custom SFT pipeline"_s);
        QCOMPARE(started.status, u"Running"_s);
        QVERIFY(!started.endedAt);
        QVERIFY(consoleHas(training, Prefix + u"Launching Custom SFT pipeline"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!training->metrics().isEmpty(), Timeout);

        // Console lines and metrics are the runner's own: meanwhile the store announces nothing,
        // so nothing bound to it (the training form among others) is redrawn. The start-up
        // refreshes, which do change the store, are over first, and so is the listing that
        // shows the run once its first report is on disk.
        const auto listedWithReport = [&] {
            // The folder picks out this run; a listing that shows it with no samples yet is not
            // enough, because another would follow during the quiet period.
            const QList<PersistedRun> &listed = store->runHistory()->persistedRuns();
            return std::any_of(listed.cbegin(), listed.cend(), [&](const PersistedRun &run) {
                return run.folderURL.toLocalFile() == training->lastRunFolder()
                       && run.summary.sampleCount > 0;
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(listedWithReport(), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(!store->pythonSetup()->isScanningPythons()
                                         && store->pythonSetup()->pythonActivationOK()
                                         && !store->modelCatalog()->isScanningHFCache()
                                         && !store->runHistory()->isRefreshingPersistedRuns(),
                                 Timeout);
        // Which runs are in use is worked out off the main thread after each listing: let the
        // last answer land. Nothing tells when none is under way, so: until a while passes
        // without one.
        {
            // Each pass clears the spy and watches for 300 ms; a signal in that time means another
            // pass. A signal after 250 ms, for instance, is followed by a new full 300 ms, so the
            // loop ends only after a whole quiet interval.
            QSignalSpy inUse(store->runHistory(), &RunHistory::runsInUseChanged);
            do {
                inUse.clear();
                QVERIFY(EventLoop::watchNothingHappenFor(300ms));
            } while (!inUse.isEmpty());
        }
        {
            // The runner is not among the watched parts. Waiting for five signals each of lines
            // and of metrics proves that the job was busy while the spies saw nothing; silence on
            // its own could also mean a stalled job.
            const auto spies = spyOnEverySignal(*store);
            QSignalSpy lines(training, &PythonJobRunner::linesAppended);
            QSignalSpy metrics(training, &PythonJobRunner::samplesAppended);
            QTRY_VERIFY_WITH_TIMEOUT(lines.size() >= 5 && metrics.size() >= 5, Timeout);
            for (const auto &spy : spies)
                QVERIFY2(spy->isEmpty(), spy->signal().constData());
        }

        // A job of another runner becomes the newest record; the training record still follows
        // the training job. This upload fails at once: the uploader refuses the repository.
        store->navigation()->setSelection(SidebarSection::upload);
        // The upload has to start and then fail, because a start that is refused makes no record,
        // as startFailureLines() shows. The weights file gives it something to upload.
        HFUploadConfig upload = store->jobSettings()->hfUpload();
        upload.localModelPath = fixture.root() + u"/adapters"_s;
        upload.modelRepo = u"no-owner"_s;
        writeFile(upload.localModelPath + u"/adapters.safetensors"_s, "weights");
        store->jobSettings()->setHFUpload(upload);
        store->jobs()->startHFUpload(HFUploadTarget::model);
        // New records go to the front: from here the upload is at index 0 and the training job at
        // index 1.
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().size(), 2, Timeout);
        QCOMPARE(store->jobs()->runs().at(0).title, u"Model HF Upload"_s);
        QTRY_VERIFY_WITH_TIMEOUT(store->jobs()->runs().at(0).status.startsWith(u"Failed (exit "_s),
                                 Timeout);
        QVERIFY(store->jobs()->runs().at(0).endedAt);

        // Pausing and resuming change the runner, the record and the console within the call, so
        // these checks do not wait.
        store->jobs()->toggleTrainingPlayback();
        QVERIFY(training->isPaused());
        QCOMPARE(store->jobs()->runs().at(1).status, u"Paused"_s);
        QVERIFY(store->jobs()->runs().at(0).status.startsWith(u"Failed"_s));
        QVERIFY(consoleHas(training, Prefix + u"Job paused."_s));
        store->jobs()->toggleTrainingPlayback();
        QVERIFY(!training->isPaused());
        QCOMPARE(store->jobs()->runs().at(1).status, u"Running"_s);
        QVERIFY(consoleHas(training, Prefix + u"Job resumed."_s));

        // The record says "Stopped" at once; its end time comes with the process's end.
        store->jobs()->stop(JobKind::training);
        // Compared without running the event loop: isRunning() turns false at the request, while
        // the process may still be ending. The missing end time below shows that its end has not
        // been handled yet.
        QVERIFY(!training->isRunning());
        QVERIFY(consoleHas(training, Prefix + u"Job stopped."_s));
        QCOMPARE(store->jobs()->runs().at(1).status, u"Stopped"_s);
        QVERIFY(!store->jobs()->runs().at(1).endedAt);
        QTRY_VERIFY_WITH_TIMEOUT(store->jobs()->runs().at(1).endedAt, Timeout);
        QCOMPARE(store->jobs()->runs().at(1).status, u"Stopped"_s);
        QVERIFY(!store->jobs()->anyJobRunning());

        // One notification for each job that ended, and none for the pause or the resume.
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.received.size(), 2, Timeout);
        QStringList titles;
        for (const auto &notification : m_notifications.received) {
            titles.append(notification.title);
            // The stand-in saves its adapters on SIGTERM, then ends by that signal: the user's
            // stop, not a fault of the run.
            if (notification.title == u"SFT training stopped"_s)
                QCOMPARE(notification.body, u"You stopped the training run."_s);
        }
        titles.sort();
        QCOMPARE(titles, (QStringList{u"Hugging Face upload failed"_s, u"SFT training stopped"_s}));
    }

    // A stopped process and its successor overlap on one runner here. The old process's end
    // arrives when the runner already has the new job, and it must be credited to the record it
    // belongs to.
    void stoppedJobEndsOnlyItsOwnRecord()
    {
        StoreFixture fixture;
        const QString work = fixture.root() + u"/work"_s;
        // The working directory gets its own Backend/training_runner.py, so that after
        // setWorkingDirectory() the job runs this script instead of the repository's.
        QVERIFY(writeFile(work + u"/Backend/training_runner.py"_s, SlowToStopTrainer));
        auto store = launch(fixture);
        store->pythonSetup()->setWorkingDirectory(work);
        PythonJobRunner *training = store->jobs()->trainingRunner();
        store->jobs()->toggleTrainingPlayback();
        // The script prints this line after installing its SIGTERM handler. Stopping it earlier
        // could kill it at once, and the overlap of about a second that the test needs would be
        // missing.
        QTRY_VERIFY_WITH_TIMEOUT(consoleHas(training, u"started"_s), Timeout);

        // Stopped, and started again while the stopped process is still ending.
        store->jobs()->stop(JobKind::training);
        store->jobs()->toggleTrainingPlayback();
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().size(), 2, Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(consoleHas(training, u"started"_s), Timeout);
        // Paused, the second job has a status that neither a start nor an end would write, so an
        // end credited to the wrong record would show.
        store->jobs()->toggleTrainingPlayback();
        QVERIFY(training->isPaused());
        QCOMPARE(store->jobs()->runs().at(0).status, u"Paused"_s);
        QCOMPARE(store->jobs()->runs().at(1).status, u"Stopped"_s);

        // The first job's end ends the first record only.
        QTRY_VERIFY_WITH_TIMEOUT(store->jobs()->runs().at(1).endedAt, Timeout);
        QCOMPARE(store->jobs()->runs().at(1).status, u"Stopped"_s);
        QCOMPARE(store->jobs()->runs().at(0).status, u"Paused"_s);
        QVERIFY(!store->jobs()->runs().at(0).endedAt);
        QVERIFY(training->isRunning());
        // The stopped job's end is the only one so far; the paused job has to stay silent.
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.received.size(), 1, Timeout);
        // It exited with a status of its own after the stop: still the user's stop.
        QCOMPARE(m_notifications.received.at(0).title, u"SFT training stopped"_s);
        QCOMPARE(m_notifications.received.at(0).body, u"You stopped the training run."_s);

        store->jobs()->toggleTrainingPlayback();
        QCOMPARE(store->jobs()->runs().at(0).status, u"Running"_s);
        // Stopped through the runner and not through Jobs: the record has to follow either way.
        training->stop();
        QCOMPARE(store->jobs()->runs().at(0).status, u"Stopped"_s);
        QTRY_VERIFY_WITH_TIMEOUT(store->jobs()->runs().at(0).endedAt, Timeout);
        QCOMPARE(store->jobs()->runs().at(1).status, u"Stopped"_s);
    }

    void trainingCompletes()
    {
        StoreFixture fixture;
        auto store = launch(fixture);
        TrainingConfig config = shortTraining(5);
        config.trainMode = TrainMode::dpo;
        store->jobSettings()->setTraining(config);
        // A blank output folder means the default one, never the current directory.
        store->preferences()->setOutputRoot(u" "_s);
        store->jobs()->startTraining();
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().size(), 1, Timeout);
        QCOMPARE(store->jobs()->runs().at(0).title, u"DPO Training"_s);
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        // endedAt is optional, and an empty optional compares less than a value, so this line also
        // fails when the end time is missing.
        QVERIFY(store->jobs()->runs().at(0).endedAt >= store->jobs()->runs().at(0).startedAt);
        PythonJobRunner *training = store->jobs()->trainingRunner();
        QVERIFY(consoleHas(training, Prefix + u"Job finished."_s));
        // The blank root, set after launch() had chosen the temporary runs folder, leads to
        // .tessarine/runs in the fixture's home.
        QVERIFY(training->lastRunFolder().startsWith(fixture.home() + u"/.tessarine/runs/"_s));
        QVERIFY(QFile::exists(training->lastRunFolder() + u"/metrics.json"_s));
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.received.size(), 1, Timeout);
        QCOMPARE(m_notifications.received.at(0).title, u"DPO training finished"_s);
        QCOMPARE(m_notifications.received.at(0).body, u"The training run has completed."_s);
    }

    // The machine's clock, not the system's, stamps the record and names the run folder.
    void jobsAreStampedByTheMachinesClock()
    {
        StoreFixture fixture;
        // 7 March 2025, 14:05:09 must come back as the folder suffix "-2025-03-07-140509" and, as
        // the clock stands still, as both the start and the end of the record.
        const QDateTime fixed(QDate(2025, 3, 7), QTime(14, 5, 9));
        fixture.machine.clock = [fixed] { return fixed; };
        auto store = launch(fixture, false);
        store->jobSettings()->setTraining(shortTraining(3));
        // A failed start leaves its error on the kind until a start succeeds.
        const QString work = store->pythonSetup()->workingDirectory();
        // The missing folder makes the first start fail and leave an error; the saved folder is
        // put back so that the second can succeed.
        store->pythonSetup()->setWorkingDirectory(fixture.root() + u"/nowhere"_s);
        auto refused = store->jobs()->startTraining();
        QTRY_VERIFY(refused.isFinished());
        QVERIFY(store->jobs()->lastError(JobKind::training));
        store->pythonSetup()->setWorkingDirectory(work);
        // Made after the refused start, so the one change counted is the clearing of the error and
        // not its setting.
        QSignalSpy errorChanges(&store->jobs()->view(JobKind::training), &RunView::lastErrorChanged);
        auto started = store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), Timeout);
        // The outcome tests true when the job has started and then gives access to its record id,
        // run folder and command; a refused one carries error() instead.
        QVERIFY(started.result());
        QVERIFY(!store->jobs()->lastError(JobKind::training));
        QCOMPARE(errorChanges.size(), 1);
        QCOMPARE(started.result()->record, store->jobs()->runs().at(0).id);
        QCOMPARE(started.result()->runFolder, store->jobs()->trainingRunner()->lastRunFolder());
        QCOMPARE(started.result()->displayCommand, u"Custom SFT pipeline"_s);
        QCOMPARE(store->jobs()->runs().size(), 1);
        QCOMPARE(store->jobs()->runs().at(0).startedAt, fixed);
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        QCOMPARE(store->jobs()->runs().at(0).endedAt, std::optional(fixed));
        QVERIFY(store->jobs()->trainingRunner()->lastRunFolder().endsWith(u"-2025-03-07-140509"_s));
    }

    // A generation continued from a folder under "~" runs in that folder of the given home.
    void syntheticResumeFolderUnderHome()
    {
        StoreFixture fixture;
        const QString folder = fixture.home() + u"/earlier/generated-data"_s;
        // One record is there already, so asking for 2 samples leaves one to generate; the total
        // must lie above the stored count, as continuedRunMustAddRecords() shows.
        QVERIFY(writeFile(folder + u"/output_full.jsonl"_s, "{}\n"));
        auto store = launch(fixture, false);
        store->jobSettings()->editSynthetic([](SyntheticConfig &config) {
            config.resumeOutputDir = u"~/earlier/generated-data"_s;
            config.numSamples = 2;
        });
        store->jobs()->startSynthetic();
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().size(), 1, Timeout);
        // The run folder is the parent of generated-data, and "~" stands for the fixture's home,
        // not that of the user running the test.
        QCOMPARE(store->jobs()->syntheticRunner()->lastRunFolder(), fixture.home() + u"/earlier"_s);
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
    }

    // Samples is the total a continued generation reaches: at or below the records its listed
    // run holds, the job would end at once with nothing generated and call that a success, so
    // it is refused before it starts; above them it adds the missing records.
    void continuedRunMustAddRecords()
    {
        StoreFixture fixture;
        const QString folder = fixture.root() + u"/runs/earlier/generated-data"_s;
        const QString records = folder + u"/output_full.jsonl"_s;
        // Four lines with one of them blank: the count has to be 3.
        QVERIFY(writeFile(records, "{\"n\": 1}\n{\"n\": 2}\n\n{\"n\": 3}\n"));
        auto store = launch(fixture, false);
        PythonJobRunner *runner = store->jobs()->syntheticRunner();
        const auto startWith = [&](qint64 samples) {
            store->jobSettings()->editSynthetic([&](SyntheticConfig &config) {
                config.resumeOutputDir = folder;
                config.numSamples = samples;
            });
            return store->jobs()->startSynthetic();
        };
        // The list of runs to continue counts them, in the background.
        store->runHistory()->refreshLocalRunOutputs();
        // The refusal relies on the count in this listing, so the test must not start a job before
        // the count is there.
        QTRY_COMPARE_WITH_TIMEOUT(store->runHistory()->syntheticRunOutputs().size(), 1, Timeout);
        QCOMPARE(store->runHistory()->syntheticRunOutputs().at(0).records,
                 std::optional<qsizetype>(3));

        // 3 is the stored count itself and 2 lies below it; both must be refused, with no record
        // made and the runner left idle.
        for (const qint64 samples : {3, 2}) {
            const QFuture<Jobs::StartOutcome> start = startWith(samples);
            QTRY_VERIFY_WITH_TIMEOUT(start.isFinished(), Timeout);
            const Jobs::StartOutcome refused = start.result();
            QVERIFY(!refused);
            const QString line = u"Could not start synthetic job: The run being continued "
                                 "already holds 3 records and Samples is the total to reach: "
                                 "set Samples above 3 to add any; it is "_s
                                 + QString::number(samples) + u'.';
            QCOMPARE(runner->logLines().last(), Prefix + line);
            // The outcome's message has to be the tail of the console line, so that both give the
            // user the same reason.
            QVERIFY(line.endsWith(refused.error().message()));
            QVERIFY(store->jobs()->runs().isEmpty());
            QVERIFY(!runner->isRunning());
        }
        // Above the limit: 5 samples on 3 records make the job add 2, in the same folder.
        const QFuture<Jobs::StartOutcome> started = startWith(5);
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), Timeout);
        QVERIFY(started.result());
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        QCOMPARE(runner->lastRunFolder(), fixture.root() + u"/runs/earlier"_s);
        QCOMPARE(GeneratedData::countRecords(folder), std::optional<qsizetype>(5));
    }

    // Resuming is checked from both ends: the settings that resumeTraining() fills in at once, and
    // then the run_spec.json and console of the job that comes out of it.
    void resumeFromACheckpoint()
    {
        StoreFixture fixture;
        fixture.projectRootPath = StoreFixture::sourceRoot();
        const QString runs = fixture.root() + u"/runs"_s;
        TrainingConfig stored;
        stored.iters = 1000;
        stored.stepsPerReport = 50;
        // The file name carries the step: 0000200 of 1000 iterations leaves 800 to do, which is
        // the count expected below.
        makeTrainingRun(runs + u"/my run"_s, stored, u"0000200_adapters.safetensors"_s);
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        const QList<PersistedRun> found = refreshedRuns(*store);
        QCOMPARE(found.size(), 1);
        store->navigation()->setSelection(SidebarSection::runs);

        store->jobs()->resumeTraining(found.at(0));
        const QString adapter = runs + u"/my run/adapters/0000200_adapters.safetensors"_s;
        QCOMPARE(store->navigation()->selection(), SidebarSection::train);
        QCOMPARE(store->jobSettings()->training().iters, qint64(800));
        QCOMPARE(store->jobSettings()->training().resumeAdapterFile, adapter);
        // "my run" becomes "my-run", followed by "-resume-from-" and the step without its leading
        // zeros.
        QCOMPARE(store->jobSettings()->training().runFolderName, u"my-run-resume-from-200"_s);
        QVERIFY(store->jobs()->trainingRunner()->logLines().contains(
                Prefix + u"Preparing resume from "_s + adapter));

        PythonJobRunner *training = store->jobs()->trainingRunner();
        QTRY_VERIFY_WITH_TIMEOUT(!store->jobs()->runs().isEmpty(), Timeout);
        QCOMPARE(training->lastRunFolder(), runs + u"/my-run-resume-from-200"_s);
        QFile spec(training->lastRunFolder() + u"/run_spec.json"_s);
        QVERIFY(spec.open(QIODevice::ReadOnly));
        const QJsonObject written = QJsonDocument::fromJson(spec.readAll()).object();
        QCOMPARE(written.value(u"iters"_s).toInteger(), 800);
        QCOMPARE(written.value(u"resume_adapter_file"_s).toString(), adapter);
        // The trainer's own line proves that the checkpoint reached the process and not just the
        // settings file.
        QTRY_VERIFY_WITH_TIMEOUT(training->logLines().contains(u"Loading fine-tuned weights from "_s
                                                               + adapter),
                                 Timeout);
        training->stop();
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Stopped"_s, Timeout);
    }

    // Iterations left are the run's total minus the checkpoint's step when that is positive: 1000
    // - 200 = 800. At 1000 - 1000 = 0 and 1000 - 1500 = -500 nothing would be left, so the total
    // of 1000 is used again. The same total is expected for a run counted in epochs and for a file
    // name without a step, which also leaves the number out of the folder name.
    void resumeSettings_data()
    {
        QTest::addColumn<qint64>("epochs");
        QTest::addColumn<QString>("checkpoint");
        QTest::addColumn<qint64>("iters");
        QTest::addColumn<QString>("folder");
        QTest::newRow("iterations left") << qint64(0) << u"0000200_adapters.safetensors"_s
                                         << qint64(800) << u"r-resume-from-200"_s;
        QTest::newRow("step at the end") << qint64(0) << u"0001000_adapters.safetensors"_s
                                         << qint64(1000) << u"r-resume-from-1000"_s;
        QTest::newRow("step past the end") << qint64(0) << u"0001500_adapters.safetensors"_s
                                           << qint64(1000) << u"r-resume-from-1500"_s;
        QTest::newRow("counted in epochs") << qint64(3) << u"0000200_adapters.safetensors"_s
                                           << qint64(1000) << u"r-resume-from-200"_s;
        QTest::newRow("final adapters, no step")
                << qint64(0) << u"adapters.safetensors"_s << qint64(1000) << u"r-resume"_s;
    }

    // The computed settings can be read only while the resume is pending, so they are compared
    // before the event loop runs again. The start is made to fail, so that no row needs a trainer.
    void resumeSettings()
    {
        QFETCH(qint64, epochs);
        QFETCH(QString, checkpoint);
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        TrainingConfig stored;
        stored.iters = 1000;
        stored.epochs = epochs;
        makeTrainingRun(runs + u"/r"_s, stored, checkpoint);
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        // No job starts: the working directory is missing.
        store->pythonSetup()->setWorkingDirectory(fixture.root() + u"/nowhere"_s);
        const TrainingConfig own = store->jobSettings()->training();
        store->jobs()->resumeTraining(refreshedRuns(*store).at(0));
        QTEST(store->jobSettings()->training().iters, "iters");
        QTEST(store->jobSettings()->training().runFolderName, "folder");
        // Polled before the console has a line: value() gives an empty string for an index outside
        // the list, where last() would need a line to be there.
        QTRY_VERIFY(store->jobs()
                            ->trainingRunner()
                            ->logLines()
                            .value(store->jobs()->trainingRunner()->logLines().size() - 1)
                            .startsWith(Prefix
                                        + u"Could not start training: The working directory "_s));
        QVERIFY(store->jobs()->runs().isEmpty());
        // A resume that could not start is over all the same: the settings are the user's own.
        QVERIFY(!store->jobSettings()->hasPendingResume());
        QCOMPARE(store->jobSettings()->training(), own);
    }

    // A resume is one action: its job gets the run's settings, the checkpoint and the folder
    // name, and the next run (another algorithm, after a stop) is the user's own: their
    // iterations and settings, in a folder of its own.
    void resumeIsOneAction()
    {
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        // 120 iterations with a checkpoint at 100 leave 20 for the resumed job. The user's own
        // form differs in its mode, DPO, its learning rate and a report every 40 steps, so that a
        // setting taken from the wrong side shows.
        TrainingConfig stored = shortTraining(120);
        stored.stepsPerReport = 10;
        makeTrainingRun(runs + u"/sft-run"_s, stored, u"0000100_adapters.safetensors"_s);
        auto store = launch(fixture, false);
        TrainingConfig own = shortTraining(120);
        TrainingForm::selectMode(own, TrainMode::dpo);
        own.learningRate = 3e-5;
        own.stepsPerReport = 40;
        store->jobSettings()->setTraining(own);
        store->jobs()->resumeTraining(refreshedRuns(*store).at(0));
        QVERIFY(store->jobSettings()->hasPendingResume());
        QCOMPARE(store->jobSettings()->training().iters, qint64(20));
        PythonJobRunner *training = store->jobs()->trainingRunner();
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().size(), 1, Timeout);
        QCOMPARE(training->lastRunFolder(), runs + u"/sft-run-resume-from-100"_s);
        QCOMPARE(specOf(training->lastRunFolder()).value(u"iters"_s).toInteger(), 20);
        // SFT comes from the resumed run; the user's form is on DPO.
        QCOMPARE(store->jobs()->runs().at(0).title, u"SFT Training"_s);
        // Started, the resume leaves the form as the user had it.
        QVERIFY(!store->jobSettings()->hasPendingResume());
        QCOMPARE(store->jobSettings()->training(), own);
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);

        // The next settings start from the form as it was put back. The written spec has to show
        // 120 iterations and 40 steps per report, from the user, where the resumed run had 20 and
        // 10.
        TrainingConfig next = store->jobSettings()->training();
        TrainingForm::selectMode(next, TrainMode::orpo);
        store->jobSettings()->setTraining(next);
        store->jobs()->startTraining();
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().size(), 2, Timeout);
        const QString folder = training->lastRunFolder();
        QVERIFY2(!folder.contains(u"resume"_s), qPrintable(folder));
        const QJsonObject written = specOf(folder);
        QCOMPARE(written.value(u"train_mode"_s).toString(), u"orpo"_s);
        QCOMPARE(written.value(u"iters"_s).toInteger(), 120);
        QCOMPARE(written.value(u"steps_per_report"_s).toInteger(), 40);
        QVERIFY(!written.contains(u"resume_adapter_file"_s));
        training->stop();
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Stopped"_s, Timeout);
        for (const QString &line : training->logLines())
            QVERIFY2(!line.startsWith(u"Loading fine-tuned weights"_s), qPrintable(line));
    }

    // The form's way out of a resume, taken while its start waits for the keyring: nothing
    // starts, and the settings hold no resume.
    void resumeCalledOffBeforeItStarts()
    {
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        makeTrainingRun(runs + u"/r"_s, shortTraining(50), u"adapters.safetensors"_s);
        auto store = launch(fixture, false);
        const PersistedRun run = refreshedRuns(*store).at(0);
        const TrainingConfig own = store->jobSettings()->training();
        auto started = store->jobs()->resumeTraining(run);
        QCOMPARE(store->jobSettings()->training().runFolderName, u"r-resume"_s);
        // Called before the event loop runs again, so the start is still waiting for its secrets.
        store->jobSettings()->endResume();
        QCOMPARE(store->jobSettings()->training(), own);
        // Called off at once with the resume, not refused once the keyring has answered.
        QVERIFY(started.isFinished());
        QVERIFY(!store->jobs()->isStarting(JobKind::training));
        QCOMPARE(store->jobs()->trainingRunner()->logLines().last(),
                 Prefix + u"Start cancelled while it waited for the keyring."_s);
        // Once the keyring has answered, a start that had not been called off would go ahead; only
        // then do the missing record and the single folder mean something.
        settleSecrets(*store);
        QVERIFY(store->jobs()->runs().isEmpty());
        QCOMPARE(QDir(runs).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{u"r"_s});
    }

    // The settings of a resumed run come from its run_spec.json as it is when the user resumes,
    // read strictly: a damaged or hand-edited value is named, and nothing starts or is made.
    void resumeRefusesAnUnusableSpec_data()
    {
        // An empty spec column stands for a deleted file, not for an empty one; the test removes
        // run_spec.json for that row.
        QTest::addColumn<QByteArray>("spec");
        QTest::addColumn<QString>("reason");
        QTest::newRow("model as a number")
                << QByteArray(R"({"model": 5, "iters": 100})")
                << u"cannot be used as it stands. The field \"model\" holds the number 5, where "
                   "text is expected. Correct the file, or resume another run."_s;
        QTest::newRow("unknown mode")
                << QByteArray(R"({"train_mode": "SFT"})")
                << u"cannot be used as it stands. The field \"train_mode\" holds the text "
                   "\"SFT\", where one of sft, dpo, cpo, orpo, grpo, online_dpo, xpo, "
                   "rlhf_reinforce, ppo is expected. Correct the file, or resume another run."_s;
        QTest::newRow("not an object")
                << QByteArray("[]")
                << u"cannot be used as it stands. run_spec.json is not a JSON object. Correct the "
                   "file, or resume another run."_s;
        QTest::newRow("gone") << QByteArray() << u"could not be read: No such file or directory"_s;
    }

    void resumeRefusesAnUnusableSpec()
    {
        QFETCH(QByteArray, spec);
        QFETCH(QString, reason);
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        makeTrainingRun(runs + u"/edited"_s, shortTraining(100), u"adapters.safetensors"_s);
        auto store = launch(fixture, false);
        const PersistedRun run = refreshedRuns(*store).at(0);
        // The listing holds usable settings from before the edit. Without a new read at the
        // resume, the job would start from these and the change on disk would go unnoticed.
        QVERIFY(run.spec);
        // Edited after the run history listed it.
        const QString specPath = runs + u"/edited/run_spec.json"_s;
        if (spec.isEmpty())
            QVERIFY(QFile::remove(specPath));
        else
            QVERIFY(writeFile(specPath, spec));
        store->navigation()->setSelection(SidebarSection::runs);
        const TrainingConfig before = store->jobSettings()->training();
        auto started = store->jobs()->resumeTraining(run);
        QTRY_VERIFY(started.isFinished());
        // The whole console is compared, so the refusal must be its only line: nothing about a
        // prepared resume or a start may stand beside it.
        QCOMPARE(store->jobs()->trainingRunner()->logLines(),
                 QStringList{Prefix + u"Could not resume run: "_s + specPath + u' ' + reason});
        // A refused resume leaves the form and the screen as they were, unlike an accepted one,
        // which moves to the training screen.
        QCOMPARE(store->jobSettings()->training(), before);
        QCOMPARE(store->navigation()->selection(), SidebarSection::runs);
        // A while in which no job starts.
        QVERIFY(EventLoop::watchNothingHappenFor(100ms));
        QVERIFY(store->jobs()->runs().isEmpty());
        QCOMPARE(QDir(runs).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{u"edited"_s});
    }

    // Three listed runs with three reasons: a training run without a checkpoint, a generation that
    // has an adapters file but is no training run, and a checkpoint whose spec is not JSON. Each
    // is tried, and each has to add one line to the console.
    void nothingToResumeFrom()
    {
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        makeTrainingRun(runs + u"/no-checkpoint"_s, TrainingConfig());
        writeFile(runs + u"/synthetic/synthetic_spec.json"_s,
                  SyntheticConfig().runSpecData().value());
        writeFile(runs + u"/synthetic/adapters/adapters.safetensors"_s, "x");
        // A checkpoint is no use without the settings it was trained with.
        writeFile(runs + u"/unreadable-spec/run_spec.json"_s, "not json");
        writeFile(runs + u"/unreadable-spec/adapters/adapters.safetensors"_s, "x");
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        const QList<PersistedRun> found = refreshedRuns(*store);
        QCOMPARE(found.size(), 3);
        store->navigation()->setSelection(SidebarSection::runs);
        const TrainingConfig before = store->jobSettings()->training();
        for (const PersistedRun &run : found) {
            QVERIFY(!store->runHistory()->resumeCandidate(run));
            store->jobs()->resumeTraining(run);
        }
        const QString line = Prefix
                             + u"Could not resume run: no saved adapter checkpoint was found."_s;
        // A copy, so that the line about the unreadable spec can be taken out. The two left must
        // be equal, whatever order the runs were listed in.
        QStringList lines = store->jobs()->trainingRunner()->logLines();
        QCOMPARE(lines.size(), 3);
        // A checkpoint beside a spec that cannot be read: the line says so.
        const QString unreadable = Prefix + u"Could not resume run: "_s + runs
                                   + u"/unreadable-spec/run_spec.json cannot be used as it "
                                     "stands. The data is not valid JSON"_s;
        const auto said = std::find_if(lines.begin(), lines.end(), [&](const QString &text) {
            return text.startsWith(unreadable);
        });
        QVERIFY2(said != lines.end(), qPrintable(lines.join(u'\n')));
        QVERIFY(said->endsWith(u" Correct the file, or resume another run."_s));
        lines.erase(said);
        QCOMPARE(lines, (QStringList{line, line}));
        QCOMPARE(store->jobSettings()->training(), before);
        QCOMPARE(store->navigation()->selection(), SidebarSection::runs);
    }

    void trainingFailsAtRuntime()
    {
        StoreFixture fixture;
        auto store = launch(fixture);
        TrainingConfig config = shortTraining(5);
        // A missing adapter file is not noticed at the start: the job gets a record, and the
        // trainer then ends with exit status 1. That makes this a failure at run time, unlike the
        // rows of startFailureLines().
        config.resumeAdapterFile = fixture.root() + u"/missing.safetensors"_s;
        store->jobSettings()->setTraining(config);
        store->jobs()->startTraining();
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().size(), 1, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Failed (exit 1)"_s, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.received.size(), 1, Timeout);
        QCOMPARE(m_notifications.received.at(0).title, u"SFT training failed"_s);
        QCOMPARE(m_notifications.received.at(0).body,
                 u"The training run exited before completing successfully. Exit status: 1."_s);
    }

    // Ended by a signal that the user did not send (the system's out-of-memory killer, say):
    // the record says which signal, not an exit code.
    void trainingKilledBySignal()
    {
        StoreFixture fixture;
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.05"_s);
        auto store = launch(fixture);
        store->jobSettings()->setTraining(shortTraining(1000));
        store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(store->jobs()->trainingRunner()->isRunning(), Timeout);
        // The spec path lies in this test's temporary folder, so a process that has it as an
        // argument belongs to this job and not to another program on the machine.
        const qint64 trainer = processWithArgument(store->jobs()->trainingRunner()->lastSpecPath());
        QVERIFY(trainer > 0);
        // SIGKILL cannot be caught, so the trainer gets no chance to save or to choose an exit
        // status, and the signal comes without a stop() from the user.
        QCOMPARE(::kill(pid_t(trainer), SIGKILL), 0);
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Killed"_s, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.received.size(), 1, Timeout);
        // The job list's word for the end is the notification's.
        QCOMPARE(m_notifications.received.at(0).title, u"SFT training killed"_s);
        QCOMPARE(m_notifications.received.at(0).body,
                 u"The training run was killed (signal 9): by the system when the computer ran "
                 "out of memory, or by another program. If memory ran out, close other programs "
                 "or choose smaller settings, then try again."_s);
    }

    // Both rows expect no notification: the switch has to be on at the job's start and also at its
    // end.
    void notificationsFollowTheSwitch_data()
    {
        QTest::addColumn<bool>("onAtStart");
        QTest::addColumn<bool>("onAtEnd");
        QTest::newRow("off, then on") << false << true;
        QTest::newRow("on, then off") << true << false;
    }

    void notificationsFollowTheSwitch()
    {
        QFETCH(bool, onAtStart);
        QFETCH(bool, onAtEnd);
        StoreFixture fixture;
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.01"_s);
        auto store = launch(fixture, onAtStart);
        store->jobSettings()->setTraining(shortTraining(60));
        store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(store->jobs()->trainingRunner()->isRunning(), Timeout);
        // Changed while the job runs; the check after the wait makes sure that it still does, as
        // otherwise the end would fall under the old setting and the row would prove nothing.
        store->preferences()->setCompletionNotificationsEnabled(onAtEnd);
        QTRY_COMPARE_WITH_TIMEOUT(store->preferences()->completionNotificationsEnabled(), onAtEnd,
                                  Timeout);
        QVERIFY(store->jobs()->trainingRunner()->isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        // A while in which no notification comes.
        QVERIFY(EventLoop::watchNothingHappenFor(300ms));
        QCOMPARE(m_notifications.received.size(), 0);
    }

    void secondStartIsRefused()
    {
        StoreFixture fixture;
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.05"_s);
        auto store = launch(fixture, false);
        store->jobSettings()->setTraining(shortTraining(1000));
        store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(store->jobs()->trainingRunner()->isRunning(), Timeout);
        // The first job is known to be running, so this start is refused and adds no record.
        // doubleStartIsOneStart() covers the other case, a second call while the first start is
        // still pending.
        auto refused = store->jobs()->startTraining();
        QTRY_VERIFY(refused.isFinished());
        // The running job's output goes on around the refusal line.
        QVERIFY(consoleHas(store->jobs()->trainingRunner(),
                           Prefix + u"Could not start training: A job is already running."_s));
        QCOMPARE(store->jobs()->runs().size(), 1);
        store->jobs()->trainingRunner()->stop();
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Stopped"_s, Timeout);
    }

    // The job column repeats the row's name and is what startFailureLines() selects its branch by;
    // a name that matches no branch ends up in the last one, as a package reinstall. "<root>" in
    // an expected line is replaced by the fixture's temporary folder.
    void startFailureLines_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("line");
        QTest::newRow("training") << u"training"_s
                                  << u"Could not start training: The working directory "
                                     "<root>/nowhere does not exist. In Settings, under Python, "
                                     "set \"Working directory\" to the folder that holds "
                                     "vendor/velotune."_s;
        QTest::newRow("synthetic") << u"synthetic"_s
                                   << u"Could not start synthetic job: The synthetic resume "
                                      "folder does not exist."_s;
        // A setting run_spec.json cannot hold is named, and no run folder is left behind.
        QTest::newRow("training, a setting its settings file cannot hold")
                << u"training, a setting its settings file cannot hold"_s
                << u"Could not start training: The training config could not be written. The "
                   "value of beta is not a finite number and cannot be written as JSON."_s;
        // Without a project root found, the generator would fail with no more than "chdir".
        QTest::newRow("synthetic, no project root")
                << u"synthetic, no project root"_s
                << u"Could not start synthetic job: The working directory <root>/home/Tessarine "
                   "does not exist. In Settings, under Python, set \"Working directory\" to the "
                   "folder that holds vendor/velotune."_s;
        // Settings no generation can work with, refused before a run folder is made.
        QTest::newRow("synthetic, nothing to generate from")
                << u"synthetic, nothing to generate from"_s
                << u"Could not start synthetic job: Prompt dataset is empty: choose a Hugging "
                   "Face dataset id or a file or folder of prompts on this computer. Generator "
                   "model is empty: choose a Hugging Face model id or a model folder on this "
                   "computer. Samples must be 1 or more; it is 0."_s;
        QTest::newRow("synthetic, too many samples")
                << u"synthetic, too many samples"_s
                << u"Could not start synthetic job: Samples must be at most 10,000,000; it is "
                   "99,999,999,999,999."_s;
        QTest::newRow("upload") << u"upload"_s
                                << u"Could not start HF upload: The output folder could not be "
                                   "created."_s;
        const QString packageLine = u" The velotune package path <root>/no-package does not "
                                    "exist. In Settings, under Python, set \"velotune package "
                                    "path\" to the folder of the velotune package."_s;
        QTest::newRow("update") << u"update"_s
                                << u"Could not start package update:"_s + packageLine;
        QTest::newRow("reinstall")
                << u"reinstall"_s << u"Could not start package reinstall:"_s + packageLine;
    }

    void startFailureLines()
    {
        QFETCH(QString, job);
        QFETCH(QString, line);
        StoreFixture fixture;
        // With no project root found, the home folder's "Tessarine" stands in for it.
        auto store = launch(fixture, true,
                            job == u"synthetic, no project root"_s
                                    ? ProjectRootResolver::resolve(QStringList(), fixture.home())
                                    : StoreFixture::sourceRoot());
        JobKind kind = JobKind::package;
        QFuture<Jobs::StartOutcome> started;
        // Compared in full before the "synthetic, " test further down, which would match this row
        // as well.
        if (job == u"synthetic, no project root"_s) {
            kind = JobKind::synthetic;
            started = store->jobs()->startSynthetic();
        } else if (job == u"training"_s) {
            store->pythonSetup()->setWorkingDirectory(fixture.root() + u"/nowhere"_s);
            kind = JobKind::training;
            started = store->jobs()->startTraining();
        } else if (job == u"training, a setting its settings file cannot hold"_s) {
            TrainingConfig config = store->jobSettings()->training();
            // JSON has no way to write infinity, so the settings file cannot be made although the
            // settings accept the value.
            config.beta = std::numeric_limits<double>::infinity();
            store->jobSettings()->setTraining(config);
            kind = JobKind::training;
            started = store->jobs()->startTraining();
        } else if (job == u"synthetic"_s) {
            store->jobSettings()->editSynthetic([&](SyntheticConfig &config) {
                config.resumeOutputDir = fixture.root() + u"/gone/generated-data"_s;
            });
            kind = JobKind::synthetic;
            started = store->jobs()->startSynthetic();
        } else if (job.startsWith(u"synthetic, "_s)) {
            const bool nothing = job == u"synthetic, nothing to generate from"_s;
            // One branch serves two rows: either everything is left out, with a model of white
            // space alone, to get all three complaints in one line, or the sample count alone is
            // far above the limit of 10,000,000.
            store->jobSettings()->editSynthetic([&](SyntheticConfig &config) {
                if (nothing) {
                    config.datasetPath.clear();
                    config.model = u" "_s;
                }
                config.numSamples = nothing ? 0 : 99999999999999;
            });
            kind = JobKind::synthetic;
            started = store->jobs()->startSynthetic();
        } else if (job == u"upload"_s) {
            // A plain file stands where the parent of the output folder should be, so the folder
            // cannot be created whatever the permissions are.
            QVERIFY(writeFile(fixture.root() + u"/a-file"_s, "x"));
            store->preferences()->setOutputRoot(fixture.root() + u"/a-file/runs"_s);
            kind = JobKind::hfUpload;
            started = store->jobs()->startHFUpload();
        } else {
            store->pythonSetup()->setPackagePath(fixture.root() + u"/no-package"_s);
            kind = JobKind::package;
            started = job == u"update"_s ? store->jobs()->updatePackages()
                                         : store->jobs()->reinstallPackages();
        }
        QTRY_VERIFY(started.isFinished());
        PythonJobRunner *runner = store->jobs()->runner(kind);
        QCOMPARE(runner->logLines().last(), Prefix + line.replace(u"<root>"_s, fixture.root()));
        // The refusal is the start's outcome and the kind's last error, in the console's words.
        const Jobs::StartOutcome outcome = started.result();
        QVERIFY(!outcome);
        QVERIFY(runner->logLines().last().endsWith(outcome.error().message()));
        QCOMPARE(store->jobs()->lastError(kind), std::optional(outcome.error()));
        QVERIFY(store->jobs()->runs().isEmpty());
        QVERIFY(!store->jobs()->anyJobRunning());
        // Nothing of the job is left in the output folder.
        QCOMPARE(QDir(fixture.root() + u"/runs"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // The failure texts tell the kinds apart; for packages, starting by kind means the update, not
    // the reinstall.
    void operationsByKind_data()
    {
        QTest::addColumn<JobKind>("kind");
        QTest::addColumn<QString>("failure");
        QTest::newRow("training") << JobKind::training << u"Could not start training: "_s;
        QTest::newRow("synthetic") << JobKind::synthetic << u"Could not start synthetic job: "_s;
        QTest::newRow("upload") << JobKind::hfUpload << u"Could not start HF upload: "_s;
        QTest::newRow("package") << JobKind::package << u"Could not start package update: "_s;
    }

    // Each operation names its kind of job and reaches that kind's runner, no other.
    void operationsByKind()
    {
        QFETCH(JobKind, kind);
        QFETCH(QString, failure);
        StoreFixture fixture;
        auto store = launch(fixture, false);
        Jobs *jobs = store->jobs();
        // No job can start: its working directory is missing.
        store->pythonSetup()->setWorkingDirectory(fixture.root() + u"/nowhere"_s);
        // After both attempts the refusal must stand exactly once in the console of its own kind,
        // not twice, and the consoles of the other kinds must stay empty.
        const auto onlyItsRunnerFailed = [&] {
            for (PythonJobRunner *runner : jobs->allJobRunners()) {
                if (runner == jobs->runner(kind))
                    QCOMPARE(runner->logLines().filter(Prefix + failure).size(), 1);
                else
                    QVERIFY(runner->logLines().isEmpty());
            }
        };
        QFuture<void> toggled = jobs->togglePlayback(kind);
        QTRY_VERIFY(toggled.isFinished());
        onlyItsRunnerFailed();
        auto started = jobs->start(kind);
        QTRY_VERIFY(started.isFinished());
        onlyItsRunnerFailed();
        // Without a job these two must do nothing, and in particular write no line to any console.
        jobs->pause(kind);
        jobs->stop(kind);
        onlyItsRunnerFailed();
        QVERIFY(jobs->runs().isEmpty());
    }

    void syntheticJobRunsWithItsKey()
    {
        // A local server plays the provider, with one fixed answer, so the test can look at the
        // headers the generator really sent.
        LoopbackHttpServer provider;
        QVERIFY(provider.isListening());
        provider.body = R"({"choices":[{"message":{"content":"An answer."}}]})";
        StoreFixture fixture;
        auto store = launch(fixture);
        // The key as the synthetic screen's key field stores it, in the keyring.
        store->credentials()->setSyntheticProviderKey(u" sk-from-keyring\n"_s,
                                                      SyntheticBackend::openai);
        QTRY_VERIFY_WITH_TIMEOUT(store->credentials()->syntheticProviderKeyIsSet().value(
                                         SyntheticBackend::openai),
                                 Timeout);
        store->jobSettings()->editSynthetic([&](SyntheticConfig &config) {
            config.backend = SyntheticBackend::openai;
            config.baseURL = QString::fromLatin1(provider.base()) + u"/v1"_s;
            config.model = u"provider/model"_s;
            // Emptied so that the settings offer no key and it has to come from the keyring.
            config.apiKey.clear();
            config.numSamples = 2;
        });
        store->jobs()->startSynthetic();
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().size(), 1, Timeout);
        QCOMPARE(store->jobs()->runs().at(0).title, u"SFT Synthetic Data"_s);
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        // Checked first, because the loop below would pass without a single request. The expected
        // header also shows the key trimmed: " sk-from-keyring\n" was stored, "sk-from-keyring" is
        // sent.
        QVERIFY(!provider.requests.isEmpty());
        for (const LoopbackHttpServer::Request &request : std::as_const(provider.requests))
            QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer sk-from-keyring"));
        // The key travels in the environment only, never in the command line or the console.
        QVERIFY(!store->jobs()->runs().at(0).command.contains(u"sk-from-keyring"_s));
        QVERIFY(!store->jobs()->syntheticRunner()->logLines().join(u'\n').contains(
                u"sk-from-keyring"_s));
        QVERIFY(QFile::exists(store->jobs()->syntheticRunner()->lastRunFolder()
                              + u"/generated-data/output_full.jsonl"_s));
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.received.size(), 1, Timeout);
        QCOMPARE(m_notifications.received.at(0).title, u"SFT data generation finished"_s);
        QCOMPARE(m_notifications.received.at(0).body, u"The synthetic data job has completed."_s);
    }

    // A job that repeats a secret it was handed (a provider's error quoting the key, a script
    // printing the token in two writes, a trainer's report) shows and keeps a mark in its place:
    // in the console, the error under the form, the reports of metrics.json, the notification
    // and every file of the run.
    void secretsRepeatedByAJobAreMasked_data()
    {
        // The mark keeps the first three characters, which tell what kind of secret stood there.
        QTest::addColumn<JobKind>("kind");
        QTest::addColumn<QString>("mark");
        QTest::newRow("a provider's error") << JobKind::synthetic << u"sk-…(hidden)"_s;
        QTest::newRow("an upload script") << JobKind::hfUpload << u"hf_…(hidden)"_s;
        QTest::newRow("a trainer's report") << JobKind::training << u"hf_…(hidden)"_s;
    }

    // Each kind gets a job that repeats its secret by its own route: the provider's 401 answer
    // quotes the key, and the upload and training scripts print the token. The console, the
    // notification and the files below the fixture's folder are then searched for it.
    void secretsRepeatedByAJobAreMasked()
    {
        QFETCH(JobKind, kind);
        QFETCH(QString, mark);
        const QString key = u"sk-echoed-by-the-provider-0815"_s;
        const QString token = u"hf_echoedByTheScript0815"_s;
        LoopbackHttpServer provider;
        QVERIFY(provider.isListening());
        provider.status = 401;
        provider.body = "{\"error\": \"bad key " + key.toUtf8() + "\"}";
        StoreFixture fixture;
        const QString work = fixture.root() + u"/work"_s;
        // Each prints the token cut in two writes, so that it may come in two reads.
        const QByteArray echo = "import os, sys, time\n"
                                "t = os.environ['HF_TOKEN']\n"
                                "def say(before, after):\n"
                                "    sys.stdout.write(before + t[:7]); sys.stdout.flush()\n"
                                "    time.sleep(0.2)\n"
                                "    sys.stdout.write(t[7:] + after + '\\n'); sys.stdout.flush()\n";
        // say() cuts the token after 7 characters, "hf_echo", and pauses before the rest, so
        // masking that looks at single reads would miss it. This script then exits with 1, so the
        // upload ends as a failure.
        QVERIFY(writeFile(work + u"/Backend/hf_upload.py"_s,
                          echo + "say('uploading with ', '')\nsys.exit(1)\n"));
        // The lines have the form of training reports, so that they are parsed into metrics; "
        // again" after the second token shows that the text behind the mark is kept.
        QVERIFY(writeFile(work + u"/Backend/training_runner.py"_s,
                          echo
                                  + "say('Iter 1: Train loss 1.500, token ', '')\n"
                                    "say('Iter 2: Train loss 1.250, token ', ' again')\n"));
        QVERIFY(writeFile(work + u"/adapters/adapters.safetensors"_s, "weights"));
        auto store = launch(fixture);
        // The work folder holds only the upload and training scripts; a generation keeps the
        // repository's working directory with its generator.
        if (kind != JobKind::synthetic)
            store->pythonSetup()->setWorkingDirectory(work);
        store->credentials()->setHuggingFaceToken(token);
        store->credentials()->setSyntheticProviderKey(key, SyntheticBackend::openai);
        // Both secrets must be known to be stored, or a job could run without one and the search
        // below would pass for nothing.
        QTRY_VERIFY_WITH_TIMEOUT(store->credentials()->huggingFaceTokenIsSet()
                                         && store->credentials()->syntheticProviderKeyIsSet().value(
                                                 SyntheticBackend::openai),
                                 Timeout);
        store->jobSettings()->editSynthetic([&](SyntheticConfig &config) {
            config.backend = SyntheticBackend::openai;
            config.baseURL = QString::fromLatin1(provider.base()) + u"/v1"_s;
            config.model = u"provider/model"_s;
            config.apiKey.clear();
            config.numSamples = 1;
        });
        HFUploadConfig upload = store->jobSettings()->hfUpload();
        upload.localModelPath = work + u"/adapters"_s;
        upload.modelRepo = u"me/model"_s;
        store->jobSettings()->setHFUpload(upload);
        store->jobSettings()->setTraining(shortTraining(2));

        store->jobs()->start(kind);
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().size(), 1, Timeout);
        // The files are searched only after the end time is there, so that output the job writes
        // last is covered as well.
        QTRY_VERIFY_WITH_TIMEOUT(store->jobs()->runs().at(0).endedAt, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.received.size(), 1, Timeout);
        const PythonJobRunner *runner = store->jobs()->runner(kind);
        const QString console = runner->logLines().join(u'\n');
        QVERIFY2(console.contains(mark), qPrintable(console));
        // Both secrets are looked for whichever kind ran. The second check is for the first part
        // on its own: "sk-echo" or "hf_echo" right before a line break would mean that a piece had
        // been shown before the rest arrived.
        for (const QString &secret : {key, token}) {
            QVERIFY2(!console.contains(secret), qPrintable(console));
            QVERIFY(!console.contains(secret.left(7) + u'\n'));
            QVERIFY(!m_notifications.received.at(0).body.contains(secret));
            QVERIFY(!store->jobs()->view(kind).lastError());
            QCOMPARE(filesHolding(fixture.root(), secret.toUtf8()), QStringList());
        }
        if (kind == JobKind::training) {
            // Read back from disk: the stored raw line must have the mark as well, not just the
            // console.
            const QList<TrainingMetric> reports = TrainingMetricIO::read(runner->lastRunFolder()
                                                                         + u"/metrics.json"_s);
            QCOMPARE(reports.size(), 2);
            QCOMPARE(reports.at(1).rawLine,
                     u"Iter 2: Train loss 1.250, token "_s + mark + u" again"_s);
        }
    }

    // A generation stopped before its first record leaves no run behind: its folder goes, and
    // the lists of runs and of generations to continue or upload follow without a refresh.
    void generationStoppedBeforeItsFirstRecord()
    {
        StoreFixture fixture;
        // The pace has to keep the generator from writing its first record before it is stopped; a
        // single record would keep the folder.
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"30"_s);
        auto store = launch(fixture, false);
        store->jobSettings()->editSynthetic([](SyntheticConfig &config) { config.batchSize = 1; });
        store->jobs()->startSynthetic();
        PythonJobRunner *runner = store->jobs()->syntheticRunner();
        QTRY_VERIFY_WITH_TIMEOUT(runner->isRunning(), Timeout);
        const QString folder = runner->lastRunFolder();
        // The line shows that the generator itself is at work, so the stop ends a generation under
        // way and not a process still starting.
        QTRY_VERIFY_WITH_TIMEOUT(runner->logLines().join(u'\n').contains(
                                         u"Generating 10000 SFT samples"_s),
                                 Timeout);
        store->runHistory()->refreshLocalRunOutputs();
        // The run is in both lists first; without that, finding them empty at the end would prove
        // nothing.
        QTRY_COMPARE(store->runHistory()->syntheticRunOutputs().size(), 1);
        QTRY_COMPARE(store->runHistory()->persistedRuns().size(), 1);

        store->jobs()->stop(JobKind::synthetic);
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Stopped"_s, Timeout);
        // The status changes at the request, the end time comes when the process has ended, and
        // the folder is looked at only after that.
        QTRY_VERIFY_WITH_TIMEOUT(store->jobs()->runs().at(0).endedAt.has_value(), Timeout);
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(consoleHas(runner, Prefix
                                           + u"No record was written, so the run folder was "
                                             "removed: "_s
                                           + folder));
        QTRY_VERIFY_WITH_TIMEOUT(store->runHistory()->syntheticRunOutputs().isEmpty(), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(store->runHistory()->persistedRuns().isEmpty(), Timeout);
    }

    // Two presses of the start button before the first start has read its secrets: one job,
    // one run folder, one record, and no refusal line.
    void doubleStartIsOneStart()
    {
        StoreFixture fixture;
        auto store = launch(fixture, false);
        store->jobSettings()->editSynthetic([](SyntheticConfig &config) { config.numSamples = 2; });
        auto first = store->jobs()->startSynthetic();
        auto second = store->jobs()->startSynthetic();
        // The event loop has not run since the two calls, so the first start is still waiting for
        // its secrets and the second call has met it in that state.
        QVERIFY(!first.isFinished());
        QTRY_VERIFY_WITH_TIMEOUT(second.isFinished() && first.isFinished(), Timeout);
        QCOMPARE(store->jobs()->runs().size(), 1);
        // Counted on disk too: a second start that gave up late could have left a folder without a
        // record.
        QCOMPARE(QDir(fixture.root() + u"/runs"_s)
                         .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                         .size(),
                 1);
        PythonJobRunner *runner = store->jobs()->syntheticRunner();
        QVERIFY(!runner->logLines().join(u'\n').contains(u"already running"_s));
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        // Once that start is over, the next press is a start of its own.
        store->jobs()->startSynthetic();
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().size(), 2, Timeout);
    }

    void eachJobReadsTheTokenAfresh()
    {
        StoreFixture fixture;
        const QString work = fixture.root() + u"/work"_s;
        // The script prints the token backwards, or nothing after "token=" when the variable is
        // unset, so a missing token also shows in the console.
        QVERIFY(writeFile(work + u"/Backend/training_runner.py"_s,
                          "import os, sys\n"
                          "sys.stdout.write('token=' + os.environ.get('HF_TOKEN', '')[::-1] "
                          "+ '\\n')\n"));
        auto store = launch(fixture, false);
        store->pythonSetup()->setWorkingDirectory(work);
        store->credentials()->setHuggingFaceToken(u"hf_first"_s);
        store->jobs()->startTraining();
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().size(), 1, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        // Written backwards: the console masks the token itself.
        QVERIFY(consoleHas(store->jobs()->trainingRunner(), u"token=tsrif_fh"_s));
        // The store is not launched again and the flag is not waited for: the next start has to
        // see the new token by itself. "hf_second" backwards is "dnoces_fh".
        store->credentials()->setHuggingFaceToken(u"hf_second"_s);
        store->jobs()->startTraining();
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().size(), 2, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        QVERIFY(consoleHas(store->jobs()->trainingRunner(), u"token=dnoces_fh"_s));
    }

    void packageUpdateRecordEnds()
    {
        StoreFixture fixture;
        // An interpreter that answers every call at once: the update script then runs through.
        const QString stub = fixture.bin() + u"/stub-python"_s;
        QVERIFY(writeFile(stub, "#!/bin/sh\nsleep 0.2\nexit 0\n", true));
        auto store = launch(fixture, false);
        store->pythonSetup()->selectCustomPython(stub);
        QSignalSpy anyRunning(store->jobs(), &Jobs::anyJobRunningChanged);
        store->jobs()->updatePackages();
        // Checked without a wait, and so is the record below: a package job is running when the
        // call returns, while a job that reads secrets first is still pending then, as in
        // doubleStartIsOneStart().
        QVERIFY(store->jobs()->anyJobRunning());
        QCOMPARE(store->jobs()->runs().at(0).title, u"Package Update"_s);
        QCOMPARE(store->jobs()->runs().at(0).command,
                 u"Update mlx, mlx-lm, matplotlib, and velotune"_s);
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        QVERIFY(store->jobs()->runs().at(0).endedAt);
        QVERIFY(!store->jobs()->anyJobRunning());
        QCOMPARE(anyRunning.size(), 2);
        QVERIFY(consoleHas(store->jobs()->packageRunner(), u"Package update complete."_s));
        // A while in which no notification comes.
        QVERIFY(EventLoop::watchNothingHappenFor(200ms));
        // Notifications were left off for this store, so the end of the job must not send one.
        QCOMPARE(m_notifications.received.size(), 0);
    }
};

// QTEST_GUILESS_MAIN makes a QCoreApplication: the tests need an event loop for processes, D-Bus
// and timers, but no display. The .moc file included below belongs to the Q_OBJECT class defined
// in this source file, and without it the class would not link.
QTEST_GUILESS_MAIN(TestJobs)
#include "tst_jobs.moc"
