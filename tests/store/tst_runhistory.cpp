// The run folders under the output folder: the run history with its deletions, the local run
// outputs, and reloading the settings of an earlier synthetic run.
#include "model/backgroundpool.h"
#include "model/fastjson/metricsfilereader.h"
#include "model/machinerunrecord.h"
#include "model/trainingmetricio.h"
#include "services/filetime.h"
#include "store/jobs.h"
#include "storefixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QThreadPool>

#include <condition_variable>
#include <limits>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 30000;
const QString Prefix = u"[Tessarine] "_s;

void makeFolder(const QString &path)
{
    QDir().mkpath(path);
}

void makeFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

// Holds the run history's reads of the run folders as a slow disk would, until the test lets
// them go: where a read reports its progress (inside a metrics file, after the run's settings
// have been read) or where it asks whether to stop (between run folders). Only the first
// `count` reads that come while it is armed are held. What a read reports after the release is
// noted.
class HeldReads
{
public:
    enum class At { progress, stopCheck };

    explicit HeldReads(At at, int count = std::numeric_limits<int>::max())
        : m_at(at)
        , m_count(count)
    {}
    ~HeldReads()
    {
        release();
        backgroundPool()->waitForDone();
    }

    RunHistory::ReadWatch watch()
    {
        return [this](ReadControl control) {
            ReadControl held;
            held.stopped = [this, inner = control.stopped] {
                if (m_at == At::stopCheck)
                    hold();
                return inner && inner();
            };
            held.progressed = [this, inner = control.progressed](qint64 read, qint64 total) {
                {
                    std::lock_guard lock(m_mutex);
                    if (m_released) {
                        ++m_reportsAfterRelease;
                        m_lastRead = read;
                        m_total = total;
                    }
                }
                if (m_at == At::progress)
                    hold();
                if (inner)
                    inner(read, total);
            };
            return held;
        };
    }

    void arm()
    {
        std::lock_guard lock(m_mutex);
        m_armed = true;
    }
    // Whether a read is held within `timeout` ms.
    bool waitHeld(int timeout)
    {
        return QTest::qWaitFor(
                [this] {
                    std::lock_guard lock(m_mutex);
                    return m_held > 0;
                },
                timeout);
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
    }
    int reportsAfterRelease() const
    {
        std::lock_guard lock(m_mutex);
        return m_reportsAfterRelease;
    }
    // The bytes read, of the file's, as last reported after the release.
    std::pair<qint64, qint64> lastReport() const
    {
        std::lock_guard lock(m_mutex);
        return {m_lastRead, m_total};
    }

private:
    void hold()
    {
        std::unique_lock lock(m_mutex);
        if (!m_armed || m_released || m_held >= m_count)
            return;
        ++m_held;
        m_changed.wait(lock, [this] { return m_released; });
    }

    const At m_at;
    const int m_count;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_armed = false;
    bool m_released = false;
    int m_held = 0;
    int m_reportsAfterRelease = 0;
    qint64 m_lastRead = 0;
    qint64 m_total = 0;
};

// A metrics.json of samples worth at least `bytes`, laid out by the application's writer or all
// on one line.
bool writeLongMetrics(const QString &path, qint64 bytes, bool oneLine)
{
    QByteArray sample = TrainingMetricIO::encode(
            {TrainingMetric(7, {{u"loss"_s, 1.25}, {u"learning_rate"_s, 1e-5}},
                            u"Iter 7: Train loss 1.250"_s)});
    sample = sample.mid(2, sample.lastIndexOf('}') - 1); // the element alone
    // No string holds a line break: without them the element is the same.
    if (oneLine)
        sample.replace('\n', "");
    const QByteArray comma = oneLine ? "," : ",\n";
    QByteArray chunk;
    while (chunk.size() < (1 << 20))
        chunk += comma + sample;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.write((oneLine ? "[" : "[\n") + sample))
        return false;
    for (qint64 written = 0; written < bytes; written += chunk.size()) {
        if (file.write(chunk) != chunk.size())
            return false;
    }
    return file.write(oneLine ? "]" : "\n]\n") > 0;
}

} // namespace

class TestRunHistory : public QObject
{
    Q_OBJECT

private slots:

    void discoveryAndDeletion()
    {
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        const QDateTime now = QDateTime::currentDateTime();
        makeTrainingRun(runs + u"/older"_s, TrainingConfig(), u"adapters.safetensors"_s);
        makeTrainingRun(runs + u"/newer"_s, TrainingConfig(), u"adapters.safetensors"_s);
        setModified(runs + u"/older"_s, now.addDays(-2));
        setModified(runs + u"/newer"_s, now.addDays(-1));
        auto store = fixture.launch();
        QSignalSpy refreshing(store->runHistory(), &RunHistory::isRefreshingPersistedRunsChanged);
        store->preferences()->setOutputRoot(runs);
        QList<PersistedRun> found = refreshedRuns(*store);
        QCOMPARE(refreshing.size(), 2);
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0).id, u"newer"_s);
        store->runHistory()->refreshLocalRunOutputs();
        QTRY_COMPARE(store->runHistory()->trainingRunOutputs().size(), 2);

        // A folder made since the listing stays out of it: a deletion does not rescan.
        makeTrainingRun(runs + u"/made-later"_s, TrainingConfig());
        QFuture<Expected<void, RunArchive::DeleteError>> deleted
                = store->runHistory()->deletePersistedRun(found.at(0));
        QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
        QVERIFY(deleted.result().hasValue());
        QVERIFY(!QFileInfo::exists(runs + u"/newer"_s));
        QCOMPARE(store->runHistory()->persistedRuns().size(), 1);
        QCOMPARE(store->runHistory()->persistedRuns().at(0).id, u"older"_s);
        QCOMPARE(store->runHistory()->trainingRunOutputs().size(), 1);

        // A run outside the output folder is refused and nothing in the store changes.
        PersistedRun outside = store->runHistory()->persistedRuns().at(0);
        outside.id = u"elsewhere"_s;
        outside.folderURL = QUrl::fromLocalFile(
                makeTrainingRun(fixture.root() + u"/elsewhere"_s, TrainingConfig()));
        deleted = store->runHistory()->deletePersistedRun(outside);
        QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
        QVERIFY(!deleted.result().hasValue());
        QCOMPARE(deleted.result().error().message(),
                 u"That run folder is outside the configured output folder, so it was not deleted."_s);
        QVERIFY(QFileInfo::exists(fixture.root() + u"/elsewhere"_s));
        QCOMPARE(store->runHistory()->persistedRuns().size(), 1);
        QCOMPARE(store->runHistory()->trainingRunOutputs().size(), 1);
    }

    // Another output folder is listed as soon as it is set, and its runs alone are shown: the
    // runs of the folder before it could not be deleted. Overlapping listings keep the list
    // marked as refreshing until the last of them has ended.
    void anotherOutputFolderIsListed()
    {
        StoreFixture fixture;
        const QString first = fixture.root() + u"/first"_s;
        const QString second = fixture.root() + u"/second"_s;
        makeTrainingRun(first + u"/a"_s, TrainingConfig(), u"adapters.safetensors"_s);
        makeTrainingRun(second + u"/b"_s, TrainingConfig(), u"adapters.safetensors"_s);
        makeTrainingRun(second + u"/c"_s, TrainingConfig(), u"adapters.safetensors"_s);
        auto store = fixture.launch();
        RunHistory *history = store->runHistory();
        store->preferences()->setOutputRoot(first);
        QCOMPARE(refreshedRuns(*store).size(), 1);

        store->preferences()->setOutputRoot(second);
        QVERIFY(history->isRefreshingPersistedRuns());
        QFuture<void> explicitRefresh = history->refreshPersistedRuns();
        QTRY_VERIFY_WITH_TIMEOUT(explicitRefresh.isFinished(), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(!history->isRefreshingPersistedRuns(), Timeout);
        QCOMPARE(history->persistedRuns().size(), 2);
        for (const PersistedRun &run : history->persistedRuns())
            QVERIFY(run.folderURL.toLocalFile().startsWith(second + u'/'));
        QTRY_COMPARE(history->trainingRunOutputs().size(), 2);
        QFuture<Expected<void, RunArchive::DeleteError>> deleted = history->deletePersistedRun(
                history->persistedRuns().at(0));
        QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
        QVERIFY(deleted.result().hasValue());
    }

    // A listing holds the summaries of the samples; a run's samples are read when asked for,
    // away from the main thread. A run that is gone already is deleted all the same.
    void samplesAndGoneRuns()
    {
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        makeTrainingRun(runs + u"/long"_s, TrainingConfig(), u"0000300_adapters.safetensors"_s);
        QList<TrainingMetric> samples;
        for (int step = 1; step <= 600; ++step)
            samples.append(TrainingMetric(step, {{u"loss"_s, 10.0 / step}}, u"line"_s));
        QVERIFY(TrainingMetricIO::write(samples, runs + u"/long/metrics.json"_s));
        makeTrainingRun(runs + u"/vanishing"_s, TrainingConfig());
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        const QList<PersistedRun> found = refreshedRuns(*store);
        QCOMPARE(found.size(), 2);
        const PersistedRun &run = found.at(found.at(0).id == u"long"_s ? 0 : 1);
        QVERIFY(run.metrics.isEmpty());
        QCOMPARE(run.summary.sampleCount, 600);
        QCOMPARE(run.finalLoss(), std::optional(10.0 / 600));
        QVERIFY(run.summary.lossCurve.size() <= RunSummary::maxCurvePoints);
        QFuture<std::optional<TrainingResumeCandidate>> candidate
                = store->runHistory()->findResumeCandidate(run);
        QTRY_VERIFY_WITH_TIMEOUT(candidate.isFinished(), Timeout);
        QCOMPARE(candidate.result(), store->runHistory()->resumeCandidate(run));
        QFuture<RunHistory::SeriesRead> loaded = store->runHistory()->loadSeries(run);
        QTRY_VERIFY_WITH_TIMEOUT(loaded.isFinished(), Timeout);
        QVERIFY(loaded.result().hasValue());
        QCOMPARE(*loaded.result(), RunMetricSeries::of(samples));

        QVERIFY(QDir(runs + u"/vanishing"_s).removeRecursively());
        const PersistedRun &gone = found.at(found.at(0).id == u"vanishing"_s ? 0 : 1);
        QFuture<Expected<void, RunArchive::DeleteError>> deleted
                = store->runHistory()->deletePersistedRun(gone);
        QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
        QVERIFY(deleted.result().hasValue());
        QCOMPARE(store->runHistory()->persistedRuns().size(), 1);
        QCOMPARE(store->runHistory()->persistedRuns().at(0).id, u"long"_s);
    }

    // While a job's process lives, its run folder and the run it resumes from cannot be deleted,
    // through the store as much as on screen, also when the output folder is reached through a
    // link; once the job has ended they can.
    void foldersInUseCannotBeDeleted()
    {
        StoreFixture fixture;
        fixture.projectRootPath = StoreFixture::sourceRoot();
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.2"_s);
        const QString runs = fixture.root() + u"/runs"_s;
        TrainingConfig stored;
        stored.iters = 100000;
        makeTrainingRun(runs + u"/source"_s, stored, u"0000200_adapters.safetensors"_s);
        makeTrainingRun(runs + u"/idle"_s, stored);
        QVERIFY(QFile::link(runs, fixture.root() + u"/runs-link"_s));
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        const QList<PersistedRun> before = refreshedRuns(*store);
        QCOMPARE(before.size(), 2);
        const PersistedRun source = before.at(before.at(0).id == u"source"_s ? 0 : 1);

        store->jobs()->resumeTraining(source);
        PythonJobRunner *training = store->jobs()->trainingRunner();
        QTRY_VERIFY_WITH_TIMEOUT(training->isRunning(), Timeout);
        QSignalSpy inUseChanged(store->runHistory(), &RunHistory::runsInUseChanged);
        // The same folders, listed through the link.
        store->preferences()->setOutputRoot(fixture.root() + u"/runs-link"_s);
        const QList<PersistedRun> listed = refreshedRuns(*store);
        QCOMPARE(listed.size(), 3);
        const auto byId = [&](const QString &id) {
            for (const PersistedRun &run : listed) {
                if (run.id == id)
                    return run;
            }
            return PersistedRun();
        };
        const PersistedRun resumed = byId(u"source-resume-from-200"_s);
        QVERIFY(resumed.folderURL.toLocalFile().contains(u"/runs-link/"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!inUseChanged.isEmpty(), Timeout);
        RunHistory *history = store->runHistory();
        QTRY_VERIFY_WITH_TIMEOUT(history->isRunInUse(resumed), Timeout);
        QVERIFY(history->isRunInUse(byId(u"source"_s)));
        QVERIFY(!history->isRunInUse(byId(u"idle"_s)));
        // The job writes its own folder and only reads the one it resumes from.
        QCOMPARE(history->runUse(resumed), RunUse::written);
        QCOMPARE(history->runUse(byId(u"source"_s)), RunUse::read);

        for (const PersistedRun &run : {resumed, byId(u"source"_s)}) {
            auto deleted = history->deletePersistedRun(run);
            QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
            QVERIFY(!deleted.result().hasValue());
            QCOMPARE(deleted.result().error().kind, RunArchive::DeleteError::Kind::inUse);
            QVERIFY(QFileInfo::exists(run.folderURL.toLocalFile() + u"/run_spec.json"_s));
        }
        QCOMPARE(history->persistedRuns().size(), 3);

        training->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!history->isRunInUse(resumed), Timeout);
        QVERIFY(!history->isRunInUse(byId(u"source"_s)));
        auto deleted = history->deletePersistedRun(byId(u"source"_s));
        QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
        QVERIFY(deleted.result().hasValue());
        QCOMPARE(history->persistedRuns().size(), 2);
    }

    // A job of this launch is listed without Refresh: as it starts, once its first report is
    // in its metrics.json, and with its last report once it has ended.
    void jobsOfThisLaunchAreListed()
    {
        StoreFixture fixture;
        fixture.projectRootPath = StoreFixture::sourceRoot();
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.05"_s);
        const QString runs = fixture.root() + u"/runs"_s;
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        QVERIFY(refreshedRuns(*store).isEmpty());
        TrainingConfig config;
        config.iters = 100000;
        config.stepsPerReport = 1;
        config.saveEvery = 1000000;
        config.runFolderName = u"listed-by-itself"_s;
        store->jobSettings()->setTraining(config);
        RunHistory *history = store->runHistory();
        const auto listed = [&]() -> std::optional<PersistedRun> {
            for (const PersistedRun &run : history->persistedRuns()) {
                if (run.id == u"listed-by-itself")
                    return run;
            }
            return std::nullopt;
        };

        store->jobs()->startTraining();
        PythonJobRunner *training = store->jobs()->trainingRunner();
        QTRY_VERIFY_WITH_TIMEOUT(listed().has_value(), Timeout);
        QVERIFY(training->isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(listed()->finalLoss().has_value(), Timeout);
        QVERIFY2(training->isRunning(), "the first report is listed while the job runs");
        QTRY_VERIFY_WITH_TIMEOUT(training->metrics().size() > listed()->summary.sampleCount,
                                 Timeout);
        store->jobs()->stop(JobKind::training);
        QTRY_VERIFY_WITH_TIMEOUT(!training->isRunning(), Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(listed()->summary.sampleCount,
                                  qsizetype(training->metrics().size()), Timeout);
        QCOMPARE(listed()->finalLoss(), training->metrics().last().loss());
    }

    // The new listing is compared with the one on show away from the main thread; the store
    // announces only a real change.
    void refreshAnnouncesOnlyChanges()
    {
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        makeTrainingRun(runs + u"/first"_s, TrainingConfig());
        QVERIFY(TrainingMetricIO::write({TrainingMetric(1, {{u"loss"_s, 1.5}}, u"a"_s)},
                                        runs + u"/first/metrics.json"_s));
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        QCOMPARE(refreshedRuns(*store).size(), 1);
        QSignalSpy changed(store->runHistory(), &RunHistory::persistedRunsChanged);
        QCOMPARE(refreshedRuns(*store).size(), 1);
        QCOMPARE(changed.size(), 0);

        makeTrainingRun(runs + u"/second"_s, TrainingConfig());
        QCOMPARE(refreshedRuns(*store).size(), 2);
        QCOMPARE(changed.size(), 1);
    }

    // A listing that began before a deletion may still hold the deleted run: when it ends after
    // the deletion, it must not bring the run back. The listing is held inside the run folders,
    // each run's settings read, until the deletion has been made.
    void listingOlderThanADeletionIsDropped()
    {
        HeldReads held(HeldReads::At::progress);
        StoreFixture fixture;
        fixture.runFolderReads = held.watch();
        const QString runs = fixture.root() + u"/runs"_s;
        auto store = fixture.launch();
        QSignalSpy refreshing(store->runHistory(), &RunHistory::isRefreshingPersistedRunsChanged);
        QTRY_COMPARE_WITH_TIMEOUT(refreshing.size(), 2, Timeout); // the start-up listing
        for (const QString &name : {u"kept"_s, u"doomed"_s}) {
            makeTrainingRun(runs + u'/' + name, TrainingConfig());
            QVERIFY(writeFile(runs + u'/' + name + u"/metrics.json"_s, "[]"));
        }
        held.arm();
        store->preferences()->setOutputRoot(runs);
        const QFuture<void> listed = store->runHistory()->refreshPersistedRuns();
        QVERIFY(held.waitHeld(Timeout));

        PersistedRun doomed;
        doomed.id = u"doomed"_s;
        doomed.folderURL = QUrl::fromLocalFile(runs + u"/doomed"_s);
        const QFuture<Expected<void, RunArchive::DeleteError>> deleted
                = store->runHistory()->deletePersistedRun(doomed);
        QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
        QVERIFY(deleted.result().hasValue());

        held.release();
        QTRY_VERIFY_WITH_TIMEOUT(listed.isFinished(), Timeout);
        QStringList shown;
        for (const PersistedRun &run : store->runHistory()->persistedRuns())
            shown.append(run.id);
        QVERIFY2(!shown.contains(u"doomed"_s), qPrintable(shown.join(u", "_s)));
        // A fresh listing agrees.
        QCOMPARE(refreshedRuns(*store).size(), 1);
        QCOMPARE(store->runHistory()->persistedRuns().at(0).id, u"kept"_s);
    }

    // Two folder names that are not UTF-8 can read alike; deleting one takes only that one
    // from the list.
    void namesThatReadAlikeStayApart()
    {
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        makeFolder(runs);
        const QByteArray first = QFile::encodeName(runs) + "/set-\xff";
        const QByteArray second = QFile::encodeName(runs) + "/set-\xfe";
        for (const QByteArray &folder : {first, second}) {
            QCOMPARE(::mkdir(folder.constData(), 0755), 0);
            const QByteArray spec = folder + "/synthetic_spec.json";
            const int fd = ::open(spec.constData(), O_WRONLY | O_CREAT, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        const QList<PersistedRun> found = refreshedRuns(*store);
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0).id, found.at(1).id);
        const PersistedRun doomed = RunArchive::localPathBytes(found.at(0).folderURL) == first
                                            ? found.at(0)
                                            : found.at(1);
        const PersistedRun kept = doomed.folderURL == found.at(0).folderURL ? found.at(1)
                                                                            : found.at(0);
        QFuture<Expected<void, RunArchive::DeleteError>> deleted
                = store->runHistory()->deletePersistedRun(doomed);
        QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
        QVERIFY(deleted.result().hasValue());
        QVERIFY(!RunArchive::folderExists(doomed.folderURL));
        QCOMPARE(store->runHistory()->persistedRuns().size(), 1);
        QCOMPARE(store->runHistory()->persistedRuns().at(0).folderURL, kept.folderURL);
        QCOMPARE(refreshedRuns(*store).size(), 1);
    }

    // Quitting while a metrics file is read, for the listing or for a run's series, or closing
    // the sheet that waits for the series: the read stops at its next chunk, rather than reading
    // to its end. The file here is long (several windows), laid out by the application's writer
    // or all on one line, and the read is held at its first window until the quit.
    void readsStopAtTheNextChunk_data()
    {
        QTest::addColumn<bool>("listing");
        QTest::addColumn<bool>("cancel"); // else the store goes
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("listing, quit") << true << false << false;
        QTest::newRow("series, quit") << false << false << false;
        QTest::newRow("series, sheet closed") << false << true << false;
        QTest::newRow("listing of one line, quit") << true << false << true;
        QTest::newRow("series of one line, quit") << false << false << true;
    }

    void readsStopAtTheNextChunk()
    {
        QFETCH(bool, listing);
        QFETCH(bool, cancel);
        QFETCH(bool, oneLine);
        HeldReads held(HeldReads::At::progress, 1);
        StoreFixture fixture;
        fixture.runFolderReads = held.watch();
        const QString runs = fixture.root() + u"/runs"_s;
        auto store = fixture.launch();
        // The start-up listing over, and the listing of the new output folder, still empty.
        QSignalSpy refreshing(store->runHistory(), &RunHistory::isRefreshingPersistedRunsChanged);
        QTRY_COMPARE_WITH_TIMEOUT(refreshing.size(), 2, Timeout);
        store->preferences()->setOutputRoot(runs);
        QTRY_VERIFY_WITH_TIMEOUT(!store->runHistory()->isRefreshingPersistedRuns(), Timeout);
        makeTrainingRun(runs + u"/long"_s, TrainingConfig());
        const qint64 size = 4 * MetricsFileReader::DefaultWindow;
        QVERIFY(writeLongMetrics(runs + u"/long/metrics.json"_s, size, oneLine));

        held.arm();
        QFuture<RunHistory::SeriesRead> series;
        if (listing) {
            store->runHistory()->refreshPersistedRuns();
        } else {
            PersistedRun run;
            run.id = u"long"_s;
            run.folderURL = QUrl::fromLocalFile(runs + u"/long"_s);
            series = store->runHistory()->loadSeries(run);
        }
        QVERIFY(held.waitHeld(Timeout));
        // A read that waits on its file holds none of the global pool's threads, which Qt's
        // painting waits for when it splits a large fill.
        QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
        if (cancel)
            series.cancel();
        else
            store.reset();
        held.release();
        backgroundPool()->waitForDone();
        // It stopped within the window it was reading: it reported no further window, let alone
        // the file's end.
        QVERIFY2(held.reportsAfterRelease() <= 1,
                 qPrintable(QString::number(held.reportsAfterRelease())));
        QVERIFY(held.lastReport().first < size);
        if (cancel)
            QVERIFY(series.isCanceled());
    }

    void blankOutputRootUsesTheDefaultFolder()
    {
        StoreFixture fixture;
        const QString runs = fixture.home() + u"/.tessarine/runs"_s;
        makeTrainingRun(runs + u"/r1"_s, TrainingConfig());
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(u"  "_s);
        const QList<PersistedRun> found = refreshedRuns(*store);
        QCOMPARE(found.size(), 1);
        QFuture<Expected<void, RunArchive::DeleteError>> deleted
                = store->runHistory()->deletePersistedRun(found.at(0));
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
        store->preferences()->setOutputRoot(u"~/runs"_s);
        const QList<PersistedRun> found = refreshedRuns(*store);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.at(0).folderURL, QUrl::fromLocalFile(fixture.home() + u"/runs/r1"_s));
        QFuture<Expected<void, RunArchive::DeleteError>> deleted
                = store->runHistory()->deletePersistedRun(found.at(0));
        QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
        QVERIFY(deleted.result().hasValue());
        QVERIFY(!QFileInfo::exists(fixture.home() + u"/runs/r1"_s));
    }

    // A synthetic run says what made it, how many records it holds and when it last changed;
    // a run that wrote none is empty. A run that fused its adapters offers the merged model too.
    void localRunOutputDetails()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        writeFile(root + u"/gen/synthetic_spec.json"_s,
                  R"({"kind": "dpo", "backend": "openrouter"})");
        writeFile(root + u"/gen/generated-data/output_full.jsonl"_s, "{}\n{}\n\n{}\n");
        writeFile(root + u"/failed/synthetic_spec.json"_s, R"({"kind": "sft", "backend": "mlx"})");
        QVERIFY(QDir().mkpath(root + u"/failed/generated-data"_s));
        writeFile(root + u"/splits/generated-data/train.jsonl"_s, "{}\n{}\n");
        writeFile(root + u"/splits/generated-data/valid.jsonl"_s, "{}\n");
        QVERIFY(QDir().mkpath(root + u"/fused/adapters"_s));
        QVERIFY(QDir().mkpath(root + u"/fused/fused_model"_s));

        const RunHistory::LocalRunOutputs outputs = RunHistory::discoverLocalRunOutputs(root);
        const auto find = [&](const QString &name) {
            for (const LocalRunOutput &output : outputs.synthetic) {
                if (output.name == name)
                    return output;
            }
            return LocalRunOutput();
        };
        const LocalRunOutput gen = find(u"gen"_s);
        QCOMPARE(gen.kind, u"DPO"_s);
        QCOMPARE(gen.backend, u"OpenRouter"_s);
        QCOMPARE(gen.records, std::optional<qsizetype>(3));
        QVERIFY(gen.date.isValid());
        const LocalRunOutput failed = find(u"failed"_s);
        QCOMPARE(failed.kind, u"SFT"_s);
        QCOMPARE(failed.records, std::optional<qsizetype>(0));
        QCOMPARE(find(u"splits"_s).records, std::optional<qsizetype>(3));
        QCOMPARE(find(u"splits"_s).kind, QString());
        QVERIFY(outputs.training.contains(
                LocalRunOutput(u"fused (merged model)"_s, root + u"/fused/fused_model"_s)));
        QVERIFY(outputs.training.contains(LocalRunOutput(u"fused"_s, root + u"/fused/adapters"_s)));
    }

    // A training run of another machine is offered by its folder here, naming the machine: its
    // adapters are there. A folder with a record and no settings file is no training run.
    void machineRunsAreListedWithTheirMachine()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        MachineRunRecord record;
        record.machineId = u"m1"_s;
        record.machine = u"gpu-box"_s;
        record.remoteFolder = u"/srv/runs/far"_s;
        for (const QString &name : {u"far"_s, u"upload"_s})
            QVERIFY(QDir().mkpath(root + u'/' + name));
        QVERIFY(!record.write(root + u"/far"_s));
        QVERIFY(!record.write(root + u"/upload"_s));
        writeFile(root + u"/far/run_spec.json"_s, "{}");
        const RunHistory::LocalRunOutputs outputs = RunHistory::discoverLocalRunOutputs(root);
        LocalRunOutput far(u"far"_s, root + u"/far/adapters"_s);
        far.machine = u"gpu-box"_s;
        QCOMPARE(outputs.training, QList<LocalRunOutput>{far});
    }

    void localRunOutputs()
    {
        StoreFixture fixture;
        const QString root = fixture.root() + u"/runs"_s;
        const QDateTime now = QDateTime::currentDateTime();
        makeFolder(root + u"/older/adapters"_s);
        makeFolder(root + u"/newer/generated-data"_s);
        makeFile(root + u"/newer/adapters"_s); // a file named adapters counts too
        makeFolder(root + u"/.hidden/adapters"_s);
        makeFolder(root + u"/nothing"_s);
        makeFile(root + u"/plain-file"_s);
        setModified(root + u"/older"_s, now.addDays(-2));
        setModified(root + u"/newer"_s, now.addDays(-1));
        // A link in the output folder is no run folder, wherever it points.
        makeFolder(fixture.root() + u"/elsewhere/adapters"_s);
        makeFolder(fixture.root() + u"/elsewhere/generated-data"_s);
        QVERIFY(QFile::link(fixture.root() + u"/elsewhere"_s, root + u"/linked"_s));
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(root);
        QFuture<void> refreshed = store->runHistory()->refreshLocalRunOutputs();
        QTRY_VERIFY(refreshed.isFinished());
        QCOMPARE(store->runHistory()->trainingRunOutputs(),
                 (QList<LocalRunOutput>{{u"newer"_s, root + u"/newer/adapters"_s},
                                        {u"older"_s, root + u"/older/adapters"_s}}));
        QCOMPARE(store->runHistory()->syntheticRunOutputs().size(), 1);
        const LocalRunOutput synthetic = store->runHistory()->syntheticRunOutputs().first();
        QCOMPARE(synthetic.name, u"newer"_s);
        QCOMPARE(synthetic.path, root + u"/newer/generated-data"_s);

        store->preferences()->setOutputRoot(root + u"/missing"_s);
        store->runHistory()->refreshLocalRunOutputs();
        QTRY_VERIFY(store->runHistory()->trainingRunOutputs().isEmpty());
        QVERIFY(store->runHistory()->syntheticRunOutputs().isEmpty());
    }

    // A listing held up by a slow file ends after a later one: what it found is older than what
    // is shown, and stays out.
    void slowLocalListingDoesNotUndoANewerOne()
    {
        HeldReads held(HeldReads::At::stopCheck, 1);
        StoreFixture fixture;
        fixture.runFolderReads = held.watch();
        const QString root = fixture.root() + u"/runs"_s;
        makeFolder(root + u"/first/generated-data"_s);
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(root);
        QFuture<void> settled = store->runHistory()->refreshLocalRunOutputs();
        QTRY_VERIFY_WITH_TIMEOUT(settled.isFinished(), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(!store->runHistory()->isRefreshingPersistedRuns(), Timeout);
        QCOMPARE(store->runHistory()->syntheticRunOutputs().size(), 1);

        // The slow listing has found the one folder there is, and is held in it.
        held.arm();
        QFuture<void> slow = store->runHistory()->refreshLocalRunOutputs();
        QVERIFY(held.waitHeld(Timeout));
        makeFolder(root + u"/second/generated-data"_s);
        QFuture<void> quick = store->runHistory()->refreshLocalRunOutputs();
        QTRY_VERIFY_WITH_TIMEOUT(quick.isFinished(), Timeout);
        QCOMPARE(store->runHistory()->syntheticRunOutputs().size(), 2);

        held.release();
        QTRY_VERIFY_WITH_TIMEOUT(slow.isFinished(), Timeout);
        QCOMPARE(store->runHistory()->syntheticRunOutputs().size(), 2);
    }

    void blankOutputRootListsTheDefaultFolder()
    {
        StoreFixture fixture;
        makeFolder(fixture.home() + u"/.tessarine/runs/r1/adapters"_s);
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(QString());
        store->runHistory()->refreshLocalRunOutputs();
        QTRY_COMPARE(store->runHistory()->trainingRunOutputs().size(), 1);
        QCOMPARE(store->runHistory()->trainingRunOutputs().at(0).name, u"r1"_s);
    }

    void reloadSyntheticSettings()
    {
        StoreFixture fixture;
        SyntheticConfig earlier;
        earlier.backend = SyntheticBackend::openai;
        earlier.model = u"  "_s;
        earlier.numSamples = 123;
        QVERIFY(writeFile(fixture.home() + u"/runs/r1/synthetic_spec.json"_s,
                          earlier.runSpecData().value()));
        auto store = fixture.launch();
        store->jobSettings()->editSynthetic([](SyntheticConfig &config) {
            config.apiKey = u"sk-in-memory"_s;
            config.runFolderName = u"typed-name"_s;
        });

        store->runHistory()->loadSyntheticConfig(u"  ~/runs/r1/generated-data\n"_s);
        const SyntheticConfig loaded = store->jobSettings()->synthetic();
        QCOMPARE(loaded.backend, SyntheticBackend::openai);
        QCOMPARE(loaded.numSamples, qint64(123));
        QCOMPARE(loaded.resumeOutputDir, u"~/runs/r1/generated-data"_s);
        QCOMPARE(loaded.runFolderName, QString());
        QCOMPARE(loaded.apiKey, u"sk-in-memory"_s);
        QCOMPARE(store->jobs()->syntheticRunner()->logLines().last(),
                 Prefix + u"Loaded synthetic settings from "_s + fixture.home()
                         + u"/runs/r1/synthetic_spec.json — backend: OpenAI, fallback model: "_s);

        store->runHistory()->loadSyntheticConfig(u"/nowhere/generated-data"_s);
        QCOMPARE(store->jobSettings()->synthetic().resumeOutputDir, u"/nowhere/generated-data"_s);
        QCOMPARE(store->jobSettings()->synthetic().numSamples, qint64(123));
        QCOMPARE(store->jobs()->syntheticRunner()->logLines().last(),
                 Prefix + u"Could not load previous synthetic settings: /nowhere/synthetic_spec.json"_s);

        QSignalSpy synthetic(store->jobSettings(), &JobSettings::syntheticChanged);
        store->runHistory()->loadSyntheticConfig(u" \n"_s);
        QCOMPARE(synthetic.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRunHistory)
#include "tst_runhistory.moc"
