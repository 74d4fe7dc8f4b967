/*
 * Checks how a TrainingMetric answers for well-known values by name and how samples are told
 * apart. The getter test runs once per row of its data table, matching columns by name, while the
 * other tests build their samples in place. An absent value is expected as an empty optional, so
 * it cannot be mistaken for a measured zero.
 */
#include "model/trainingmetric.h"
#include "model/trainingmetricio.h"
#include "support/metricvaluestext.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

using Values = MetricValues;
using OptionalDouble = std::optional<double>;

class TestTrainingMetric : public QObject
{
    Q_OBJECT

private slots:
    void namedGetters_data()
    {
        QTest::addColumn<Values>("values");
        QTest::addColumn<OptionalDouble>("learningRate");
        QTest::addColumn<OptionalDouble>("memoryGB");

        // The two names carry different numbers, so the result shows which one was taken: 0.001
        // can only come from learning_rate.
        QTest::newRow("learning_rate wins over lr")
                << Values{{u"learning_rate"_s, 0.001}, {u"lr"_s, 0.002}} << OptionalDouble(0.001)
                << OptionalDouble();
        QTest::newRow("lr alone") << Values{{u"lr"_s, 0.002}} << OptionalDouble(0.002)
                                  << OptionalDouble();
        QTest::newRow("neither") << Values{{u"loss"_s, 1.0}} << OptionalDouble()
                                 << OptionalDouble();
        QTest::newRow("memory alone")
                << Values{{u"memory"_s, 3.5}} << OptionalDouble() << OptionalDouble(3.5);
        // With both names present, 4.25 is expected rather than 3.5; memory counts only when
        // peak_mem is absent.
        QTest::newRow("peak_mem wins") << Values{{u"memory"_s, 3.5}, {u"peak_mem"_s, 4.25}}
                                       << OptionalDouble() << OptionalDouble(4.25);
    }

    void namedGetters()
    {
        QFETCH(Values, values);
        QFETCH(OptionalDouble, learningRate);
        QFETCH(OptionalDouble, memoryGB);
        const TrainingMetric sample(10, values, u"line"_s);
        QCOMPARE(sample.learningRate(), learningRate);
        QCOMPARE(sample.memoryGB(), memoryGB);
        // The expected loss comes from the row's own map: 1.0 for "neither", nothing for the other
        // rows.
        QCOMPARE(sample.loss(), values.value(u"loss"));
    }

    void lossAndValidationLoss()
    {
        const TrainingMetric sample(5, {{u"loss"_s, 2.0}, {u"val_loss"_s, 2.5}}, u"x"_s);
        QCOMPARE(sample.loss(), OptionalDouble(2.0));
        QCOMPARE(sample.validationLoss(), OptionalDouble(2.5));
        QCOMPARE(TrainingMetric(5, {}, u"x"_s).validationLoss(), OptionalDouble());
    }

    void everySampleHasItsOwnId()
    {
        const TrainingMetric a(10, {{u"loss"_s, 1.0}}, u"Iter 10: loss 1.0"_s);
        const TrainingMetric b(10, {{u"loss"_s, 1.0}}, u"Iter 10: loss 1.0"_s);
        // Step, values and line are identical, so only the id can make these two samples unequal.
        QVERIFY(a.id != b.id);
        QVERIFY(!(a == b));
        QVERIFY(!a.id.isNull());
        QCOMPARE(a.id.version(), QUuid::Random);
        // A copy keeps the id instead of drawing a new one, otherwise it would not equal its
        // source.
        const TrainingMetric copy = a;
        QCOMPARE(copy, a);
    }
};

QTEST_GUILESS_MAIN(TestTrainingMetric)
#include "tst_trainingmetric.moc"
