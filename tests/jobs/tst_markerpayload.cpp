/*
 * Holds two readers of the trainer's marker lines against each other: readFlat, which takes simple
 * flat objects by hand and returns nothing for other lines, and readGeneral, which uses simdjson
 * and serves as the reference. Where readFlat gives a reading, it must equal the reference bit for
 * bit. The comparison runs over a fixed table, which also checks read, then over random payloads,
 * and then over a few key lists that keep coming back. The random tests use fixed seeds and print
 * the line that fails.
 */
#include "jobs/markerpayload.h"
#include "jobs/metricsparser.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The readers are given whole lines, so each payload gets the marker prefix in front.
QString markerLine(const QString &payload)
{
    return MetricsParser::MarkerPrefix.toString() + payload;
}

// Two readings alike in every part, values bit for bit (NaN and the sign of zero included).
bool sameReading(const MarkerPayload::Reading &a, const MarkerPayload::Reading &b)
{
    // Presence is compared before either sample is touched; once a is known to hold one below, so
    // does b.
    if (a.isObject != b.isObject || a.sample.has_value() != b.sample.has_value())
        return false;
    if (!a.sample)
        return true;
    // The loop below indexes y by the length of x, which relies on equal keys going with equally
    // many numbers.
    if (a.sample->step != b.sample->step || a.sample->values.keys() != b.sample->values.keys())
        return false;
    const QList<double> &x = a.sample->values.numbers();
    const QList<double> &y = b.sample->values.numbers();
    for (qsizetype i = 0; i < x.size(); ++i) {
        // With ==, a NaN would differ from itself and -0 would pass for 0; the bit patterns settle
        // both.
        if (std::bit_cast<quint64>(x[i]) != std::bit_cast<quint64>(y[i]))
            return false;
    }
    return true;
}

// Pieces of marker payloads: keys and values of every kind the two readers might take
// differently, joined with and without blanks, now and then cut short or followed by more.
QString randomPayload(QRandomGenerator &random)
{
    static const QStringList keys{u"\"iteration\""_s,
                                  u"\"event\""_s,
                                  u"\"train_loss\""_s,
                                  u"\"loss\""_s,
                                  u"\"learning_rate\""_s,
                                  u"\"val_loss\""_s,
                                  u"\"kl\""_s,
                                  u"\"train_kl\""_s,
                                  u"\"peak_memory\""_s,
                                  u"\"peak_mem\""_s,
                                  u"\"x\""_s,
                                  u"\"\""_s,
                                  u"\"\\u0069teration\""_s,
                                  u"\"lo\\u0073s\""_s,
                                  u"\"\u00e9kl\""_s,
                                  u"\"a\tb\""_s,
                                  u"\"Iteration\""_s,
                                  u"'kl'"_s,
                                  u"kl"_s};
    // Many numbers sit near the limits of a double: 9007199254740993 is 2^53 + 1, 1e22 is the
    // largest power of ten it holds exactly, and 1e400 and 1e-400 lie outside its range. Malformed
    // numbers, near-words such as truex, strings and nested values are mixed in.
    static const QStringList values{u"0"_s,
                                    u"-0"_s,
                                    u"1"_s,
                                    u"12"_s,
                                    u"-7"_s,
                                    u"1.5"_s,
                                    u"-2.25"_s,
                                    u"1e-05"_s,
                                    u"1E5"_s,
                                    u"1e+3"_s,
                                    u"2.5e-30"_s,
                                    u"1e22"_s,
                                    u"1e23"_s,
                                    u"1e400"_s,
                                    u"-1e400"_s,
                                    u"1e-400"_s,
                                    u"0.1"_s,
                                    u"123.4"_s,
                                    u"12.3456"_s,
                                    u"9007199254740993"_s,
                                    u"123456789012345678"_s,
                                    u"1234567890123456789"_s,
                                    u"12345678901234567890123"_s,
                                    u"0.000000000000000000001"_s,
                                    u"01"_s,
                                    u"1."_s,
                                    u".5"_s,
                                    u"+1"_s,
                                    u"-"_s,
                                    u"1e"_s,
                                    u"1e+"_s,
                                    u"1.e5"_s,
                                    u"00"_s,
                                    u"1e00005"_s,
                                    u"NaN"_s,
                                    u"Infinity"_s,
                                    u"-Infinity"_s,
                                    u"nan"_s,
                                    u"true"_s,
                                    u"false"_s,
                                    u"null"_s,
                                    u"truex"_s,
                                    u"true5"_s,
                                    u"nul"_s,
                                    u"\"train\""_s,
                                    u"\"1.5\""_s,
                                    u"\"nan\""_s,
                                    u"\"NaN\""_s,
                                    u"\"Infinity\""_s,
                                    u"\"-inf\""_s,
                                    u"\"12\""_s,
                                    u"\"0x1p3\""_s,
                                    u"\"a\\\"b\""_s,
                                    u"\"\\u0031\""_s,
                                    u"\"tab\tin\""_s,
                                    u"\"\u00e9\""_s,
                                    u"[1, 2]"_s,
                                    u"{\"loss\": 1}"_s,
                                    u"[]"_s,
                                    u"{}"_s,
                                    u"[1 2]"_s,
                                    u"{\"a\": [null, {\"b\": \"c\"}]}"_s,
                                    u"1x"_s};
    // The empty string and the single space are listed twice, so each comes up twice as often as
    // any other entry.
    static const QStringList blanks{u""_s, u""_s, u" "_s, u" "_s, u"  "_s, u"\t"_s, u" \t "_s};
    const auto blank = [&] { return blanks[random.bounded(int(blanks.size()))]; };
    QString payload = blank() + u'{';
    // Draws 0 to 6 members and counts down, so a comma is added only while another member follows;
    // 0 gives an empty object.
    for (int member = int(random.bounded(7)); member > 0; --member) {
        payload += blank() + keys[random.bounded(int(keys.size()))] + blank() + u':' + blank()
                   + values[random.bounded(int(values.size()))] + blank();
        if (member > 1)
            payload += u',';
    }
    payload += u'}';
    // Cases 0 to 2 of 12 alter the finished payload; the other nine leave it as built.
    switch (random.bounded(12)) {
    case 0:
        // bounded excludes its upper end, so the + 1 lets the cut fall anywhere from 0, which
        // leaves nothing, to the full length, which cuts nothing.
        payload.truncate(random.bounded(int(payload.size()) + 1));
        break;
    case 1:
        // The last piece is just a blank, which is still well formed; the other three put
        // something after the object.
        payload += QStringList{u" x"_s, u" {}"_s, u","_s, u" "_s}[random.bounded(4)];
        break;
    case 2:
        // The last brace is the one appended above, so nested objects keep theirs. An empty object
        // becomes {,}.
        payload.replace(payload.lastIndexOf(u'}'), 1, u",}"_s);
        break;
    default:
        break;
    }
    return payload;
}

} // namespace

class TestMarkerPayload : public QObject
{
    Q_OBJECT

private slots:
    // The second column fixes which lines readFlat takes, so a change to that range fails here
    // even when the readings still agree.
    void handReaderAgreesWithSimdjson_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("readByHand"); // whether the hand reader takes it

        QTest::newRow("trainer's line")
                << u"{\"event\": \"train\", \"iteration\": 12, \"train_loss\": 1.2345, "
                   "\"learning_rate\": 1e-05, \"tokens_per_second\": 123.4, \"peak_memory\": 12.3}"_s
                << true;
        QTest::newRow("no blanks")
                << u"{\"iteration\":3,\"loss\":-0.5,\"kl\":2E-3,\"ok\":true,\"n\":null}"_s << true;
        QTest::newRow("blanks everywhere")
                << u" \t{ \"iteration\" :\t3 , \"loss\" : 1e+3\t} "_s << true;
        QTest::newRow("empty object") << u"{}"_s << true;
        QTest::newRow("only an event") << u"{\"event\": \"eval\"}"_s << true;
        // Tried in both orders, here and in the next row: whichever of the two values is kept,
        // both readers have to keep the same one.
        QTest::newRow("two keys for one metric") << u"{\"train_loss\": 1, \"loss\": 2}"_s << true;
        QTest::newRow("two keys, the other way round")
                << u"{\"loss\": 2, \"train_loss\": 1}"_s << true;
        // A repeated key does not send the line to simdjson, so the hand reader has to settle
        // between 1 and 2 as the reference does.
        QTest::newRow("a key twice") << u"{\"kl\": 1, \"kl\": 2}"_s << true;
        QTest::newRow("iteration twice")
                << u"{\"iteration\": 1, \"kl\": 1, \"iteration\": 2}"_s << true;
        // The minus before a zero has to survive: a reader passing -0 through an integer would
        // lose it, and sameReading would notice.
        QTest::newRow("negative numbers and zero")
                << u"{\"iteration\": -4, \"a\": -0, \"b\": -0.0, \"c\": -12.5e-3}"_s << true;
        // 12.9 is no whole step, but the line is still read by hand and has to give the same step,
        // or lack of one, as the reference.
        QTest::newRow("iteration with a fraction or an exponent")
                << u"{\"iteration\": 12.9, \"kl\": 1, \"x\": 1}"_s << true;
        // Any 18 digits fit in a qint64, whose maximum has 19.
        QTest::newRow("iteration of 18 digits")
                << u"{\"iteration\": -123456789012345678, \"kl\": 1}"_s << true;
        // This number would still fit, being below 9223372036854775807, but others of 19 digits
        // would not, and the line is left to simdjson.
        QTest::newRow("iteration of 19 digits")
                << u"{\"iteration\": 1234567890123456789, \"kl\": 1}"_s << false;
        QTest::newRow("iteration beyond 64 bits")
                << u"{\"iteration\": 99999999999999999999, \"kl\": 1}"_s << false;
        QTest::newRow("iteration as a string") << u"{\"iteration\": \"12\", \"kl\": 1}"_s << false;
        QTest::newRow("iteration true") << u"{\"iteration\": true, \"kl\": 1}"_s << true;
        // 2^53 + 1 is the first whole number a double cannot hold, so reading it takes correct
        // rounding, which is left to simdjson.
        QTest::newRow("16 digits") << u"{\"kl\": 9007199254740993}"_s << false;
        // Powers of ten are exact in a double up to 1e22. From 1e23 on the power itself is
        // rounded, and scaling by it could miss the nearest value.
        QTest::newRow("power beyond 22") << u"{\"kl\": 1e23}"_s << false;
        QTest::newRow("beyond a double") << u"{\"kl\": 1e400, \"note\": 1}"_s << false;
        QTest::newRow("below a double") << u"{\"kl\": 1e-400}"_s << false;
        QTest::newRow("event beyond a double") << u"{\"event\": 1e400, \"kl\": 1}"_s << false;
        QTest::newRow("number in a string") << u"{\"kl\": \"1.5\"}"_s << false;
        QTest::newRow("NaN and Infinity in strings")
                << u"{\"a\": \"NaN\", \"b\": \"-Infinity\", \"c\": \"inf\"}"_s << false;
        // JSON has no bare NaN or Infinity. Whatever readGeneral makes of them, read has to give
        // the same.
        QTest::newRow("bare NaN") << u"{\"kl\": NaN}"_s << false;
        QTest::newRow("bare Infinity") << u"{\"kl\": -Infinity}"_s << false;
        // One nested value passes the whole line on, so the inner loss cannot be mistaken by hand
        // for a member of the outer object.
        QTest::newRow("nested values") << u"{\"kl\": 1, \"n\": {\"loss\": [1, null]}}"_s << false;
        QTest::newRow("only nested values") << u"{\"n\": {\"loss\": 7}}"_s << false;
        // Decoded, this key is loss; compared as raw text it would count as a different name.
        QTest::newRow("escaped key") << u"{\"lo\\u0073s\": 1}"_s << false;
        QTest::newRow("escaped iteration key") << u"{\"\\u0069teration\": 5, \"kl\": 1}"_s << false;
        QTest::newRow("escape in the event") << u"{\"event\": \"a\\\"b\", \"kl\": 1}"_s << false;
        QTest::newRow("non-ASCII key") << u"{\"\u00e9kl\": 1}"_s << false;
        QTest::newRow("raw tab in a key") << u"{\"a\tb\": 1}"_s << false;
        // From here to the single quotes the payloads break the JSON grammar. readFlat has to
        // decline them whole, not return the members it had read before the fault.
        QTest::newRow("leading zero") << u"{\"kl\": 01}"_s << false;
        QTest::newRow("point without digits") << u"{\"kl\": 1.}"_s << false;
        QTest::newRow("point first") << u"{\"kl\": .5}"_s << false;
        QTest::newRow("plus sign") << u"{\"kl\": +1}"_s << false;
        QTest::newRow("exponent without digits") << u"{\"kl\": 1e}"_s << false;
        QTest::newRow("letter after a number") << u"{\"kl\": 1x}"_s << false;
        QTest::newRow("letter after true") << u"{\"kl\": truex}"_s << false;
        QTest::newRow("digit after true") << u"{\"kl\": true5}"_s << false;
        QTest::newRow("cut short") << u"{\"kl\": 1, \"loss\": 2"_s << false;
        QTest::newRow("cut inside a number") << u"{\"kl\": 1.2"_s << false;
        QTest::newRow("cut inside a key") << u"{\"kl\": 1, \"lo"_s << false;
        QTest::newRow("garbage after") << u"{\"kl\": 1} x"_s << false;
        QTest::newRow("trailing comma") << u"{\"kl\": 1,}"_s << false;
        QTest::newRow("single quotes") << u"{'kl': 1}"_s << false;
        // Valid JSON, but not an object.
        QTest::newRow("top-level array") << u"[1, 2]"_s << false;
        // Leaves a line of the marker prefix alone.
        QTest::newRow("nothing") << QString() << false;
    }

    // Where the hand reader takes a line, simdjson reads it alike; elsewhere the line is left
    // to simdjson (the readings are then the same by construction).
    void handReaderAgreesWithSimdjson()
    {
        QFETCH(QString, payload);
        QFETCH(bool, readByHand);
        const QString line = markerLine(payload);
        const auto flat = MarkerPayload::readFlat(line);
        QCOMPARE(flat.has_value(), readByHand);
        const MarkerPayload::Reading general = MarkerPayload::readGeneral(line);
        if (flat)
            QVERIFY(sameReading(*flat, general));
        // Checked for declined rows as well, so the path read chooses cannot change its result.
        QVERIFY(sameReading(MarkerPayload::read(line), general));
    }

    // The same over many generated payloads; a good share of them is read by hand.
    void handReaderAgreesWithSimdjsonOnGeneratedLines()
    {
        QRandomGenerator random(17);
        int byHand = 0;
        constexpr int Lines = 30000;
        for (int i = 0; i < Lines; ++i) {
            const QString line = markerLine(randomPayload(random));
            const auto flat = MarkerPayload::readFlat(line);
            if (!flat)
                continue;
            ++byHand;
            QVERIFY2(sameReading(*flat, MarkerPayload::readGeneral(line)), qPrintable(line));
        }
        // A reader that declined every line would skip all the comparisons and still pass; more
        // than 3000 of the 30000 lines have to be taken.
        QVERIFY(byHand > Lines / 10);
    }

    // The hand reader settles a list of keys once and reuses it for later lines of the same
    // keys: lines of a few such lists, in turns (more lists than it keeps), with keys of one
    // name, keys written twice and values that give nothing, read as simdjson reads them.
    void linesOfTheSameKeysReadAlike()
    {
        // Order is part of a list: the second and third hold the same two names reversed, so what
        // was settled for one need not hold for the other. Other lists repeat a key, run against
        // the alphabet or end in the bare prefix train_.
        static const QList<QStringList> keyLists{
                {u"iteration"_s, u"train_loss"_s, u"learning_rate"_s},
                {u"train_loss"_s, u"loss"_s},
                {u"loss"_s, u"train_loss"_s},
                {u"kl"_s, u"kl"_s},
                {u"train_kl"_s, u"kl"_s, u"train_kl"_s, u"event"_s},
                {u"event"_s, u"peak_memory"_s, u"peak_mem"_s, u"x"_s},
                {u"e"_s, u"d"_s, u"c"_s, u"b"_s, u"a"_s},
                {u"loss"_s},
                {u"train_loss"_s, u"lr"_s, u"loss"_s, u"train_loss"_s, u"train_"_s},
        };
        // Limited to values readFlat takes, since every line here must be read by hand. As null
        // can fall on any key but event, a reused list cannot presume that each key gives a value.
        static const QStringList values{u"1"_s,     u"-0"_s,   u"2.5"_s,   u"true"_s,
                                        u"false"_s, u"null"_s, u"1e-05"_s, u"0"_s};
        QRandomGenerator random(29);
        for (int i = 0; i < 20000; ++i) {
            const QStringList &keys = keyLists[random.bounded(int(keyLists.size()))];
            QStringList members;
            for (const QString &key : keys) {
                // Only event gets a string: under another key, as the table shows for kl, a string
                // makes readFlat decline the line.
                const QString value = key == u"event"_s
                                              ? u"\"train\""_s
                                              : values[random.bounded(int(values.size()))];
                members.append(u'"' + key + u"\": "_s + value);
            }
            const QString line = markerLine(u'{' + members.join(u", "_s) + u'}');
            const auto flat = MarkerPayload::readFlat(line);
            // A declined line is a failure here, not skipped as in the generated test, and the
            // check has to come before flat is dereferenced.
            QVERIFY2(flat, qPrintable(line));
            QVERIFY2(sameReading(*flat, MarkerPayload::readGeneral(line)), qPrintable(line));
        }
    }
};

// The slots need only a QCoreApplication. The moc output has to follow the class, as Q_OBJECT is
// used in a source file.
QTEST_GUILESS_MAIN(TestMarkerPayload)
#include "tst_markerpayload.moc"
