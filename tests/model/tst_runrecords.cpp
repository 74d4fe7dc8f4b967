/*
 * Holds the records of runs to their rules: what a summary takes from a run's samples, how a long
 * curve is thinned to a limited number of points, and when two records are equal. Thinning is
 * checked against results worked out by hand, against a plain reference that cuts the whole curve
 * at once, and against the same values sorted by step. Small helpers build the samples, runs and
 * curves that the tests share. The random tests use fixed seeds, so a failure can be repeated.
 */
#include "model/localrunoutput.h"
#include "model/persistedrun.h"
#include "model/runrecord.h"
#include "model/trainingresumecandidate.h"
#include "support/metricvaluestext.h"

#include <QRandomGenerator>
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
    // The loop runs over the losses and reads the other list at the same index, so
    // validationLosses must be at least as long.
    for (qsizetype i = 0; i < losses.size(); ++i) {
        MetricValues values;
        if (losses[i])
            values.insert(u"loss"_s, *losses[i]);
        if (validationLosses[i])
            values.insert(u"val_loss"_s, *validationLosses[i]);
        // Steps count 10, 20, 30 and so on, so the samples are in step order with no ties.
        result.append(TrainingMetric((i + 1) * 10, values, QString()));
    }
    return result;
}

PersistedRun run(QList<TrainingMetric> metrics)
{
    // The values are matched to the fields by position, so a change to the order of the fields of
    // PersistedRun has to be followed here.
    PersistedRun run{u"Qwen3-0.6B-lora-sft-2025-03-07-140509"_s,
                     QUrl::fromLocalFile(u"/runs/Qwen3-0.6B-lora-sft-2025-03-07-140509"_s),
                     PersistedRun::Kind::training,
                     QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)),
                     u"SFT Training"_s,
                     TrainingConfig(),
                     {},
                     TrainingConfig().reconstructedCommand(),
                     {},
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     std::nullopt};
    // The samples go in through setSamples() and not with the fields above, because the summary
    // has to be filled from them: finalLosses() reads it right after.
    run.setSamples(std::move(metrics));
    return run;
}

// Each value equals its own index, so the lowest and highest of any stretch are its two ends, and
// the last value is count - 1.
QList<double> ramp(qsizetype count)
{
    QList<double> values;
    for (qsizetype i = 0; i < count; ++i)
        values.append(double(i));
    return values;
}

// Values with repeats and spikes, so that ties and order both matter.
QList<double> noisy(QRandomGenerator &random, qsizetype count)
{
    QList<double> values;
    for (qsizetype i = 0; i < count; ++i)
        values.append(random.bounded(8) == 0 ? double(random.bounded(1000)) - 500
                                             : double(random.bounded(5)));
    return values;
}

// What a thinner of `groups` groups gives, worked out from the whole curve: the inner values cut
// into groups of the least power-of-two length that needs no more than `groups` of them, each
// group's first lowest and last highest value, then equal runs of groups as thinnedCurve() runs
// points.
QList<double> groupedOracle(const QList<double> &values, qsizetype groups, qsizetype maxPoints)
{
    if (values.size() <= maxPoints)
        return values;
    // The first and last values are kept as they are and belong to no group, so only the values
    // between them are cut.
    const qsizetype inner = values.size() - 2;
    qsizetype length = 1;
    // The division rounds up, so a group that is only partly filled counts too. With 100 values
    // and 8 groups there are 98 inner values: lengths 1, 2, 4 and 8 would need 98, 49, 25 and 13
    // groups, and 16 needs 7, so the length is 16.
    while ((inner + length - 1) / length > groups)
        length *= 2;
    struct Extremes
    {
        qsizetype low;
        qsizetype high;
    };
    QList<Extremes> cut;
    for (qsizetype begin = 1; begin <= inner; begin += length) {
        Extremes group{begin, begin};
        // The last group may be shorter than the others, and inner + 1 keeps it from taking in the
        // curve's last value.
        for (qsizetype i = begin; i < std::min(begin + length, inner + 1); ++i) {
            // The strict comparison keeps the first of equal lowest values, while the one for the
            // highest moves on to the last. A flat group therefore has its low at its beginning
            // and its high at its end.
            if (values[i] < values[group.low])
                group.low = i;
            if (values[i] >= values[group.high])
                group.high = i;
        }
        cut.append(group);
    }
    // Two points are set aside for the ends and a run gives at most two, so a limit of 6 allows
    // two runs. The limit is used as given, without the lower bound of four that thinnedCurve()
    // applies, so callers have to pass at least 4.
    const qsizetype runs = std::min((maxPoints - 2) / 2, cut.size());
    QList<double> thinned{values.constFirst()};
    for (qsizetype run = 0; run < runs; ++run) {
        // Rounding down the same expression for the end of one run and the start of the next
        // leaves no group out and uses none twice. Seven groups in two runs are split at 7 * 1 / 2
        // = 3, into three groups and four.
        Extremes joined = cut[cut.size() * run / runs];
        for (qsizetype g = cut.size() * run / runs + 1; g < cut.size() * (run + 1) / runs; ++g) {
            // Ties are settled as within a group, so joining groups gives the same points as one
            // pass over all their values would.
            if (values[cut[g].low] < values[joined.low])
                joined.low = cut[g].low;
            if (values[cut[g].high] >= values[joined.high])
                joined.high = cut[g].high;
        }
        // If the lowest equals the highest, the run is flat and one point stands for it. Otherwise
        // the two go in by position, not by value, so that the curve keeps its direction.
        if (values[joined.low] == values[joined.high])
            thinned << values[joined.low];
        else if (joined.low < joined.high)
            thinned << values[joined.low] << values[joined.high];
        else
            thinned << values[joined.high] << values[joined.low];
    }
    thinned << values.constLast();
    return thinned;
}

// The thinner is taken by value, so the caller's stays as it was. The index serves as the step,
// which means the values arrive in step order.
QList<double> thinnedBy(CurveThinner thinner, const QList<double> &values, qsizetype maxPoints)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        thinner.add(values.at(i), i);
    return thinner.thinned(maxPoints);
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
        // The last sample has no loss, so the final loss is that of the sample before it, not an
        // empty one.
        QTest::newRow("last reported loss")
                << LossList{2.0, none, 1.5, none} << LossList{none, none, none, none}
                << OptionalDouble(1.5) << none;
        QTest::newRow("no samples") << LossList() << LossList() << none << none;
        QTest::newRow("validation only")
                << LossList{none, none} << LossList{3.0, 2.5} << none << OptionalDouble(2.5);
        // The final loss comes from the second sample and the final validation loss from the
        // third: the two need not share a sample.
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
        // Samples without any loss are counted as well.
        QCOMPARE(r.summary.sampleCount, losses.size());

        // A listed run keeps its summary once its samples are dropped.
        PersistedRun listed = r;
        listed.metrics.clear();
        // With the samples gone, these can only come from the summary.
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
        // The limit itself is still allowed: thinning begins with one value more.
        QTest::newRow("at the limit unchanged") << ramp(256) << qsizetype(256) << ramp(256);
        QTest::newRow("empty") << QList<double>() << qsizetype(4) << QList<double>();
        // Eight inner points in one run: its highest and its lowest in the order they come,
        // between the first and the last.
        QTest::newRow("one run, in order") << QList<double>{5, 4, 9, 1, 2, 3, 8, 6, 7, 0}
                                           << qsizetype(4) << QList<double>{5, 9, 1, 0};
        // Two ends and the two points of one run make four, the least that a thinned curve may
        // need, so a limit of 1 gives the same result as the row above.
        QTest::newRow("limit below four counts as four")
                << QList<double>{5, 4, 9, 1, 2, 3, 8, 6, 7, 0} << qsizetype(1)
                << QList<double>{5, 9, 1, 0};
        // Two runs of four: {4, 9, 1, 2} and {3, 8, 6, 7}.
        QTest::newRow("two runs") << QList<double>{5, 4, 9, 1, 2, 3, 8, 6, 7, 0} << qsizetype(6)
                                  << QList<double>{5, 9, 1, 3, 8, 0};
        // The four inner values are equal, so their run gives one point and the result has three,
        // one below the limit.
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
        // The high spike is set first but comes later in the curve, and the last check of this
        // test relies on that order.
        values[77777] = 1e9;
        values[33333] = -1e9;
        const QList<double> thinned = thinnedCurve(values, RunSummary::maxCurvePoints);
        QVERIFY(thinned.size() <= RunSummary::maxCurvePoints);
        // The values of a ramp differ, so its runs give two points apiece and the result has to
        // come close to the limit. A thinner that threw away too much would pass the check above
        // but not this one.
        QVERIFY(thinned.size() >= RunSummary::maxCurvePoints - 2);
        QCOMPARE(thinned.constFirst(), 0.0);
        QCOMPARE(thinned.constLast(), 99999.0);
        QVERIFY(thinned.contains(1e9));
        QVERIFY(thinned.contains(-1e9));
        QVERIFY(thinned.indexOf(-1e9) < thinned.indexOf(1e9));
    }

    // A curve thinned as it comes, in a few groups, against the same groups cut from the whole
    // curve; up to one value a group it is the whole curve's thinning.
    void thinningAsValuesCome_data()
    {
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<qsizetype>("groups");
        QTest::addColumn<qsizetype>("maxPoints");
        // The small counts lie around the points where groups grow. Ten values have 8 inner ones,
        // one for each group; eleven have 9, which forces groups of two; eighteen have 16, which
        // fill 8 groups of two exactly.
        for (const qsizetype count : {5, 9, 10, 11, 17, 18, 100, 1000, 4097})
            QTest::addRow("%lld values, 8 groups", qlonglong(count))
                    << count << qsizetype(8) << qsizetype(6);
        QTest::newRow("3000 values, 64 groups, 40 points")
                << qsizetype(3000) << qsizetype(64) << qsizetype(40);
        QTest::newRow("odd group count") << qsizetype(500) << qsizetype(7) << qsizetype(10);
    }

    void thinningAsValuesCome()
    {
        QFETCH(qsizetype, count);
        QFETCH(qsizetype, groups);
        QFETCH(qsizetype, maxPoints);
        QRandomGenerator random(quint32(count * 31 + groups));
        for (int round = 0; round < 20; ++round) {
            const QList<double> values = noisy(random, count);
            // Pairs of groups join evenly: an odd count works as the even one below it.
            const QList<double> thinned = thinnedBy(CurveThinner(groups), values, maxPoints);
            // Clearing the lowest bit turns 7 into 6 and leaves 8 and 64 alone, so the reference
            // works with the even number of groups that the thinner uses.
            QCOMPARE(thinned, groupedOracle(values, groups & ~qsizetype(1), maxPoints));
            QVERIFY(thinned.size() <= maxPoints);
        }
        // Up to this count, the groups plus the two ends, every inner value has a group to itself.
        // Nothing has been joined before thinned() is called, so the result must match that of the
        // whole curve.
        if (count <= CurveThinner::DefaultGroups + 2) {
            const QList<double> values = noisy(random, count);
            QCOMPARE(thinnedBy(CurveThinner(), values, maxPoints), thinnedCurve(values, maxPoints));
        }
    }

    // A curve that comes out of step order is that of its values ordered by step, those of one
    // step in the order they came; one too long to hold keeps the order it came in.
    void thinningOutOfOrder()
    {
        QRandomGenerator random(8);
        // These counts must be short enough for the thinner to hold every value singly, since the
        // result is compared with the sorted curve.
        for (const qsizetype count : {3, 40, 300, 4098}) {
            QList<std::pair<qint64, double>> points;
            // Steps run from 0 to count / 2, so about two values share a step. With three values
            // there are just two possible steps, so a tie is certain.
            for (qsizetype i = 0; i < count; ++i)
                points.append({qint64(random.bounded(count / 2 + 1)), double(random.bounded(50))});
            CurveThinner thinner;
            for (const auto &[step, value] : points)
                thinner.add(value, step);
            // Stable, so that values of one step stay in the order they were added, as the thinner
            // has to keep them.
            std::stable_sort(points.begin(), points.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            QList<double> ordered;
            for (const auto &point : points)
                ordered.append(point.second);
            QCOMPARE(thinner.thinned(64), thinnedCurve(ordered, 64));
        }
        CurveThinner tooLong(8);
        const QList<double> values = ramp(100);
        for (qsizetype i = 0; i < values.size(); ++i)
            tooLong.add(values.at(i), -i);
        // The steps fall from 0 to -99, so sorting would turn the curve round. Kept as it came,
        // its 98 inner values form 7 groups of up to 16, joined into runs that cover 1 to 48 and
        // 49 to 98, which gives 0, 1, 48, 49, 98, 99.
        QCOMPARE(tooLong.thinned(6), groupedOracle(values, 8, 6));
    }

    // A summary made sample by sample in any order is that of the samples ordered by step: the
    // last losses are those of the highest step (the later sample on a tie).
    void summaryOfSamplesInAnyOrder()
    {
        QRandomGenerator random(21);
        for (int round = 0; round < 50; ++round) {
            QList<TrainingMetric> metrics;
            const int count = 1 + random.bounded(60);
            for (int i = 0; i < count; ++i) {
                MetricValues values;
                if (random.bounded(3) != 0)
                    values.insert(u"loss"_s, double(random.bounded(100)));
                if (random.bounded(3) == 0)
                    values.insert(u"val_loss"_s, double(random.bounded(100)));
                // At most 60 samples are spread over ten steps, 0 to 9, so both ties and steps out
                // of order are common. So few samples also leave the curves unthinned, and they
                // can be compared value by value.
                metrics.append(TrainingMetric(random.bounded(10), values, QString()));
            }
            RunSummary::Builder builder;
            for (const TrainingMetric &sample : std::as_const(metrics))
                builder.add(sample);
            // The builder has already taken the samples as they came; the sort is for the expected
            // values alone. Being stable, it puts the later sample of a step last, and that one
            // decides the final loss.
            std::stable_sort(metrics.begin(), metrics.end(),
                             [](const auto &a, const auto &b) { return a.step < b.step; });
            QList<double> losses;
            QList<double> validationLosses;
            for (const TrainingMetric &sample : std::as_const(metrics)) {
                if (sample.loss())
                    losses.append(*sample.loss());
                if (sample.validationLoss())
                    validationLosses.append(*sample.validationLoss());
            }
            const RunSummary summary = builder.summary();
            QCOMPARE(summary.sampleCount, metrics.size());
            QCOMPARE(summary.lossCurve, losses);
            QCOMPARE(summary.validationLossCurve, validationLosses);
            // A run in which no sample reported a loss has no final loss, rather than 0.
            QCOMPARE(summary.finalLoss, losses.isEmpty() ? OptionalDouble() : losses.constLast());
            QCOMPARE(summary.finalValidationLoss,
                     validationLosses.isEmpty() ? OptionalDouble() : validationLosses.constLast());
            QCOMPARE(summary, RunSummary::of(metrics));
        }
    }

    void persistedRunEquality()
    {
        const QList<TrainingMetric> metrics = samples({1.0, 0.5}, {std::nullopt, std::nullopt});
        const PersistedRun a = run(metrics);
        QCOMPARE(run(metrics), a);

        QList<TrainingMetric> otherMetrics = metrics;
        otherMetrics[1] = TrainingMetric(20, {{u"loss"_s, 0.5}}, QString());
        QVERIFY(!(run(otherMetrics) == a));

        // Each copy from here on departs from the first run in a single field, so a failed check
        // points to the field that the comparison passes over.
        PersistedRun withoutSpec = a;
        withoutSpec.spec.reset();
        QVERIFY(!(withoutSpec == a));
        PersistedRun otherSpec = a;
        // The change is made inside the config, so the configs have to be compared by content.
        // Rank 4 must differ from the default rank for this to show anything.
        otherSpec.spec->rank = 4;
        QVERIFY(!(otherSpec == a));
        PersistedRun otherKind = a;
        otherKind.kind = PersistedRun::Kind::synthetic;
        QVERIFY(!(otherKind == a));
    }

    void runRecordIdentity()
    {
        // Both records get the same moment. Taking the time twice could make them differ by their
        // start and hide whether the id alone keeps them apart.
        const QDateTime now = QDateTime::currentDateTime();
        const RunRecord a(u"SFT Training"_s, u"python x"_s, now, std::nullopt, u"Running"_s);
        const RunRecord b(u"SFT Training"_s, u"python x"_s, now, std::nullopt, u"Running"_s);
        QVERIFY(a.id != b.id);
        QVERIFY(!(a == b));
        QVERIFY(!a.endedAt);

        // A copy takes the id along, so it is equal to its source until one of its fields changes.
        RunRecord copy = a;
        QCOMPARE(copy, a);
        copy.status = u"Paused"_s;
        QVERIFY(!(copy == a));
        // The status is put back first, so that the end time is the only difference left.
        copy.status = a.status;
        copy.endedAt = now;
        QVERIFY(!(copy == a));
    }

    void smallRecords()
    {
        const TrainingResumeCandidate numbered{u"/runs/a/adapters/0100_adapters.safetensors"_s, 100};
        const TrainingResumeCandidate unnumbered{u"/runs/a/adapters/adapters.safetensors"_s, {}};
        QVERIFY(!(numbered == unnumbered));
        // These records have no id of their own, unlike RunRecord: two made separately from the
        // same values are equal.
        QCOMPARE(numbered, (TrainingResumeCandidate{numbered.adapterFile, 100}));

        const LocalRunOutput output{u"run-a"_s, u"/runs/run-a/adapters"_s};
        QCOMPARE(output, (LocalRunOutput{u"run-a"_s, u"/runs/run-a/adapters"_s}));
        // The path is the same on both sides, so the name alone has to tell them apart.
        QVERIFY(!(output == LocalRunOutput{u"run-b"_s, output.path}));
    }
};

QTEST_GUILESS_MAIN(TestRunRecords)
#include "tst_runrecords.moc"
