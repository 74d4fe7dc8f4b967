/*
 * Checks how numbers are found in printed training output and turned into values. The hand-written
 * scanners are held against slower, simpler references on many random texts: a regular expression
 * for where a number lies, and std::from_chars for its value. Tables of fixed rows cover the edge
 * cases, such as signs, exponents, field ends, units and the limits of qint64. Every generator has
 * a fixed seed, so a failing text comes up again in the next run.
 */
#include "jobs/randomtext.h"
#include "jobs/scan/metricnumbers.h"

#include <QRegularExpression>
#include <QTest>

#include <charconv>

#include <cmath>
#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The correctly rounded value of a matched number text, by the standard library alone: a
// magnitude beyond the double range is an infinity, one below it zero.
double referenceValue(QStringView number)
{
    QByteArray bytes = number.toLatin1();
    const bool negative = bytes.startsWith('-');
    // std::from_chars takes no plus sign. The minus goes as well and is put back at the end, so
    // both signs share one path.
    if (bytes.startsWith('-') || bytes.startsWith('+'))
        bytes.remove(0, 1);
    double value = 0;
    const auto [end, error] = std::from_chars(bytes.cbegin(), bytes.cend(), value);
    // The library reports too large and too small with the same error and leaves the value alone,
    // so the exponent's sign has to tell them apart: "1e999" becomes infinity, "1e-999" zero. This
    // holds because the generated numbers have at most 18 digits before the exponent.
    if (error == std::errc::result_out_of_range)
        value = bytes.contains("e-") ? 0.0 : std::numeric_limits<double>::infinity();
    // Negating also turns 0.0 into -0.0, which the callers check by the sign bit.
    return negative ? -value : value;
}

// A number as trainers print them: digits with or without a point, an exponent now and then
// (small, large, with zeros in front), and a sign.
QString randomNumber(QRandomGenerator &random)
{
    QString text;
    // One number in four has a sign, about half of those a minus.
    if (random.bounded(4) == 0)
        text += random.bounded(2) ? u'-' : u'+';
    const int digits = 1 + int(random.bounded(18));
    // From 0 to digits inclusive. With three digits, 0 gives ".123", 1 gives "1.23", and 3 is
    // never reached in the loop, which gives "123" without a point.
    const int point = int(random.bounded(digits + 1));
    for (int d = 0; d < digits; ++d) {
        if (d == point)
            text += u'.';
        text += QChar(u'0' + random.bounded(10));
    }
    if (random.bounded(2)) {
        text += u'e';
        if (random.bounded(3))
            text += random.bounded(2) ? u'-' : u'+';
        // Three in four exponents stay below 30, and the rest go up to 399, past what a double can
        // hold in either direction.
        const int exponent = random.bounded(4) ? int(random.bounded(30)) : int(random.bounded(400));
        // Pads with zeros to a width of one to four, so 5 may become "0005"; a longer exponent is
        // not cut.
        text += QString::number(exponent).rightJustified(1 + int(random.bounded(4)), u'0');
    }
    return text;
}

} // namespace

class TestMetricNumbers : public QObject
{
    Q_OBJECT

private slots:
    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("match"); // empty: no number

        QTest::newRow("integer") << u"loss 7"_s << u"7"_s;
        // A number has at most one point, so the second one ends it.
        QTest::newRow("two points") << u"12.34.56"_s << u"12.34"_s;
        QTest::newRow("leading point with sign") << u"x -.5"_s << u"-.5"_s;
        // A point counts only with a digit after it.
        QTest::newRow("trailing point") << u"3."_s << u"3"_s;
        QTest::newRow("exponent") << u"lr 1.000e-05,"_s << u"1.000e-05"_s;
        QTest::newRow("capital E is no exponent") << u"1.5E3"_s << u"1.5"_s;
        // Without digits the "e" and its sign are given back, and the number ends before them.
        QTest::newRow("e without digits") << u"2e-"_s << u"2"_s;
        QTest::newRow("sign alone is skipped") << u"- 4"_s << u"4"_s;
        // The first sign has no digit or point after it, so the match starts at the second.
        QTest::newRow("double sign") << u"--5"_s << u"-5"_s;
        QTest::newRow("nan is no number") << u"nan, 3"_s << u"3"_s;
        // U+0663 is a digit to Unicode, so a scanner that asked for any decimal digit would start
        // too early.
        QTest::newRow("non-ASCII digits do not count") << u"\u0663 and 4"_s << u"4"_s;
        QTest::newRow("nothing") << u"loss nan"_s << QString();
    }

    void find()
    {
        QFETCH(QString, text);
        QFETCH(QString, match);
        const auto span = MetricNumbers::find(text);
        QCOMPARE(span ? text.sliced(span->start, span->length) : QString(), match);
    }

    // The hand-written search against the pattern it stands for: leftmost match, greedy.
    void findAgreesWithTheRegularExpression()
    {
        const QRegularExpression number(u"[-+]?[0-9]*\\.?[0-9]+(?:e[-+]?[0-9]+)?"_s);
        QVERIFY(number.isValid());
        // The point and the "e" stand twice so that they are drawn more often, as they decide
        // where a number ends.
        const QString alphabet = u"0123..ee+-E x"_s;
        QRandomGenerator random(5);
        for (int i = 0; i < 20000; ++i) {
            // Up to nine characters, and sometimes none at all.
            const QString text = randomText(random, alphabet, 10);
            const QRegularExpressionMatch match = number.match(text);
            const auto span = MetricNumbers::find(text);
            QCOMPARE(span ? text.sliced(span->start, span->length) : QString(),
                     match.hasMatch() ? match.captured() : QString());
        }
    }

    void toDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << u"2.345"_s << 2.345;
        QTest::newRow("plus sign") << u"+4"_s << 4.0;
        QTest::newRow("leading point") << u"-.5"_s << -0.5;
        QTest::newRow("exponent") << u"3e-4"_s << 0.0003;
        // Out of range is a value and not a failure: infinity here, zero for the next row.
        QTest::newRow("overflow") << u"1e999"_s << std::numeric_limits<double>::infinity();
        QTest::newRow("underflow") << u"1e-999"_s << 0.0;
    }

    void toDouble()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(MetricNumbers::toDouble(text), value);
    }

    // The quick path for plain decimals must round exactly as the full conversion does.
    void toDoubleAgreesWithFromChars()
    {
        QRandomGenerator random(7);
        for (int i = 0; i < 20000; ++i) {
            QString text;
            // Up to 17 digits, which goes past 2^53 = 9007199254740992, a number of 16 digits.
            // Beyond it not every whole number fits a double, so both sides of that limit are
            // tried.
            const int digits = 1 + int(random.bounded(17));
            const int point = int(random.bounded(digits + 1));
            for (int d = 0; d < digits; ++d) {
                // A point drawn at 0 is left out here, so these texts always begin with a digit.
                if (d == point && d > 0)
                    text += u'.';
                text += QChar(u'0' + random.bounded(10));
            }
            // Kept in a variable because std::from_chars reads through pointers into its bytes.
            const QByteArray latin = text.toLatin1();
            double expected = 0;
            std::from_chars(latin.cbegin(), latin.cend(), expected);
            QCOMPARE(MetricNumbers::toDouble(text), expected);
        }
    }

    // Numbers with exponents take the quick path too while the power of ten stays exact.
    void toDoubleWithExponentsAgreesWithFromChars()
    {
        QRandomGenerator random(11);
        for (int i = 0; i < 40000; ++i) {
            const QString text = randomNumber(random);
            const double value = MetricNumbers::toDouble(text);
            const double expected = referenceValue(text);
            // 0.0 == -0.0 is true, so the sign is compared separately; otherwise a lost minus in
            // "-0" would go unnoticed.
            QVERIFY2(value == expected && std::signbit(value) == std::signbit(expected),
                     qPrintable(text));
        }
    }

    // A field's value read as its number is matched, against the plain steps: the field's end,
    // the leftmost match in it, and the standard library's conversion of that match.
    void fieldValueIsTheFirstMatchInTheField()
    {
        QRandomGenerator random(13);
        // Holds no digits and no separators, but the characters that can extend or break off a
        // number next to it.
        const QString filler = u"ae.E+- x:_"_s;
        const QString separators = u",;|"_s;
        for (int i = 0; i < 40000; ++i) {
            QString text = u"loss"_s;
            // Counts down to 0 inclusive, so there are one to five parts.
            for (int part = int(random.bounded(5)); part >= 0; --part) {
                switch (random.bounded(3)) {
                case 0:
                    text += randomNumber(random);
                    break;
                case 1:
                    text += randomText(random, filler, 4);
                    break;
                default:
                    text += separators[random.bounded(3)];
                }
            }
            // The search starts behind "loss", which is four characters long, and ends before the
            // first separator or at the end of the text.
            qsizetype fieldEnd = 4;
            while (fieldEnd < text.size() && !MetricNumbers::isFieldSeparator(text[fieldEnd]))
                ++fieldEnd;
            const auto span = MetricNumbers::find(text, 4, fieldEnd);
            const auto value = MetricNumbers::fieldValue(text, 0, 4, false);
            // Both have to agree on whether there is a number before its value can be compared.
            QVERIFY2(bool(value) == bool(span), qPrintable(text));
            if (!span)
                continue;
            const double expected = referenceValue(
                    QStringView(text).sliced(span->start, span->length));
            QVERIFY2(*value == expected && std::signbit(*value) == std::signbit(expected),
                     qPrintable(text));
        }
    }

    void fieldValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("unit");
        QTest::addColumn<double>("value"); // NaN: none

        // Stands for "no value" in the table, as no row expects a real NaN.
        const double none = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("after the name") << u"loss: 1.5, lr 2"_s << u"loss"_s << false << 1.5;
        // The comma ends the field, so the 2 that belongs to "lr" is not taken for the loss.
        QTest::newRow("not past the field") << u"loss nan, lr 2"_s << u"loss"_s << false << none;
        QTest::newRow("words in between") << u"loss (avg) 3"_s << u"loss"_s << false << 3.0;
        // For a unit the number in front counts, even though another one follows later.
        QTest::newRow("unit after its number")
                << u"speed: 0.9 it/s, 4"_s << u"it/s"_s << true << 0.9;
        QTest::newRow("unit glued to its number") << u"9.8it/s"_s << u"it/s"_s << true << 9.8;
        QTest::newRow("non-unit takes nothing before")
                << u"0.9 loss"_s << u"loss"_s << false << none;
        // Only spaces may lie between the number and its unit; a word in between breaks the link,
        // and nothing follows that could be taken instead.
        QTest::newRow("number before a unit must be next to it")
                << u"0.9 fast it/s"_s << u"it/s"_s << true << none;
    }

    void fieldValue()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(bool, unit);
        QFETCH(double, value);
        const qsizetype at = text.indexOf(name);
        const auto result = MetricNumbers::fieldValue(text, at, at + name.size(), unit);
        // NaN is unequal to itself, so it is asked for by isnan(). For the other rows a missing
        // result becomes -1, which no row expects, and the comparison fails instead of reading an
        // empty optional.
        if (std::isnan(value))
            QVERIFY(!result);
        else
            QCOMPARE(result.value_or(-1), value);
    }

    void parseFloatText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("exponent") << u"2e-5"_s << true << 0.00002;
        // Here a capital E is an exponent, unlike in find(), which stops before it.
        QTest::newRow("capital exponent") << u"2E-5"_s << true << 0.00002;
        // Hexadecimal 1.8 is 1.5, and p1 doubles it, which makes 3 with the minus in front.
        QTest::newRow("hex") << u"-0x1.8p1"_s << true << -3.0;
        QTest::newRow("infinity") << u"Infinity"_s << true
                                  << std::numeric_limits<double>::infinity();
        // The whole text has to be a number; one with something after it is refused, not read in
        // part.
        QTest::newRow("unit") << u"12 ms"_s << false << 0.0;
        QTest::newRow("blank around") << u" 1"_s << false << 0.0;
        QTest::newRow("empty") << QString() << false << 0.0;
        QTest::newRow("sign only") << u"-"_s << false << 0.0;
    }

    void parseFloatText()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto result = MetricNumbers::parseFloatText(text);
        QCOMPARE(bool(result), ok);
        // In rows that are not ok the value column is only a filler.
        if (ok)
            QCOMPARE(*result, value);
        // NaN cannot be a row, as it does not compare equal to itself. The 0 makes a refused text
        // fail the check.
        QVERIFY(std::isnan(MetricNumbers::parseFloatText(u"NaN"_s).value_or(0)));
    }

    void parseIntegerText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        QTest::newRow("digits") << u"12"_s << true << qint64(12);
        QTest::newRow("plus") << u"+12"_s << true << qint64(12);
        QTest::newRow("minus") << u"-12"_s << true << qint64(-12);
        // One further from zero than the largest qint64, so reading the digits as a positive
        // qint64 and negating them would overflow.
        QTest::newRow("smallest") << u"-9223372036854775808"_s << true
                                  << std::numeric_limits<qint64>::min();
        // This is 2^63, one more than the largest qint64.
        QTest::newRow("too large") << u"9223372036854775808"_s << false << qint64(0);
        QTest::newRow("double sign") << u"+-1"_s << false << qint64(0);
        QTest::newRow("decimal point") << u"1.0"_s << false << qint64(0);
        QTest::newRow("blank") << u" 1"_s << false << qint64(0);
    }

    void parseIntegerText()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        const auto result = MetricNumbers::parseIntegerText(text);
        QCOMPARE(bool(result), ok);
        if (ok)
            QCOMPARE(*result, value);
    }

    void truncatedInteger_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("expected");
        // A power of two, so the double holds it exactly and the borders below are sharp.
        constexpr double twoTo63 = 9223372036854775808.0;
        constexpr double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("toward zero, positive") << 2.9 << true << qint64(2);
        QTest::newRow("toward zero, negative") << -2.9 << true << qint64(-2);
        // The range is not symmetric: -2^63 fits, while 2^63 does not.
        QTest::newRow("smallest fits") << -twoTo63 << true << std::numeric_limits<qint64>::min();
        // Doubles just below 2^63 lie 1024 apart, so the largest that fits ends in 4784 and not in
        // 5807.
        QTest::newRow("largest below 2^63")
                << std::nextafter(twoTo63, 0.0) << true << qint64(9223372036854774784);
        QTest::newRow("2^63 does not fit") << twoTo63 << false << qint64(0);
        // The next double below -2^63, the first one out of range on that side.
        QTest::newRow("below the range")
                << std::nextafter(-twoTo63, -infinity) << false << qint64(0);
        QTest::newRow("infinity") << infinity << false << qint64(0);
        // NaN fails every ordered comparison, so a range check has to be written such that it ends
        // up refused.
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false << qint64(0);
    }

    void truncatedInteger()
    {
        QFETCH(double, value);
        QFETCH(bool, ok);
        QFETCH(qint64, expected);
        const auto result = MetricNumbers::truncatedInteger(value);
        // Whether there is a result is settled first, so the value is read only where one exists.
        QCOMPARE(bool(result), ok);
        if (ok)
            QCOMPARE(*result, expected);
    }
};

QTEST_GUILESS_MAIN(TestMetricNumbers)
#include "tst_metricnumbers.moc"
