// The files a job keeps of itself in its run folder: samples whose write failed are kept and
// tried again after the job's end and after the next job's start, the end says that the file is
// incomplete, and nothing handed over is given up unless a newer job takes the file.
#include "jobs/runfileskeeper.h"

#include "model/runfilenames.h"
#include "model/trainingmetricio.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr qsizetype Many = 400;

// A limit under which no file of `Many` samples fits, as on a full disk.
constexpr rlim_t FullDisk = 2048;

void addSamples(MetricSampleList &samples, qsizetype count)
{
    const qsizetype from = samples.size();
    for (qsizetype step = from + 1; step <= from + count; ++step)
        samples.append(TrainingMetric::newId(), step, {{u"loss"_s, 1.0 / double(step)}},
                       u"Iter %1: Train loss 0.5, Tokens/sec 410"_s.arg(step));
}

// A keeper that tries a failed write again after `firstRetry`, with the lines it told.
struct Kept
{
    explicit Kept(std::chrono::milliseconds firstRetry = 50ms)
        : keeper(std::make_unique<RunFilesKeeper>(
                RunFilesKeeper::Options{.metricsWrites = {},
                                        .firstRetry = firstRetry,
                                        .longestRetry = firstRetry * 4}))
    {
        QObject::connect(keeper.get(), &RunFilesKeeper::told,
                         [this](const QString &line) { told.append(line); });
    }

    QString folder(const QString &name)
    {
        const QString path = root.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    qsizetype written(const QString &folder) const
    {
        return TrainingMetricIO::read(QDir(folder).filePath(RunFileNames::metrics())).size();
    }

    // Ends the job with its samples as they are, and waits for the end of the write.
    bool finish()
    {
        bool done = false;
        keeper->finish([&done] { done = true; });
        return QTest::qWaitFor([&done] { return done; }, 10000);
    }

    // A job in `folder` that ends with Many samples while the disk is full (a FileSizeLimit the
    // caller holds), and the next job begun on the same list, which its runner empties.
    bool endUnwrittenAndBeginNext(MetricSampleList &samples, const QString &folder)
    {
        keeper->begin(samples);
        keeper->setFolder(folder);
        addSamples(samples, Many);
        if (!finish())
            return false;
        keeper->begin(samples);
        samples.clear();
        return true;
    }

    QTemporaryDir root;
    std::unique_ptr<RunFilesKeeper> keeper;
    QStringList told;
};

} // namespace

class TestRunFilesKeeper : public QObject
{
    Q_OBJECT

private slots:
    // A full disk at the job's end: the console says what the file holds and what to do, the
    // samples are tried again while the application runs, and once the disk has room the file
    // holds them all, which the console says too.
    void samplesAreWrittenOnceTheDiskFreesAfterTheEnd()
    {
        MetricSampleList samples; // outlives the keeper, as a runner's does
        Kept kept;
        kept.keeper->begin(samples);
        const QString folder = kept.folder(u"run"_s);
        kept.keeper->setFolder(folder);
        addSamples(samples, 20);
        kept.keeper->flush();
        QTRY_COMPARE(kept.written(folder), 20);

        QSignalSpy late(kept.keeper.get(), &RunFilesKeeper::lateMetricsWritten);
        addSamples(samples, Many - 20);
        kept.keeper->samplesChanged();
        {
            const FileSizeLimit limit(FullDisk);
            QVERIFY(limit.isActive());
            QVERIFY(kept.finish());
            const QString reason = qt_error_string(EFBIG);
            QCOMPARE(kept.keeper->unwritten(),
                     (QList<UnwrittenSamples>{{folder, 20, Many, reason}}));
            QCOMPARE(kept.told,
                     (QStringList{
                             u"Could not write metrics.json: "_s + reason + u" (in "_s + folder
                                     + u"). The samples are kept and written once that is mended."_s,
                             u"metrics.json is incomplete: it holds 20 of the run's 400 samples "
                             u"(in "_s
                                     + folder
                                     + u"). Tessarine keeps the samples and tries again while it "
                                       u"is open: free space on that disk, or allow writing there, "
                                       u"and keep Tessarine open until this console says "
                                       u"metrics.json is written again."_s}));
            QVERIFY(kept.keeper->isSettled());
            QCOMPARE(kept.written(folder), 20);
        }
        QTRY_COMPARE(kept.written(folder), Many);
        QTRY_COMPARE(late.size(), 1);
        QCOMPARE(late.first().first().toString(), folder);
        QVERIFY(kept.keeper->unwritten().isEmpty());
        QCOMPARE(kept.told.constLast(), u"metrics.json is written again: all 400 samples of the "
                                        u"run in "_s
                                                + folder + u" are on the disk now."_s);
    }

    // The next job does not end the tries for the samples of the one before, whose list its
    // owner empties for the new job.
    void anEarlierJobsSamplesOutliveTheNextJob()
    {
        MetricSampleList samples; // outlives the keeper, as a runner's does
        Kept kept;
        const QString first = kept.folder(u"first"_s);
        {
            const FileSizeLimit limit(FullDisk);
            QVERIFY(limit.isActive());
            QVERIFY(kept.endUnwrittenAndBeginNext(samples, first));
            const QString second = kept.folder(u"second"_s);
            kept.keeper->setFolder(second);
            addSamples(samples, 3);
            kept.keeper->flush();
            QTRY_COMPARE(kept.written(second), 3);
            QCOMPARE(kept.keeper->unwritten().size(), 1);
            QCOMPARE(kept.keeper->unwritten().constFirst().folder, first);
            QCOMPARE(kept.written(first), 0);
        }
        QTRY_COMPARE(kept.written(first), Many);
        // The file is whole on the disk a moment before the writer's report reaches the keeper.
        QTRY_VERIFY(kept.keeper->unwritten().isEmpty());
    }

    // Quitting tries once more at once, and the keeper's end tries a last time: whatever the
    // wait before the next try.
    void triesOnceMoreWhenAsked_data()
    {
        QTest::addColumn<bool>("byItsEnd");
        QTest::newRow("asked") << false;
        QTest::newRow("at the keeper's end") << true;
    }
    void triesOnceMoreWhenAsked()
    {
        QFETCH(bool, byItsEnd);
        MetricSampleList samples;
        Kept kept(1h);
        kept.keeper->begin(samples);
        const QString folder = kept.folder(u"run"_s);
        kept.keeper->setFolder(folder);
        addSamples(samples, Many);
        {
            const FileSizeLimit limit(FullDisk);
            QVERIFY(limit.isActive());
            QVERIFY(kept.finish());
        }
        QCOMPARE(kept.keeper->unwritten().size(), 1);
        if (byItsEnd) {
            kept.keeper.reset();
        } else {
            kept.keeper->retryNow();
            QVERIFY(!kept.keeper->isSettled());
            QTRY_VERIFY(kept.keeper->unwritten().isEmpty());
        }
        QCOMPARE(kept.written(folder), Many);
    }

    // A new job that writes the folder where unwritten samples wait takes the file: the earlier
    // samples are given up, which the console says, rather than written over the new job's.
    void aNewJobInTheSameFolderTakesTheFile()
    {
        MetricSampleList samples; // outlives the keeper, as a runner's does
        Kept kept;
        const QString folder = kept.folder(u"run"_s);
        {
            const FileSizeLimit limit(FullDisk);
            QVERIFY(limit.isActive());
            QVERIFY(kept.endUnwrittenAndBeginNext(samples, folder));
            kept.keeper->setFolder(folder);
        }
        QVERIFY(kept.keeper->unwritten().isEmpty());
        QCOMPARE(kept.told.constLast(), u"The samples of the earlier run in "_s + folder
                                                + u" that were not written are given up: a new "
                                                  u"job writes its metrics.json there now."_s);
        addSamples(samples, 2);
        kept.keeper->flush();
        QTRY_COMPARE(kept.written(folder), 2);
        // Not even a try asked for writes them.
        kept.keeper->retryNow();
        QTRY_VERIFY(kept.keeper->isSettled());
        QCOMPARE(kept.written(folder), 2);
    }

    void unwrittenSamplesSayWhatIsMissing_data()
    {
        QTest::addColumn<qsizetype>("onDisk");
        QTest::addColumn<qsizetype>("total");
        QTest::addColumn<QString>("notInFile");
        QTest::addColumn<QString>("stillUnwritten");
        QTest::newRow("some") << qsizetype(98) << qsizetype(961)
                              << u"863 of the 961 samples of the run in /runs/a are not in its "
                                 u"metrics.json (No space left on device)."_s
                              << u"863 of the 961 samples of the run in /runs/a could still not "
                                 u"be written to its metrics.json (No space left on device)."_s;
        QTest::newRow("one of some")
                << qsizetype(960) << qsizetype(961)
                << u"1 of the 961 samples of the run in /runs/a is not in its metrics.json (No "
                   u"space left on device)."_s
                << u"1 of the 961 samples of the run in /runs/a could still not be written to its "
                   u"metrics.json (No space left on device)."_s;
        QTest::newRow("none") << qsizetype(0) << qsizetype(1017)
                              << u"The 1,017 samples of the run in /runs/a are not in its "
                                 u"metrics.json (No space left on device)."_s
                              << u"The 1,017 samples of the run in /runs/a could still not be "
                                 u"written to its metrics.json (No space left on device)."_s;
        QTest::newRow("the only one")
                << qsizetype(0) << qsizetype(1)
                << u"The one sample of the run in /runs/a is not in its metrics.json (No space "
                   u"left on device)."_s
                << u"The one sample of the run in /runs/a could still not be written to its "
                   u"metrics.json (No space left on device)."_s;
        QTest::newRow("later values only")
                << qsizetype(5) << qsizetype(5)
                << u"The latest values of the 5 samples of the run in /runs/a are not in its "
                   u"metrics.json (No space left on device)."_s
                << u"The latest values of the 5 samples of the run in /runs/a could still not "
                   u"be written to its metrics.json (No space left on device)."_s;
        QTest::newRow("later values of one")
                << qsizetype(1) << qsizetype(1)
                << u"The latest values of the 1 sample of the run in /runs/a are not in its "
                   u"metrics.json (No space left on device)."_s
                << u"The latest values of the 1 sample of the run in /runs/a could still not be "
                   u"written to its metrics.json (No space left on device)."_s;
    }
    // Each case is a sentence of its own, its verb agreeing with the count.
    void unwrittenSamplesSayWhatIsMissing()
    {
        QFETCH(qsizetype, onDisk);
        QFETCH(qsizetype, total);
        const UnwrittenSamples samples({u"/runs/a"_s, onDisk, total, u"No space left on device"_s});
        QTEST(samples.notInFileSentence(), "notInFile");
        QTEST(samples.stillUnwrittenSentence(), "stillUnwritten");
    }
};

QTEST_GUILESS_MAIN(TestRunFilesKeeper)
#include "tst_runfileskeeper.moc"
