#include "monitoring/livemetricsmodel.h"

#include "metricsamples.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestLiveMetricsModel : public QObject
{
    Q_OBJECT

private slots:
    // A run that grows in chunks, whose newest (and now and then an older) sample gains values
    // of a later report, always agrees with the computation over the whole list. A view that
    // takes in a long burst over several ticks lags behind: the model then agrees with the
    // computation over the samples it has taken in.
    void agreesWithTheWholeListComputation_data()
    {
        QTest::addColumn<bool>("inParts");
        QTest::newRow("whole") << false;
        QTest::newRow("in parts") << true;
    }

    void agreesWithTheWholeListComputation()
    {
        QFETCH(bool, inParts);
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
        for (quint32 seed = 1; seed <= 40; ++seed) {
            QRandomGenerator random(seed);
            auto randomValues = [&] {
                MetricValues values;
                const int count = random.bounded(1, 4);
                for (int i = 0; i < count; ++i) {
                    const QString &key = keys.at(random.bounded(keys.size()));
                    // A few exact repeats and a NaN test the kept range.
                    const int pick = random.bounded(20);
                    values.insert(key, pick == 0  ? std::nan("")
                                       : pick < 5 ? 1.0
                                                  : random.generateDouble());
                }
                return values;
            };

            QList<TrainingMetric> samples;
            LiveMetricsModel model;
            for (int round = 0; round < 60; ++round) {
                const int action = random.bounded(10);
                if (action < 6 || samples.isEmpty()) {
                    const qsizetype from = samples.size();
                    const int count = random.bounded(0, 4);
                    for (int i = 0; i < count; ++i)
                        samples.append(TrainingMetric(random.bounded(0, 50), randomValues(), {}));
                    if (!inParts) {
                        model.append(samples, from);
                    } else {
                        const qsizetype taken = model.sampleCount();
                        model.append(samples, taken,
                                     taken
                                             + random.bounded(qsizetype(0),
                                                              samples.size() - taken + 1));
                    }
                } else {
                    const qsizetype index = action < 9 ? samples.size() - 1
                                                       : random.bounded(samples.size());
                    samples[index].values.insert(randomValues());
                    model.update(samples, index);
                }
                if (!inParts)
                    QCOMPARE(model.sampleCount(), samples.size());
                const QList<TrainingMetric> in = samples.first(model.sampleCount());
                const QList<MetricTableRow> expectedRows = MetricTableRow::compute(in);
                const QList<MetricTableRow> rows = model.rows();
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
                const QList<MetricCardGroup> groups = model.groups();
                const QList<MetricCardGroup> expectedGroups = MetricCardGroup::compute(in);
                QCOMPARE(groups.size(), expectedGroups.size());
                for (qsizetype g = 0; g < groups.size(); ++g) {
                    QCOMPARE(groups.at(g).id, expectedGroups.at(g).id);
                    QCOMPARE(groups.at(g).series.size(), expectedGroups.at(g).series.size());
                    for (qsizetype s = 0; s < groups.at(g).series.size(); ++s) {
                        const MetricSeries &a = groups.at(g).series.at(s);
                        const MetricSeries &b = expectedGroups.at(g).series.at(s);
                        QCOMPARE(a.id, b.id);
                        QCOMPARE(a.xSteps, b.xSteps);
                        QCOMPARE(a.values.size(), b.values.size());
                        for (qsizetype v = 0; v < a.values.size(); ++v)
                            QCOMPARE(QString::number(a.values.at(v)),
                                     QString::number(b.values.at(v)));
                    }
                }
            }
        }
    }

    void clearStartsOver()
    {
        LiveMetricsModel model;
        QList<TrainingMetric> samples{sample(1, {{u"kl"_s, 1}})};
        model.append(samples, 0);
        QCOMPARE(model.groups().size(), 1);
        model.clear();
        QCOMPARE(model.sampleCount(), 0);
        QVERIFY(model.groups().isEmpty());
        QVERIFY(model.rows().isEmpty());
        QVERIFY(!model.points(u"kl"_s));
    }
};

QTEST_GUILESS_MAIN(TestLiveMetricsModel)
#include "tst_livemetricsmodel.moc"
