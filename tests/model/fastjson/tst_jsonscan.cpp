#include "model/fastjson/jsonscan.h"
#include "model/fastjson/jsontextwriter.h"

#include "model/randomjsoninput.h"

#include <QStringDecoder>
#include <QTest>

#include <algorithm>

#include <simdjson.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

// The hand-written scanning against simdjson's own: its string decoding (unescaping and UTF-8
// checks), and plain loops for the blocks of sixteen bytes.
namespace {

struct SimdjsonString
{
    bool read = false;
    QString text;
};

// The string token `json` as simdjson reads it, alone in an array.
SimdjsonString simdjsonString(const QByteArray &json)
{
    const QByteArray document = "[" + json + "]";
    const simdjson::padded_string text(document.constData(), size_t(document.size()));
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document parsed;
    simdjson::ondemand::array array;
    if (parser.iterate(text).get(parsed) != simdjson::SUCCESS
        || parsed.get_array().get(array) != simdjson::SUCCESS)
        return {};
    for (auto element : array) {
        std::string_view string;
        if (element.get_string().get(string) != simdjson::SUCCESS)
            return {};
        // Kept as it is: QString::fromUtf8 would drop a leading byte-order mark.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return {true, decoder(QByteArrayView(string.data(), qsizetype(string.size())))};
    }
    return {};
}

QByteArray written(const QString &text)
{
    JsonTextWriter writer;
    writer.appendString(text);
    return writer.take();
}

QByteArray mutated(QRandomGenerator &random, QByteArray bytes)
{
    static const char inserts[] = {'"',    '\\',   'u',    'n',    '0',    'd',
                                   '8',    'F',    '\x01', '\x7f', '\x80', '\xbf',
                                   '\xc3', '\xe2', '\xed', '\xf0', '\xf4', '\xff'};
    // Never the opening quote.
    testing::changeByte(random, bytes, qsizetype(1 + random.bounded(quint32(bytes.size() - 1))),
                        QByteArrayView(inserts, sizeof inserts));
    return bytes;
}

} // namespace

class TestJsonScan : public QObject
{
    Q_OBJECT

private slots:
    // Every text the metrics writer writes, and the same with one byte changed: read as simdjson
    // reads it, but for "\u" escapes of lone surrogates, which the writer writes and simdjson
    // refuses.
    void stringsAgreeWithSimdjson()
    {
        QRandomGenerator random(11);
        int changedRead = 0;
        for (int round = 0; round < 4000; ++round) {
            const QString original = testing::randomText(random, 60);
            QByteArray json = written(original);
            if (round % 3 != 0)
                json = mutated(random, json);

            const char *at = json.constData() + 1;
            const char *const end = json.constData() + json.size();
            QString text;
            const bool read = JsonScan::readString(at, end, text);
            const char *skipped = json.constData() + 1;
            QCOMPARE(JsonScan::skipString(skipped, end), read);
            if (read)
                QCOMPARE(skipped, at);
            if (read && at != end)
                continue; // a quote came early: the rest is another token
            if (round % 3 == 0) {
                QVERIFY(read);
                QCOMPARE(text, original);
            } else {
                changedRead += read;
            }

            const SimdjsonString reference = simdjsonString(json);
            if (read && !QStringView(text).isValidUtf16()) {
                QVERIFY(!reference.read);
                continue;
            }
            QVERIFY2(reference.read == read, json.constData());
            if (read)
                QCOMPARE(text, reference.text);
        }
        QVERIFY(changedRead > 500);
    }

    void uuids_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        QTest::newRow("upper case") << QByteArray("1B4E28BA-2FA1-11D2-883F-0016D3CCA427") << true;
        QTest::newRow("lower case") << QByteArray("6f9619ff-8b86-d011-b42d-00c04fc964ff") << true;
        QTest::newRow("mixed case") << QByteArray("6f9619FF-8b86-D011-b42d-00C04fc964ff") << true;
        QTest::newRow("hyphen moved")
                << QByteArray("6f9619ff8-b86-d011-b42d-00c04fc964ff") << false;
        QTest::newRow("hyphen for a digit")
                << QByteArray("6f9619ff-8b86-d011-b42d-00c04fc964-f") << false;
        QTest::newRow("letter past f")
                << QByteArray("6f9619ff-8b86-d011-b42d-00c04fc964fg") << false;
        QTest::newRow("blank") << QByteArray("6f9619ff-8b86-d011-b42d 00c04fc964ff") << false;
        QTest::newRow("non-ASCII byte")
                << QByteArray("6f9619ff-8b86-d011-b42d-00c04fc964f\xe6") << false;
    }

    void uuids()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        const auto id = JsonScan::uuid(text.constData());
        QCOMPARE(id.has_value(), read);
        if (read)
            QCOMPARE(*id, QUuid::fromString(QLatin1StringView(text)));
    }

    // The sixteen-byte blocks against a plain loop, at every length and offset around a block.
    void blocksAgreeWithPlainLoops()
    {
        QRandomGenerator random(3);
        static const char bytes[] = {' ', '\n', '\r', '\t', 'a', '"', '\\', '\x1f', '\x80', '~'};
        for (int round = 0; round < 3000; ++round) {
            QByteArray text(qsizetype(random.bounded(40)), ' ');
            for (char &c : text) {
                // Mostly one kind, so that long runs of it cross the blocks.
                c = random.bounded(6) == 0 ? bytes[random.bounded(quint32(sizeof bytes))]
                                           : (round % 2 ? ' ' : 'a');
            }
            const char *const begin = text.constData();
            const char *const end = begin + text.size();
            const char *space = begin;
            while (space != end && JsonScan::isSpace(*space))
                ++space;
            QCOMPARE(JsonScan::skipSpace(begin, end), space);
            const char *plain = begin;
            while (plain != end && *plain >= 0x20 && *plain != '"' && *plain != '\\')
                ++plain;
            QCOMPARE(JsonScan::plainRun(begin, end), plain - begin);
        }
    }

    // The places to cut a text found a piece at a time, however the text is split, are those a
    // plain walk of the whole text finds: outside strings (an escaped quote ends none), at or
    // after where the search starts, and none past a control character.
    void cutWalkAgreesWithAPlainWalk()
    {
        QRandomGenerator random(8);
        static const char bytes[] = {'"', '\\', '{', '}', '[',    ']',  ',',    ':',
                                     ' ', '\n', 'a', '1', '\x01', '\0', '\xc3', '\xa9'};
        const auto plainWalk = [](const QByteArray &text, qsizetype from) -> qsizetype {
            bool inString = false;
            bool escaped = false;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const auto c = static_cast<unsigned char>(text[i]);
                if (inString) {
                    if (c < 0x20)
                        return -1;
                    if (escaped)
                        escaped = false;
                    else if (c == '"')
                        inString = false;
                    else if (c == '\\')
                        escaped = true;
                } else if (c == '"') {
                    inString = true;
                } else if (JsonScan::isStructural(char(c)) || JsonScan::isSpace(char(c))) {
                    if (i >= from)
                        return i;
                } else if (c < 0x20) {
                    return -1;
                }
            }
            return text.size();
        };
        for (int round = 0; round < 3000; ++round) {
            QByteArray text(qsizetype(random.bounded(60)), 'a');
            for (char &c : text) {
                // Mostly plain, so that strings run for a while.
                if (random.bounded(round % 2 ? 3 : 8) == 0)
                    c = bytes[random.bounded(quint32(sizeof bytes))];
            }
            const auto from = qsizetype(random.bounded(quint32(text.size() + 1)));
            const char *const begin = text.constData();
            JsonScan::CutWalk walk;
            qsizetype found = text.size();
            for (qsizetype at = 0; at < text.size();) {
                const qsizetype end = std::min(text.size(), at + 1 + qsizetype(random.bounded(20)));
                const char *const place = walk.next(begin + at, begin + std::clamp(from, at, end),
                                                    begin + end);
                if (place != begin + end) {
                    found = place ? place - begin : -1;
                    break;
                }
                at = end;
            }
            QVERIFY2(found == plainWalk(text, from), text.toPercentEncoding().constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestJsonScan)
#include "tst_jsonscan.moc"
