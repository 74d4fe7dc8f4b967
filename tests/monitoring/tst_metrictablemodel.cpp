// The metrics table's model under Qt's model tester: what each new set of rows announces (rows
// appended at the end, rows changed in place, a reset only when the keys' order changes), and
// the texts of its cells and header.
#include "monitoring/state/metrictablemodel.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

using Values = QList<std::pair<QString, QList<double>>>;

QList<MetricTableRow> rowsOf(const Values &values)
{
    QList<MetricTableRow> rows;
    for (const auto &[key, series] : values)
        rows.append(MetricTableRow::make(key, series));
    return rows;
}

} // namespace

class TestMetricTableModel : public QObject
{
    Q_OBJECT

private slots:
    void announcements_data()
    {
        QTest::addColumn<Values>("before");
        QTest::addColumn<Values>("after");
        QTest::addColumn<QStringList>("expected");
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
        QTest::newRow("values changed and a key appended")
                << two
                << Values{{u"loss"_s, {2, 1, 0.5}},
                          {u"learning_rate"_s, {1e-5, 1e-5, 2e-5}},
                          {u"kl"_s, {0.1}},
                          {u"it_s"_s, {1.5}}}
                << QStringList{u"inserted 2-3"_s, u"changed 0-1"_s};
        QTest::newRow("the last keys gone")
                << Values{{u"loss"_s, {2, 1}}, {u"learning_rate"_s, {1e-5}}, {u"kl"_s, {0.1}}}
                << Values{{u"loss"_s, {2, 1}}} << QStringList{u"removed 1-2"_s};
        QTest::newRow("the keys in another order")
                << two << Values{{u"learning_rate"_s, {1e-5, 1e-5}}, {u"loss"_s, {2, 1}}}
                << QStringList{u"reset"_s};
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
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRows(rowsOf(before));
        QStringList seen;
        const auto span = [](const QString &what, int first, int last) -> QString {
            return what + u' ' + QString::number(first) + u'-' + QString::number(last);
        };
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { seen << u"reset"_s; });
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int first, int last) {
                    seen << span(u"inserted"_s, first, last);
                });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex &, int first, int last) {
                    seen << span(u"removed"_s, first, last);
                });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    QCOMPARE(topLeft.column(), 0);
                    QCOMPARE(bottomRight.column(), model.columnCount() - 1);
                    seen << span(u"changed"_s, topLeft.row(), bottomRight.row());
                });
        model.setRows(rowsOf(after));
        QCOMPARE(seen, expected);
        QCOMPARE(model.rows(), rowsOf(after));
        QCOMPARE(model.rowCount(), after.size());
    }

    // The cells read as the table has always shown them.
    void cellTexts()
    {
        MetricTableModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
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
        QCOMPARE(model.data(model.index(0, 0), MetricTableModel::IsValidationRole).toBool(), true);
        QCOMPARE(model.data(model.index(1, 0), MetricTableModel::IsValidationRole).toBool(), false);
        QCOMPARE(model.data(model.index(1, MetricTableModel::latest), Qt::TextAlignmentRole)
                         .value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
    }

    // Counts read as the charts show them, whole; other figures keep the table's format.
    void countsReadAsWholeNumbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QStringList>("expected"); // latest, min, max
        QTest::newRow("token count") << u"avg_generated_tokens"_s << QList<double>{366.2, 280.5}
                                     << QStringList{u"281"_s, u"281"_s, u"366"_s};
        QTest::newRow("tokens trained") << u"trained_tok"_s << QList<double>{100, 6000}
                                        << QStringList{u"6000"_s, u"100"_s, u"6000"_s};
        QTest::newRow("tokens per second") << u"tok_s"_s << QList<double>{1000, 1523.4}
                                           << QStringList{u"1523"_s, u"1000"_s, u"1523"_s};
        QTest::newRow("iterations per second")
                << u"it_s"_s << QList<double>{1.5, 1000}
                << QStringList{u"1.00e+03"_s, u"1.500"_s, u"1.00e+03"_s};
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
        for (const int column :
             {MetricTableModel::latest, MetricTableModel::min, MetricTableModel::max})
            shown << model.data(model.index(0, column)).toString();
        QCOMPARE(shown, expected);
    }
};

QTEST_GUILESS_MAIN(TestMetricTableModel)
#include "tst_metrictablemodel.moc"
