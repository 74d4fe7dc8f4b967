#include "model/trainingmetricio.h"

#include "model/fastjson/metricsfilereader.h"
#include "model/runfilenames.h"

#include "randomjsoninput.h"
#include "support/filesizelimit.h"
#include "support/metricvaluestext.h"
#include "support/unprivilegedfiles.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <sys/stat.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

const QByteArray idA = "1B4E28BA-2FA1-11D2-883F-0016D3CCA427";
const QByteArray idB = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

QByteArray element(const QByteArray &id, qint64 step, const QByteArray &extra = {})
{
    return "{\"id\": \"" + id + "\", \"rawLine\": \"line " + QByteArray::number(step)
           + "\", \"step\": " + QByteArray::number(step) + ", \"values\": {\"loss\": 1.5}" + extra
           + "}";
}

// An element with the given step and values texts, as they would stand in the file.
QByteArray rawElement(const QByteArray &step, const QByteArray &values)
{
    return "[{\"id\": \"" + idA + "\", \"rawLine\": \"\", \"step\": " + step
           + ", \"values\": " + values + "}]";
}

// The file as QJsonDocument writes the tree of the samples: the reference for the encoder.
QByteArray qtDocument(const QList<TrainingMetric> &metrics)
{
    QJsonArray array;
    for (const TrainingMetric &metric : metrics) {
        QJsonObject values;
        for (auto it = metric.values.cbegin(); it != metric.values.cend(); ++it) {
            if (std::isfinite(it.value()))
                values.insert(it.key(), it.value());
        }
        array.append(QJsonObject{
                {u"id"_s, metric.id.toString(QUuid::WithoutBraces).toUpper()},
                {u"rawLine"_s, metric.rawLine},
                {u"step"_s, metric.step},
                {u"values"_s, values},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

// Samples as a run has them: one copy of each name for all samples, values that often repeat
// from sample to sample (the writer keeps the last text of each), a NaN now and then; and every
// so often a sample of names and texts of every kind.
QList<TrainingMetric> sharingNames(QRandomGenerator &random, int count)
{
    const QStringList names{u"grad_norm"_s, u"learning_rate"_s, u"loss"_s, u"reward_\u00b5"_s,
                            u"a \"quoted\" name"_s};
    QList<TrainingMetric> samples;
    for (int i = 0; i < count; ++i) {
        if (random.bounded(50) == 0) {
            samples += testing::randomSamples(random, 1);
            continue;
        }
        MetricValues values;
        for (const QString &name : names) {
            const quint32 kind = random.bounded(8);
            if (kind < 6)
                values.insert(name, kind == 0  ? std::numeric_limits<double>::quiet_NaN()
                                    : kind < 3 ? 0.5 * kind
                                               : testing::randomDouble(random));
        }
        samples.append(TrainingMetric(i, values, testing::randomText(random, 40)));
    }
    return samples;
}

QList<qint64> steps(const QList<TrainingMetric> &samples)
{
    QList<qint64> result;
    for (const TrainingMetric &sample : samples)
        result.append(sample.step);
    return result;
}

} // namespace

Q_DECLARE_METATYPE(tessarine::TrainingMetricIO::ReadFailure)

class TestTrainingMetricIO : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void writeThenRead()
    {
        const QList<TrainingMetric> samples{
                TrainingMetric(20, {{u"loss"_s, 1.25}, {u"learning_rate"_s, 1e-5}},
                               u"Iter 20: Train loss 1.250"_s),
                TrainingMetric(10, {{u"val_loss"_s, 2.0 / 3}}, u"Iter 10: Val loss 0.667\nmore"_s),
                TrainingMetric(30, {}, QString()),
        };
        QVERIFY(TrainingMetricIO::write(samples, path()));
        const QList<TrainingMetric> back = TrainingMetricIO::read(path());
        QCOMPARE(back, (QList<TrainingMetric>{samples[1], samples[0], samples[2]}));
        // Nothing but the file itself is left in the folder.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{RunFileNames::metrics()});
    }

    void fileFormat()
    {
        TrainingMetric sample(7, {{u"tok_s"_s, 120.5}, {u"it_s"_s, 2}}, u"a/b"_s);
        sample.id = QUuid::fromString(QString::fromLatin1(idA).toLower());
        const QByteArray bytes = TrainingMetricIO::encode({sample});
        QCOMPARE(bytes, QByteArray("[\n"
                                   "    {\n"
                                   "        \"id\": \""
                                   + idA
                                   + "\",\n"
                                     "        \"rawLine\": \"a/b\",\n"
                                     "        \"step\": 7,\n"
                                     "        \"values\": {\n"
                                     "            \"it_s\": 2,\n"
                                     "            \"tok_s\": 120.5\n"
                                     "        }\n"
                                     "    }\n"
                                     "]\n"));
        QCOMPARE(RunFileNames::metrics(), u"metrics.json"_s);
    }

    // The hand-laid encoder must give the bytes that QJsonDocument gave for the same samples.
    void encodeMatchesQJsonDocument()
    {
        QRandomGenerator random(31);
        QCOMPARE(TrainingMetricIO::encode({}), qtDocument({}));
        for (int round = 0; round < 200; ++round) {
            const QList<TrainingMetric> samples = testing::randomSamples(random, 1 + round % 20);
            const QByteArray expected = qtDocument(samples);
            const QByteArray actual = TrainingMetricIO::encode(samples);
            if (actual != expected) {
                qsizetype at = 0;
                while (at < actual.size() && actual[at] == expected[at])
                    ++at;
                QFAIL(qPrintable(u"round %1 differs at byte %2: %3 / %4"_s.arg(round)
                                         .arg(at)
                                         .arg(QString::fromUtf8(actual.mid(at - 40, 80)),
                                              QString::fromUtf8(expected.mid(at - 40, 80)))));
            }
        }
    }

    // The file is handed over in pieces of a mebibyte; they must join to the same document.
    void writeMatchesQJsonDocument()
    {
        QRandomGenerator random(5);
        QList<TrainingMetric> samples;
        for (qsizetype size = 0; size < 2 * (1 << 20) + 1000;) {
            const QList<TrainingMetric> more = testing::randomSamples(random, 200);
            size += qtDocument(more).size();
            samples += more;
        }
        QVERIFY(TrainingMetricIO::write(samples, path()));
        QVERIFY(readFile() == qtDocument(samples));
        QCOMPARE(TrainingMetricIO::read(path()).size(), samples.size());
    }

    // A long list is encoded in blocks on several threads: the blocks must join to the one
    // document whatever the count, at and around the edges of a block and of the threshold, with
    // the default sizes and with tiny ones that cut a short list into many blocks.
    void writeMatchesEncodeAcrossBlocks_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qsizetype>("parallelFrom");
        QTest::addColumn<qsizetype>("block");
        QTest::addColumn<int>("threads");
        const TrainingMetricIO::WriteTuning defaults;
        const qsizetype block = defaults.block;
        const qsizetype from = defaults.parallelFrom;
        for (const qsizetype count : {qsizetype(0), qsizetype(1), block - 1, block, block + 1,
                                      from - 1, from, from + 1, from + 5 * block + 7}) {
            QTest::addRow("%lld samples", qlonglong(count)) << int(count) << from << block << 0;
        }
        QTest::addRow("two blocks, threshold at one")
                << int(block + 1) << qsizetype(1) << block << 2;
        for (const int threads : {1, 2, 3, 8}) {
            for (const int count : {4, 5, 6, 7, 200})
                QTest::addRow("%d samples in blocks of 3, %d threads", count, threads)
                        << count << qsizetype(4) << qsizetype(3) << threads;
        }
    }

    void writeMatchesEncodeAcrossBlocks()
    {
        QFETCH(int, count);
        QFETCH(qsizetype, parallelFrom);
        QFETCH(qsizetype, block);
        QFETCH(int, threads);
        const TrainingMetricIO::WriteTuning tuning{parallelFrom, block, threads};
        QRandomGenerator random{quint32(count)};
        const QList<TrainingMetric> samples = sharingNames(random, count);
        const QByteArray expected = TrainingMetricIO::encode(samples);
        QVERIFY(TrainingMetricIO::write(samples, path(), tuning));
        QVERIFY(readFile() == expected);
        // Stored as UTF-8, which cannot hold a lone surrogate: its own encoding is the reference.
        const MetricSampleList stored(samples);
        QVERIFY(TrainingMetricIO::writeSamples(stored, path(), tuning));
        QVERIFY(readFile() == TrainingMetricIO::encodeSamples(stored));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{RunFileNames::metrics()});
    }

    void emptyList()
    {
        QVERIFY(TrainingMetricIO::write({}, path()));
        QCOMPARE(QJsonDocument::fromJson(readFile()).array(), QJsonArray());
        QCOMPARE(TrainingMetricIO::read(path()), QList<TrainingMetric>());
    }

    // A NaN or infinite value must never cost the run its metrics file: the value is left out
    // of its sample and everything else is written, now and on every later write.
    void nonFiniteValuesAreLeftOut()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QList<TrainingMetric> samples{
                TrainingMetric(1, {{u"loss"_s, nan}, {u"learning_rate"_s, 0.1}}, u"one"_s),
        };
        QVERIFY(TrainingMetricIO::write(samples, path()));
        samples.append(TrainingMetric(2, {{u"loss"_s, 0.5}, {u"grad_norm"_s, -inf}}, u"two"_s));
        QVERIFY(TrainingMetricIO::write(samples, path()));

        const QList<TrainingMetric> back = TrainingMetricIO::read(path());
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[0].id, samples[0].id);
        QCOMPARE(back[0].values, (MetricValues{{u"learning_rate"_s, 0.1}}));
        QCOMPARE(back[1].values, (MetricValues{{u"loss"_s, 0.5}}));
        QVERIFY(!readFile().contains("null"));
    }

    void readOrdersByStepStably()
    {
        writeFile("[" + element(idA, 30) + "," + element(idB, 10) + ","
                  + element("00000000-0000-0000-0000-000000000001", 20) + ","
                  + element("00000000-0000-0000-0000-000000000002", 10) + "]");
        const QList<TrainingMetric> back = TrainingMetricIO::read(path());
        QCOMPARE(steps(back), (QList<qint64>{10, 10, 20, 30}));
        QCOMPARE(back[0].id, QUuid::fromString(QString::fromLatin1(idB)));
        QCOMPARE(back[1].id, QUuid::fromString(u"00000000-0000-0000-0000-000000000002"_s));
    }

    void readIsAllOrNothing_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("count");

        const QByteArray good = element(idA, 1);
        QTest::newRow("extra member is ignored")
                << "[" + element(idB, 2, ", \"x\": [1]") + "]" << 1;
        QTest::newRow("lower-case id is fine") << "[" + element(idA.toLower(), 2) + "]" << 1;
        QTest::newRow("integral step as a double") << rawElement("3.0", "{}") << 1;
        QTest::newRow("missing rawLine")
                << "[" + good + ", {\"id\": \"" + idB + "\", \"step\": 2, \"values\": {}}]" << 0;
        QTest::newRow("missing id")
                << "[" + good + ", {\"rawLine\": \"\", \"step\": 2, \"values\": {}}]" << 0;
        QTest::newRow("id in braces") << "[" + element("{" + idB + "}", 2) + "]" << 0;
        QTest::newRow("id not a UUID") << "[" + element("not-a-uuid", 2) + "]" << 0;
        QTest::newRow("fractional step") << rawElement("2.5", "{}") << 0;
        QTest::newRow("step as text") << rawElement("\"2\"", "{}") << 0;
        QTest::newRow("null value (a NaN written by another writer)")
                << rawElement("2", "{\"loss\": null}") << 0;
        QTest::newRow("values not an object") << rawElement("2", "[1]") << 0;
        QTest::newRow("element not an object") << "[" + good + ", 3]" << 0;
        QTest::newRow("top-level object") << good << 0;
        QTest::newRow("truncated") << "[" + good << 0;
        QTest::newRow("empty file") << QByteArray() << 0;
    }

    void readIsAllOrNothing()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, count);
        writeFile(json);
        QCOMPARE(TrainingMetricIO::read(path()).size(), count);
        // The summary of a listing agrees, and tells a file that is there but unreadable.
        const auto summary = TrainingMetricIO::readSummary(path());
        if (count > 0) {
            QVERIFY(summary);
            QCOMPARE(summary->sampleCount, count);
        } else {
            QVERIFY(!summary);
            QCOMPARE(summary.error(), TrainingMetricIO::ReadFailure::unreadable);
        }
    }

    // A file larger than the window is summarised a window at a time: no more samples are ever
    // held than one window has, and the summary is that of every sample read in full.
    void summaryInBoundedMemory()
    {
        QList<TrainingMetric> samples;
        for (int i = 0; i < 6000; ++i) {
            MetricValues values{{u"loss"_s, 3.0 / (1 + 0.01 * i) + (i == 4321 ? 50 : 0)},
                                {u"learning_rate"_s, 1e-5}};
            if (i % 40 == 0)
                values.insert(u"val_loss"_s, 2.0 / (1 + 0.01 * i));
            samples.append(TrainingMetric(i + 1, values, u"Iter "_s + QString::number(i + 1)));
        }
        QVERIFY(TrainingMetricIO::write(samples, path()));
        constexpr qsizetype window = 16 << 10;
        QVERIFY(QFileInfo(path()).size() > 50 * window);

        // In windows on one thread, and in spans of the same size on four.
        std::optional<RunSummary> summary;
        for (const auto &tuning :
             {MetricsFileReader::Tuning{window}, MetricsFileReader::Tuning{window, 0, window, 4}}) {
            QFile file(path());
            QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
            RunSummary::Builder builder;
            qsizetype largestHeld = 0;
            int windows = 0;
            const auto outcome = MetricsFileReader::readLosses(
                    file,
                    [&](QList<MetricSampleReader::Losses> &held) {
                        largestHeld = std::max(largestHeld, held.size());
                        ++windows;
                        for (const auto &sample : std::as_const(held))
                            builder.add(sample.step, sample.loss, sample.validationLoss);
                    },
                    {}, tuning);
            QCOMPARE(outcome, MetricsFileReader::Outcome::read);
            QVERIFY(windows > 50);
            // A sample takes some 200 bytes of the file: a window holds fewer than 16 KiB / 100.
            QVERIFY2(largestHeld < window / 100, qPrintable(QString::number(largestHeld)));
            if (summary)
                QCOMPARE(builder.summary(), *summary);
            summary = builder.summary();
        }
        QCOMPARE(*summary, RunSummary::of(TrainingMetricIO::read(path())));
        QCOMPARE(summary->sampleCount, 6000);
        QCOMPARE(summary->finalLoss, samples.constLast().loss());
        QVERIFY(summary->lossCurve.size() <= RunSummary::maxCurvePoints);
        QVERIFY(summary->lossCurve.contains(3.0 / (1 + 0.01 * 4321) + 50));
        QCOMPARE(TrainingMetricIO::readSummary(path()).value(), *summary);
    }

    // What a listing learns of files that cannot be read, without reading what it need not.
    void summaryOfDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("there");

        QList<QByteArray> elements;
        for (int step = 1; step <= 50; ++step)
            elements.append(element(idA, step));
        const QByteArray whole = "[\n" + elements.join(",\n") + "\n]\n";
        QByteArray lastDamaged = whole;
        lastDamaged.replace(lastDamaged.lastIndexOf("1.5"), 3, "1.5.5");
        QTest::newRow("damaged inside its last sample, closed") << lastDamaged << true;
        QTest::newRow("cut short") << whole.left(whole.size() / 2) << true;
        QTest::newRow("zero bytes in the middle")
                << QByteArray(whole).replace(whole.size() / 2, 40, QByteArray(40, '\0')) << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("absent") << QByteArray() << false;
    }

    void summaryOfDamagedFiles()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, there);
        QFile::remove(path());
        if (there)
            writeFile(json);
        const auto summary = TrainingMetricIO::readSummary(path());
        QVERIFY(!summary);
        QCOMPARE(summary.error(), there ? TrainingMetricIO::ReadFailure::unreadable
                                        : TrainingMetricIO::ReadFailure::absent);
        QList<TrainingMetric> taken;
        const auto each = TrainingMetricIO::readEach(path(), [&taken](QList<TrainingMetric> &held) {
            taken.append(held);
        });
        QVERIFY(!each);
        QCOMPARE(each.error(), summary.error());
        QCOMPARE(TrainingMetricIO::readSamples(path()).error(), summary.error());
    }

    // The file is replaced as QSaveFile replaced it: a new one gets the permissions that the
    // umask leaves, an existing one keeps its own, and a link has the file it names replaced.
    void replacementKeepsPermissionsAndLinks()
    {
        const QList<TrainingMetric> samples{TrainingMetric(1, {{u"loss"_s, 1.0}}, u"x"_s)};
        const mode_t mask = ::umask(0);
        ::umask(mask);
        QVERIFY(TrainingMetricIO::write(samples, path()));
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(path()).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, 0666 & ~mask);

        QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(TrainingMetricIO::write(samples, path()));
        QCOMPARE(::stat(QFile::encodeName(path()).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0600));

        const QString link = m_dir.filePath(u"link.json"_s);
        QVERIFY(QFile::link(path(), link));
        QVERIFY(TrainingMetricIO::write({}, link));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(TrainingMetricIO::read(path()), QList<TrainingMetric>());
        QCOMPARE(readFile(), QByteArray("[\n]\n"));
    }

    void missingFileReadsEmpty()
    {
        QCOMPARE(TrainingMetricIO::read(m_dir.filePath(u"absent.json"_s)), {});
        QCOMPARE(TrainingMetricIO::read(m_dir.path()), {});
    }

    // Why a file could not be opened: a permission refused is told apart from a damaged file,
    // so that the user is told what to do about it.
    void openFailures_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<TrainingMetricIO::ReadFailure>("failure");
        using Failure = TrainingMetricIO::ReadFailure;
        QTest::newRow("ENOENT") << ENOENT << Failure::absent;
        QTest::newRow("ENOTDIR") << ENOTDIR << Failure::absent;
        QTest::newRow("EACCES") << EACCES << Failure::denied;
        QTest::newRow("EPERM") << EPERM << Failure::denied;
        QTest::newRow("EIO") << EIO << Failure::unreadable;
        QTest::newRow("ELOOP") << ELOOP << Failure::unreadable;
    }
    void openFailures()
    {
        QFETCH(int, error);
        QTEST(TrainingMetricIO::openFailure(error), "failure");
    }

    // A metrics file whose permissions keep the user out, read as the user (also when the test
    // runs as root), whole and as a summary.
    void unreadableForPermissions()
    {
        QVERIFY(TrainingMetricIO::write({TrainingMetric(1, {{u"loss"_s, 2.0}}, u"a"_s)}, path()));
        // The folder is open to anyone; the file to nobody.
        QVERIFY(QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ExeOwner
                                                            | QFileDevice::ExeGroup
                                                            | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(path(), QFileDevice::Permissions()));
        {
            testing::UnprivilegedFiles unprivileged;
            QVERIFY(unprivileged.holds());
            const auto whole = TrainingMetricIO::readSamples(path());
            const auto summary = TrainingMetricIO::readSummary(path());
            const auto each = TrainingMetricIO::readEach(path(), [](QList<TrainingMetric> &) {});
            QVERIFY(!whole && !summary && !each);
            QCOMPARE(whole.error(), TrainingMetricIO::ReadFailure::denied);
            QCOMPARE(summary.error(), TrainingMetricIO::ReadFailure::denied);
            QCOMPARE(each.error(), TrainingMetricIO::ReadFailure::denied);
        }
        QVERIFY(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(TrainingMetricIO::read(path()).size(), 1);
    }

    // Failures when opening the temporary file and when putting it in place.
    void writeFailureIsReported_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << u"no-such-folder/metrics.json"_s;
        QTest::newRow("folder in the way") << u"blocked"_s;
    }

    void writeFailureIsReported()
    {
        QFETCH(QString, target);
        QVERIFY(QDir().mkpath(m_dir.filePath(u"blocked/inside"_s)));
        const auto result = TrainingMetricIO::write({TrainingMetric(1, {}, u"x"_s)},
                                                    m_dir.filePath(target));
        QVERIFY(!result);
        QCOMPARE(result.error().kind, DataError::Kind::writeFailed);
        QVERIFY(!result.error().message().isEmpty());
        QVERIFY(QFileInfo(m_dir.filePath(u"blocked/inside"_s)).isDir());
    }

    // A write that stops part of the way (the disk full) is reported with the system's reason,
    // and leaves the old file as it was and nothing beside it, on one thread or several.
    void fullDiskIsReported_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("threads");
        for (const bool stored : {false, true}) {
            const char *kind = stored ? "stored samples" : "sample list";
            QTest::addRow("%s, one thread", kind) << stored << 0;
            QTest::addRow("%s, three threads", kind) << stored << 3;
        }
    }

    void fullDiskIsReported()
    {
        QFETCH(bool, stored);
        QFETCH(int, threads);
        const QList<TrainingMetric> old{TrainingMetric(1, {{u"loss"_s, 1.0}}, u"old"_s)};
        QVERIFY(TrainingMetricIO::write(old, path()));
        const QByteArray before = readFile();
        const QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        QRandomGenerator random(9);
        const QList<TrainingMetric> samples = sharingNames(random, 2000);
        const TrainingMetricIO::WriteTuning tuning = threads > 0
                                                             ? TrainingMetricIO::WriteTuning{4, 3,
                                                                                             threads}
                                                             : TrainingMetricIO::kOneThread;
        Expected<void, DataError> written;
        {
            FileSizeLimit limit(64 << 10);
            QVERIFY(limit.isActive());
            written = stored ? TrainingMetricIO::writeSamples(MetricSampleList(samples), path(),
                                                              tuning)
                             : TrainingMetricIO::write(samples, path(), tuning);
        }
        QVERIFY(!written);
        QCOMPARE(written.error().kind, DataError::Kind::writeFailed);
        QCOMPARE(written.error().message(), qt_error_string(EFBIG));
        QVERIFY(readFile() == before);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), files);
    }

private:
    QString path() const { return m_dir.filePath(RunFileNames::metrics()); }

    QByteArray readFile() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeFile(const QByteArray &bytes) const { QVERIFY(testing::writeFile(path(), bytes)); }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestTrainingMetricIO)
#include "tst_trainingmetricio.moc"
