/*
 * Checks that a byte count turns into exactly the expected short text. The data function supplies
 * pairs of count and text, and the test function runs once for each row. The rows sit close to the
 * points where the unit or the number of decimals changes, because rounding shows its mistakes
 * there.
 */
#include "services/bytecountformatter.h"

#include <QTest>

#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestByteCountFormatter : public QObject
{
    Q_OBJECT

private slots:
    void memoryString_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("text");

        QTest::newRow("zero") << quint64(0) << u"0 bytes"_s;
        QTest::newRow("one") << quint64(1) << u"1 byte"_s;
        QTest::newRow("below a kilobyte") << quint64(1023) << u"1023 bytes"_s;
        QTest::newRow("one kilobyte is 1024") << quint64(1024) << u"1 KB"_s;
        QTest::newRow("kilobytes are whole") << quint64(1600) << u"2 KB"_s;
        // 1048152 bytes are about 1023.6 KB, which rounds to 1024 KB, so the unit has to be
        // settled after rounding, not before.
        QTest::newRow("1023.6 KB reads as 1 MB") << quint64(1024 * 1023 + 600) << u"1 MB"_s;
        QTest::newRow("megabytes") << quint64(1536 * 1024 + 700) << u"1.5 MB"_s;
        QTest::newRow("one decimal for megabytes") << quint64(3565158) << u"3.4 MB"_s;
        QTest::newRow("16 GiB") << quint64(17179869184ULL) << u"16 GB"_s;
        // About 3.113 GB: gigabytes keep two decimals where megabytes keep one.
        QTest::newRow("estimate example") << quint64(3342787763ULL) << u"3.11 GB"_s;
        QTest::newRow("trailing zero dropped") << quint64(1288490188ULL) << u"1.2 GB"_s;
        QTest::newRow("rounds up into the next unit") << quint64(1099511627775ULL) << u"1 TB"_s;
        QTest::newRow("largest signed count")
                << quint64(std::numeric_limits<qint64>::max()) << u"8 EB"_s;
        // Unclamped, 2^64 - 1 bytes would read as 16 EB.
        QTest::newRow("beyond the signed range reads as its largest")
                << std::numeric_limits<quint64>::max() << u"8 EB"_s;
    }

    void memoryString()
    {
        QFETCH(quint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(ByteCountFormatter::memoryString(bytes), text);
    }
};

QTEST_GUILESS_MAIN(TestByteCountFormatter)
#include "tst_bytecountformatter.moc"
