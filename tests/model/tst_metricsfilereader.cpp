/*
 * Reads the same bytes in three ways and compares the results down to the bits:
 * MetricsFileReader::read() followed by a stable sort on the step, TrainingMetricIO::decode(), and
 * TrainingMetricIO::decodeWithJsonDocument(), which gives the expected list. The comparison sits
 * in agrees(), which also adds to a shared counter when the quick reader took the text; a test
 * that reads that counter has to zero it before the call. Texts come from seeded random samples,
 * from compact and mutated forms of them, and from two tables whose rows say whether the quick
 * reader takes them. One further test calls the quick reader directly, for the order of its
 * samples and the sharing of their names.
 */
#include "model/metricsfilereader.h"
#include "model/trainingmetricio.h"

#include "randomjsoninput.h"
#include "support/metricvaluestext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <bit>

using namespace tessarine;
using namespace Qt::StringLiterals;

// The quick reader must read every text it accepts exactly as the QJsonDocument path does (the
// oracle), and leave every other one to it.
namespace {

// Equal down to the bits of every number, which == alone would not show (0 and -0).
bool identical(const QList<TrainingMetric> &a, const QList<TrainingMetric> &b)
{
    // Settles the lengths first, so that b[i] is in range below. The inner loop also indexes y by
    // the length of x, so it relies on equal samples holding equally many numbers.
    if (a != b)
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QList<double> &x = a[i].values.numbers();
        const QList<double> &y = b[i].values.numbers();
        for (qsizetype k = 0; k < x.size(); ++k) {
            // 0.0 is all zero bits while -0.0 is 0x8000000000000000, so a lost sign fails here
            // after passing the comparison above.
            if (std::bit_cast<quint64>(x[k]) != std::bit_cast<quint64>(y[k]))
                return false;
        }
    }
    return true;
}

// What the file reader gives: the quick reader's samples sorted by step as decode() sorts them.
std::optional<QList<TrainingMetric>> quickRead(const QByteArray &bytes)
{
    // An empty optional means the reader declined the text, and it is handed on as it is, so the
    // caller can tell that from an accepted file without samples.
    auto samples = MetricsFileReader::read(bytes);
    if (samples) {
        // The sort has to be stable: steps repeat within a file, and samples of one step must keep
        // their order in the file or the comparison with the oracle would fail.
        std::stable_sort(samples->begin(), samples->end(),
                         [](const auto &a, const auto &b) { return a.step < b.step; });
    }
    return samples;
}

// Samples such as a trainer gives: a few ASCII names, numbers of few digits, ordinary steps and
// lines (some merged, with a line feed, some with non-ASCII text).
QList<TrainingMetric> trainerSamples(QRandomGenerator &random, int count)
{
    static const QString names[] = {u"loss"_s,     u"val_loss"_s,   u"learning_rate"_s,
                                    u"peak_mem"_s, u"it_s"_s,       u"tok_s"_s,
                                    u"kl"_s,       u"reward_mean"_s};
    QList<TrainingMetric> samples;
    for (int i = 0; i < count; ++i) {
        MetricValues values;
        for (const QString &name : names) {
            // A name is left out about one time in three, so samples differ in their sets of
            // names. Values are thousandths from 0 to 99.999.
            if (random.bounded(3) != 0)
                values.insert(name, double(random.bounded(100000)) / 1000.0);
        }
        QString line = u"Iter "_s + QString::number(i) + u": Train loss 1.5"_s;
        // About a quarter of the lines get this tail. Its line feed, quotes and backslash have to
        // be escaped in JSON, and its bullet and Greek letter take several bytes in UTF-8.
        if (random.bounded(4) == 0)
            line += u"\n\u2022 reward: \u03bc=0.5 \"q\" \\ /"_s;
        // Steps run from -5 to 44 and do not follow i, so a list has negative, repeated and
        // unsorted steps.
        samples.append(TrainingMetric(qint64(random.bounded(50)) - 5, values, line));
    }
    return samples;
}

// The same samples as QJsonDocument lays them out compactly: no white space at all.
QByteArray compactDocument(const QByteArray &indented)
{
    return QJsonDocument::fromJson(indented).toJson(QJsonDocument::Compact);
}

// The text with one random change of the kinds that break or bend the layout.
QByteArray mutated(QRandomGenerator &random, QByteArray bytes)
{
    // Structural characters, pieces of numbers and escapes, a control character, and bytes that
    // are not valid UTF-8 alone: a lone continuation, a lead byte and 0xff. The braces add no
    // terminator, so sizeof is exactly the number of choices.
    static const char inserts[] = {'"', '\\', ',', ':', '{', '}', '[',    ']',    ' ',    '\n',
                                   '-', '.',  'e', '0', '9', 'u', '\x01', '\x80', '\xc3', '\xff'};
    // An empty text has no byte to choose, and the indexing in case 0 would be out of range.
    if (bytes.isEmpty())
        return bytes;
    // The position lies between 0 and size - 1, so a truncation drops at least one byte and may
    // leave nothing.
    const auto at = qsizetype(random.bounded(quint32(bytes.size())));
    switch (random.bounded(4)) {
    case 0:
        // The byte drawn may equal the one it replaces, and a change inside a string may leave
        // valid JSON. A mutated text can therefore still be acceptable, which is why callers check
        // only for agreement.
        bytes[at] = inserts[random.bounded(quint32(sizeof inserts))];
        break;
    case 1:
        bytes.insert(at, inserts[random.bounded(quint32(sizeof inserts))]);
        break;
    case 2:
        bytes.remove(at, 1);
        break;
    default:
        bytes.truncate(at);
    }
    return bytes;
}

} // namespace

// The randomised tests seed their generators with fixed numbers, so a failure comes back on the
// next run. Adding or removing a draw shifts everything drawn after it.
class TestMetricsFileReader : public QObject
{
    Q_OBJECT

private:
    // Checks one text against the oracle; true when the quick reader took it.
    bool agrees(const QByteArray &bytes)
    {
        // The oracle returns a plain list, not an optional, so for a malformed text the comparison
        // is with whatever list it gives.
        const QList<TrainingMetric> expected = TrainingMetricIO::decodeWithJsonDocument(bytes);
        const auto quick = quickRead(bytes);
        // A declined text is no failure here; whether it should have been taken is left to the
        // caller, through m_accepted.
        if (quick && !identical(*quick, expected)) {
            qWarning("quick reader differs on: %s", bytes.left(400).constData());
            return false;
        }
        // Checked for declined texts too, so decode() has to give the oracle's result whichever
        // way it reads them.
        if (!identical(TrainingMetricIO::decode(bytes), expected)) {
            qWarning("decode differs on: %s", bytes.left(400).constData());
            return false;
        }
        // Adds 1 or 0. The early returns above skip it, so a text that disagrees is not counted.
        m_accepted += quick.has_value();
        return true;
    }

    // Qt Test runs all rows and test functions on one object, so the count carries over until a
    // test sets it to 0.
    int m_accepted = 0;

private slots:
    // The writer's own files, of every awkward content, and the same with their layout bent.
    void randomFilesAgreeWithTheOracle()
    {
        QRandomGenerator random(77);
        int awkwardTaken = 0;
        for (int round = 0; round < 300; ++round) {
            // Even rounds give 150 trainer-like files of 1 to 29 samples; odd rounds give 150
            // awkward ones, asked for with counts of 1 to 7.
            const bool trainerLike = round % 2 == 0;
            const QList<TrainingMetric> samples = trainerLike
                                                          ? trainerSamples(random, 1 + round % 30)
                                                          : testing::randomSamples(random,
                                                                                   1 + round % 7);
            const QByteArray written = TrainingMetricIO::encode(samples);
            // Reset in each round, so that after the next call the count is 0 or 1 and speaks of
            // the written file alone. It must be read before the compact and mutated texts below
            // add to it.
            m_accepted = 0;
            QVERIFY(agrees(written));
            // The quick path must really be taken for what the writer writes: every trainer-like
            // file, and many of the awkward ones (not those with a subnormal, a 19-digit step or
            // a leading byte-order mark).
            if (trainerLike)
                QCOMPARE(m_accepted, 1);
            else
                awkwardTaken += m_accepted;
            QVERIFY(agrees(compactDocument(written)));
            // mutated() takes its text by value, so each change starts from the intact file and
            // the changes do not pile up.
            for (int change = 0; change < 20; ++change)
                QVERIFY(agrees(mutated(random, written)));
        }
        // 150 / 4 is 37 in integers, so at least 38 of the 150 awkward files must have been taken.
        // The message shows the actual number.
        QVERIFY2(awkwardTaken > 150 / 4, qPrintable(QString::number(awkwardTaken)));
    }

    void writerFileTakesTheQuickPath()
    {
        QRandomGenerator random(3);
        const QList<TrainingMetric> samples = trainerSamples(random, 200);
        // Calls read() directly, without the sort in quickRead(), so the samples must come back in
        // the order they were encoded, although their steps are unsorted.
        const auto quick = MetricsFileReader::read(TrainingMetricIO::encode(samples));
        QVERIFY(quick);
        QCOMPARE(*quick, samples);
        // The samples share their lists of names instead of holding one each.
        for (qsizetype i = 1; i < quick->size(); ++i) {
            // Compares the addresses of the name arrays, since equal texts would not show that the
            // storage is shared. Only neighbours with the same names are compared, and samples
            // without names are passed over.
            const MetricValues &a = (*quick)[i - 1].values;
            const MetricValues &b = (*quick)[i].values;
            if (!a.isEmpty() && a.keys() == b.keys())
                QCOMPARE(a.keys().constData(), b.keys().constData());
        }
    }

    void handMadeTexts_data()
    {
        // The first three columns are raw JSON fragments which handMadeTexts() pastes into a file,
        // so a fragment may be malformed and a rawLine brings its own quotes.
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QByteArray>("step");
        QTest::addColumn<QByteArray>("rawLine");
        QTest::addColumn<bool>("quick"); // whether the quick reader must take it

        // The defaults let a row state only what it is about; a row that expects a refusal has to
        // spell out the ones before it.
        const auto row = [](const char *name, QByteArray values, QByteArray step = "1",
                            QByteArray rawLine = "\"x\"", bool quick = true) {
            QTest::newRow(name) << values << step << rawLine << quick;
        };
        row("empty values", "{}");
        row("plain", "{\"a\": 1.5, \"b\": -2, \"c\": 3e-05}");
        // Three spellings of minus zero. identical() compares bits, so the quick reader must give
        // the same sign of zero as the oracle for each spelling.
        row("integer minus zero", "{\"a\": -0}");
        row("fraction minus zero", "{\"a\": -0.0}");
        row("exponent minus zero", "{\"a\": -0e3}");
        row("upper-case exponent", "{\"a\": 1E+5}");
        row("whole fraction", "{\"a\": 5.000}");
        // This is 2^53 + 1, which a double cannot hold: its neighbours end in 992 and 994, so both
        // readers must round the same way. The next two rows are 2^63 - 1, the largest qint64, and
        // 2^64 + 1, past any 64-bit integer.
        row("beyond 2^53", "{\"a\": 9007199254740993}");
        row("19 digits", "{\"a\": 9223372036854775807}");
        row("beyond 64 bits", "{\"a\": 18446744073709551617}");
        row("largest double", "{\"a\": 1.7976931348623157e308}");
        // The edge of the accepted range: the smallest normal double is taken, while the subnormal
        // in the next row is left to the oracle.
        row("smallest normal", "{\"a\": 2.2250738585072014e-308}");
        row("subnormal", "{\"a\": 5e-324}", "1", "\"x\"", false);
        row("underflow", "{\"a\": 1e-400}", "1", "\"x\"", false);
        row("overflow", "{\"a\": 1e400}", "1", "\"x\"", false);
        // JSON allows no leading zero, no point without digits after it and no plus sign before a
        // number.
        row("leading zero", "{\"a\": 01}", "1", "\"x\"", false);
        row("bare point", "{\"a\": 1.}", "1", "\"x\"", false);
        row("plus sign", "{\"a\": +1}", "1", "\"x\"", false);
        row("null value", "{\"a\": null}", "1", "\"x\"", false);
        row("string value", "{\"a\": \"1\"}", "1", "\"x\"", false);
        // Names have to be strictly ascending for the quick reader, so both a repeated name and a
        // pair out of order are left to the oracle.
        row("repeated name", "{\"a\": 1, \"a\": 2}", "1", "\"x\"", false);
        row("names out of order", "{\"b\": 1, \"a\": 2}", "1", "\"x\"", false);
        // Once decoded, the names are "a" and "b" with a line feed, which are in ascending order.
        row("escaped name", "{\"\\u0061\": 1, \"b\\n\": 2}");
        // The code units are 005A, 00E9 and FF21, so the names ascend as the quick reader needs.
        row("non-ASCII names by code unit", "{\"Z\": 1, \"\xc3\xa9\": 2, \"\xef\xbc\xa1\": 3}");
        row("trailing comma in values", "{\"a\": 1,}", "1", "\"x\"", false);
        row("negative step", "{}", "-42");
        row("step minus zero", "{}", "-0");
        row("18-digit step", "{}", "999999999999999999");
        // 10^18 would fit a qint64, but the quick reader stops at 18 digits. The rows after it
        // show that it takes a step only in integer spelling, even where 3.0 or 1e2 is a whole
        // number.
        row("19-digit step", "{}", "1000000000000000000", "\"x\"", false);
        row("whole step as fraction", "{}", "3.0", "\"x\"", false);
        row("step with exponent", "{}", "1e2", "\"x\"", false);
        row("fractional step", "{}", "2.5", "\"x\"", false);
        row("every escape", "{}", "1", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\u20AC\"");
        // Unpaired surrogates are accepted when written as escapes, since a QString can hold them;
        // the same code unit as raw UTF-8 bytes is refused further down.
        row("lone surrogates", "{}", "1", "\"\\ud800x\\udc00\"");
        // D83D and DE00 together are U+1F600, the character the four-byte row spells as raw UTF-8.
        row("surrogate pair escaped", "{}", "1", "\"\\ud83d\\ude00\"");
        row("unknown escape", "{}", "1", "\"a\\qb\"", false);
        row("short unicode escape", "{}", "1", "\"\\u12\"", false);
        // JSON requires characters below 0x20 to be escaped inside a string. DEL, 0x7f, is above
        // that range and may stand raw.
        row("raw control character", "{}", "1", "\"a\tb\"", false);
        row("raw DEL", "{}", "1", "\"a\x7f\"");
        row("two-byte", "{}", "1", "\"\xc3\xa9\"");
        row("three-byte", "{}", "1", "\"\xe2\x80\xa2\"");
        row("four-byte", "{}", "1", "\"\xf0\x9f\x98\x80\"");
        row("noncharacter", "{}", "1", "\"\xef\xbf\xbf\"");
        // C0 80 spends two bytes on U+0000, and E0 80 80 spends three. ED A0 80 would be the
        // surrogate D800, and F4 90 80 80 would be U+110000, one past the last code point. None of
        // them is valid UTF-8.
        row("overlong", "{}", "1", "\"\xc0\x80\"", false);
        row("overlong three-byte", "{}", "1", "\"\xe0\x80\x80\"", false);
        row("encoded surrogate", "{}", "1", "\"\xed\xa0\x80\"", false);
        row("beyond U+10FFFF", "{}", "1", "\"\xf4\x90\x80\x80\"", false);
        row("lone continuation", "{}", "1", "\"\x80\"", false);
        row("cut sequence", "{}", "1", "\"\xe2\x80\"", false);
        row("Latin-1 byte", "{}", "1", "\"\xe9t\xe9\"", false);
        row("long ASCII line", "{}", "1", '"' + QByteArray(5000, 'a') + '"');
    }

    void handMadeTexts()
    {
        QFETCH(QByteArray, values);
        QFETCH(QByteArray, step);
        QFETCH(QByteArray, rawLine);
        QFETCH(bool, quick);
        // The id mixes lower-case and upper-case hexadecimal digits, and the members stand in the
        // order the quick reader needs: id, rawLine, step, values.
        const QByteArray element = "{\"id\": \"1b4e28ba-2fa1-11d2-883f-0016D3CCA427\", "
                                   "\"rawLine\": "
                                   + rawLine + ", \"step\": " + step + ", \"values\": " + values
                                   + "}";
        // The element stands twice, so the fragment is also read with an earlier sample before it
        // and another one after it.
        const QByteArray bytes = "[" + element + ",\n" + element + "]";
        m_accepted = 0;
        QVERIFY(agrees(bytes));
        QCOMPARE(bool(m_accepted), quick);
    }

    void handMadeLayouts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("quick");

        const QByteArray id = "\"id\": \"1B4E28BA-2FA1-11D2-883F-0016D3CCA427\"";
        const QByteArray rest = "\"rawLine\": \"a\", \"step\": 1, \"values\": {\"l\": 1}";
        const QByteArray element = "{" + id + ", " + rest + "}";
        QTest::newRow("empty array") << QByteArray("[]") << true;
        QTest::newRow("empty array with space") << QByteArray(" [ \r\n\t] \n") << true;
        // Strips the spaces everywhere, which changes only the layout because no string in the
        // element contains one.
        QTest::newRow("compact") << QByteArray("[" + element + "," + element + "]").replace(" ", "")
                                 << true;
        QTest::newRow("CRLF and tabs")
                << QByteArray("[\r\n\t" + element + "\r\n]\r\n").replace(", ", ",\r\n\t") << true;
        // Still valid JSON with the same content, but the quick reader accepts the members in one
        // order only.
        QTest::newRow("members in another order") << "[{" + rest + ", " + id + "}]" << false;
        QTest::newRow("extra member") << "[{" + id + ", " + rest + ", \"x\": 1}]" << false;
        QTest::newRow("member missing") << "[{" + id + ", \"step\": 1, \"values\": {}}]" << false;
        QTest::newRow("repeated member") << "[{" + id + ", " + id + ", " + rest + "}]" << false;
        QTest::newRow("id in braces")
                << "[{\"id\": \"{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}\", " + rest + "}]" << false;
        QTest::newRow("id with a bad digit")
                << "[{\"id\": \"1B4E28BA-2FA1-11D2-883F-0016D3CCA42G\", " + rest + "}]" << false;
        // One hyphen moves a place to the right, so the length stays 36 and only a check of the
        // hyphens' positions can notice it.
        QTest::newRow("id misplaced hyphen")
                << "[{\"id\": \"1B4E28BA2-FA1-11D2-883F-0016D3CCA427\", " + rest + "}]" << false;
        QTest::newRow("byte-order mark") << "\xef\xbb\xbf[" + element + "]" << false;
        QTest::newRow("trailing comma") << "[" + element + ",]" << false;
        QTest::newRow("garbage after") << "[" + element + "] x" << false;
        QTest::newRow("two arrays") << "[" + element + "][]" << false;
        QTest::newRow("top-level object") << element << false;
        QTest::newRow("element not an object") << "[" + element + ", 3]" << false;
        QTest::newRow("truncated") << "[" + element << false;
        QTest::newRow("empty") << QByteArray() << false;
        // The steps are 1 and then 0. The quick reader takes the file, and the sort in quickRead()
        // puts step 0 first, as the oracle must have it. The replacement works on a copy because
        // replace() changes its own array.
        QTest::newRow("out of step order")
                << "[" + element + ", " + QByteArray(element).replace("\"step\": 1", "\"step\": 0")
                           + "]"
                << true;
    }

    void handMadeLayouts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, quick);
        m_accepted = 0;
        QVERIFY(agrees(bytes));
        QCOMPARE(bool(m_accepted), quick);
    }
};

// A QCoreApplication is enough, so the test runs without a display. The include below brings in
// moc's code for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestMetricsFileReader)
#include "tst_metricsfilereader.moc"
