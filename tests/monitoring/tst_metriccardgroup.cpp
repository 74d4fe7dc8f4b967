#include "monitoring/state/metriccardgroup.h"

#include "metricsamples.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

QStringList ids(const QList<MetricCardGroup> &groups)
{
    QStringList result;
    for (const MetricCardGroup &group : groups)
        result.append(group.id);
    return result;
}

// Every key the groups chart, with one reward function's.
QStringList chartedKeys()
{
    return {
            u"chosen_r"_s,
            u"rejected_r"_s,
            u"val_chosen_r"_s,
            u"val_rejected_r"_s,
            u"rewards"_s,
            u"kl_penalty"_s,
            u"advantages"_s,
            u"total_rewards_mean"_s,
            u"total_rewards_std"_s,
            u"grouped_rewards_mean"_s,
            u"grouped_rewards_std"_s,
            u"kl"_s,
            u"clip_ratio_low"_s,
            u"clip_ratio_high"_s,
            u"clip_ratio_total"_s,
            u"avg_generated_tokens"_s,
            u"min_generated_tokens"_s,
            u"max_generated_tokens"_s,
            u"hit_max_tokens_ratio"_s,
            u"reward_fmt_mean"_s,
            u"reward_fmt_std"_s,
            u"reward_fmt_coverage"_s,
            u"it_s"_s,
            u"tok_s"_s,
    };
}

// Samples of `keys` in which every key follows one pattern, each at an offset and a size of its
// own (by its place in chartedKeys()).
QList<TrainingMetric> movingTogether(const QStringList &keys)
{
    const QStringList all = chartedKeys();
    const QList<double> pattern{0.1, 0.5, 0.3, 0.9, 0.7};
    QList<TrainingMetric> samples;
    for (qsizetype step = 0; step < pattern.size(); ++step) {
        MetricValues values;
        for (const QString &key : keys) {
            const double k = double(all.indexOf(key));
            values.insert(key, 0.25 * k + (1 + 0.5 * k) * pattern.at(step));
        }
        samples.append(TrainingMetric(step + 1, values, QString()));
    }
    return samples;
}

// The heights line `index` is drawn at, in millionths of the plot: its values against its scale,
// which is its own or that of every line naming the same scale.
QList<double> drawnHeights(const QList<MetricSeries> &lines, qsizetype index)
{
    const MetricSeries &line = lines.at(index);
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i != index && (line.scale.isEmpty() || lines.at(i).scale != line.scale))
            continue;
        for (const double value : lines.at(i).values) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    QList<double> heights;
    for (const double value : line.values)
        heights.append(std::round(1e6 * (value - low) / (high - low)));
    return heights;
}

QStringList seriesIds(const MetricCardGroup &group)
{
    QStringList result;
    for (const MetricSeries &series : group.series)
        result.append(series.id);
    return result;
}

} // namespace

class TestMetricCardGroup : public QObject
{
    Q_OBJECT

private slots:
    void groupsFound_data()
    {
        QTest::addColumn<QList<TrainingMetric>>("samples");
        QTest::addColumn<QStringList>("groups");

        using Samples = QList<TrainingMetric>;
        QTest::newRow("no samples") << Samples{} << QStringList{};
        QTest::newRow("loss alone belongs to no group")
                << Samples{sample(1, {{u"loss"_s, 2}, {u"val_loss"_s, 2.1}})} << QStringList{};
        QTest::newRow("every fixed group, throughput last")
                << Samples{sample(1, {{u"it_s"_s, 1},
                                      {u"chosen_r"_s, 1},
                                      {u"rewards"_s, 1},
                                      {u"grouped_rewards_std"_s, 1},
                                      {u"kl"_s, 1},
                                      {u"clip_ratio_high"_s, 1},
                                      {u"hit_max_tokens_ratio"_s, 1},
                                      {u"reward_fmt_mean"_s, 1}})}
                << QStringList{u"preference"_s, u"rlhf"_s,       u"reward-dist"_s, u"kl"_s,
                               u"clipping"_s,   u"generation"_s, u"reward-fmt"_s,  u"throughput"_s};
        QTest::newRow("reward functions in order of first occurrence")
                << Samples{sample(1, {{u"reward_zeta_mean"_s, 1}, {u"tok_s"_s, 3}}),
                           sample(2, {{u"reward_alpha_mean"_s, 1}, {u"reward_zeta_mean"_s, 2}}),
                           sample(3, {{u"kl"_s, 0.1}})}
                << QStringList{u"kl"_s, u"reward-zeta"_s, u"reward-alpha"_s, u"throughput"_s};
        QTest::newRow("coverage without a mean names no function")
                << Samples{sample(1, {{u"reward_x_coverage"_s, 0.5}})} << QStringList{};
        QTest::newRow("a function named dist shares the distribution's id")
                << Samples{sample(1, {{u"reward_dist_mean"_s, 1}, {u"total_rewards_mean"_s, 1}})}
                << QStringList{u"reward-dist"_s, u"reward-dist"_s};
        // reward_mean names the empty function, whose keys are reward__mean and so on: without
        // them there is no card that would wait for data forever.
        QTest::newRow("reward_mean alone makes no group")
                << Samples{sample(1, {{u"reward_mean"_s, 0.5}}),
                           sample(2, {{u"reward_mean"_s, 0.6}})}
                << QStringList{};
        QTest::newRow("the empty function's own keys")
                << Samples{sample(1, {{u"reward_mean"_s, 0.5}, {u"reward__std"_s, 0.1}})}
                << QStringList{u"reward-"_s};
    }

    void groupsFound()
    {
        QFETCH(QList<TrainingMetric>, samples);
        QFETCH(QStringList, groups);
        QCOMPARE(ids(MetricCardGroup::compute(samples)), groups);
    }

    void seriesOfAGroup()
    {
        // Every sample with the key is one point at its own step: repeated steps stay, nothing
        // is sorted.
        const QList<TrainingMetric> samples{
                sample(5, {{u"chosen_r"_s, 0.1}}),
                sample(3, {{u"val_chosen_r"_s, 0.2}, {u"chosen_r"_s, 0.3}}),
                sample(3, {{u"chosen_r"_s, 0.4}}),
                sample(9, {{u"loss"_s, 1}}),
        };
        const QList<MetricCardGroup> groups = MetricCardGroup::compute(samples);
        QCOMPARE(groups.size(), 1);
        const MetricCardGroup &group = groups.at(0);
        QCOMPARE(group.title, u"Preference Rewards"_s);
        QCOMPARE(group.subtitle,
                 u"Chosen vs rejected reward on training (solid) and validation (dashed) batches."_s);
        QCOMPARE(seriesIds(group), (QStringList{u"chosen_r"_s, u"val_chosen_r"_s}));
        const MetricSeries &train = group.series.at(0);
        QCOMPARE(train.label, u"Chosen (train)"_s);
        QCOMPARE(train.color, NamedColor::green);
        QVERIFY(!train.isDashed);
        QCOMPARE(train.values, (QList<double>{0.1, 0.3, 0.4}));
        QCOMPARE(train.xSteps, (QList<qint64>{5, 3, 3}));
        const MetricSeries &validation = group.series.at(1);
        QCOMPARE(validation.label, u"Chosen (val)"_s);
        QVERIFY(validation.isDashed);
        QCOMPARE(validation.xSteps, QList<qint64>{3});
    }

    // Lines of one unit share a chart's scale; token counts read as whole numbers, the speed with
    // the decimals of its tile.
    void scalesAndCounts()
    {
        const QList<MetricCardGroup> groups = MetricCardGroup::compute(
                {sample(1, {{u"chosen_r"_s, 0.5},
                            {u"rejected_r"_s, 0.1},
                            {u"val_chosen_r"_s, 0.4},
                            {u"avg_generated_tokens"_s, 314.2},
                            {u"hit_max_tokens_ratio"_s, 0.1},
                            {u"it_s"_s, 1.9},
                            {u"tok_s"_s, 320.5},
                            {u"kl_penalty"_s, 0.1},
                            {u"rewards"_s, 1},
                            {u"advantages"_s, 0.6}})});
        QHash<QString, const MetricSeries *> byKey;
        for (const MetricCardGroup &group : groups) {
            for (const MetricSeries &series : group.series)
                byKey.insert(series.id, &series);
        }
        QCOMPARE(byKey.size(), 10);
        QVERIFY(!byKey[u"chosen_r"_s]->scale.isEmpty());
        QCOMPARE(byKey[u"rejected_r"_s]->scale, byKey[u"chosen_r"_s]->scale);
        QCOMPARE(byKey[u"val_chosen_r"_s]->scale, byKey[u"chosen_r"_s]->scale);
        // An advantage is a reward less its baseline, the KL penalty what the reward gives up.
        QVERIFY(!byKey[u"rewards"_s]->scale.isEmpty());
        QCOMPARE(byKey[u"advantages"_s]->scale, byKey[u"rewards"_s]->scale);
        QCOMPARE(byKey[u"kl_penalty"_s]->scale, byKey[u"rewards"_s]->scale);
        // A share of capped rollouts is not a token count, nor tokens per second iterations.
        QCOMPARE(byKey[u"avg_generated_tokens"_s]->decimals, 0);
        QVERIFY(byKey[u"hit_max_tokens_ratio"_s]->scale.isEmpty());
        QCOMPARE(byKey[u"hit_max_tokens_ratio"_s]->decimals, std::nullopt);
        QCOMPARE(byKey[u"tok_s"_s]->decimals, 0);
        QVERIFY(byKey[u"it_s"_s]->scale.isEmpty() && byKey[u"tok_s"_s]->scale.isEmpty());
        QCOMPARE(byKey[u"it_s"_s]->decimals, 2);
        QCOMPARE(MetricCardGroup::figureDecimals(u"peak_mem"_s), 2);
        QCOMPARE(MetricCardGroup::figureDecimals(u"trained_tok"_s), 0);
        QCOMPARE(MetricCardGroup::figureDecimals(u"loss"_s), std::nullopt);
    }

    // Every key moves with one pattern, each at an offset and a size of its own, as an advantage
    // follows its reward. A line on a scale of its own is drawn from its smallest value at the
    // bottom to its largest at the top, lines sharing a scale against the values of all of them
    // (ChartSeries::scale): drawn so, two lines that lie exactly on each other must differ in
    // their dashes, or one hides the other. Each group is tried with every set of its keys that
    // a trainer may report.
    void noLineHidesAnother_data()
    {
        QTest::addColumn<QStringList>("keys");
        for (const MetricCardGroup &group : MetricCardGroup::compute(movingTogether(chartedKeys())))
            QTest::newRow(qPrintable(group.id)) << seriesIds(group);
    }

    void noLineHidesAnother()
    {
        QFETCH(QStringList, keys);
        for (quint32 mask = 1; mask < (1u << keys.size()); ++mask) {
            QStringList reported;
            for (qsizetype k = 0; k < keys.size(); ++k) {
                if (mask & (1u << k))
                    reported.append(keys.at(k));
            }
            for (const MetricCardGroup &group : MetricCardGroup::compute(movingTogether(reported))) {
                const QList<MetricSeries> &lines = group.series;
                for (qsizetype a = 0; a < lines.size(); ++a) {
                    for (qsizetype b = a + 1; b < lines.size(); ++b) {
                        if (drawnHeights(lines, a) != drawnHeights(lines, b))
                            continue;
                        QVERIFY2(lines.at(a).isDashed != lines.at(b).isDashed,
                                 qPrintable(lines.at(b).id + u" hides "_s + lines.at(a).id
                                            + u" of "_s + reported.join(u", "_s)));
                    }
                }
            }
        }
    }

    // Lines that measure one thing in two ways lie exactly on each other, each on its own scale:
    // the mean and the coverage of a reward that is 0 or 1 per completion, the iterations and
    // tokens per second of the same batches. The second of each pair is dashed and, where the
    // colours were alike, coloured apart, so that both show.
    void coincidingLinesBothShow()
    {
        const QList<MetricCardGroup> groups = MetricCardGroup::compute(
                {sample(1, {{u"reward_r1_int_reward_func_mean"_s, 0.5},
                            {u"reward_r1_int_reward_func_coverage"_s, 0.5},
                            {u"it_s"_s, 2},
                            {u"tok_s"_s, 400}}),
                 sample(2, {{u"reward_r1_int_reward_func_mean"_s, 1},
                            {u"reward_r1_int_reward_func_coverage"_s, 1},
                            {u"it_s"_s, 3},
                            {u"tok_s"_s, 600}})});
        QCOMPARE(groups.size(), 2);
        const MetricCardGroup &reward = groups.at(0);
        QCOMPARE(seriesIds(reward), (QStringList{u"reward_r1_int_reward_func_mean"_s,
                                                 u"reward_r1_int_reward_func_coverage"_s}));
        QVERIFY(!reward.series.at(0).isDashed);
        QVERIFY(reward.series.at(1).isDashed);
        const MetricCardGroup &throughput = groups.at(1);
        QCOMPARE(throughput.id, u"throughput"_s);
        QVERIFY(!throughput.series.at(0).isDashed);
        QVERIFY(throughput.series.at(1).isDashed);
        QCOMPARE(throughput.series.at(0).color, NamedColor::cyan);
        QCOMPARE(throughput.series.at(1).color, NamedColor::purple);
    }

    void rewardFunctionGroup()
    {
        const QList<MetricCardGroup> groups = MetricCardGroup::compute(
                {sample(1, {{u"reward_accuracy_reward_mean"_s, 0.5},
                            {u"reward_accuracy_reward_std"_s, 0.1}})});
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.at(0).id, u"reward-accuracy_reward"_s);
        QCOMPARE(groups.at(0).title, u"Reward \u00b7 Accuracy Reward"_s);
        QCOMPARE(groups.at(0).series.size(), 2);
        QCOMPARE(groups.at(0).series.at(0).label, u"\u03bc"_s);
        QCOMPARE(groups.at(0).series.at(0).color, NamedColor::green);
        QCOMPARE(groups.at(0).series.at(1).label, u"\u03c3"_s);
        QCOMPARE(groups.at(0).series.at(1).color, NamedColor::yellow);

        // The distribution's σ lines are their μ colours at 55 %.
        const QList<MetricCardGroup> distribution = MetricCardGroup::compute(
                {sample(1, {{u"total_rewards_std"_s, 1}})});
        QCOMPARE(distribution.at(0).series.at(0).opacity, 0.55);
        QCOMPARE(distribution.at(0).series.at(0).label, u"Total \u03c3"_s);
    }

    void rewardFunctionName_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name"); // "<none>": names no function
        QTest::newRow("plain") << u"reward_format_mean"_s << u"format"_s;
        QTest::newRow("one letter") << u"reward_x_mean"_s << u"x"_s;
        QTest::newRow("overlapping prefix and ending") << u"reward_mean"_s << QString();
        QTest::newRow("double underscore") << u"reward__mean"_s << QString();
        QTest::newRow("std") << u"reward_format_std"_s << u"<none>"_s;
        QTest::newRow("upper case") << u"Reward_x_mean"_s << u"<none>"_s;
    }

    void rewardFunctionName()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        const auto found = MetricCardGroup::rewardFunctionName(key);
        QCOMPARE(found ? *found : u"<none>"_s, name);
    }

    void humanise_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two words") << u"accuracy_reward"_s << u"Accuracy Reward"_s;
        QTest::newRow("one word") << u"format"_s << u"Format"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("upper case lowered") << u"XML_check"_s << u"Xml Check"_s;
        QTest::newRow("tab separates words") << u"a\tbC"_s << u"A\tBc"_s;
    }

    void humanise()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(MetricCardGroup::humanise(name), expected);
    }
};

QTEST_GUILESS_MAIN(TestMetricCardGroup)
#include "tst_metriccardgroup.moc"
