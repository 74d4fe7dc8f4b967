#include "model/localrunoutput.h"
#include "model/persistedrun.h"
#include "model/runrecord.h"
#include "model/trainingresumecandidate.h"
#include "support/metricvaluestext.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

using OptionalDouble = std::optional<double>;
using LossList = QList<OptionalDouble>;

namespace {

// One sample per entry: {loss, val_loss}, either absent.
QList<TrainingMetric> samples(const LossList &losses, const LossList &validationLosses)
{
    QList<TrainingMetric> result;
    for (qsizetype i = 0; i < losses.size(); ++i) {
        MetricValues values;
        if (losses[i])
            values.insert(u"loss"_s, *losses[i]);
        if (validationLosses[i])
            values.insert(u"val_loss"_s, *validationLosses[i]);
        result.append(TrainingMetric((i + 1) * 10, values, QString()));
    }
    return result;
}

PersistedRun run(QList<TrainingMetric> metrics)
{
    PersistedRun run{u"Qwen3-0.6B-lora-sft-2025-03-07-140509"_s,
                     QUrl::fromLocalFile(u"/runs/Qwen3-0.6B-lora-sft-2025-03-07-140509"_s),
                     PersistedRun::Kind::training,
                     QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)),
                     u"SFT Training"_s,
                     TrainingConfig(),
                     {},
                     TrainingConfig().reconstructedCommand(),
                     {}};
    run.setSamples(std::move(metrics));
    return run;
}

QList<double> ramp(qsizetype count)
{
    QList<double> values;
    for (qsizetype i = 0; i < count; ++i)
        values.append(double(i));
    return values;
}

} // namespace

class TestRunRecords : public QObject
{
    Q_OBJECT

private slots:
    void finalLosses_data()
    {
        QTest::addColumn<LossList>("losses");
        QTest::addColumn<LossList>("validationLosses");
        QTest::addColumn<OptionalDouble>("finalLoss");
        QTest::addColumn<OptionalDouble>("finalValidationLoss");

        const OptionalDouble none;
        QTest::newRow("last reported loss")
                << LossList{2.0, none, 1.5, none} << LossList{none, none, none, none}
                << OptionalDouble(1.5) << none;
        QTest::newRow("no samples") << LossList() << LossList() << none << none;
        QTest::newRow("validation only")
                << LossList{none, none} << LossList{3.0, 2.5} << none << OptionalDouble(2.5);
        QTest::newRow("found independently")
                << LossList{1.0, 0.9, none} << LossList{none, none, 1.2} << OptionalDouble(0.9)
                << OptionalDouble(1.2);
    }

    void finalLosses()
    {
        QFETCH(LossList, losses);
        QFETCH(LossList, validationLosses);
        QFETCH(OptionalDouble, finalLoss);
        QFETCH(OptionalDouble, finalValidationLoss);
        const PersistedRun r = run(samples(losses, validationLosses));
        QCOMPARE(r.finalLoss(), finalLoss);
        QCOMPARE(r.finalValidationLoss(), finalValidationLoss);
        QCOMPARE(r.summary.sampleCount, losses.size());

        // A listed run keeps its summary once its samples are dropped.
        PersistedRun listed = r;
        listed.metrics.clear();
        QCOMPARE(listed.finalLoss(), finalLoss);
        QCOMPARE(listed.finalValidationLoss(), finalValidationLoss);
    }

    // The curves skip samples without the value rather than drawing them as gaps.
    void summaryCurves()
    {
        const OptionalDouble none;
        const RunSummary summary = RunSummary::of(
                samples({2.0, none, 1.5, 1.0}, {none, 3.0, none, 2.5}));
        QCOMPARE(summary.lossCurve, (QList<double>{2.0, 1.5, 1.0}));
        QCOMPARE(summary.validationLossCurve, (QList<double>{3.0, 2.5}));
        QCOMPARE(summary.sampleCount, 4);
    }

    void thinning_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<qsizetype>("maxPoints");
        QTest::addColumn<QList<double>>("expected");

        QTest::newRow("short curve unchanged")
                << QList<double>{3, 1, 2} << qsizetype(4) << QList<double>{3, 1, 2};
        QTest::newRow("at the limit unchanged") << ramp(256) << qsizetype(256) << ramp(256);
        QTest::newRow("empty") << QList<double>() << qsizetype(4) << QList<double>();
        // Eight inner points in one run: its highest and its lowest in the order they come,
        // between the first and the last.
        QTest::newRow("one run, in order") << QList<double>{5, 4, 9, 1, 2, 3, 8, 6, 7, 0}
                                           << qsizetype(4) << QList<double>{5, 9, 1, 0};
        QTest::newRow("limit below four counts as four")
                << QList<double>{5, 4, 9, 1, 2, 3, 8, 6, 7, 0} << qsizetype(1)
                << QList<double>{5, 9, 1, 0};
        // Two runs of four: {4, 9, 1, 2} and {3, 8, 6, 7}.
        QTest::newRow("two runs") << QList<double>{5, 4, 9, 1, 2, 3, 8, 6, 7, 0} << qsizetype(6)
                                  << QList<double>{5, 9, 1, 3, 8, 0};
        QTest::newRow("flat runs give one point each")
                << QList<double>{1, 2, 2, 2, 2, 1} << qsizetype(4) << QList<double>{1, 2, 1};
    }

    void thinning()
    {
        QFETCH(QList<double>, values);
        QFETCH(qsizetype, maxPoints);
        QFETCH(QList<double>, expected);
        QCOMPARE(thinnedCurve(values, maxPoints), expected);
    }

    // A long curve keeps its ends and its one spike, and stays within the limit.
    void thinningKeepsSpikes()
    {
        QList<double> values = ramp(100000);
        values[77777] = 1e9;
        values[33333] = -1e9;
        const QList<double> thinned = thinnedCurve(values, RunSummary::maxCurvePoints);
        QVERIFY(thinned.size() <= RunSummary::maxCurvePoints);
        QVERIFY(thinned.size() >= RunSummary::maxCurvePoints - 2);
        QCOMPARE(thinned.constFirst(), 0.0);
        QCOMPARE(thinned.constLast(), 99999.0);
        QVERIFY(thinned.contains(1e9));
        QVERIFY(thinned.contains(-1e9));
        QVERIFY(thinned.indexOf(-1e9) < thinned.indexOf(1e9));
    }

    void persistedRunEquality()
    {
        const QList<TrainingMetric> metrics = samples({1.0, 0.5}, {std::nullopt, std::nullopt});
        const PersistedRun a = run(metrics);
        QCOMPARE(run(metrics), a);

        QList<TrainingMetric> otherMetrics = metrics;
        otherMetrics[1] = TrainingMetric(20, {{u"loss"_s, 0.5}}, QString());
        QVERIFY(!(run(otherMetrics) == a));

        PersistedRun withoutSpec = a;
        withoutSpec.spec.reset();
        QVERIFY(!(withoutSpec == a));
        PersistedRun otherSpec = a;
        otherSpec.spec->rank = 4;
        QVERIFY(!(otherSpec == a));
        PersistedRun otherKind = a;
        otherKind.kind = PersistedRun::Kind::synthetic;
        QVERIFY(!(otherKind == a));
    }

    void runRecordIdentity()
    {
        const QDateTime now = QDateTime::currentDateTime();
        const RunRecord a(u"SFT Training"_s, u"python x"_s, now, std::nullopt, u"Running"_s);
        const RunRecord b(u"SFT Training"_s, u"python x"_s, now, std::nullopt, u"Running"_s);
        QVERIFY(a.id != b.id);
        QVERIFY(!(a == b));
        QVERIFY(!a.endedAt);

        RunRecord copy = a;
        QCOMPARE(copy, a);
        copy.status = u"Paused"_s;
        QVERIFY(!(copy == a));
        copy.status = a.status;
        copy.endedAt = now;
        QVERIFY(!(copy == a));
    }

    void smallRecords()
    {
        const TrainingResumeCandidate numbered{u"/runs/a/adapters/0100_adapters.safetensors"_s, 100};
        const TrainingResumeCandidate unnumbered{u"/runs/a/adapters/adapters.safetensors"_s, {}};
        QVERIFY(!(numbered == unnumbered));
        QCOMPARE(numbered, (TrainingResumeCandidate{numbered.adapterFile, 100}));

        const LocalRunOutput output{u"run-a"_s, u"/runs/run-a/adapters"_s};
        QCOMPARE(output, (LocalRunOutput{u"run-a"_s, u"/runs/run-a/adapters"_s}));
        QVERIFY(!(output == LocalRunOutput{u"run-b"_s, output.path}));
    }
};

QTEST_GUILESS_MAIN(TestRunRecords)
#include "tst_runrecords.moc"
