/*
 * Compares the bytes JsonTextWriter produces with what Qt writes for the same value. Small helpers
 * give each number or string a fresh writer, append once and take the result, so no case sees
 * output left by another. Tables pin the exact text of chosen numbers and strings, while integers
 * are compared with qtJson() alone. Seeded random runs then widen the range of inputs and stay
 * repeatable. The last test instead keeps one writer through thousands of appends, to follow its
 * buffer through growth, clear() and take().
 */
#include "model/fastjson/jsontextwriter.h"

#include "model/randomjsoninput.h"

#include <QJsonValue>
#include <QTest>

#include <limits>

using namespace tessarine;
using namespace tessarine::testing;
using namespace Qt::StringLiterals;

namespace {

QByteArray doubleText(double value)
{
    JsonTextWriter writer;
    writer.appendDouble(value);
    return writer.take();
}

QByteArray stringText(const QString &text)
{
    JsonTextWriter writer;
    writer.appendString(text);
    return writer.take();
}

// UTF-8 cannot carry a lone surrogate, so callers compare this result only for text that survives
// toUtf8() and back unchanged.
QByteArray utf8StringText(const QString &text)
{
    JsonTextWriter writer;
    writer.appendUtf8String(text.toUtf8());
    return writer.take();
}

} // namespace

// QJsonDocument is the reference: every token must come out byte for byte as it writes it.
class TestJsonTextWriter : public QObject
{
    Q_OBJECT

private slots:
    // The forms that decide the layout, each also checked against Qt so that the table and
    // the reference cannot drift apart.
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("whole") << 2.0 << QByteArray("2");
        // The sign of zero is dropped in the text, so a reader of it gets plain zero back.
        QTest::newRow("negative zero") << -0.0 << QByteArray("0");
        QTest::newRow("short fraction") << 0.1 << QByteArray("0.1");
        QTest::newRow("third") << 1.0 / 3 << QByteArray("0.3333333333333333");
        QTest::newRow("1e5 stays whole") << 1e5 << QByteArray("100000");
        QTest::newRow("2^53") << 9007199254740992.0 << QByteArray("9007199254740992");
        // Below 2^53 (about 9.007e15) a whole number is written plain even where the exponent form
        // is shorter: here 16 characters against the 5 of 9e+15.
        QTest::newRow("9e15 whole below 2^53") << 9e15 << QByteArray("9000000000000000");
        // From here on length decides: 9.0072e+15 takes 10 characters, 9007200000000000 takes 16.
        // The next row goes the other way, since all its 16 digits matter and an exponent would
        // only add to them.
        QTest::newRow("whole above 2^53, exponent shorter")
                << 9.0072e15 << QByteArray("9.0072e+15");
        QTest::newRow("whole above 2^53, plain shorter")
                << 9007199254740994.0 << QByteArray("9007199254740994");
        QTest::newRow("1e16") << 1e16 << QByteArray("1e+16");
        // 2^64 needs just 17 digits to be told from its neighbours, 18446744073709552, and zeros
        // fill the remaining places. That makes 20 characters, against 22 for
        // 1.8446744073709552e+19.
        QTest::newRow("plain with shortest digits then zeros")
                << 18446744073709551616.0 << QByteArray("18446744073709552000");
        // The exponent has at least two digits, which counts in the comparison: 1e-04 is 5
        // characters and 0.0001 is 6. For 0.001 both forms take 5, and for 0.00012 both take 7, so
        // those stay plain.
        QTest::newRow("0.0001 shorter as exponent") << 0.0001 << QByteArray("1e-04");
        QTest::newRow("0.001 tie goes plain") << 0.001 << QByteArray("0.001");
        QTest::newRow("0.00012 tie goes plain") << 0.00012 << QByteArray("0.00012");
        QTest::newRow("0.000012") << 0.000012 << QByteArray("1.2e-05");
        QTest::newRow("negative fraction") << -2.5e-300 << QByteArray("-2.5e-300");
        QTest::newRow("largest") << std::numeric_limits<double>::max()
                                 << QByteArray("1.7976931348623157e+308");
        QTest::newRow("smallest subnormal")
                << std::numeric_limits<double>::denorm_min() << QByteArray("5e-324");
        QTest::newRow("fraction with 15 digits")
                << 123456789012.345 << QByteArray("123456789012.345");
        QTest::newRow("fraction with 17 digits")
                << 1234567890123456.8 << QByteArray("1234567890123456.8");
    }

    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        QCOMPARE(qtJson(value), text);
        QCOMPARE(doubleText(value), text);
    }

    void numbersMatchQt()
    {
        // A fixed seed gives the same values on each run, so a reported difference can be
        // reproduced.
        QRandomGenerator random(20240611);
        QJsonArray values;
        QList<double> doubles;
        for (int i = 0; i < 50000; ++i)
            doubles.append(randomDouble(random));
        // Every decimal exponent with every digit count, where the layout switches.
        for (int exponent = -324; exponent <= 308; ++exponent) {
            for (int digits = 1; digits <= 17; ++digits) {
                // Takes the leading digits of a random 64-bit number; left() returns the whole
                // text if it has fewer digits than asked for.
                const QByteArray text = QByteArray::number(random.generate64()).left(digits);
                // The digits form a whole number before the exponent is applied, so 123 with
                // exponent -2 is 1.23. The ends of the range go past what a double holds: 1e-324
                // becomes 0, and 12e308 becomes infinity, so values that are not finite are
                // compared too.
                doubles.append(QByteArray(text + 'e' + QByteArray::number(exponent)).toDouble());
            }
        }
        for (double value : std::as_const(doubles))
            values.append(value);
        // The compact array is one line such as [1,0.5]. Dropping its last and first byte and
        // splitting at the commas gives one text per value, because no number contains a comma.
        const QList<QByteArray> expected
                = QJsonDocument(values).toJson(QJsonDocument::Compact).chopped(1).mid(1).split(',');
        // Must hold before the loop, which uses one index for both lists.
        QCOMPARE(expected.size(), doubles.size());
        for (qsizetype i = 0; i < doubles.size(); ++i) {
            if (doubleText(doubles[i]) != expected[i]) {
                // Seventeen significant digits and the raw bits each identify the double exactly,
                // so the failing value can be rebuilt from the message.
                QFAIL(qPrintable(
                        u"%1 (bits %2) gives %3, Qt %4"_s
                                .arg(QString::number(doubles[i], 'g', 17),
                                     QString::number(std::bit_cast<quint64>(doubles[i]), 16),
                                     QString::fromLatin1(doubleText(doubles[i])),
                                     QString::fromLatin1(expected[i]))));
            }
        }
    }

    void integers_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::newRow("zero") << qint64(0);
        QTest::newRow("negative") << qint64(-17);
        // This is 2^53 + 1, which no double can hold: an integer passed through one would come out
        // ending in 992.
        QTest::newRow("beyond 2^53") << qint64(9007199254740993);
        QTest::newRow("largest") << std::numeric_limits<qint64>::max();
        // Its magnitude has no positive qint64 counterpart, so digits cannot be made by simply
        // negating the value first.
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min();
    }

    void integers()
    {
        QFETCH(qint64, value);
        JsonTextWriter writer;
        writer.appendInteger(value);
        QCOMPARE(writer.take(), qtJson(value));
    }

    void strings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty") << QString() << QByteArray("\"\"");
        QTest::newRow("slash and markup stay") << u"a/b <&>"_s << QByteArray("\"a/b <&>\"");
        QTest::newRow("quote and backslash")
                << u"say \"x\\y\""_s << QByteArray("\"say \\\"x\\\\y\\\"\"");
        QTest::newRow("named controls") << u"\b\f\n\r\t"_s << QByteArray("\"\\b\\f\\n\\r\\t\"");
        // The zero character stands inside the text and must be escaped like the others, not taken
        // as the end of the string.
        QTest::newRow("other controls in lower-case hex")
                << QString(QChar(0x1f)) + QChar(0) << QByteArray("\"\\u001f\\u0000\"");
        QTest::newRow("DEL stays") << QString(QChar(0x7f)) << QByteArray("\"\x7f\"");
        // The three characters take two, three and four bytes in UTF-8, so each multi-byte length
        // is met once.
        QTest::newRow("non-ASCII as UTF-8")
                << u"é\u2028😀"_s << QByteArray("\"\xc3\xa9\xe2\x80\xa8\xf0\x9f\x98\x80\"");
        // Covers both ways to be unpaired: a low surrogate with no high one before it, and a high
        // one with the text ending after it.
        QTest::newRow("lone surrogates escaped") << QString(QChar(0xdc00)) + u'x' + QChar(0xd83d)
                                                 << QByteArray("\"\\udc00x\\ud83d\"");
        // A pair across the end of a 16-unit block of plain text.
        QTest::newRow("pair across a block") << u"abcdefghijklmno😀abcdefghijklmnop"_s
                                             << QByteArray("\"abcdefghijklmno\xf0\x9f\x98\x80"
                                                           "abcdefghijklmnop\"");
    }

    void strings()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, json);
        QCOMPARE(qtJson(text), json);
        QCOMPARE(stringText(text), json);
        // Text kept as UTF-8 gives the same bytes (a lone surrogate has no UTF-8 form).
        if (QString::fromUtf8(text.toUtf8()) == text)
            QCOMPARE(utf8StringText(text), json);
    }

    void stringsMatchQt()
    {
        QRandomGenerator random(7);
        for (int i = 0; i < 10000; ++i) {
            // Alternates two limits for the random text, 200 for even cases and 40 for odd ones.
            const QString text = randomText(random, i % 2 ? 40 : 200);
            const QByteArray expected = qtJson(text);
            if (QString::fromUtf8(text.toUtf8()) == text && utf8StringText(text) != expected)
                QFAIL(qPrintable(u"case %1 from UTF-8 differs"_s.arg(i)));
            // Percent-encoding keeps control characters and non-ASCII bytes readable in the
            // failure message.
            if (stringText(text) != expected)
                QFAIL(qPrintable(
                        u"case %1: %2 gives %3"_s.arg(i)
                                .arg(QString::fromLatin1(expected.toPercentEncoding()),
                                     QString::fromLatin1(stringText(text).toPercentEncoding()))));
        }
    }

    // Growing the buffer keeps what was written; clear() keeps the room for reuse.
    void bufferGrowsAndClears()
    {
        // Starts from a size of 8, while the loop writes 14,885 bytes in all, so the buffer has to
        // grow many times over with text already in it.
        JsonTextWriter writer(8);
        QByteArray expected;
        for (int i = 0; i < 2000; ++i) {
            writer.append("[");
            // Every seventh round appends an empty array, which must add nothing.
            writer.append(QByteArray(i % 7, ' '));
            writer.appendInteger(i);
            expected += '[' + QByteArray(i % 7, ' ') + QByteArray::number(i);
        }
        // bytes() only looks at the text: the writer still holds it afterwards, which is what
        // clear() is then tried on.
        QCOMPARE(writer.bytes(), QByteArrayView(expected));
        writer.clear();
        QCOMPARE(writer.size(), 0);
        writer.append("x");
        QCOMPARE(writer.take(), QByteArray("x"));
        // take() leaves the writer empty, so a second call returns no bytes rather than the same
        // text again.
        QCOMPARE(writer.take(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestJsonTextWriter)
#include "tst_jsontextwriter.moc"
