// A run's samples as columns for a comparison: steps kept as a progression or a list, values in
// single precision widened where their decimals need more, the extremes of any stretch (against
// a walk over the values), later reports of a step and samples out of step order, and the
// reading of metrics.json into columns against the reading of its samples.
#include "model/runcolumns.h"
#include "model/trainingmetricio.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

QList<TrainingMetric> samples(int count)
{
    QList<TrainingMetric> list;
    for (int i = 1; i <= count; ++i) {
        MetricValues values{{u"loss"_s, 2.0 / (1 + 0.01 * i)},
                            {u"trained_tok"_s, 20000.0 * i},
                            {u"it_s"_s, 1.25 + 0.01 * (i % 7)}};
        if (i % 10 == 0)
            values.insert(u"val_loss"_s, 2.1 / (1 + 0.01 * i));
        list.append(TrainingMetric(i * 5, values, u"Iter "_s + QString::number(i * 5)));
    }
    return list;
}

std::optional<int> decimals(const QString &key)
{
    return key == u"trained_tok" ? std::optional(0) : std::nullopt;
}

} // namespace

class TestRunColumns : public QObject
{
    Q_OBJECT

private slots:
    void stepsKeepTheirForm_data()
    {
        QTest::addColumn<QList<qint64>>("steps");
        QTest::newRow("every report") << QList<qint64>{10, 20, 30, 40};
        QTest::newRow("one step") << QList<qint64>{7};
        QTest::newRow("a gap") << QList<qint64>{10, 20, 30, 45, 50};
        QTest::newRow("repeated") << QList<qint64>{1, 1, 2, 2, 3};
    }
    void stepsKeepTheirForm()
    {
        QFETCH(QList<qint64>, steps);
        StepColumn column;
        for (const qint64 step : steps)
            column.append(step);
        QCOMPARE(column.size(), steps.size());
        for (qsizetype i = 0; i < steps.size(); ++i)
            QCOMPARE(column.at(i), steps.at(i));
        for (qint64 probe = steps.first() - 2; probe <= steps.last() + 2; ++probe) {
            const qsizetype expected = std::lower_bound(steps.cbegin(), steps.cend(), probe)
                                       - steps.cbegin();
            QCOMPARE(column.lowerBound(probe), expected);
        }
    }

    void valuesWidenWhereTheirDecimalsNeedIt()
    {
        ValueColumn column;
        const double limit = 16777216.0; // a count read to the unit
        column.append(1000001, limit);
        QVERIFY(!column.isWide());
        column.append(123456789, limit);
        QVERIFY(column.isWide());
        QCOMPARE(column.at(0), 1000001.0);
        QCOMPARE(column.at(1), 123456789.0);
        ValueColumn general;
        general.append(0.412345678, 1e300);
        QVERIFY(!general.isWide());
        QCOMPARE(float(general.at(0)), 0.412345678f);
    }

    // The extremes of any stretch are those a walk over its values finds, non-finite values
    // aside, never tighter (single precision rounds outwards).
    void extremesOfAnyStretch()
    {
        QRandomGenerator random(7);
        ValueColumn values;
        ExtremesPyramid pyramid;
        QList<double> plain;
        for (int i = 0; i < 3000; ++i) {
            double value = random.generateDouble() * 100 - 50;
            if (i % 97 == 0)
                value = std::numeric_limits<double>::quiet_NaN();
            if (i == 1234)
                value = 1e6; // a spike
            values.append(value, 1e300);
            pyramid.append(values);
            plain.append(values.at(i));
        }
        for (int round = 0; round < 2000; ++round) {
            const qsizetype a = random.bounded(3001);
            const qsizetype b = a + random.bounded(3001 - int(a));
            double low = 0, high = 0;
            const bool found = pyramid.extremes(values, a, b, low, high);
            double lo = std::numeric_limits<double>::infinity(), hi = -lo;
            for (qsizetype i = a; i < b; ++i) {
                if (std::isfinite(plain.at(i))) {
                    lo = std::min(lo, plain.at(i));
                    hi = std::max(hi, plain.at(i));
                }
            }
            QCOMPARE(found, lo <= hi);
            if (found) {
                QVERIFY2(low <= lo && high >= hi, qPrintable(u"%1..%2"_s.arg(a).arg(b)));
                QVERIFY(lo - low <= std::abs(lo) * 1e-6 && high - hi <= std::abs(hi) * 1e-6);
            }
        }
    }

    void laterReportsAndLateSamples()
    {
        RunColumns columns;
        columns.add(10, MetricValues{{u"loss"_s, 2.0}});
        columns.add(20, MetricValues{{u"loss"_s, 1.5}});
        // A later report of step 20 replaces its value.
        columns.add(20, MetricValues{{u"loss"_s, 1.4}, {u"val_loss"_s, 1.6}});
        // A sample of a lower step comes late: it takes its place by step.
        columns.add(15, MetricValues{{u"loss"_s, 1.8}});
        columns.finish();
        const MetricColumn *loss = columns.column(u"loss"_s);
        QVERIFY(loss);
        QCOMPARE(loss->size(), 3);
        QCOMPARE(loss->steps.at(0), 10);
        QCOMPARE(loss->steps.at(1), 15);
        QCOMPARE(loss->steps.at(2), 20);
        QCOMPARE(float(loss->values.at(2)), 1.4f);
        QCOMPARE(*loss->last, 1.4);
        QCOMPARE(columns.keys(), (QStringList{u"loss"_s, u"val_loss"_s}));
        QCOMPARE(columns.column(u"val_loss"_s)->size(), 1);
    }

    // Reading a file into columns gives the points that reading its samples gives.
    void readsWhatTheSamplesHold()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"metrics.json"_s);
        const QList<TrainingMetric> written = samples(2500);
        QVERIFY(TrainingMetricIO::write(written, path));
        const auto read = TrainingMetricIO::readColumns(path, decimals);
        QVERIFY(read);
        const auto oracle = TrainingMetricIO::readSamples(path);
        QVERIFY(oracle);
        QCOMPARE(read->sampleCount(), oracle->size());
        for (const QString &key : {u"loss"_s, u"val_loss"_s, u"trained_tok"_s, u"it_s"_s}) {
            const MetricColumn *column = read->column(key);
            QVERIFY(column);
            qsizetype at = 0;
            std::optional<double> last;
            for (const TrainingMetric &sample : *oracle) {
                const auto value = sample.value(key);
                if (!value)
                    continue;
                last = value;
                QCOMPARE(column->steps.at(at), sample.step);
                if (key == u"trained_tok")
                    QCOMPARE(column->values.at(at), *value); // widened: exact
                else
                    QCOMPARE(float(column->values.at(at)), float(*value));
                ++at;
            }
            QCOMPARE(column->size(), at);
            // The figures a comparison reports keep full precision.
            QCOMPARE(column->last, last);
        }
        QVERIFY(read->column(u"trained_tok"_s)->values.isWide());
        QVERIFY(!read->column(u"loss"_s)->values.isWide());
        // Far smaller than the samples: a few bytes a value (one column of doubles, three of
        // floats, the steps as progressions, the extremes a byte a point).
        QVERIFY2(read->memoryUse() < 2500 * (8 + 3 * 4 + 4 * 2),
                 qPrintable(QString::number(read->memoryUse())));
    }

    void damagedAndMissingFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"metrics.json"_s);
        QCOMPARE(TrainingMetricIO::readColumns(path).error(), TrainingMetricIO::ReadFailure::absent);
        QVERIFY(TrainingMetricIO::write(samples(50), path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes.replace(bytes.indexOf("\"step\""), 6, "\"st\"ep");
        file.seek(0);
        file.write(bytes);
        file.close();
        QCOMPARE(TrainingMetricIO::readColumns(path).error(),
                 TrainingMetricIO::ReadFailure::unreadable);
    }
};

QTEST_GUILESS_MAIN(TestRunColumns)
#include "tst_runcolumns.moc"
