// A run's samples folded one at a time into the series that its detail sheet shows, against
// what the sheet's parts make of the samples themselves, ordered by step.
#include "model/runmetricseries.h"
#include "monitoring/state/metriccardgroup.h"
#include "monitoring/state/metrictablerow.h"
#include "runs/state/runcontent.h"

#include <QRandomGenerator>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Samples of a GRPO-like run: a few names that come and go, reward functions whose keys first
// appear late, steps that repeat and, where asked, come out of order.
QList<TrainingMetric> samples(QRandomGenerator &random, int count, bool ordered)
{
    // Names without samples behind them are never added, so a name that no sample drew is missing
    // from both sides of the comparison.
    static const QString names[] = {u"loss"_s,
                                    u"val_loss"_s,
                                    u"kl"_s,
                                    u"it_s"_s,
                                    u"tok_s"_s,
                                    u"peak_mem"_s,
                                    u"reward_mean"_s,
                                    u"reward_format_mean"_s,
                                    u"reward_format_std"_s,
                                    u"reward_acc_mean"_s,
                                    u"clip_ratio_low"_s};
    QList<TrainingMetric> result;
    qint64 step = 0;
    for (int i = 0; i < count; ++i) {
        MetricValues values;
        for (const QString &name : names) {
            // A name is in a sample with a chance of one in three, so a sample may carry a few
            // values or none, and a name may first turn up late.
            if (random.bounded(3) == 0)
                values.insert(name, double(random.bounded(1000)) / 7);
        }
        // Ordered steps grow by 0, 1 or 2, so they repeat but never fall back. Otherwise a step is
        // drawn from 0 to count / 3: with 7 samples that is 0 to 2, so some of them must share a
        // step.
        step = ordered ? step + random.bounded(3) : qint64(random.bounded(count / 3 + 1));
        // The running number tells samples of the same step apart by their text.
        result.append(TrainingMetric(step, values, u"line "_s + QString::number(i)));
    }
    return result;
}

// Adds the samples in the order given and does no sorting, so putting late steps in their place is
// left to the builder.
RunMetricSeries folded(const QList<TrainingMetric> &samples)
{
    RunMetricSeries::Builder builder;
    for (const TrainingMetric &sample : samples)
        builder.add(sample);
    return builder.take();
}

} // namespace

class TestRunMetricSeries : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheSamples_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("ordered");
        QTest::newRow("none") << 0 << true;
        QTest::newRow("one") << 1 << true;
        QTest::newRow("in step order") << 300 << true;
        QTest::newRow("out of step order") << 300 << false;
        QTest::newRow("few, out of order") << 7 << false;
    }

    void sameAsTheSamples()
    {
        QFETCH(int, count);
        QFETCH(bool, ordered);
        // The seed comes from the row, 301 for the ordered 300 samples and 302 for the unordered
        // ones, so a failure can be repeated. The ten rounds draw on from one generator and so see
        // different samples.
        QRandomGenerator random(quint32(count) + (ordered ? 1 : 2));
        for (int round = 0; round < 10; ++round) {
            QList<TrainingMetric> metrics = samples(random, count, ordered);
            const RunMetricSeries series = folded(metrics);
            // Sorted after the folding, so that the series has seen the samples as they came. The
            // sort must be stable: samples of one step keep their order of arrival, which decides
            // which of them is the latest.
            std::stable_sort(metrics.begin(), metrics.end(),
                             [](const auto &a, const auto &b) { return a.step < b.step; });
            QCOMPARE(series.sampleCount, metrics.size());
            QCOMPARE(MetricCardGroup::compute(series), MetricCardGroup::compute(metrics));
            QCOMPARE(MetricTableRow::compute(series), MetricTableRow::compute(metrics));
            QCOMPARE(RunContent::lossLines(series), RunContent::lossLines(metrics));
            QCOMPARE(RunContent::recentSamples(series), RunContent::recentSamples(metrics));
            // The series made here gets the sorted samples, the folded one the unsorted, so the
            // two are equal only if the order between different steps leaves no trace.
            QCOMPARE(series, RunMetricSeries::of(metrics));
        }
    }

    // The samples are not kept: only the newest few, whole.
    void keepsOnlyTheNewestSamples()
    {
        QRandomGenerator random(4);
        const RunMetricSeries series = folded(samples(random, 1000, true));
        QCOMPARE(series.recent.size(), RunMetricSeries::recentCount);
        // Values and steps are separate lists that belong together by index, so they must be
        // equally long.
        QCOMPARE(series.points.value(u"kl"_s).values.size(),
                 series.points.value(u"kl"_s).steps.size());
    }
};

QTEST_GUILESS_MAIN(TestRunMetricSeries)
#include "tst_runmetricseries.moc"
