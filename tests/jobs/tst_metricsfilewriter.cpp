#include "jobs/metricsfilewriter.h"
#include "model/runfilenames.h"
#include "model/trainingmetricio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// `count` samples whose steps run from `firstStep`: a long list takes a while to write.
QList<TrainingMetric> samples(qsizetype count, qint64 firstStep = 1)
{
    QList<TrainingMetric> result;
    result.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        result.append(TrainingMetric(firstStep + i, {{u"loss"_s, 1.5}, {u"tok_s"_s, 410.0}},
                                     u"Iter: Train loss 1.5, Tokens/sec 410"_s));
    }
    return result;
}

} // namespace

class TestMetricsFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void postedSamplesAreWrittenInTheBackground()
    {
        MetricsFileWriter writer({});
        const QList<TrainingMetric> metrics = samples(10);
        writer.post(path(), metrics, 1);
        writer.waitForDone();
        QCOMPARE(TrainingMetricIO::read(path()), metrics);
    }

    // Writes land in the order they were asked for: the last list asked for is the file.
    void theNewestListLandsLast()
    {
        MetricsFileWriter writer({});
        QList<TrainingMetric> metrics = samples(40000);
        writer.post(path(), metrics, 1); // takes a while: the next ones queue behind it
        for (int i = 0; i < 20; ++i) {
            metrics.append(samples(1, 100000 + i));
            writer.post(path(), metrics, 1);
        }
        writer.waitForDone();
        QCOMPARE(TrainingMetricIO::read(path()).size(), metrics.size());

        // An immediate write waits for the background one under way and is not overwritten
        // by a queued older one.
        writer.post(path(), samples(40000), 2);
        writer.post(path(), samples(39999), 2);
        QVERIFY(writer.writeNow(path(), samples(3)));
        writer.waitForDone();
        QCOMPARE(TrainingMetricIO::read(path()).size(), 3);
    }

    void writesToOtherFilesAreKept()
    {
        MetricsFileWriter writer({});
        const QString other = m_dir->filePath(u"other.json"_s);
        writer.post(other, samples(20000), 1);
        writer.post(path(), samples(2), 2);
        QVERIFY(writer.writeNow(other, samples(1)));
        writer.waitForDone();
        QCOMPARE(TrainingMetricIO::read(other).size(), 1);
        QCOMPARE(TrainingMetricIO::read(path()).size(), 2);
    }

    void backgroundWritesComeBackOnTheWritersThread()
    {
        QList<MetricsFileWriter::Written> done;
        MetricsFileWriter writer([&done](const MetricsFileWriter::Written &written) {
            QCOMPARE(QThread::currentThread(), qApp->thread());
            done.append(written);
        });
        writer.post(path(), samples(1000), 3);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done[0].tag, quint64(3));
        QVERIFY(done[0].result);
        QVERIFY(done[0].started <= done[0].ended);

        QVERIFY(QFile::remove(path()));
        QVERIFY(QDir().mkpath(path())); // a folder where the file should go
        writer.post(path(), samples(1), 7);
        QTRY_COMPARE(done.size(), 2);
        QCOMPARE(done[1].tag, quint64(7));
        QVERIFY(!done[1].result);
        QCOMPARE(done[1].result.error().kind, DataError::Kind::writeFailed);
        QVERIFY(!done[1].result.error().message().isEmpty());

        const auto now = writer.writeNow(path(), samples(1));
        QVERIFY(!now);
        QCoreApplication::processEvents();
        QCOMPARE(done.size(), 2); // reported to the caller, not through the callback
    }

    // A crash in the middle of an earlier write left a partial temporary file: the next write
    // of the file, in the background or at once, removes it.
    void writesRemoveWhatACrashLeft_data()
    {
        QTest::addColumn<bool>("now");
        QTest::newRow("background") << false;
        QTest::newRow("at once") << true;
    }

    void writesRemoveWhatACrashLeft()
    {
        QFETCH(bool, now);
        const QString partial = path() + u".k3JqP0"_s;
        {
            QFile file(partial);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[{\"id\": ");
        }
        MetricsFileWriter writer({});
        if (now) {
            QVERIFY(writer.writeNow(path(), samples(2)));
        } else {
            writer.post(path(), samples(2), 1);
            writer.waitForDone();
        }
        QVERIFY(!QFile::exists(partial));
        QCOMPARE(TrainingMetricIO::read(path()).size(), 2);
    }

    // Samples handed over are never lost: the writer finishes its queue before it goes.
    void destructionFinishesTheQueuedWrites()
    {
        {
            MetricsFileWriter writer({});
            writer.post(path(), samples(20000), 1);
            writer.post(m_dir->filePath(u"second.json"_s), samples(5), 1);
        }
        QCOMPARE(TrainingMetricIO::read(path()).size(), 20000);
        QCOMPARE(TrainingMetricIO::read(m_dir->filePath(u"second.json"_s)).size(), 5);
    }

private:
    QString path() const { return m_dir->filePath(RunFileNames::metrics()); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestMetricsFileWriter)
#include "tst_metricsfilewriter.moc"
