// The run folders under the output folder: the run history with its deletions, the local run
// outputs, and reloading the settings of an earlier synthetic run.
#include "model/backgroundpool.h"
#include "model/fastjson/metricsfilereader.h"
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

#include <csignal>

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

// A metrics.json that is a pipe the test feeds with samples for as long as it is read, laid out
// by the application's writer or all on one line: a reader that stops closes it, and the next
// write fails.
class MetricsPipe
{
public:
    explicit MetricsPipe(const QString &path, bool oneLine = false)
        : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        // A stopped reader shows as a failed write, not as the end of the test.
        m_oldHandler = ::signal(SIGPIPE, SIG_IGN);
        QByteArray sample = TrainingMetricIO::encode(
                {TrainingMetric(7, {{u"loss"_s, 1.25}, {u"learning_rate"_s, 1e-5}},
                                u"Iter 7: Train loss 1.250"_s)});
        sample = sample.mid(2, sample.lastIndexOf('}') - 1); // the element alone
        // No string holds a line break: without them the element is the same.
        if (oneLine)
            sample.replace('\n', "");
        const QByteArray comma = oneLine ? "," : ",\n";
        while (m_chunk.size() < (1 << 20))
            m_chunk += comma + sample;
        m_first = (oneLine ? "[" : "[\n") + sample;
    }
    ~MetricsPipe()
    {
        close();
        ::signal(SIGPIPE, m_oldHandler);
    }

    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    bool made() const { return m_made; }

    // Opens the writing end once a reader has opened the pipe; false when none does in time.
    bool open(int timeout)
    {
        if (!QTest::qWaitFor([&] { return (m_fd = ::open(m_path, O_WRONLY | O_NONBLOCK)) >= 0; },
                             timeout))
            return false;
        return ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK) == 0 && write(m_first);
    }

    // Writes samples worth `bytes`, a MiB at a time; false once the reader has gone.
    bool feed(qint64 bytes)
    {
        for (qint64 written = 0; written < bytes; written += m_chunk.size()) {
            if (!write(m_chunk))
                return false;
        }
        return true;
    }

private:
    bool write(const QByteArray &bytes)
    {
        for (qsizetype at = 0; at < bytes.size();) {
            const ssize_t done = ::write(m_fd, bytes.constData() + at, size_t(bytes.size() - at));
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                return false;
            at += done;
        }
        return true;
    }

    QByteArray m_path;
    bool m_made = false;
    int m_fd = -1;
    QByteArray m_first;
    QByteArray m_chunk;
    sighandler_t m_oldHandler;
};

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
    // the deletion, it must not bring the run back. Each run's metrics.json here is a pipe, which
    // holds the listing inside the run folders until the test writes to it.
    void listingOlderThanADeletionIsDropped()
    {
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        auto store = fixture.launch();
        QSignalSpy refreshing(store->runHistory(), &RunHistory::isRefreshingPersistedRunsChanged);
        QTRY_COMPARE_WITH_TIMEOUT(refreshing.size(), 2, Timeout); // the start-up listing
        QList<int> writers;
        for (const QString &name : {u"kept"_s, u"doomed"_s}) {
            makeTrainingRun(runs + u'/' + name, TrainingConfig());
            QCOMPARE(::mkfifo(QFile::encodeName(runs + u'/' + name + u"/metrics.json"_s), 0600), 0);
        }
        store->preferences()->setOutputRoot(runs);
        const QFuture<void> listed = store->runHistory()->refreshPersistedRuns();
        // A writer gets through only once the listing has opened the pipe to read it.
        for (const QString &name : {u"kept"_s, u"doomed"_s}) {
            const QByteArray pipe = QFile::encodeName(runs + u'/' + name + u"/metrics.json"_s);
            // QTRY_VERIFY evaluates its condition once more at the end: open only once.
            int fd = -1;
            const auto opened = [&] {
                if (fd < 0)
                    fd = ::open(pipe, O_WRONLY | O_NONBLOCK);
                return fd >= 0;
            };
            QTRY_VERIFY_WITH_TIMEOUT(opened(), Timeout);
            writers.append(fd);
        }

        PersistedRun doomed;
        doomed.id = u"doomed"_s;
        doomed.folderURL = QUrl::fromLocalFile(runs + u"/doomed"_s);
        const QFuture<Expected<void, RunArchive::DeleteError>> deleted
                = store->runHistory()->deletePersistedRun(doomed);
        QTRY_VERIFY_WITH_TIMEOUT(deleted.isFinished(), Timeout);
        QVERIFY(deleted.result().hasValue());

        for (const int fd : writers) {
            QCOMPARE(::write(fd, "[]", 2), 2);
            ::close(fd);
        }
        QTRY_VERIFY_WITH_TIMEOUT(listed.isFinished(), Timeout);
        QStringList shown;
        for (const PersistedRun &run : store->runHistory()->persistedRuns())
            shown.append(run.id);
        QVERIFY2(!shown.contains(u"doomed"_s), qPrintable(shown.join(u", "_s)));
        // A fresh listing agrees; a plain file stands in for the pipe, which has no writer now.
        const QString keptMetrics = runs + u"/kept/metrics.json"_s;
        QVERIFY(QFile::remove(keptMetrics));
        QFile plain(keptMetrics);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("[]");
        plain.close();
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
    // the sheet that waits for the series: the read stops at its next chunk and closes the file,
    // rather than reading to its end. The file here is a pipe that never ends, laid out by the
    // application's writer or all on one line, whose end a reader must not wait for.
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
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        auto store = fixture.launch();
        // The start-up listing over, so that the pipe has one reader.
        QSignalSpy refreshing(store->runHistory(), &RunHistory::isRefreshingPersistedRunsChanged);
        QTRY_COMPARE_WITH_TIMEOUT(refreshing.size(), 2, Timeout);
        // And the listing of the new output folder, still empty.
        store->preferences()->setOutputRoot(runs);
        QTRY_VERIFY_WITH_TIMEOUT(!store->runHistory()->isRefreshingPersistedRuns(), Timeout);
        makeTrainingRun(runs + u"/endless"_s, TrainingConfig());
        MetricsPipe pipe(runs + u"/endless/metrics.json"_s, oneLine);
        QVERIFY(pipe.made());

        QFuture<RunHistory::SeriesRead> series;
        if (listing) {
            store->runHistory()->refreshPersistedRuns();
        } else {
            PersistedRun endless;
            endless.id = u"endless"_s;
            endless.folderURL = QUrl::fromLocalFile(runs + u"/endless"_s);
            series = store->runHistory()->loadSeries(endless);
        }
        QVERIFY(pipe.open(Timeout));
        // Several windows are read while the reader is wanted.
        QVERIFY(pipe.feed(3 * MetricsFileReader::DefaultWindow));
        // A read that waits on its file holds none of the global pool's threads, which Qt's
        // painting waits for when it splits a large fill.
        QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
        if (cancel)
            series.cancel();
        else
            store.reset();
        // It stops within a window and the chunk it is reading: far less than this.
        const bool stopped = !pipe.feed(12 * MetricsFileReader::DefaultWindow);
        pipe.close();
        backgroundPool()->waitForDone();
        QVERIFY(stopped);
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

    // A listing held up by a slow file (here a pipe) ends after a later one: what it found is
    // older than what is shown, and stays out.
    void slowLocalListingDoesNotUndoANewerOne()
    {
        StoreFixture fixture;
        const QString root = fixture.root() + u"/runs"_s;
        makeFolder(root + u"/first/generated-data"_s);
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(root);
        QFuture<void> settled = store->runHistory()->refreshLocalRunOutputs();
        QTRY_VERIFY_WITH_TIMEOUT(settled.isFinished(), Timeout);
        QCOMPARE(store->runHistory()->syntheticRunOutputs().size(), 1);

        const QString spec = root + u"/first/synthetic_spec.json"_s;
        const QByteArray specPath = QFile::encodeName(spec);
        QVERIFY(::mkfifo(specPath.constData(), 0600) == 0);
        QFuture<void> slow = store->runHistory()->refreshLocalRunOutputs();
        // The slow listing has the pipe open, and waits for its end.
        int writer = -1;
        QVERIFY(QTest::qWaitFor(
                [&] { return (writer = ::open(specPath.constData(), O_WRONLY | O_NONBLOCK)) >= 0; },
                Timeout));
        QVERIFY(QFile::remove(spec));
        makeFolder(root + u"/second/generated-data"_s);
        QFuture<void> quick = store->runHistory()->refreshLocalRunOutputs();
        QTRY_VERIFY_WITH_TIMEOUT(quick.isFinished(), Timeout);
        QCOMPARE(store->runHistory()->syntheticRunOutputs().size(), 2);

        ::close(writer);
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
