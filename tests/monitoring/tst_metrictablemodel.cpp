// The metrics table's model under Qt's model tester: what each new set of rows announces (rows
// appended at the end, rows changed in place, a reset only when the keys' order changes), the
// same when it follows a running job's key index from the keys its changes name, and the texts
// of its cells and header.
#include "monitoring/state/metrictablemodel.h"

#include "model/metrickeyindex.h"

#include "../model/randommetricvalues.h"
#include "metricsamples.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QTest>

#include <functional>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

using Values = QList<std::pair<QString, QList<double>>>;

// Makes one row per pair, in the order given. Values is a list of pairs and not a map because that
// order is what the announcement cases vary.
QList<MetricTableRow> rowsOf(const Values &values)
{
    QList<MetricTableRow> rows;
    for (const auto &[key, series] : values)
        rows.append(MetricTableRow::make(key, series));
    return rows;
}

// The rows in full, a NaN equal to a NaN.
QStringList figures(const QList<MetricTableRow> &rows)
{
    // Seventeen significant digits tell any two different doubles apart, so equal texts mean equal
    // figures. A missing bound reads "-". The values 2 and 1 under loss give "loss 1 1 2 2":
    // latest, min, max and count.
    QStringList result;
    const auto number = [](std::optional<double> value) {
        return value ? QString::number(*value, 'g', 17) : u"-"_s;
    };
    for (const MetricTableRow &row : rows) {
        result << row.id + u' ' + number(row.latest) + u' ' + number(row.min) + u' '
                          + number(row.max) + u' ' + QString::number(row.count);
    }
    return result;
}

// The keys a batch of changes names, as Live Metrics gathers them from the run's events.
QSet<int> keysOf(const MetricKeyIndex::Changes &changes)
{
    // A set, so a key named in more than one of the three lists is updated once. The reset flag is
    // not looked at here; follow() has to test it first.
    QSet<int> keys(changes.added.cbegin(), changes.added.cend());
    for (const MetricKeyIndex::Growth &growth : changes.grown)
        keys.insert(growth.key);
    for (const MetricKeyIndex::Changed &changed : changes.changed)
        keys.insert(changed.key);
    return keys;
}

// A running job's samples and their key index, with the table following the index.
struct FollowedRun
{
    MetricSampleList samples;
    MetricKeyIndex index;
    MetricTableModel model;

    // A reset means the index was rebuilt, so single keys no longer describe what changed and the
    // model reads the whole index again. Otherwise it is handed just the named keys. The index has
    // already taken the change when this runs, so the model reads the new state.
    void follow(const MetricKeyIndex::Changes &changes)
    {
        if (changes.reset)
            model.resetKeys(index);
        else
            model.updateKeys(index, keysOf(changes));
    }
    void append(const tessarine::TrainingMetric &metric)
    {
        // Taken before the append: it is the position of the first sample the index has not yet
        // seen.
        const qsizetype from = samples.size();
        samples.append(metric);
        follow(index.append(samples, from));
    }
    // The samples change first, then the index reads the merged sample at the same position, and
    // the changes it returns go to the model.
    void merge(qsizetype at, const MetricValues &values)
    {
        samples.merge(at, values, {});
        follow(index.merge(samples, at));
    }
};

// What a model announces, one text a signal.
struct Announcements
{
    // Declared before context, and so destroyed after it: the connections are gone before the list
    // they write to. The slots hold a pointer to this record, which the QObject member keeps from
    // being copied.
    QStringList seen;
    QObject context; // ends the connections with the record

    explicit Announcements(QAbstractItemModel &model)
    {
        // The slots below take a copy of this lambda, since the local one ends with the
        // constructor while the connections live on.
        const auto span = [this](const QString &what, int first, int last) {
            seen << what + u' ' + QString::number(first) + u'-' + QString::number(last);
        };
        QObject::connect(&model, &QAbstractItemModel::modelReset, &context,
                         [this] { seen << u"reset"_s; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context,
                         [span](const QModelIndex &, int first, int last) {
                             span(u"inserted"_s, first, last);
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &context,
                         [span](const QModelIndex &, int first, int last) {
                             span(u"removed"_s, first, last);
                         });
        // Records rows only; the columns a change covers are checked in announcements().
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &context,
                         [span](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                             span(u"changed"_s, topLeft.row(), bottomRight.row());
                         });
    }
};

} // namespace

class TestMetricTableModel : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts are in the order of the signals. The model can announce rows in place as
    // long as one key list begins with the whole of the other; any other difference is a reset.
    void announcements_data()
    {
        QTest::addColumn<Values>("before");
        QTest::addColumn<Values>("after");
        QTest::addColumn<QStringList>("expected");
        // Row 0 is loss and row 1 is learning_rate in the cases that start from here.
        const Values two{{u"loss"_s, {2, 1}}, {u"learning_rate"_s, {1e-5, 1e-5}}};
        QTest::newRow("first rows") << Values{} << two << QStringList{u"inserted 0-1"_s};
        QTest::newRow("the same rows") << two << two << QStringList{};
        QTest::newRow("a key appended") << two
                                        << Values{{u"loss"_s, {2, 1}},
                                                  {u"learning_rate"_s, {1e-5, 1e-5}},
                                                  {u"val_loss"_s, {1.5}}}
                                        << QStringList{u"inserted 2-2"_s};
        QTest::newRow("a value changed")
                << two << Values{{u"loss"_s, {2, 1, 0.5}}, {u"learning_rate"_s, {1e-5, 1e-5}}}
                << QStringList{u"changed 0-0"_s};
        // Insertion is announced before the changes. Rows 0 and 1 both gain a value and lie next
        // to each other, so they share one signal, "changed 0-1", while the two new keys take rows
        // 2 and 3.
        QTest::newRow("values changed and a key appended")
                << two
                << Values{{u"loss"_s, {2, 1, 0.5}},
                          {u"learning_rate"_s, {1e-5, 1e-5, 2e-5}},
                          {u"kl"_s, {0.1}},
                          {u"it_s"_s, {1.5}}}
                << QStringList{u"inserted 2-3"_s, u"changed 0-1"_s};
        // The loss row stays as it was, so the removal of rows 1 and 2 is the only signal.
        QTest::newRow("the last keys gone")
                << Values{{u"loss"_s, {2, 1}}, {u"learning_rate"_s, {1e-5}}, {u"kl"_s, {0.1}}}
                << Values{{u"loss"_s, {2, 1}}} << QStringList{u"removed 1-2"_s};
        QTest::newRow("the keys in another order")
                << two << Values{{u"learning_rate"_s, {1e-5, 1e-5}}, {u"loss"_s, {2, 1}}}
                << QStringList{u"reset"_s};
        // Row 0 holds another key than before, so nothing of the old table can be kept, unlike the
        // next case, where an empty list counts as the beginning of the old one and the rows are
        // merely removed.
        QTest::newRow("another run")
                << two << Values{{u"reward"_s, {0.2}}} << QStringList{u"reset"_s};
        QTest::newRow("no rows any more") << two << Values{} << QStringList{u"removed 0-1"_s};
    }

    void announcements()
    {
        QFETCH(Values, before);
        QFETCH(Values, after);
        QFETCH(QStringList, expected);
        MetricTableModel model;
        // Attached before the first rows arrive, so the tester follows the model from empty
        // through both calls of setRows. In Fatal mode an inconsistent signal or index ends the
        // test program at once.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRows(rowsOf(before));
        QStringList seen;
        const auto span = [](const QString &what, int first, int last) -> QString {
            return what + u' ' + QString::number(first) + u'-' + QString::number(last);
        };
        // Connected after the first setRows, so that seen holds only what the step from before to
        // after announces.
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { seen << u"reset"_s; });
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int first, int last) {
                    seen << span(u"inserted"_s, first, last);
                });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex &, int first, int last) {
                    seen << span(u"removed"_s, first, last);
                });
        // A changed row must be announced over its full width, from column 0 to the last. A
        // QCOMPARE that fails in here leaves only the lambda, so the change is not recorded
        // either.
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    QCOMPARE(topLeft.column(), 0);
                    QCOMPARE(bottomRight.column(), model.columnCount() - 1);
                    seen << span(u"changed"_s, topLeft.row(), bottomRight.row());
                });
        // The signals are delivered directly during this call, so seen is complete when it
        // returns.
        model.setRows(rowsOf(after));
        QCOMPARE(seen, expected);
        QCOMPARE(model.rows(), rowsOf(after));
        QCOMPARE(model.rowCount(), after.size());
    }

    // The number is a position in the steps of followsAnIndex(), each building on those before it,
    // so a step inserted there shifts the numbers and rows here. Keys of one sample are ordered by
    // name: kl is row 0, learning_rate row 1 and loss row 2.
    void followsAnIndex_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a key gains a point") << 0 << QStringList{u"changed 2-2"_s};
        QTest::newRow("the newest point takes a new value") << 1 << QStringList{u"changed 2-2"_s};
        // learning_rate in row 1 gains nothing and separates the two, so kl and loss are announced
        // as two ranges and not as 0-2.
        QTest::newRow("keys apart gain points")
                << 2 << QStringList{u"changed 0-0"_s, u"changed 2-2"_s};
        QTest::newRow("a key found") << 3 << QStringList{u"inserted 3-3"_s, u"changed 2-2"_s};
        // alpha joins the sample that brought zeta and sorts before it, so it takes row 3 and zeta
        // moves to row 4. The keys of earlier samples keep rows 0 to 2.
        QTest::newRow("a key found that goes before one of the newest sample")
                << 4 << QStringList{u"inserted 3-3"_s};
        QTest::newRow("a point that takes no new value") << 5 << QStringList{};
        // beta enters the very first sample and so belongs among the first keys, ahead of rows
        // already shown; the index reports a rebuild.
        QTest::newRow("a later report of an older sample") << 6 << QStringList{u"reset"_s};
    }

    // Following a running job, only the rows of the keys its changes name announce, a key found
    // gets its row where the index orders it, and a rebuilt index makes every row afresh.
    void followsAnIndex()
    {
        QFETCH(int, step);
        QFETCH(QStringList, expected);
        FollowedRun run;
        QAbstractItemModelTester tester(&run.model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The index is still empty here, so the model starts with no rows and gets the first
        // sample through the same path as later ones.
        run.model.resetKeys(run.index);
        run.append(sample(1, {{u"loss"_s, 2}, {u"learning_rate"_s, 1e-5}, {u"kl"_s, 0.1}}));
        QCOMPARE(run.model.rowCount(), 3);
        // Each step starts from where the ones before it left the run.
        const QList<std::function<void()>> steps{
                [&] {
                    run.append(sample(2, {{u"loss"_s, 1.5}}));
                },
                [&] {
                    // Position 1 is the newest sample at this point. loss goes from 1.5 to 1.25
                    // there without gaining a point.
                    run.merge(1, {{u"loss"_s, 1.25}});
                },
                [&] {
                    run.append(sample(3, {{u"kl"_s, 0.2}, {u"loss"_s, 1}}));
                },
                [&] {
                    run.append(sample(4, {{u"loss"_s, 0.9}, {u"zeta"_s, 1}}));
                },
                [&] {
                    run.merge(3, {{u"alpha"_s, 3}});
                },
                [&] {
                    // The same merge as the step before: the value is already 3, so no row may be
                    // announced.
                    run.merge(3, {{u"alpha"_s, 3}});
                },
                [&] {
                    run.merge(0, {{u"beta"_s, 4}});
                },
        };
        // Replays the earlier steps without recording. Step 4, for example, first runs 0 to 3,
        // which leaves four samples and makes position 3 the newest.
        for (int before = 0; before < step; ++before)
            steps.at(before)();
        // Checks the starting state as well, so that a row left wrong by an earlier step is not
        // blamed on the one under test.
        QCOMPARE(run.model.rows(), MetricTableRow::compute(run.index));
        // Created only now, so it hears the signals of the single step that follows.
        const Announcements announced(run.model);
        steps.at(step)();
        QCOMPARE(announced.seen, expected);
        QCOMPARE(run.model.rows(), MetricTableRow::compute(run.index));
    }

    // Appends and later reports in any order, into the newest sample or an older one: the rows
    // that follow the changes are those a fresh reading of the index gives.
    void followsRandomChanges()
    {
        // a_first and z_last sort to the two ends, so a key found late can belong before or after
        // the others of its sample.
        const QStringList keys{u"loss"_s,   u"val_loss"_s, u"learning_rate"_s,
                               u"kl"_s,     u"it_s"_s,     u"reward_acc_mean"_s,
                               u"tokens"_s, u"a_first"_s,  u"z_last"_s};
        for (quint32 seed = 1; seed <= 40; ++seed) {
            QRandomGenerator random(seed);
            FollowedRun run;
            QAbstractItemModelTester tester(&run.model,
                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
            run.model.resetKeys(run.index);
            for (int round = 0; round < 60; ++round) {
                // Six of ten draws append, three merge into the newest sample and one into any
                // sample, which can make the index rebuild. The first round has to append, as
                // there is nothing to merge into.
                const int action = random.bounded(10);
                if (action < 6 || run.samples.isEmpty()) {
                    run.append(TrainingMetric(round, randomMetricValues(random, keys), {}));
                } else {
                    const qsizetype at = action < 9 ? run.samples.size() - 1
                                                    : random.bounded(run.samples.size());
                    run.merge(at, randomMetricValues(random, keys));
                }
                // Checked after each change, so the message names the round in which the rows
                // first went wrong. The comparison goes through figures() because a NaN in the
                // rows would make equal rows compare unequal.
                QVERIFY2(figures(run.model.rows()) == figures(MetricTableRow::compute(run.index)),
                         qPrintable(u"seed %1, round %2"_s.arg(seed).arg(round)));
            }
        }
    }

    // The cells read as the table has always shown them.
    void cellTexts()
    {
        MetricTableModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The NaN counts as a value but not as a bound: val_loss shows a count of 3, with 1.25 and
        // 2.5 as its min and max.
        model.setRows(
                rowsOf({{u"val_loss"_s, {2.5, 1.25, qQNaN()}}, {u"total_rewards_mean"_s, {3}}}));
        QCOMPARE(model.columnCount(), 5);
        QStringList header;
        for (int column = 0; column < model.columnCount(); ++column)
            header << model.headerData(column, Qt::Horizontal).toString();
        QCOMPARE(header, (QStringList{u"Key"_s, u"Latest"_s, u"Min"_s, u"Max"_s, u"N"_s}));
        const auto text = [&](int row, int column) {
            return model.data(model.index(row, column)).toString();
        };
        const MetricTableRow &first = model.rows().at(0);
        QCOMPARE(text(0, MetricTableModel::key), first.displayName);
        QCOMPARE(text(0, MetricTableModel::min), MetricTableRow::boundText(1.25));
        QCOMPARE(text(0, MetricTableModel::max), MetricTableRow::boundText(2.5));
        QCOMPARE(text(0, MetricTableModel::count), u"3"_s);
        QCOMPARE(text(1, MetricTableModel::key), u"Total Rewards (mean)"_s);
        QCOMPARE(text(1, MetricTableModel::latest), u"3.000"_s);
        // The role is asked of the key column; val_loss is a validation key and total_rewards_mean
        // is not.
        QCOMPARE(model.data(model.index(0, 0), MetricTableModel::IsValidationRole).toBool(), true);
        QCOMPARE(model.data(model.index(1, 0), MetricTableModel::IsValidationRole).toBool(), false);
        QCOMPARE(model.data(model.index(1, MetricTableModel::latest), Qt::TextAlignmentRole)
                         .value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
    }

    // Counts read as the charts and the tiles show them, whole, and the speed and the memory as
    // their tiles do ("%.0f", "%.2f"); other figures keep the table's format.
    void countsReadAsWholeNumbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QStringList>("expected"); // latest, min, max
        // 280.5 lies exactly between two whole numbers and reads as 280, since "%.0f" takes the
        // even neighbour of a tie. The latest value is also the smallest here, so both cells show
        // it.
        QTest::newRow("token count") << u"avg_generated_tokens"_s << QList<double>{366.2, 280.5}
                                     << QStringList{u"280"_s, u"280"_s, u"366"_s};
        QTest::newRow("tokens trained") << u"trained_tok"_s << QList<double>{100, 6000}
                                        << QStringList{u"6000"_s, u"100"_s, u"6000"_s};
        QTest::newRow("tokens per second") << u"tok_s"_s << QList<double>{1000, 1523.4}
                                           << QStringList{u"1523"_s, u"1000"_s, u"1523"_s};
        // Two decimals hold for large figures too: 1000 reads as 1000.00.
        QTest::newRow("iterations per second")
                << u"it_s"_s << QList<double>{1.5, 1000}
                << QStringList{u"1000.00"_s, u"1.50"_s, u"1000.00"_s};
        QTest::newRow("memory") << u"peak_mem"_s << QList<double>{12.5, 3.25}
                                << QStringList{u"3.25"_s, u"3.25"_s, u"12.50"_s};
        // The key contains "tokens" but is a ratio, so it must not be rounded to a whole number:
        // 0.25 would then read as 0.
        QTest::newRow("a share of the tokens") << u"hit_max_tokens_ratio"_s << QList<double>{0.25}
                                               << QStringList{u"0.250"_s, u"0.250"_s, u"0.250"_s};
    }

    void countsReadAsWholeNumbers()
    {
        QFETCH(QString, key);
        QFETCH(QList<double>, values);
        QFETCH(QStringList, expected);
        MetricTableModel model;
        model.setRows({MetricTableRow::make(key, values)});
        QStringList shown;
        // The columns are read in the order in which the expected texts are listed, which leaves
        // out the key and the count.
        for (const int column :
             {MetricTableModel::latest, MetricTableModel::min, MetricTableModel::max})
            shown << model.data(model.index(0, column)).toString();
        QCOMPARE(shown, expected);
    }
};

QTEST_GUILESS_MAIN(TestMetricTableModel)
#include "tst_metrictablemodel.moc"
