#include "monitoring/metrictablerow.h"

#include "metricsamples.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestMetricTableRow : public QObject
{
    Q_OBJECT

private slots:
    void rows()
    {
        QCOMPARE(MetricTableRow::compute({}), QList<MetricTableRow>{});

        const QList<MetricTableRow> rows = MetricTableRow::compute({
                sample(1, {{u"loss"_s, 2.0}, {u"x"_s, 2.0}}),
                sample(2, {{u"val_loss"_s, 2.5}}),
                sample(3, {{u"x"_s, 1.0}, {u"loss"_s, 1.5}, {u"a"_s, 7}}),
        });
        QCOMPARE(rows.size(), 4);
        // First occurrence order; names of one sample in name order.
        QCOMPARE(rows.at(0).id, u"loss"_s);
        QCOMPARE(rows.at(1).id, u"x"_s);
        QCOMPARE(rows.at(2).id, u"val_loss"_s);
        QCOMPARE(rows.at(3).id, u"a"_s);
        QCOMPARE(rows.at(1), (MetricTableRow{u"x"_s, u"x"_s, u"X"_s, false, 1.0, 1.0, 2.0, 2}));
        QCOMPARE(rows.at(2).displayName, u"Val Loss"_s);
        QVERIFY(rows.at(2).isValidation);
        QCOMPARE(rows.at(0).latest, 1.5);
        QCOMPARE(rows.at(0).count, 2);
    }

    void validation()
    {
        QVERIFY(MetricTableRow::make(u"val_loss"_s, {1}).isValidation);
        QVERIFY(!MetricTableRow::make(u"validation_loss"_s, {1}).isValidation);
        QVERIFY(!MetricTableRow::make(u"VAL_loss"_s, {1}).isValidation);
    }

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
                {u"kl_penalty"_s, u"Kl Penalty"_s},
                {u"total_rewards_mean"_s, u"Total Rewards (mean)"_s},
                {u"grouped_rewards_std"_s, u"Grouped Rewards (std)"_s},
                {u"reward_format_coverage"_s, u"Reward Format (coverage)"_s},
                {u"clip_ratio_low"_s, u"Clip Ratio Low"_s},
                {u"hit_max_tokens_ratio"_s, u"Hit Max Tokens Ratio"_s},
                {u"trained_tok"_s, u"Trained Tok"_s},
                {u"it_s"_s, u"It/s"_s},
                {u"tok_s"_s, u"Tok/s"_s},
                {u"x_mean_std"_s, u"X Mean (std)"_s},
                {u"grad_scale"_s, u"Grad/scale"_s},
                {u"_mean"_s, u" (mean)"_s},
        };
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

QTEST_GUILESS_MAIN(TestMetricTableRow)
#include "tst_metrictablerow.moc"
