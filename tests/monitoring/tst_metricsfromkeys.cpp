/*
 * Drives a growing list of samples and its key index side by side and demands that table rows and
 * chart groups computed from the index equal those computed from the plain list. Each change goes
 * to the sample list first and is then reported to the index, which reads the list to catch up.
 * The list computation serves as the reference, so the two overloads of compute are checked
 * against each other and not against fixed figures. A second test covers emptying the index.
 */
#include "model/metrickeyindex.h"
#include "monitoring/state/metriccardgroup.h"
#include "monitoring/state/metrictablerow.h"

#include "../model/randommetricvalues.h"
#include "metricsamples.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestMetricsFromKeys : public QObject
{
    Q_OBJECT

private slots:
    // The table rows and the chart groups of a running job, taken from its key index, agree with
    // the computation over the whole list as the run grows in chunks and its newest (now and
    // then an older) sample gains values of a later report.
    void agreeWithTheWholeListComputation()
    {
        // loss and val_loss chart in no group, so they exercise the rows alone. reward_mean and
        // reward__coverage both concern the empty function name, and reward_fmt_mean and
        // reward_acc_mean can turn up in either order, which decides the order of their groups.
        const QStringList keys{u"loss"_s,
                               u"val_loss"_s,
                               u"it_s"_s,
                               u"tok_s"_s,
                               u"kl"_s,
                               u"chosen_r"_s,
                               u"val_chosen_r"_s,
                               u"reward_fmt_mean"_s,
                               u"reward_fmt_std"_s,
                               u"reward_mean"_s,
                               u"reward_acc_mean"_s,
                               u"reward__coverage"_s,
                               u"total_rewards_std"_s,
                               u"hit_max_tokens_ratio"_s};
        // Fixed seeds make each run repeat the same sequence of changes.
        for (quint32 seed = 1; seed <= 40; ++seed) {
            QRandomGenerator random(seed);
            const auto randomValues = [&] { return randomMetricValues(random, keys); };

            MetricSampleList samples;
            MetricKeyIndex index;
            for (int round = 0; round < 60; ++round) {
                // Of the values 0 to 9, 0 to 5 append, 6 to 8 merge into the newest sample and 9
                // merges into one picked at random. An empty list must append, since there is no
                // sample to merge into.
                const int action = random.bounded(10);
                if (action < 6 || samples.isEmpty()) {
                    const qsizetype from = samples.size();
                    // The upper bound is exclusive, so a chunk holds 0 to 3 samples and the index
                    // also meets an append that adds nothing. Steps are drawn at random from 0 to
                    // 49, so they repeat and run backwards.
                    const int count = random.bounded(0, 4);
                    for (int i = 0; i < count; ++i)
                        samples.append(TrainingMetric(random.bounded(0, 50), randomValues(), {}));
                    index.append(samples, from);
                } else {
                    const qsizetype at = action < 9 ? samples.size() - 1
                                                    : random.bounded(samples.size());
                    samples.merge(at, randomValues(), {});
                    index.merge(samples, at);
                }
                const QList<TrainingMetric> all = samples.toList();
                const QList<MetricTableRow> expectedRows = MetricTableRow::compute(all);
                const QList<MetricTableRow> rows = MetricTableRow::compute(index);
                // A failed QCOMPARE leaves the test function, so unequal sizes stop here before
                // the loop could read past the shorter list.
                QCOMPARE(rows.size(), expectedRows.size());
                for (qsizetype i = 0; i < rows.size(); ++i) {
                    const MetricTableRow &a = rows.at(i);
                    const MetricTableRow &b = expectedRows.at(i);
                    QCOMPARE(a.id, b.id);
                    QCOMPARE(a.count, b.count);
                    // NaN compares unequal to itself: compare the texts' bits instead.
                    QCOMPARE(QString::number(a.latest), QString::number(b.latest));
                    QCOMPARE(a.min, b.min);
                    QCOMPARE(a.max, b.max);
                }
                const QList<MetricCardGroup> groups = MetricCardGroup::compute(index);
                const QList<MetricCardGroup> expectedGroups = MetricCardGroup::compute(all);
                QCOMPARE(groups.size(), expectedGroups.size());
                for (qsizetype g = 0; g < groups.size(); ++g) {
                    QCOMPARE(groups.at(g).id, expectedGroups.at(g).id);
                    QCOMPARE(groups.at(g).title, expectedGroups.at(g).title);
                    QCOMPARE(groups.at(g).series.size(), expectedGroups.at(g).series.size());
                    for (qsizetype s = 0; s < groups.at(g).series.size(); ++s) {
                        // A copy, because the point lists are emptied before the comparison while
                        // label, colour, scale and the rest must still match.
                        MetricSeries expected = expectedGroups.at(g).series.at(s);
                        // The index's groups name their keys; the values are read through it.
                        expected.values.clear();
                        expected.xSteps.clear();
                        QCOMPARE(groups.at(g).series.at(s), expected);
                    }
                }
            }
        }
    }

    void noSamplesNoGroups()
    {
        MetricSampleList samples;
        samples.append(sample(1, {{u"kl"_s, 1}}));
        MetricKeyIndex index;
        index.append(samples, 0);
        QCOMPARE(MetricCardGroup::compute(index).size(), 1);
        // Clearing leaves samples untouched: the empty results show that both computations read
        // nothing but the index.
        index.clear();
        QVERIFY(MetricCardGroup::compute(index).isEmpty());
        QVERIFY(MetricTableRow::compute(index).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMetricsFromKeys)
#include "tst_metricsfromkeys.moc"
