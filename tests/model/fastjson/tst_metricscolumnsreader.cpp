// The comparison's reader of metrics.json, which reads spans of a file side by side and keeps only
// the values, against the one-pass reader of columns: the same columns from both over files of
// every kind, cut into spans of every size, and the one-pass reader's verdict where the spans
// cannot decide (another layout, damage).
#include "model/backgroundpool.h"
#include "model/fastjson/metricscolumnsreader.h"
#include "model/trainingmetricio.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <cmath>
#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Gives 0 for trained_tok and no value for other keys. Both readers must get this same function,
// or their columns could differ for a reason other than the reading.
std::optional<int> decimals(const QString &key)
{
    return key == u"trained_tok" ? std::optional(0) : std::nullopt;
}

// Reports as the trainer writes them; `missing` drops "loss" from every seventh, and a value
// that is not finite is left out, as the writer leaves it out.
QList<TrainingMetric> reports(int count, qint64 firstStep = 1, qint64 stride = 1)
{
    QList<TrainingMetric> list;
    for (int i = 0; i < count; ++i) {
        const qint64 step = firstStep + stride * i;
        MetricValues values{{u"it_s"_s, 1.25 + 0.01 * (i % 7)},
                            {u"trained_tok"_s, 20000.0 * (i + 1) + 0.5 * (i % 3)}};
        // Sample 3 has no loss and sample 5 has a NaN one. Where both conditions meet, as at 38,
        // the key is simply missing.
        if (i % 7 != 3)
            values.insert(u"loss"_s, i % 11 == 5 ? std::numeric_limits<double>::quiet_NaN()
                                                 : 2.0 / (1 + 0.01 * i));
        if (i % 10 == 0)
            values.insert(u"val_loss"_s, 2.1 / (1 + 0.01 * i));
        // One sample alone carries this key, number 300 of 600, so its column first appears in the
        // middle of the file and in a single span.
        if (i == count / 2)
            values.insert(u"grad_norm"_s, 0.75);
        list.append(TrainingMetric(step, values, u"Iter %1: \"quoted\" \\ line"_s.arg(step)));
    }
    return list;
}

// Lays out one element by hand. The step and the values go in as raw JSON text, so a case can use
// spellings such as 1e18 or an escaped name.
QByteArray element(const QByteArray &step, const QByteArray &values, int index)
{
    // The index adds exactly two digits, 10 to 99, which keeps the id at the 36 characters of a
    // UUID.
    return "    {\n        \"id\": \"9558D922-692C-4F2F-A366-B81DB335B7"
           + QByteArray::number(10 + index % 90) + "\",\n        \"rawLine\": \"line "
           + QByteArray::number(index) + "\",\n        \"step\": " + step
           + ",\n        \"values\": {" + values + "}\n    }";
}

QByteArray array(const QList<QByteArray> &elements)
{
    QByteArray text = "[\n";
    for (qsizetype i = 0; i < elements.size(); ++i)
        text += elements.at(i) + (i + 1 < elements.size() ? ",\n" : "\n");
    return text + "]\n";
}

// The checks in here return from this function only, so a caller has to ask
// QTest::currentTestFailed() before going on.
void compareColumns(const RunColumns &read, const RunColumns &oracle)
{
    QCOMPARE(read.sampleCount(), oracle.sampleCount());
    QCOMPARE(read.keys(), oracle.keys());
    for (const QString &key : oracle.keys()) {
        const MetricColumn *a = read.column(key);
        const MetricColumn *b = oracle.column(key);
        QVERIFY(a && b);
        QCOMPARE(a->size(), b->size());
        // The way the values are stored must agree as well, not just the numbers read from them.
        QCOMPARE(a->values.isWide(), b->values.isWide());
        for (qsizetype i = 0; i < b->size(); ++i) {
            QCOMPARE(a->steps.at(i), b->steps.at(i));
            // NaN is unequal to itself, so two NaNs are accepted explicitly as the same value.
            const double x = a->values.at(i), y = b->values.at(i);
            QVERIFY2(x == y || (std::isnan(x) && std::isnan(y)), qPrintable(key));
        }
        QCOMPARE(a->last.has_value(), b->last.has_value());
        if (a->last)
            QVERIFY(*a->last == *b->last || (std::isnan(*a->last) && std::isnan(*b->last)));
        QCOMPARE(a->lowest, b->lowest);
        QCOMPARE(a->highest, b->highest);
    }
}

} // namespace

class TestMetricsColumnsReader : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheOnePassReader_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Whether the spans decide on the file themselves, rather than leave it to the other.
        QTest::addColumn<bool>("decides");

        const QByteArray many = TrainingMetricIO::encode(reports(600));
        QTest::newRow("the writer's file") << many << true;
        QTest::newRow("missing keys, a key once, NaN left out")
                << TrainingMetricIO::encode(reports(97)) << true;
        QTest::newRow("one sample") << TrainingMetricIO::encode(reports(1)) << true;
        QTest::newRow("no sample") << QByteArray("[\n]\n") << true;
        QTest::newRow("blanks around") << "\n \t\n" + many + "\n\n  \n" << true;
        // The steps run from 2^62 - 20 to 2^62 + 19. Doubles of that size lie at least 512 apart,
        // so steps passed through one would collapse together.
        QTest::newRow("huge steps")
                << TrainingMetricIO::encode(reports(40, (qint64(1) << 62) - 20)) << true;
        // The first step is 2^53 + 1, which a double cannot hold. The others are written with
        // exponents but are whole and below 2^63, about 9.22e18, so they still fit; the 9.3e18 of
        // the next row does not.
        QTest::newRow("steps as large numbers")
                << array({element("9007199254740993", "\"loss\": 1.5", 0),
                          element("1e18", "\"loss\": 1.25", 1), element("9.2e18", "\"loss\": 1", 2)})
                << true;
        QTest::newRow("a step past 64 bits")
                << array({element("1", "\"loss\": 1.5", 0), element("9.3e18", "\"loss\": 1", 1)})
                << false;
        // Step 10 comes twice and 7 follows it, while lr is present only at steps 5 and 7, so each
        // column has its own order to settle.
        QTest::newRow("steps out of order and repeated") << array(
                {element("5", "\"loss\": 3, \"lr\": 1e-5", 0), element("10", "\"loss\": 2.5", 1),
                 element("10", "\"loss\": 2.25", 2),
                 element("7", "\"loss\": 2.75, \"lr\": 2e-5", 3), element("20", "\"loss\": 2", 4)})
                                                         << true;
        // The replacement puts a nested member before the step of both elements, which has to be
        // skipped whole. The escaped name in the second one reads as "bad".
        QTest::newRow("a name twice, other members beside")
                << array({element("1", "\"loss\": 3, \"loss\": 4", 0),
                          element("2", "\"loss\": 2, \"b\\u0061d\": 1", 1)})
                           .replace("\"step\"", "\"extra\": [1, {\"x\": null}], \"step\"")
                << true;
        QTest::newRow("a NaN literal") << array({element("1", "\"loss\": NaN", 0)}) << false;
        // Two thirds of the file leaves the array without its closing bracket.
        QByteArray cut = many;
        cut.truncate(cut.size() * 2 / 3);
        QTest::newRow("damaged tail") << cut << false;
        QByteArray garbage = many;
        // As many bytes go in as come out, so the size of the file gives no hint of the damage.
        garbage.replace(garbage.size() / 2, 40, QByteArray(40, 'x'));
        QTest::newRow("damaged middle") << garbage << false;
        QTest::newRow("text after the array") << many + "{}" << false;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("blanks only") << QByteArray("\n  \n") << false;
        QTest::newRow("not an array") << QByteArray("{\"step\": 1}") << false;
        QByteArray oneLine = many;
        // Line feeds stand only between tokens here, as a JSON string cannot hold a raw one, so
        // turning them into blanks leaves the data unchanged.
        oneLine.replace('\n', ' ');
        // Read as one span: no line break shows where another could begin.
        QTest::newRow("on one line") << oneLine << true;
    }
    void sameAsTheOnePassReader()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, decides);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"metrics.json"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();

        // The one-pass result is the reference for all that follows, both for the parallel call
        // and for each direct reading in spans.
        const auto oracle = TrainingMetricIO::readColumns(path, decimals);
        const auto read = TrainingMetricIO::readColumnsInParallel(path, decimals);
        QCOMPARE(read.hasValue(), oracle.hasValue());
        if (!oracle) {
            QCOMPARE(read.error(), oracle.error());
        } else {
            compareColumns(*read, *oracle);
            if (QTest::currentTestFailed())
                return;
        }

        // The spans of every size, down to a byte: each cut at a place of the writer's layout.
        for (const qint64 span : {qint64(1), qint64(50), qint64(700), qint64(1) << 20}) {
            for (const int atOnce : {1, 3, 32}) {
                // Each combination opens the file anew and fills fresh columns, so it starts at
                // the first byte and nothing carries over from the one before.
                QFile opened(path);
                QVERIFY(opened.open(QIODevice::ReadOnly));
                RunColumns columns(decimals);
                const auto outcome = MetricsColumnsReader::read(opened, columns, {}, {span, atOnce});
                const QByteArray where = "span " + QByteArray::number(span) + ", "
                                         + QByteArray::number(atOnce) + " at once";
                QVERIFY2(outcome
                                 == (decides ? MetricsColumnsReader::Outcome::read
                                             : MetricsColumnsReader::Outcome::undecided),
                         where.constData());
                // Without a decision there are no columns to compare; the outcome was the whole
                // check.
                if (!decides)
                    continue;
                // The direct reading leaves this last step to its caller, and it comes before the
                // columns are set against the finished ones of the reference.
                columns.finish();
                compareColumns(columns, *oracle);
                // A failure inside compareColumns() does not say which span size was in use, so
                // that is printed before the test ends.
                if (QTest::currentTestFailed())
                    qWarning() << where;
                QVERIFY(!QTest::currentTestFailed());
            }
        }
    }

    // Many files read at once by the background pool's threads, as a comparison reads them, each
    // cut into spans: none waits on threads that the others hold.
    void manyFilesAtOnceOnTheBackgroundPool()
    {
        QTemporaryDir dir;
        const QByteArray text = TrainingMetricIO::encode(reports(300));
        QStringList paths;
        // Three files for each thread keep the pool full with more waiting: with 8 threads, 24
        // files.
        for (int i = 0; i < backgroundPool()->maxThreadCount() * 3; ++i) {
            paths.append(dir.filePath(u"metrics-%1.json"_s.arg(i)));
            QFile file(paths.constLast());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        // Each file is judged on a pool thread, but only as a bool; the test's own checks are made
        // on the main thread. In the tuning, 300 is the span length, while the 300 compared below
        // is the number of samples written.
        QFuture<bool> reads = QtConcurrent::mapped(backgroundPool(), paths, [](const QString &path) {
            QFile file(path);
            RunColumns columns;
            return file.open(QIODevice::ReadOnly)
                   && MetricsColumnsReader::read(file, columns, {}, {300, 8})
                              == MetricsColumnsReader::Outcome::read
                   && columns.sampleCount() == 300;
        });
        // Should the readings block one another, this fails after two minutes. Asking for
        // results() directly would wait for them without end.
        QTRY_VERIFY_WITH_TIMEOUT(reads.isFinished(), 120000);
        for (const bool read : reads.results())
            QVERIFY(read);
    }

    // A stop asked for ends the reading with no columns to use.
    void stops()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"metrics.json"_s);
        QVERIFY(TrainingMetricIO::write(reports(300), path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        RunColumns columns;
        ReadControl control;
        // Answers yes from the first time it is asked, so the stop is in force before any span is
        // done.
        control.stopped = [] { return true; };
        QCOMPARE(MetricsColumnsReader::read(file, columns, control, {100, 4}),
                 MetricsColumnsReader::Outcome::stopped);
        // The same stop reaches the caller here as a failure of its own kind, which can be told
        // from that of an unreadable file.
        QCOMPARE(TrainingMetricIO::readColumnsInParallel(path, {}, control).error(),
                 TrainingMetricIO::ReadFailure::stopped);
    }
};

// The test needs no GUI, just a core application. The generated moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMetricsColumnsReader)
#include "tst_metricscolumnsreader.moc"
