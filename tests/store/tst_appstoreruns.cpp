// The run history through the store: discovery, deletion, resuming a training run from its
// checkpoint, and reloading the settings of an earlier synthetic run.
#include "model/trainingmetricio.h"
#include "services/filetime.h"
#include "storefixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Milliseconds, and only an upper limit: the waits end as soon as their condition holds.
constexpr int Timeout = 30000;
// Begins the console lines written by the application itself, as opposed to the trainer's output.
const QString Prefix = u"[Tessarine] "_s;

// A training run folder with its spec and, when named, one adapter checkpoint.
QString makeTrainingRun(const QString &folder, const TrainingConfig &config,
                        const QString &checkpoint = {})
{
    // Resuming takes the earlier settings from this file, so it is written from a real
    // configuration in the same form as the application's own.
    writeFile(folder + u"/run_spec.json"_s, config.runSpecData().value());
    if (!checkpoint.isEmpty())
        writeFile(folder + u"/adapters/"_s + checkpoint, "weights");
    // Returned so that a caller can make the folder and use its path in one expression.
    return folder;
}

// Waits for the listing to end and then returns what the store shows. A failed wait ends the
// program, since the QVERIFY macros cannot be used in a function that returns a value.
QList<PersistedRun> refreshedRuns(AppStore &store)
{
    QFuture<void> refreshed = store.refreshPersistedRuns();
    if (!QTest::qWaitFor([&] { return refreshed.isFinished(); }, Timeout))
        qFatal("the run folders were not listed");
    return store.persistedRuns();
}

} // namespace

// The tests build run folders on disk, point a store at their parent and look at what it lists.
// Each has a temporary root and a store of its own, so no folder is seen by two tests.
class TestAppStoreRuns : public QObject
{
    Q_OBJECT

private slots:
    void resumeFromACheckpoint()
    {
        StoreFixture fixture;
        fixture.projectRootPath = StoreFixture::sourceRoot();
        const QString runs = fixture.root() + u"/runs"_s;
        TrainingConfig stored;
        stored.iters = 1000;
        stored.stepsPerReport = 50;
        // Both names matter below. The space in "my run" becomes a hyphen, and the step is read
        // from the checkpoint's name, where 0000200 means 200: together they give
        // "my-run-resume-from-200".
        makeTrainingRun(runs + u"/my run"_s, stored, u"0000200_adapters.safetensors"_s);
        auto store = fixture.launch();
        store->setOutputRoot(runs);
        const QList<PersistedRun> found = refreshedRuns(*store);
        QCOMPARE(found.size(), 1);
        store->setSelection(SidebarSection::runs);

        // Does everything in one call: it fills in the training settings, changes to the training
        // screen and starts the job. The settings are there on return, while the job's record has
        // to be waited for.
        store->resumeTraining(found.at(0));
        const QString adapter = runs + u"/my run/adapters/0000200_adapters.safetensors"_s;
        QCOMPARE(store->selection(), SidebarSection::train);
        // 1000 iterations in the earlier run less the 200 already done.
        QCOMPARE(store->training().iters, qint64(800));
        QCOMPARE(store->training().resumeAdapterFile, adapter);
        QCOMPARE(store->training().runFolderName, u"my-run-resume-from-200"_s);
        QVERIFY(store->trainingRunner()->logLines().contains(Prefix + u"Preparing resume from "_s
                                                             + adapter));

        PythonJobRunner *training = store->trainingRunner();
        QTRY_VERIFY_WITH_TIMEOUT(!store->runs().isEmpty(), Timeout);
        // The resumed run gets a folder beside the earlier one, so the checkpoint it starts from
        // is not overwritten.
        QCOMPARE(training->lastRunFolder(), runs + u"/my-run-resume-from-200"_s);
        // Reads back the file that the trainer works from, which shows that the shortened count
        // and the adapter path got beyond the store's own settings.
        QFile spec(training->lastRunFolder() + u"/run_spec.json"_s);
        QVERIFY(spec.open(QIODevice::ReadOnly));
        const QJsonObject written = QJsonDocument::fromJson(spec.readAll()).object();
        QCOMPARE(written.value(u"iters"_s).toInteger(), 800);
        QCOMPARE(written.value(u"resume_adapter_file"_s).toString(), adapter);
        // This line has no prefix: it is the trainer's own word that it received the adapter file.
        QTRY_VERIFY_WITH_TIMEOUT(training->logLines().contains(u"Loading fine-tuned weights from "_s
                                                               + adapter),
                                 Timeout);
        training->stop();
        QTRY_COMPARE_WITH_TIMEOUT(store->runs().at(0).status, u"Stopped"_s, Timeout);
    }

    void resumeSettings_data()
    {
        QTest::addColumn<qint64>("epochs");
        QTest::addColumn<QString>("checkpoint");
        QTest::addColumn<qint64>("iters");
        QTest::addColumn<QString>("folder");
        // 1000 - 200 leaves 800 iterations.
        QTest::newRow("iterations left") << qint64(0) << u"0000200_adapters.safetensors"_s
                                         << qint64(800) << u"r-resume-from-200"_s;
        // 1000 - 1000 would leave nothing to train, so the full count is kept.
        QTest::newRow("step at the end") << qint64(0) << u"0001000_adapters.safetensors"_s
                                         << qint64(1000) << u"r-resume-from-1000"_s;
        // 1000 - 1500 would be negative, so again the count stays at 1000. The folder name still
        // carries the real step.
        QTest::newRow("step past the end") << qint64(0) << u"0001500_adapters.safetensors"_s
                                           << qint64(1000) << u"r-resume-from-1500"_s;
        // With epochs set, the length of the run does not follow from the iterations, so nothing
        // is subtracted although the step is known.
        QTest::newRow("counted in epochs") << qint64(3) << u"0000200_adapters.safetensors"_s
                                           << qint64(1000) << u"r-resume-from-200"_s;
        // The name holds no number, so there is nothing to subtract and the folder name ends at
        // "resume".
        QTest::newRow("final adapters, no step")
                << qint64(0) << u"adapters.safetensors"_s << qint64(1000) << u"r-resume"_s;
    }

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
        store->setOutputRoot(runs);
        // No job starts: the working directory is missing.
        store->setWorkingDirectory(fixture.root() + u"/nowhere"_s);
        // The settings are taken over even though the start fails afterwards, so the two checks
        // below can read them without waiting.
        store->resumeTraining(refreshedRuns(*store).at(0));
        // QTEST compares with the data column of that name, which is why "iters" and "folder" are
        // not fetched above.
        QTEST(store->training().iters, "iters");
        QTEST(store->training().runFolderName, "folder");
        QTRY_COMPARE(store->trainingRunner()->logLines().last(),
                     Prefix + u"Could not start training: The working directory does not exist."_s);
        QVERIFY(store->runs().isEmpty());
    }

    // Three folders that appear in the history but cannot be resumed, each for a different reason:
    // no checkpoint, a synthetic run, and settings that cannot be read.
    void nothingToResumeFrom()
    {
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        makeTrainingRun(runs + u"/no-checkpoint"_s, TrainingConfig());
        writeFile(runs + u"/synthetic/synthetic_spec.json"_s,
                  SyntheticConfig().runSpecData().value());
        // With an adapter file in it, this folder is refused for being a synthetic run and not for
        // lack of a checkpoint.
        writeFile(runs + u"/synthetic/adapters/adapters.safetensors"_s, "x");
        // A checkpoint is no use without the settings it was trained with.
        writeFile(runs + u"/unreadable-spec/run_spec.json"_s, "not json");
        writeFile(runs + u"/unreadable-spec/adapters/adapters.safetensors"_s, "x");
        auto store = fixture.launch();
        store->setOutputRoot(runs);
        const QList<PersistedRun> found = refreshedRuns(*store);
        // All three are listed, the one with the unreadable spec included; only resuming is
        // refused.
        QCOMPARE(found.size(), 3);
        store->setSelection(SidebarSection::runs);
        const TrainingConfig before = store->training();
        for (const PersistedRun &run : found) {
            QVERIFY(!store->resumeCandidate(run));
            store->resumeTraining(run);
        }
        const QString line = Prefix
                             + u"Could not resume run: no saved adapter checkpoint was found."_s;
        // One line for each refused run. The whole console is compared, so an attempt to start
        // would show as an extra line.
        QCOMPARE(store->trainingRunner()->logLines(), (QStringList{line, line, line}));
        // A refusal must not leave the form half filled with settings of the earlier run.
        QCOMPARE(store->training(), before);
        QCOMPARE(store->selection(), SidebarSection::runs);
    }

    void discoveryAndDeletion()
    {
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        const QDateTime now = QDateTime::currentDateTime();
        makeTrainingRun(runs + u"/older"_s, TrainingConfig(), u"adapters.safetensors"_s);
        makeTrainingRun(runs + u"/newer"_s, TrainingConfig(), u"adapters.safetensors"_s);
        // Set after the folders are filled, because adding a file renews the modification time of
        // its folder. The list is sorted newest first, so "newer" is expected at index 0.
        setModified(runs + u"/older"_s, now.addDays(-2));
        setModified(runs + u"/newer"_s, now.addDays(-1));
        auto store = fixture.launch();
        QSignalSpy refreshing(store.get(), &AppStore::isRefreshingPersistedRunsChanged);
        store->setOutputRoot(runs);
        QList<PersistedRun> found = refreshedRuns(*store);
        // The busy flag goes on once and off once.
        QCOMPARE(refreshing.size(), 2);
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0).id, u"newer"_s);
        // The list of local training outputs is kept apart from the run history and has its own
        // refresh. A deletion has to update both.
        store->refreshLocalRunOutputs();
        QTRY_COMPARE(store->trainingRunOutputs().size(), 2);

        // A folder made since the listing stays out of it: a deletion does not rescan.
        makeTrainingRun(runs + u"/made-later"_s, TrainingConfig());
        QFuture<Expected<void, RunArchive::DeleteError>> deleted = store->deletePersistedRun(
                found.at(0));
        QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
        QVERIFY(deleted.result().hasValue());
        QVERIFY(!QFileInfo::exists(runs + u"/newer"_s));
        // A rescan would give 2, since "made-later" is on disk by now. 1 shows that the deleted
        // run was simply taken out of the list.
        QCOMPARE(store->persistedRuns().size(), 1);
        QCOMPARE(store->persistedRuns().at(0).id, u"older"_s);
        QCOMPARE(store->trainingRunOutputs().size(), 1);

        // A run outside the output folder is refused and nothing in the store changes.
        PersistedRun outside = store->persistedRuns().at(0);
        outside.id = u"elsewhere"_s;
        // Starts from a valid record and changes only the id and the folder, so the location is
        // what gets it refused.
        outside.folderURL = QUrl::fromLocalFile(
                makeTrainingRun(fixture.root() + u"/elsewhere"_s, TrainingConfig()));
        deleted = store->deletePersistedRun(outside);
        QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
        QVERIFY(!deleted.result().hasValue());
        QCOMPARE(deleted.result().error().message(),
                 u"That run folder is outside the configured output folder, so it was not deleted."_s);
        // The refusal has to come before anything is removed from the folder.
        QVERIFY(QFileInfo::exists(fixture.root() + u"/elsewhere"_s));
        QCOMPARE(store->persistedRuns().size(), 1);
        QCOMPARE(store->trainingRunOutputs().size(), 1);
    }

    // The new listing is compared with the one on show away from the main thread; the store
    // announces only a real change.
    void refreshAnnouncesOnlyChanges()
    {
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        makeTrainingRun(runs + u"/first"_s, TrainingConfig());
        // A run with a metric in it makes the comparison cover the metrics too, not just the
        // folder names.
        QVERIFY(TrainingMetricIO::write({TrainingMetric(1, {{u"loss"_s, 1.5}}, u"a"_s)},
                                        runs + u"/first/metrics.json"_s));
        auto store = fixture.launch();
        store->setOutputRoot(runs);
        QCOMPARE(refreshedRuns(*store).size(), 1);
        // Made after the first listing, whose change from empty to one run would otherwise be
        // counted.
        QSignalSpy changed(store.get(), &AppStore::persistedRunsChanged);
        QCOMPARE(refreshedRuns(*store).size(), 1);
        // The second listing read the same files again and found nothing new, so nothing bound to
        // the list is redrawn.
        QCOMPARE(changed.size(), 0);

        makeTrainingRun(runs + u"/second"_s, TrainingConfig());
        QCOMPARE(refreshedRuns(*store).size(), 2);
        QCOMPARE(changed.size(), 1);
    }

    // A listing that began before a deletion may still hold the deleted run: when it ends after
    // the deletion, it must not bring the run back. Each run's metrics.json here is a pipe, which
    // holds the listing inside the run folders until the test writes to it.
    void listingOlderThanADeletionIsDropped()
    {
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        auto store = fixture.launch();
        QSignalSpy refreshing(store.get(), &AppStore::isRefreshingPersistedRunsChanged);
        // One change on and one off. Waiting for both keeps the start-up listing from being mixed
        // up with the one this test holds back.
        QTRY_COMPARE_WITH_TIMEOUT(refreshing.size(), 2, Timeout); // the start-up listing
        QList<int> writers;
        for (const QString &name : {u"kept"_s, u"doomed"_s}) {
            makeTrainingRun(runs + u'/' + name, TrainingConfig());
            QCOMPARE(::mkfifo(QFile::encodeName(runs + u'/' + name + u"/metrics.json"_s), 0600), 0);
        }
        store->setOutputRoot(runs);
        // Not waited for: it cannot end until the pipes below are written to.
        const QFuture<void> listed = store->refreshPersistedRuns();
        // A writer gets through only once the listing has opened the pipe to read it.
        for (const QString &name : {u"kept"_s, u"doomed"_s}) {
            const QByteArray pipe = QFile::encodeName(runs + u'/' + name + u"/metrics.json"_s);
            // QTRY_VERIFY evaluates its condition once more at the end: open only once.
            int fd = -1;
            const auto opened = [&] {
                // Opening a pipe for writing without blocking fails while nobody has it open for
                // reading, so it is tried again. A blocking open would stop the test's event loop
                // instead.
                if (fd < 0)
                    fd = ::open(pipe, O_WRONLY | O_NONBLOCK);
                return fd >= 0;
            };
            // Both pipes are opened before either is written to, so the listing must have reached
            // both runs by the end of this loop.
            QTRY_VERIFY_WITH_TIMEOUT(opened(), Timeout);
            // Kept open on purpose: closing it would give the reader its end of file and let the
            // listing go on too early.
            writers.append(fd);
        }

        // Built by hand, because the store has no list yet to take it from. The id and the folder
        // are all that the deletion is given here.
        PersistedRun doomed;
        doomed.id = u"doomed"_s;
        doomed.folderURL = QUrl::fromLocalFile(runs + u"/doomed"_s);
        const QFuture<Expected<void, RunArchive::DeleteError>> deleted = store->deletePersistedRun(
                doomed);
        // The deletion has to finish while the listing is still held, so it must not wait for it.
        QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
        QVERIFY(deleted.result().hasValue());

        for (const int fd : writers) {
            // An empty JSON array is a readable metrics file; closing the pipe afterwards ends the
            // read and releases the listing.
            QCOMPARE(::write(fd, "[]", 2), 2);
            ::close(fd);
        }
        QTRY_VERIFY_WITH_TIMEOUT(listed.isFinished(), Timeout);
        QStringList shown;
        for (const PersistedRun &run : store->persistedRuns())
            shown.append(run.id);
        // Only the deleted run is ruled out. Whether "kept" is on show depends on what becomes of
        // the old listing, so it is checked after the fresh one below.
        QVERIFY2(!shown.contains(u"doomed"_s), qPrintable(shown.join(u", "_s)));
        // A fresh listing agrees; a plain file stands in for the pipe, which has no writer now.
        const QString keptMetrics = runs + u"/kept/metrics.json"_s;
        QVERIFY(QFile::remove(keptMetrics));
        QFile plain(keptMetrics);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("[]");
        plain.close();
        QCOMPARE(refreshedRuns(*store).size(), 1);
        QCOMPARE(store->persistedRuns().at(0).id, u"kept"_s);
    }

    void blankOutputRootUsesTheDefaultFolder()
    {
        StoreFixture fixture;
        const QString runs = fixture.home() + u"/.tessarine/runs"_s;
        makeTrainingRun(runs + u"/r1"_s, TrainingConfig());
        auto store = fixture.launch();
        store->setOutputRoot(u"  "_s);
        const QList<PersistedRun> found = refreshedRuns(*store);
        QCOMPARE(found.size(), 1);
        // The deletion must resolve the blank root as the listing did; otherwise this run would
        // count as outside the output folder and be refused.
        QFuture<Expected<void, RunArchive::DeleteError>> deleted = store->deletePersistedRun(
                found.at(0));
        QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
        QVERIFY(deleted.result().hasValue());
        QVERIFY(!QFileInfo::exists(runs + u"/r1"_s));
    }

    // "~" is the home folder the store was given, for listing and for deleting alike.
    void homeRelativeOutputRoot()
    {
        StoreFixture fixture;
        makeTrainingRun(fixture.home() + u"/runs/r1"_s, TrainingConfig());
        auto store = fixture.launch();
        store->setOutputRoot(u"~/runs"_s);
        const QList<PersistedRun> found = refreshedRuns(*store);
        QCOMPARE(found.size(), 1);
        // The record holds the full path, with "~" already replaced by the fixture's home and not
        // by that of the user running the test.
        QCOMPARE(found.at(0).folderURL, QUrl::fromLocalFile(fixture.home() + u"/runs/r1"_s));
        QFuture<Expected<void, RunArchive::DeleteError>> deleted = store->deletePersistedRun(
                found.at(0));
        QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
        QVERIFY(deleted.result().hasValue());
        QVERIFY(!QFileInfo::exists(fixture.home() + u"/runs/r1"_s));
    }

    void reloadSyntheticSettings()
    {
        StoreFixture fixture;
        SyntheticConfig earlier;
        earlier.backend = SyntheticBackend::openai;
        // Blank on purpose: the console line expected below ends right after "fallback model: ",
        // so the spaces must be trimmed away.
        earlier.model = u"  "_s;
        earlier.numSamples = 123;
        QVERIFY(writeFile(fixture.home() + u"/runs/r1/synthetic_spec.json"_s,
                          earlier.runSpecData().value()));
        auto store = fixture.launch();
        // Two values that the load must treat differently: the key stays, because loading settings
        // must not lose it, and the folder name typed for another run is cleared.
        store->editSynthetic([](SyntheticConfig &config) {
            config.apiKey = u"sk-in-memory"_s;
            config.runFolderName = u"typed-name"_s;
        });

        // The spec is looked for beside the generated-data folder, in its parent. The surrounding
        // spaces and the newline are dropped, and the setting keeps its "~", while the console
        // shows the full path.
        store->loadSyntheticConfig(u"  ~/runs/r1/generated-data\n"_s);
        const SyntheticConfig loaded = store->synthetic();
        QCOMPARE(loaded.backend, SyntheticBackend::openai);
        QCOMPARE(loaded.numSamples, qint64(123));
        QCOMPARE(loaded.resumeOutputDir, u"~/runs/r1/generated-data"_s);
        QCOMPARE(loaded.runFolderName, QString());
        QCOMPARE(loaded.apiKey, u"sk-in-memory"_s);
        QCOMPARE(store->syntheticRunner()->logLines().last(),
                 Prefix + u"Loaded synthetic settings from "_s + fixture.home()
                         + u"/runs/r1/synthetic_spec.json — backend: OpenAI, fallback model: "_s);

        store->loadSyntheticConfig(u"/nowhere/generated-data"_s);
        // The folder is taken over even though no settings were found for it; everything else
        // stays as loaded before, here the 123 samples.
        QCOMPARE(store->synthetic().resumeOutputDir, u"/nowhere/generated-data"_s);
        QCOMPARE(store->synthetic().numSamples, qint64(123));
        QCOMPARE(store->syntheticRunner()->logLines().last(),
                 Prefix + u"Could not load previous synthetic settings: /nowhere/synthetic_spec.json"_s);

        QSignalSpy synthetic(store.get(), &AppStore::syntheticChanged);
        store->loadSyntheticConfig(u" \n"_s);
        // Blank input leaves the settings alone and does not announce a change, so the folder set
        // above is not cleared either.
        QCOMPARE(synthetic.size(), 0);
    }
};

// The store's futures and signals need an event loop but no display.
QTEST_GUILESS_MAIN(TestAppStoreRuns)
#include "tst_appstoreruns.moc"
