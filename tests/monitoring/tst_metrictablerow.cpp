/*
 * Checks the summary rows computed per metric key from a list of training samples, and the labels
 * made from those keys. The samples go through MetricTableRow::compute directly or by way of a
 * MetricKeyIndex, and both paths must report the same bounds. Slots ending in _data fill a table,
 * and Qt Test then runs the slot of the same name once per table row. The other slots stand alone,
 * so no test depends on what an earlier one left behind.
 */
#include "monitoring/state/metrictablerow.h"

#include "metricsamples.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestMetricTableRow : public QObject
{
    Q_OBJECT

private slots:
    void rows()
    {
        // No samples give an empty list, not a placeholder row.
        QCOMPARE(MetricTableRow::compute(QList<TrainingMetric>{}), QList<MetricTableRow>{});

        const QList<MetricTableRow> rows = MetricTableRow::compute({
                sample(1, {{u"loss"_s, 2.0}, {u"x"_s, 2.0}}),
                sample(2, {{u"val_loss"_s, 2.5}}),
                sample(3, {{u"x"_s, 1.0}, {u"loss"_s, 1.5}, {u"a"_s, 7}}),
        });
        // Six values under four distinct keys make four rows: a key seen again updates its row
        // instead of adding one.
        QCOMPARE(rows.size(), 4);
        // First occurrence order; names of one sample in name order.
        QCOMPARE(rows.at(0).id, u"loss"_s);
        QCOMPARE(rows.at(1).id, u"x"_s);
        QCOMPARE(rows.at(2).id, u"val_loss"_s);
        QCOMPARE(rows.at(3).id, u"a"_s);
        // The whole row is compared. x is 2.0 in the first sample and 1.0 in the third, so latest
        // and minimum are both 1.0 and the maximum is 2.0. The count is 2 because the second
        // sample has no x.
        QCOMPARE(rows.at(1), (MetricTableRow{u"x"_s, u"x"_s, u"X"_s, false, 1.0, 1.0, 2.0, 2}));
        QCOMPARE(rows.at(2).displayName, u"Val Loss"_s);
        QVERIFY(rows.at(2).isValidation);
        QCOMPARE(rows.at(0).latest, 1.5);
        QCOMPARE(rows.at(0).count, 2);
    }

    // A NaN or an infinity is no bound, wherever it stands; the live model keeps its bounds
    // sample by sample and must agree.
    void boundsOfFiniteValuesOnly_data()
    {
        QTest::addColumn<QList<double>>("values");
        // An empty optional stands for a metric that has no bound.
        QTest::addColumn<std::optional<double>>("min");
        QTest::addColumn<std::optional<double>>("max");
        const double nan = std::nan("");
        const double inf = std::numeric_limits<double>::infinity();
        // Comparisons with NaN are false, so a running minimum seeded with a leading NaN would
        // never be replaced by 1.
        QTest::newRow("NaN first")
                << QList<double>{nan, 1, 3} << std::optional(1.0) << std::optional(3.0);
        QTest::newRow("NaN between")
                << QList<double>{1, nan, 3} << std::optional(1.0) << std::optional(3.0);
        QTest::newRow("NaN last") << QList<double>{3, 1, nan} << std::optional(1.0)
                                  << std::optional(3.0);
        // Only 2 and -4 are finite here, which makes them the maximum and the minimum.
        QTest::newRow("infinities around")
                << QList<double>{-inf, 2, inf, -4} << std::optional(-4.0) << std::optional(2.0);
        QTest::newRow("one value")
                << QList<double>{-0.5} << std::optional(-0.5) << std::optional(-0.5);
        QTest::newRow("only NaN") << QList<double>{nan, nan} << std::optional<double>()
                                  << std::optional<double>();
        QTest::newRow("no finite value") << QList<double>{inf, nan, -inf} << std::optional<double>()
                                         << std::optional<double>();
    }

    void boundsOfFiniteValuesOnly()
    {
        QFETCH(QList<double>, values);
        QFETCH(std::optional<double>, min);
        QFETCH(std::optional<double>, max);
        QList<TrainingMetric> samples;
        // One key in each sample means compute yields a single row, the one constFirst reads
        // below.
        for (qsizetype i = 0; i < values.size(); ++i)
            samples.append(sample(i + 1, {{u"loss"_s, values.at(i)}}));

        const MetricTableRow row = MetricTableRow::compute(samples).constFirst();
        QCOMPARE(row.min, min);
        QCOMPARE(row.max, max);
        // Values that are no bound still count: inf, nan, -inf gives a count of 3 with both bounds
        // empty.
        QCOMPARE(row.count, values.size());

        const MetricSampleList list(samples);
        MetricKeyIndex index;
        // The same samples now go in through the index, so changing how one path treats NaN or
        // infinity fails here unless the other follows.
        index.append(list, 0);
        QCOMPARE(MetricTableRow::compute(index).constFirst().min, min);
        QCOMPARE(MetricTableRow::compute(index).constFirst().max, max);
    }

    void boundText()
    {
        QCOMPARE(MetricTableRow::boundText(std::nullopt), u"\u2014"_s);
        QCOMPARE(MetricTableRow::boundText(1.5), u"1.500"_s);
        // The choice of notation goes by magnitude, so a tiny negative bound gets an exponent and
        // keeps its sign.
        QCOMPARE(MetricTableRow::boundText(-2e-5), u"-2.00e-05"_s);
    }

    // The mark is the exact lower-case prefix "val_". "validation_loss" starts with the same three
    // letters but has no underscore after them, so it does not match.
    void validation()
    {
        QVERIFY(MetricTableRow::make(u"val_loss"_s, {1}).isValidation);
        QVERIFY(!MetricTableRow::make(u"validation_loss"_s, {1}).isValidation);
        QVERIFY(!MetricTableRow::make(u"VAL_loss"_s, {1}).isValidation);
    }

    // Only a closing statistic goes into brackets, so x_mean_std keeps Mean as a word. The dot
    // after Reward appears when a name stands between the prefix and such a statistic:
    // reward_format_coverage has it, while reward_mean and reward_rate do not.
    void humanise_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QList<std::pair<QString, QString>> cases{
                {u"loss"_s, u"Loss"_s},
                {u"val_loss"_s, u"Val Loss"_s},
                {u"learning_rate"_s, u"Learning Rate"_s},
                {u"chosen_r"_s, u"Chosen R"_s},
                {u"val_rejected_r"_s, u"Val Rejected R"_s},
                {u"peak_mem"_s, u"Peak Mem"_s},
                {u"kl_penalty"_s, u"KL Penalty"_s},
                {u"kl"_s, u"KL"_s},
                {u"lr"_s, u"LR"_s},
                {u"val_kl"_s, u"Val KL"_s},
                {u"total_rewards_mean"_s, u"Total Rewards (mean)"_s},
                {u"grouped_rewards_std"_s, u"Grouped Rewards (std)"_s},
                {u"reward_format_coverage"_s, u"Reward \u00b7 Format (coverage)"_s},
                // A reward function's name is split as the name it is, as its card's title.
                {u"reward_r1_soft_format_reward_func_mean"_s,
                 u"Reward \u00b7 R1 Soft Format Reward Func (mean)"_s},
                {u"reward_r1_int_reward_func_std"_s, u"Reward \u00b7 R1 Int Reward Func (std)"_s},
                {u"reward_mean"_s, u"Reward (mean)"_s},
                {u"clip_ratio_low"_s, u"Clip Ratio Low"_s},
                {u"hit_max_tokens_ratio"_s, u"Hit Max Tokens Ratio"_s},
                {u"trained_tok"_s, u"Trained Tok"_s},
                // Rates per second are written as the charts' legends and the tiles write them.
                {u"it_s"_s, u"it/s"_s},
                {u"tok_s"_s, u"tok/s"_s},
                {u"val_tok_s"_s, u"Val tok/s"_s},
                {u"x_mean_std"_s, u"X Mean (std)"_s},
                // "_s" and "_r" are read so only as words of their own.
                {u"grad_scale"_s, u"Grad Scale"_s},
                {u"reward_rate"_s, u"Reward Rate"_s},
                {u"tokens_s_total"_s, u"tokens/s Total"_s},
                {u"_mean"_s, u" (mean)"_s},
        };
        // The key doubles as the row's name, so a failure names the key that broke.
        for (const auto &[key, expected] : cases)
            QTest::newRow(qPrintable(key)) << key << expected;
    }

    void humanise()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(MetricTableRow::humanise(key), expected);
    }
};

// Needs only a QCoreApplication, so no display is required. The include below brings in the code
// moc generates for a Q_OBJECT class defined in a source file; without it the test does not link.
QTEST_GUILESS_MAIN(TestMetricTableRow)
#include "tst_metrictablerow.moc"
