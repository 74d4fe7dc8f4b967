// Jobs driven through the store as the screens drive them: the repository's stand-in trainer,
// generator and upload script as real child processes, the secrets in a real gnome-keyring, and
// a fake notification server on the test's own session bus (KEYRING).
#include "fakenotifications.h"
#include "keyringitems.h"
#include "services/loopbackhttpserver.h"
#include "storefixture.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QSignalSpy>

#include <csignal>
#include <vector>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Milliseconds. The waits poll and go on as soon as their condition holds, so this long limit
// costs time only when a test is about to fail.
constexpr int Timeout = 30000;
// Starts the lines that the application itself adds to a console. Output of a child process, such
// as "started" or "token=hf_first", is matched without it.
const QString Prefix = u"[Tessarine] "_s;

// Compares whole lines, not parts of them, and says nothing of their order. That suits a console
// where a running job may have added more lines since the one looked for.
bool consoleHas(const PythonJobRunner *runner, const QString &line)
{
    return runner->logLines().contains(line);
}

// One spy on each change signal of the store.
std::vector<std::unique_ptr<QSignalSpy>> spyOnEverySignal(const AppStore *store)
{
    // A QSignalSpy can be neither copied nor moved, so the growing vector holds pointers to them.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject &meta = AppStore::staticMetaObject;
    // Starting at methodOffset() leaves out the signals inherited from base classes. Walking the
    // meta-object also means that a signal added to AppStore later is watched without a change
    // here.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(store, meta.method(i)));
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
    // Linux only. Entries that are not processes either have no cmdline file or do not hold the
    // argument, and a process that ends after the listing just fails to open and is passed over.
    for (const QString &entry : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        QFile cmdline(u"/proc/"_s + entry + u"/cmdline"_s);
        // The kernel separates the arguments in cmdline by NUL bytes, so splitting there compares
        // whole arguments. A path that is merely part of a longer argument does not match.
        if (cmdline.open(QIODevice::ReadOnly)
            && cmdline.readAll().split('\0').contains(argument.toLocal8Bit()))
            return entry.toLongLong();
    }
    // Callers must check for 0 before they signal the result: kill() takes process 0 to mean the
    // caller's own process group.
    return 0;
}

// With a report after each step, metrics start to arrive at once even in a run of 3 steps. The
// save interval of 1000000 lies above every iteration count used here, at most 5000, so no
// periodic save falls due during a run.
TrainingConfig shortTraining(qint64 iters)
{
    TrainingConfig config;
    config.iters = iters;
    config.stepsPerReport = 1;
    config.saveEvery = 1000000;
    return config;
}

} // namespace

// Each test makes its own StoreFixture and its own store; only the notification server and the
// keyring are shared between them. The fixture is declared before the store in each test, so the
// store is destroyed first. Nearly all starts are asynchronous, which is why the tests wait for a
// record or a status before they look at details.
class TestAppStoreJobs : public QObject
{
    Q_OBJECT

private:
    // Registered on the bus once for the whole class, so what it has received must be emptied
    // between tests.
    FakeNotifications m_notifications;

    // A store on the repository's stand-ins, its runs in a temporary folder, with notifications
    // reaching the fake server.
    std::unique_ptr<AppStore> launch(StoreFixture &fixture, bool notificationsOn = true)
    {
        // Everything the store takes from the fixture has to be set before fixture.launch() below.
        // For the same reason the tests fill in the runner environment and the clock before they
        // call this helper.
        fixture.projectRootPath = StoreFixture::sourceRoot();
        fixture.bus = QDBusConnection::sessionBus();
        // Secrets that a test has already put into the fixture are kept; otherwise the store works
        // on the real keyring under the application's own service name.
        if (!fixture.secrets)
            fixture.secrets = new KeychainSecretStore(KeychainSecretStore::applicationService());
        auto store = fixture.launch();
        // Without this, runs would go to the default folder under the fixture's home. A test may
        // still set another root afterwards, as trainingCompletes does.
        store->setOutputRoot(fixture.root() + u"/runs"_s);
        if (notificationsOn) {
            // Switching on is asynchronous, so the getter is polled. QVERIFY and its kin return
            // without a value when they fail and cannot be used in a function that returns a
            // store, hence the qFatal.
            store->setCompletionNotificationsEnabled(true);
            if (!QTest::qWaitFor([&] { return store->completionNotificationsEnabled(); }, Timeout))
                qFatal("notifications could not be switched on");
        }
        return store;
    }

private slots:
    // When this fails, Qt Test runs none of the test functions, so a missing session bus shows as
    // one clear message instead of many timeouts.
    void initTestCase()
    {
        QVERIFY2(m_notifications.registerOnBus(), "needs the BUS test session bus");
    }

    // Runs before each test function and each data row, so the tests can compare the number of
    // notifications with exact counts.
    void init() { m_notifications.received.clear(); }
    // Runs after a failed test too, so a key or token that one test stored in the keyring does not
    // reach the next one.
    void cleanup() { removeStoredSecrets(); }

    // Follows one training job through its whole life while an upload job comes and goes beside
    // it. The upload takes index 0 of the run list, so from then on the training record is at
    // index 1.
    void trainingPausedResumedAndStopped()
    {
        StoreFixture fixture;
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.02"_s);
        auto store = launch(fixture);
        QCOMPARE(store->completionNotificationsStatus(), u"Job completion notifications are on."_s);
        // 5000 steps keep the job going through all the checks below; it is ended by stopJob and
        // not by completing.
        store->setTraining(shortTraining(5000));
        PythonJobRunner *training = store->trainingRunner();
        // Made before the start, so that the very first change is counted.
        QSignalSpy anyRunning(store.get(), &AppStore::anyJobRunningChanged);

        // The same call does three things depending on the runner's state: it starts a job when
        // none is running, pauses a running one and resumes a paused one. All three are used in
        // this test.
        store->toggleTrainingPlayback();
        QTRY_VERIFY_WITH_TIMEOUT(training->isRunning(), Timeout);
        QVERIFY(store->anyJobRunning());
        // One change from idle to running gives exactly one signal, even though other properties
        // change during the start.
        QCOMPARE(anyRunning.size(), 1);
        QCOMPARE(store->runs().size(), 1);
        const RunRecord started = store->runs().at(0);
        QCOMPARE(started.title, u"SFT Training"_s);
        QCOMPARE(started.command, u"Custom SFT pipeline"_s);
        QCOMPARE(started.status, u"Running"_s);
        // The end time is optional and stays unset until the process has ended.
        QVERIFY(!started.endedAt);
        QVERIFY(consoleHas(training, Prefix + u"Launching Custom SFT pipeline"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!training->metrics().isEmpty(), Timeout);

        // Console lines and metrics are the runner's own: meanwhile the store announces nothing,
        // so nothing bound to it (the training form among others) is redrawn. The start-up
        // refreshes, which do change the store, are over first.
        QTRY_VERIFY_WITH_TIMEOUT(!store->isScanningPythons() && store->pythonActivationOK()
                                         && !store->isScanningHFCache()
                                         && !store->isRefreshingPersistedRuns(),
                                 Timeout);
        {
            // The block limits the life of these spies: the steps after it do change the store,
            // and would fill them.
            const auto spies = spyOnEverySignal(store.get());
            // These two spies prove that the job was active during the quiet period. Without at
            // least five changes of each kind, a store that stays silent would show nothing, since
            // the job might have been silent too.
            QSignalSpy lines(training, &PythonJobRunner::logLinesChanged);
            QSignalSpy metrics(training, &PythonJobRunner::metricsChanged);
            QTRY_VERIFY_WITH_TIMEOUT(lines.size() >= 5 && metrics.size() >= 5, Timeout);
            // The signal's name is the failure message, so a failure tells which property of the
            // store was announced.
            for (const auto &spy : spies)
                QVERIFY2(spy->isEmpty(), spy->signal().constData());
        }

        // A job of another runner becomes the newest record; the training record still follows
        // the training job. This upload fails at once: nothing to upload.
        store->setSelection(SidebarSection::upload);
        // Starting is asynchronous, so the next line waits for the second record before index 0 is
        // read; until then index 0 is still the training record.
        store->startHFUpload(HFUploadTarget::model);
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().size(), 2, Timeout);
        QCOMPARE(store->runs().at(0).title, u"Model HF Upload"_s);
        // Only the beginning is compared: the test needs the upload to fail with an exit code,
        // whatever its number.
        QTRY_VERIFY_WITH_TIMEOUT(store->runs().at(0).status.startsWith(u"Failed (exit "_s), Timeout);
        QVERIFY(store->runs().at(0).endedAt);

        store->toggleTrainingPlayback();
        // Pausing takes effect within the call, so neither the runner's state nor the record needs
        // a wait.
        QVERIFY(training->isPaused());
        QCOMPARE(store->runs().at(1).status, u"Paused"_s);
        // The pause must reach the record of the training job, not simply the newest one. The
        // failed upload at index 0 therefore has to keep its status.
        QVERIFY(store->runs().at(0).status.startsWith(u"Failed"_s));
        QVERIFY(consoleHas(training, Prefix + u"Job paused."_s));
        store->toggleTrainingPlayback();
        QVERIFY(!training->isPaused());
        QCOMPARE(store->runs().at(1).status, u"Running"_s);
        QVERIFY(consoleHas(training, Prefix + u"Job resumed."_s));

        // The record says "Stopped" at once; its end time comes with the process's end.
        store->setSelection(SidebarSection::metrics);
        // stopJob acts on the runner of the selected screen. The upload screen was selected above,
        // so the test first moves to the metrics screen, which also stands for the training
        // runner.
        store->stopJob();
        QVERIFY(!training->isRunning());
        QVERIFY(consoleHas(training, Prefix + u"Job stopped."_s));
        QCOMPARE(store->runs().at(1).status, u"Stopped"_s);
        // None of the checks since stopJob lets the event loop run, so the end of the process
        // cannot have been handled yet and the end time must still be missing.
        QVERIFY(!store->runs().at(1).endedAt);
        QTRY_VERIFY_WITH_TIMEOUT(store->runs().at(1).endedAt, Timeout);
        // The process ends by a signal, which would otherwise count as a failure. A stop by the
        // user has to win: the late end adds the time but leaves the status alone.
        QCOMPARE(store->runs().at(1).status, u"Stopped"_s);
        QVERIFY(!store->anyJobRunning());

        // One notification for the failed upload and one for the stopped training.
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.received.size(), 2, Timeout);
        QStringList titles;
        for (const auto &notification : m_notifications.received) {
            titles.append(notification.title);
            if (notification.title == u"SFT training stopped"_s) {
                // The stand-in saves its adapters on SIGTERM, then ends by that signal.
                QCOMPARE(notification.body, u"The training run exited before completing "
                                            "successfully. Exit status: 15."_s);
            }
        }
        // The two come from separate processes, so the titles are sorted and the test does not
        // depend on which arrived first.
        titles.sort();
        QCOMPARE(titles, (QStringList{u"Hugging Face upload stopped"_s, u"SFT training stopped"_s}));
    }

    // One runner has two processes for about a second: the stopped one, still sleeping in its
    // signal handler, and its successor. Each end must be credited to the record of the job it
    // belongs to, not to the runner's latest record.
    void stoppedJobEndsOnlyItsOwnRecord()
    {
        StoreFixture fixture;
        const QString work = fixture.root() + u"/work"_s;
        QVERIFY(writeFile(work + u"/Backend/training_runner.py"_s, SlowToStopTrainer));
        auto store = launch(fixture);
        store->setWorkingDirectory(work);
        PythonJobRunner *training = store->trainingRunner();
        store->toggleTrainingPlayback();
        // The script installs its SIGTERM handler before it writes "started". Stopping it earlier
        // could kill it by the signal itself, without the one-second delay and without exit status
        // 3.
        QTRY_VERIFY_WITH_TIMEOUT(consoleHas(training, u"started"_s), Timeout);

        // Stopped, and started again while the stopped process is still ending.
        store->stopJob();
        // A stopped runner no longer counts as running, although its process still exists, so this
        // toggle starts a new job instead of pausing or resuming.
        store->toggleTrainingPlayback();
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().size(), 2, Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(consoleHas(training, u"started"_s), Timeout);
        // Pausing gives the second record a status of its own. If the end of the first job were
        // written to the wrong record, "Paused" would be lost or an end time would appear on it.
        store->toggleTrainingPlayback();
        QVERIFY(training->isPaused());
        QCOMPARE(store->runs().at(0).status, u"Paused"_s);
        QCOMPARE(store->runs().at(1).status, u"Stopped"_s);

        // The first job's end ends the first record only.
        QTRY_VERIFY_WITH_TIMEOUT(store->runs().at(1).endedAt, Timeout);
        QCOMPARE(store->runs().at(1).status, u"Stopped"_s);
        QCOMPARE(store->runs().at(0).status, u"Paused"_s);
        QVERIFY(!store->runs().at(0).endedAt);
        QVERIFY(training->isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.received.size(), 1, Timeout);
        QCOMPARE(m_notifications.received.at(0).title, u"SFT training stopped"_s);
        // 3 is the code that the script's handler passes to sys.exit. In the test above the
        // process dies by the signal, so the same sentence ends in 15 there.
        QCOMPARE(m_notifications.received.at(0).body,
                 u"The training run exited before completing successfully. Exit status: 3."_s);

        store->toggleTrainingPlayback();
        QCOMPARE(store->runs().at(0).status, u"Running"_s);
        // Stops through the runner and not through the store's stopJob; the record has to follow
        // either way.
        training->stop();
        QCOMPARE(store->runs().at(0).status, u"Stopped"_s);
        QTRY_VERIFY_WITH_TIMEOUT(store->runs().at(0).endedAt, Timeout);
        QCOMPARE(store->runs().at(1).status, u"Stopped"_s);
    }

    // The plain successful path: record, status, files on disk and notification. It is also the
    // case with notifications on from start to end, which notificationsFollowTheSwitch leaves out.
    void trainingCompletes()
    {
        StoreFixture fixture;
        auto store = launch(fixture);
        TrainingConfig config = shortTraining(5);
        // The mode shows in both texts: "DPO Training" in the record and "DPO training finished"
        // in the notification, where the other tests get "SFT".
        config.trainMode = TrainMode::dpo;
        store->setTraining(config);
        // A blank output folder means the default one, never the current directory.
        store->setOutputRoot(u" "_s);
        store->startTraining();
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().size(), 1, Timeout);
        QCOMPARE(store->runs().at(0).title, u"DPO Training"_s);
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().at(0).status, u"Completed"_s, Timeout);
        // This also proves that an end time exists, because an empty optional compares less than
        // any value.
        QVERIFY(store->runs().at(0).endedAt >= store->runs().at(0).startedAt);
        PythonJobRunner *training = store->trainingRunner();
        QVERIFY(consoleHas(training, Prefix + u"Job exited with status 0."_s));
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
        const QDateTime fixed(QDate(2025, 3, 7), QTime(14, 5, 9));
        fixture.machine.clock = [fixed] { return fixed; };
        auto store = launch(fixture, false);
        store->setTraining(shortTraining(3));
        store->startTraining();
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().size(), 1, Timeout);
        QCOMPARE(store->runs().at(0).startedAt, fixed);
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().at(0).status, u"Completed"_s, Timeout);
        // The fixed clock does not advance, so the run starts and ends at the same moment.
        QCOMPARE(store->runs().at(0).endedAt, std::optional(fixed));
        QVERIFY(store->trainingRunner()->lastRunFolder().endsWith(u"-2025-03-07-140509"_s));
    }

    // A generation continued from a folder under "~" runs in that folder of the given home.
    void syntheticResumeFolderUnderHome()
    {
        StoreFixture fixture;
        const QString folder = fixture.home() + u"/earlier/generated-data"_s;
        QVERIFY(writeFile(folder + u"/output_full.jsonl"_s, "{}\n"));
        auto store = launch(fixture, false);
        store->editSynthetic([](SyntheticConfig &config) {
            config.resumeOutputDir = u"~/earlier/generated-data"_s;
            config.numSamples = 2;
        });
        store->startSynthetic();
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().size(), 1, Timeout);
        // The setting names the generated-data folder, while the run folder is its parent:
        // "~/earlier/generated-data" becomes "earlier" under the fixture's home. No new run folder
        // is made.
        QCOMPARE(store->syntheticRunner()->lastRunFolder(), fixture.home() + u"/earlier"_s);
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().at(0).status, u"Completed"_s, Timeout);
    }

    // The missing adapter file does not prevent the start: a record is made, and the trainer then
    // exits with code 1. In startFailureLines the job is refused beforehand and leaves no record.
    void trainingFailsAtRuntime()
    {
        StoreFixture fixture;
        auto store = launch(fixture);
        TrainingConfig config = shortTraining(5);
        config.resumeAdapterFile = fixture.root() + u"/missing.safetensors"_s;
        store->setTraining(config);
        store->startTraining();
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().size(), 1, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().at(0).status, u"Failed (exit 1)"_s, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.received.size(), 1, Timeout);
        QCOMPARE(m_notifications.received.at(0).title, u"SFT training stopped"_s);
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
        store->setTraining(shortTraining(1000));
        store->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(store->trainingRunner()->isRunning(), Timeout);
        // The trainer gets the path of its spec file as an argument of its own. That tells it
        // apart from the other processes on the machine.
        const qint64 trainer = processWithArgument(store->trainingRunner()->lastSpecPath());
        // Must come before the kill below: with 0 the signal would go to the test's own process
        // group.
        QVERIFY(trainer > 0);
        // SIGKILL cannot be caught, so the trainer has no chance to turn it into an ordinary exit
        // code.
        QCOMPARE(::kill(pid_t(trainer), SIGKILL), 0);
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().at(0).status, u"Failed (signal 9)"_s, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.received.size(), 1, Timeout);
        QCOMPARE(m_notifications.received.at(0).body,
                 u"The training run exited before completing successfully. Exit status: 9."_s);
    }

    // Both rows end without a notification: one needs the switch to be on when the job starts and
    // still on when it ends.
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
        store->setTraining(shortTraining(60));
        store->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(store->trainingRunner()->isRunning(), Timeout);
        store->setCompletionNotificationsEnabled(onAtEnd);
        QTRY_COMPARE_WITH_TIMEOUT(store->completionNotificationsEnabled(), onAtEnd, Timeout);
        // Shows that the switch really changed in mid-run. Had the job ended already, the test
        // would pass without testing the change.
        QVERIFY(store->trainingRunner()->isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().at(0).status, u"Completed"_s, Timeout);
        // That nothing arrives cannot be polled for, so a late notification is given some time to
        // turn up before the count is compared.
        QTest::qWait(300);
        QCOMPARE(m_notifications.received.size(), 0);
    }

    void secondStartIsRefused()
    {
        StoreFixture fixture;
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.05"_s);
        auto store = launch(fixture, false);
        store->setTraining(shortTraining(1000));
        store->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(store->trainingRunner()->isRunning(), Timeout);
        // A refused start still finishes its future; the reason goes to the console of the runner
        // that was asked.
        QFuture<void> refused = store->startTraining();
        QTRY_VERIFY(refused.isFinished());
        // The running job's output goes on around the refusal line.
        QVERIFY(consoleHas(store->trainingRunner(),
                           Prefix + u"Could not start training: A job is already running."_s));
        // The refusal must leave no record behind, and the first job keeps its own until it is
        // stopped below.
        QCOMPARE(store->runs().size(), 1);
        store->trainingRunner()->stop();
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().at(0).status, u"Stopped"_s, Timeout);
    }

    // Each line is a beginning that depends on the job, followed by the reason. Update and
    // reinstall share their reason and differ only in the beginning.
    void startFailureLines_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("line");
        QTest::newRow("training") << u"training"_s
                                  << u"Could not start training: The working directory does not "
                                     "exist."_s;
        QTest::newRow("synthetic") << u"synthetic"_s
                                   << u"Could not start synthetic job: The synthetic resume "
                                      "folder does not exist."_s;
        QTest::newRow("upload") << u"upload"_s
                                << u"Could not start HF upload: The output folder could not be "
                                   "created."_s;
        QTest::newRow("update") << u"update"_s
                                << u"Could not start package update: The velotune package path "
                                   "does not exist."_s;
        QTest::newRow("reinstall") << u"reinstall"_s
                                   << u"Could not start package reinstall: The velotune package "
                                      "path does not exist."_s;
    }

    // Each job is given one setting that makes it impossible to start. The reason must be the last
    // line of that job's own runner, with no record and nothing left marked as running.
    void startFailureLines()
    {
        QFETCH(QString, job);
        QFETCH(QString, line);
        StoreFixture fixture;
        auto store = launch(fixture);
        PythonJobRunner *runner = nullptr;
        QFuture<void> started;
        if (job == u"training"_s) {
            store->setWorkingDirectory(fixture.root() + u"/nowhere"_s);
            runner = store->trainingRunner();
            started = store->startTraining();
        } else if (job == u"synthetic"_s) {
            store->editSynthetic([&](SyntheticConfig &config) {
                config.resumeOutputDir = fixture.root() + u"/gone/generated-data"_s;
            });
            runner = store->syntheticRunner();
            started = store->startSynthetic();
        } else if (job == u"upload"_s) {
            // A folder cannot be created below a regular file, so "a-file/runs" fails whatever
            // rights the user has.
            QVERIFY(writeFile(fixture.root() + u"/a-file"_s, "x"));
            store->setOutputRoot(fixture.root() + u"/a-file/runs"_s);
            runner = store->hfUploadRunner();
            started = store->startHFUpload();
        } else {
            store->setPackagePath(fixture.root() + u"/no-package"_s);
            runner = store->packageRunner();
            started = job == u"update"_s ? store->updatePackages() : store->reinstallPackages();
        }
        // The future ends after the line is written, so last() can be read at once.
        QTRY_VERIFY(started.isFinished());
        QCOMPARE(runner->logLines().last(), Prefix + line);
        QVERIFY(store->runs().isEmpty());
        QVERIFY(!store->anyJobRunning());
    }

    void syntheticJobRunsWithItsKey()
    {
        LoopbackHttpServer provider;
        QVERIFY(provider.isListening());
        // A minimal chat completion answer, returned by the local server in place of a real
        // provider.
        provider.body = R"({"choices":[{"message":{"content":"An answer."}}]})";
        StoreFixture fixture;
        auto store = launch(fixture);
        // The key as the synthetic screen's key field stores it, in the keyring.
        store->setSyntheticProviderKey(u" sk-from-keyring\n"_s, SyntheticBackend::openai);
        // The key is stored asynchronously, and starting the job before it is there would run it
        // without one. It was entered with a space and a newline around it, which must be gone
        // from the header checked below.
        QTRY_VERIFY_WITH_TIMEOUT(store->syntheticProviderKeyIsSet().value(SyntheticBackend::openai),
                                 Timeout);
        store->editSynthetic([&](SyntheticConfig &config) {
            config.backend = SyntheticBackend::openai;
            config.baseURL = QString::fromLatin1(provider.base()) + u"/v1"_s;
            config.model = u"provider/model"_s;
            // With nothing in the settings, the key in the requests can have come only from the
            // keyring.
            config.apiKey.clear();
            config.numSamples = 2;
        });
        store->startSynthetic();
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().size(), 1, Timeout);
        QCOMPARE(store->runs().at(0).title, u"SFT Synthetic Data"_s);
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().at(0).status, u"Completed"_s, Timeout);
        // Without this, the loop below would pass when no request was made at all.
        QVERIFY(!provider.requests.isEmpty());
        for (const LoopbackHttpServer::Request &request : std::as_const(provider.requests))
            QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer sk-from-keyring"));
        // The key travels in the environment only, never in the command line or the console.
        QVERIFY(!store->runs().at(0).command.contains(u"sk-from-keyring"_s));
        QVERIFY(!store->syntheticRunner()->logLines().join(u'\n').contains(u"sk-from-keyring"_s));
        QVERIFY(QFile::exists(store->syntheticRunner()->lastRunFolder()
                              + u"/generated-data/output_full.jsonl"_s));
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.received.size(), 1, Timeout);
        QCOMPARE(m_notifications.received.at(0).title, u"SFT data generation finished"_s);
        QCOMPARE(m_notifications.received.at(0).body, u"The synthetic data job has completed."_s);
    }

    void eachJobReadsTheTokenAfresh()
    {
        StoreFixture fixture;
        const QString work = fixture.root() + u"/work"_s;
        // This trainer only prints the token it finds in its environment and ends, so the console
        // shows what each process was given.
        QVERIFY(writeFile(work + u"/Backend/training_runner.py"_s,
                          "import os, sys\n"
                          "sys.stdout.write('token=' + os.environ.get('HF_TOKEN', '') + '\\n')\n"));
        auto store = launch(fixture, false);
        store->setWorkingDirectory(work);
        store->setHuggingFaceToken(u"hf_first"_s);
        store->startTraining();
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().size(), 1, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().at(0).status, u"Completed"_s, Timeout);
        QVERIFY(consoleHas(store->trainingRunner(), u"token=hf_first"_s));
        // Changed in the running store, without a new launch: a token remembered from the first
        // job would show up in the second one's output.
        store->setHuggingFaceToken(u"hf_second"_s);
        store->startTraining();
        // The wait for the second record has to come first. Index 0 is the finished first job
        // until then, and its "Completed" would satisfy the next wait at once.
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().size(), 2, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().at(0).status, u"Completed"_s, Timeout);
        QVERIFY(consoleHas(store->trainingRunner(), u"token=hf_second"_s));
    }

    void packageUpdateRecordEnds()
    {
        StoreFixture fixture;
        // An interpreter that answers every call at once: the update script then runs through.
        const QString stub = fixture.bin() + u"/stub-python"_s;
        QVERIFY(writeFile(stub, "#!/bin/sh\nsleep 0.2\nexit 0\n", true));
        auto store = launch(fixture, false);
        store->selectCustomPython(stub);
        QSignalSpy anyRunning(store.get(), &AppStore::anyJobRunningChanged);
        store->updatePackages();
        // No wait here: the package job is marked as running and has its record by the time
        // updatePackages returns.
        QVERIFY(store->anyJobRunning());
        QCOMPARE(store->runs().at(0).title, u"Package Update"_s);
        QCOMPARE(store->runs().at(0).command, u"Update mlx, mlx-lm, matplotlib, and velotune"_s);
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().at(0).status, u"Completed"_s, Timeout);
        QVERIFY(store->runs().at(0).endedAt);
        QVERIFY(!store->anyJobRunning());
        // One change to running and one back. The script calls the interpreter for its steps, and
        // the state must not flicker between them.
        QCOMPARE(anyRunning.size(), 2);
        QVERIFY(consoleHas(store->packageRunner(), u"Package update complete."_s));
        QTest::qWait(200);
        QCOMPARE(m_notifications.received.size(), 0);
    }

    // Indexes 0, 1 and 2 are the training, synthetic and upload runners. The fourth, for packages,
    // belongs to no screen. The metrics screen shows the training runner, so it can stop or pause
    // that job but not start one.
    void selectedScreenChoosesTheRunner_data()
    {
        QTest::addColumn<SidebarSection>("section");
        QTest::addColumn<int>("runner"); // index into allJobRunners, -1 for none
        QTest::addColumn<bool>("canStart");
        QTest::newRow("train") << SidebarSection::train << 0 << true;
        QTest::newRow("metrics") << SidebarSection::metrics << 0 << false;
        QTest::newRow("synthetic") << SidebarSection::synthetic << 1 << true;
        QTest::newRow("upload") << SidebarSection::upload << 2 << true;
        QTest::newRow("guide") << SidebarSection::guide << -1 << false;
        QTest::newRow("runs") << SidebarSection::runs << -1 << false;
        QTest::newRow("about") << SidebarSection::about << -1 << false;
    }

    void selectedScreenChoosesTheRunner()
    {
        QFETCH(SidebarSection, section);
        QFETCH(int, runner);
        QFETCH(bool, canStart);
        StoreFixture fixture;
        auto store = launch(fixture, false);
        QCOMPARE(store->allJobRunners().size(), 4);
        store->setSelection(section);
        QCOMPARE(store->selectedRunner(), runner < 0 ? nullptr : store->allJobRunners().at(runner));
        QCOMPARE(store->canStartSelectedJob(), canStart);
        if (!canStart) {
            // Nothing starts from these screens, and a stop there touches no record.
            QFuture<void> started = store->startSelectedJob();
            QVERIFY(started.isFinished());
            store->stopJob();
            // The selected runner is left out because only the other consoles are required to stay
            // empty. On the metrics screen that is the training runner; where no runner is
            // selected, all four are checked.
            for (PythonJobRunner *each : store->allJobRunners())
                QVERIFY(each == store->selectedRunner() || each->logLines().isEmpty());
            QVERIFY(store->runs().isEmpty());
        }
    }
};

// Gives the tests a core application with an event loop, which the waits, processes and D-Bus
// calls need, but no display.
QTEST_GUILESS_MAIN(TestAppStoreJobs)
#include "tst_appstorejobs.moc"
