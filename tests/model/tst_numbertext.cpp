/*
 * Checks the texts NumberText makes of integers and doubles. Integers and a set of worked doubles
 * are compared with fixed strings from tables, where a short format code selects the function
 * under test. About four thousand more doubles are sent through a Python process, whose output
 * must match character by character, so that test needs /usr/bin/python3.
 */
#include "model/numbertext.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void integers_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("padded");

        QTest::newRow("zero") << qint64(0) << 2 << u"0"_s << u"00"_s;
        QTest::newRow("one digit") << qint64(5) << 2 << u"5"_s << u"05"_s;
        // The width counts the minus sign: -5 already fills two places, and at width 4 the zeros
        // go between sign and digit, giving -005. A longer number is not cut.
        QTest::newRow("negative") << qint64(-5) << 2 << u"-5"_s << u"-5"_s;
        QTest::newRow("negative padded") << qint64(-5) << 4 << u"-5"_s << u"-005"_s;
        QTest::newRow("wider than width") << qint64(10000) << 2 << u"10000"_s << u"10000"_s;
        QTest::newRow("no grouping") << qint64(1234567) << 0 << u"1234567"_s << u"1234567"_s;
        // The magnitude of this value, 2^63, does not fit a qint64, so code that simply negated a
        // negative number would overflow here.
        QTest::newRow("min") << std::numeric_limits<qint64>::min() << 0 << u"-9223372036854775808"_s
                             << u"-9223372036854775808"_s;
    }

    void integers()
    {
        QFETCH(qint64, value);
        QFETCH(int, width);
        QFETCH(QString, plain);
        QFETCH(QString, padded);
        QCOMPARE(NumberText::integer(value), plain);
        QCOMPARE(NumberText::zeroPadded(value, width), padded);
    }

    // Counts in a sentence: grouped by threes, whatever the user's region.
    void grouped_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("three digits") << qint64(999) << u"999"_s;
        QTest::newRow("four") << qint64(1000) << u"1,000"_s;
        QTest::newRow("the Samples limit") << qint64(10000000) << u"10,000,000"_s;
        QTest::newRow("negative") << qint64(-1234) << u"-1,234"_s;
        // The sign does not count as a digit, so no comma follows it.
        QTest::newRow("negative, three digits") << qint64(-123) << u"-123"_s;
        QTest::newRow("min") << std::numeric_limits<qint64>::min()
                             << u"-9,223,372,036,854,775,808"_s;
    }

    void grouped()
    {
        QFETCH(qint64, value);
        QTEST(NumberText::grouped(value), "text");
    }

    void otherIntegerTypes()
    {
        QCOMPARE(NumberText::integer(-1), u"-1"_s);
        QCOMPARE(NumberText::integer(404u), u"404"_s);
        QCOMPARE(NumberText::integer(qsizetype(12)), u"12"_s);
        QCOMPARE(NumberText::integer(short(-3)), u"-3"_s);
    }

    void unsignedIntegers()
    {
        // This is 2^64 - 1; passed through a qint64 it would come out as -1.
        QCOMPARE(NumberText::integer(std::numeric_limits<quint64>::max()),
                 u"18446744073709551615"_s);
    }

    // Worked examples of the texts the screens and command lines show.
    void examples_data()
    {
        // The format is a code read by format_(): f or e with the number of decimals, or r for the
        // shortest text.
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("%.2f guard") << u"f2"_s << 0.78 << u"0.78"_s;
        QTest::newRow("%.3f pads") << u"f3"_s << 0.05 << u"0.050"_s;
        QTest::newRow("%.3f negative") << u"f3"_s << -0.5 << u"-0.500"_s;
        QTest::newRow("%.0f percent") << u"f0"_s << 42.0 << u"42"_s;
        // 2.5 is held exactly, so this is a true tie, and it goes to the even digit.
        QTest::newRow("%.0f ties to even") << u"f0"_s << 2.5 << u"2"_s;
        // The double nearest to 2.675 lies slightly below it, so this is no tie and rounds down.
        QTest::newRow("%.2f binary value decides") << u"f2"_s << 2.675 << u"2.67"_s;
        QTest::newRow("%.3f nan") << u"f3"_s << std::nan("") << u"nan"_s;
        QTest::newRow("%.2e inf") << u"e2"_s << std::numeric_limits<double>::infinity() << u"inf"_s;
        QTest::newRow("%.2e -inf")
                << u"e2"_s << -std::numeric_limits<double>::infinity() << u"-inf"_s;
        // The exponent has a sign and at least two digits; 1e-300 below needs three.
        QTest::newRow("%.2e thousand") << u"e2"_s << 1000.0 << u"1.00e+03"_s;
        QTest::newRow("%.2e small") << u"e2"_s << 0.0042 << u"4.20e-03"_s;
        QTest::newRow("%.2e zero") << u"e2"_s << 0.0 << u"0.00e+00"_s;
        QTest::newRow("%.3e learning rate") << u"e3"_s << 2e-05 << u"2.000e-05"_s;
        QTest::newRow("%.2e three-digit exponent") << u"e2"_s << 1e-300 << u"1.00e-300"_s;
        QTest::newRow("repr 0.6") << u"r"_s << 0.6 << u"0.6"_s;
        QTest::newRow("repr 0.95") << u"r"_s << 0.95 << u"0.95"_s;
        // A whole number keeps ".0" in the shortest form, so it still reads as a floating-point
        // value.
        QTest::newRow("repr one") << u"r"_s << 1.0 << u"1.0"_s;
        QTest::newRow("repr zero") << u"r"_s << 0.0 << u"0.0"_s;
        QTest::newRow("repr negative zero") << u"r"_s << -0.0 << u"-0.0"_s;
        QTest::newRow("repr 1e-05") << u"r"_s << 0.00001 << u"1e-05"_s;
        // The shortest form changes to an exponent below 0.0001 and from 1e16 on; the rows around
        // these limits stand on both sides of each.
        QTest::newRow("repr 0.0001 stays fixed") << u"r"_s << 0.0001 << u"0.0001"_s;
        QTest::newRow("repr 1.5e-05") << u"r"_s << 1.5e-05 << u"1.5e-05"_s;
        QTest::newRow("repr 1e15") << u"r"_s << 1e15 << u"1000000000000000.0"_s;
        QTest::newRow("repr 1e16") << u"r"_s << 1e16 << u"1e+16"_s;
        QTest::newRow("repr third") << u"r"_s << 1.0 / 3 << u"0.3333333333333333"_s;
        QTest::newRow("repr 123.456") << u"r"_s << 123.456 << u"123.456"_s;
        QTest::newRow("repr negative") << u"r"_s << -2.5e-07 << u"-2.5e-07"_s;
    }

    void examples()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(format_(format, value), expected);
    }

    // Python's repr and %-formatting are the reference: they print exactly what the trainer's
    // side and C's printf print, for doubles of every magnitude.
    void agreesWithPython()
    {
        QRandomGenerator random(20250307);
        // Hand-picked edges: rounding ties and near ties, the smallest subnormal, the largest
        // double, and the two sides of 1e-4, where repr changes its notation.
        QList<double> values{0.1,
                             0.5,
                             1.5,
                             2.5,
                             1e22,
                             5e-324,
                             1.7976931348623157e308,
                             9.995,
                             0.125,
                             999.9995,
                             1e-4,
                             9.999999999999999e-05};
        for (int i = 0; i < 3000; ++i) {
            // Mantissas lie from -1 up to 1 and exponents from -30 to 29, the upper bound being
            // excluded.
            const double mantissa = random.generateDouble() * 2 - 1;
            const int exponent = random.bounded(-30, 30);
            values.append(mantissa * std::pow(10.0, exponent));
        }
        // Bit patterns too, for digits that decimal mantissas never produce.
        for (int i = 0; i < 1000; ++i) {
            double value;
            // Random bits can be an infinity or a NaN, so they are drawn again until the value is
            // finite.
            do {
                const quint64 bits = random.generate64();
                std::memcpy(&value, &bits, sizeof value);
            } while (!std::isfinite(value));
            values.append(value);
        }

        QByteArray input;
        // Seventeen significant digits identify a double, so Python reads back exactly the value
        // tested here.
        for (const double value : values)
            input += QByteArray::number(value, 'g', 17) + '\n';
        QProcess python;
        python.start(u"/usr/bin/python3"_s,
                     {u"-c"_s, u"import sys\n"
                               "for line in sys.stdin:\n"
                               "    x = float(line)\n"
                               "    print(repr(x), '%.3f' % x, '%.2e' % x, '%.0f' % x)\n"_s});
        QVERIFY(python.waitForStarted());
        python.write(input);
        // Closing the channel gives the script its end of input. Without it the loop over stdin
        // would go on waiting, and waitForFinished() would run into its limit of 60 seconds.
        python.closeWriteChannel();
        QVERIFY(python.waitForFinished(60000));
        const QList<QByteArray> lines = python.readAllStandardOutput().split('\n');
        // The output ends in a line feed, so split() adds one empty piece: 12 + 3000 + 1000 values
        // give 4013. The check also keeps the indexing below in range.
        QCOMPARE(lines.size(), values.size() + 1);

        for (qsizetype i = 0; i < values.size(); ++i) {
            // The order follows the print() call: repr, %.3f, %.2e, %.0f. None of these texts
            // contains a space.
            const QList<QByteArray> expected = lines.at(i).split(' ');
            const double value = values.at(i);
            QCOMPARE(NumberText::shortest(value), QString::fromLatin1(expected.at(0)));
            QCOMPARE(NumberText::fixed(value, 3), QString::fromLatin1(expected.at(1)));
            QCOMPARE(NumberText::scientific(value, 2), QString::fromLatin1(expected.at(2)));
            QCOMPARE(NumberText::fixed(value, 0), QString::fromLatin1(expected.at(3)));
        }
    }

private:
    static QString format_(const QString &format, double value)
    {
        if (format == u"r")
            return NumberText::shortest(value);
        // For "f3" this gives 3. A code that is neither "r" nor begins with f is taken as
        // scientific.
        const int decimals = format.mid(1).toInt();
        return format.startsWith(u'f') ? NumberText::fixed(value, decimals)
                                       : NumberText::scientific(value, decimals);
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
