// Chart data as CSV: the step first, a column per line, records merged by step with empty cells
// where a line has no point, repeated steps kept, numbers that read back exactly, and names that
// a spreadsheet would run as formulas made inert.
#include "model/chartcsv.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The lambdas capture their own copies of the lists, so the column stays usable after this
// function returns. The length comes from the steps alone, so there must be at least as many
// values.
ChartCsv::Column column(const QString &header, QList<qint64> steps, QList<double> values,
                        bool single = false)
{
    return {header, steps.size(), [steps](qsizetype i) { return steps.at(i); },
            [values](qsizetype i) { return values.at(i); }, single};
}

} // namespace

class TestChartCsv : public QObject
{
    Q_OBJECT

private slots:
    void mergesByStep()
    {
        // The steps 1, 2, 3 and 2, 4 merge into four rows. Only step 2 has both cells filled.
        const QByteArray csv = ChartCsv::table(u"step"_s,
                                               {column(u"loss"_s, {1, 2, 3}, {2.5, 2.25, 0.1}),
                                                column(u"val_loss"_s, {2, 4}, {2.75, 1.0 / 3})});
        QCOMPARE(csv, QByteArray("step,loss,val_loss\r\n"
                                 "1,2.5,\r\n"
                                 "2,2.25,2.75\r\n"
                                 "3,0.1,\r\n"
                                 "4,,0.3333333333333333\r\n"));
    }

    void repeatedStepsKeepEveryPoint()
    {
        // Step 5 occurs twice in a and once in b, which gives two rows: the first pairs 1 with 9,
        // the second has 2 and an empty cell.
        const QByteArray csv = ChartCsv::table(u"step"_s, {column(u"a"_s, {5, 5, 6}, {1, 2, 3}),
                                                           column(u"b"_s, {5}, {9})});
        QCOMPARE(csv, QByteArray("step,a,b\r\n5,1,9\r\n5,2,\r\n6,3,\r\n"));
    }

    void singlePrecisionReadsAsWritten()
    {
        // Widening 0.412f to double keeps the float's rounding error, which would show as extra
        // digits. The true marks the column as single precision, so 0.412 comes out.
        const QByteArray csv = ChartCsv::table(u"step"_s,
                                               {column(u"loss"_s, {1}, {double(0.412f)}, true)});
        QCOMPARE(csv, QByteArray("step,loss\r\n1,0.412\r\n"));
    }

    void fields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << u"lr-1e-4 loss"_s << u"lr-1e-4 loss"_s;
        QTest::newRow("comma") << u"a,b"_s << u"\"a,b\""_s;
        QTest::newRow("quote") << u"say \"hi\""_s << u"\"say \"\"hi\"\"\""_s;
        // Both rules apply: an apostrophe goes before the equals sign, and since the text holds
        // quotes, the whole field is quoted and they are doubled. The next row needs only the
        // apostrophe.
        QTest::newRow("formula") << u"=HYPERLINK(\"x\")"_s << u"\"'=HYPERLINK(\"\"x\"\")\""_s;
        QTest::newRow("plus") << u"+1"_s << u"'+1"_s;
        QTest::newRow("at") << u"@sum"_s << u"'@sum"_s;
    }
    void fields()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(ChartCsv::field(text), field);
    }
};

QTEST_GUILESS_MAIN(TestChartCsv)
#include "tst_chartcsv.moc"
