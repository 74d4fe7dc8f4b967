#include "model/fastjson/metricsfilereader.h"
#include "model/trainingmetricio.h"

#include "model/randomjsoninput.h"
#include "support/metricvaluestext.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <simdjson.h>

#include <bit>
#include <cmath>

using namespace tessarine;
using namespace Qt::StringLiterals;

// The reader walks simdjson's on-demand iterator over windows of the text, which it reads a piece
// at a time, and decodes strings by hand. Its reference is simdjson's DOM parser, which validates a whole text before anything is
// read from it, and decodes strings itself; and the same text read in windows of any size must
// give the same result as read in one.
namespace {

// A canonical UUID text, checked without the reader's code.
std::optional<QUuid> canonicalUuid(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    }
    return QUuid::fromString(QLatin1StringView(text.data(), qsizetype(text.size())));
}

// The text as it is: QString::fromUtf8 would drop a leading byte-order mark.
QString fromUtf8(std::string_view text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), qsizetype(text.size())));
}

// The samples as the DOM parser reads the text, under the same rules of what a sample is.
std::optional<QList<TrainingMetric>> domOracle(const QByteArray &bytes)
{
    namespace dom = simdjson::dom;
    dom::parser parser;
    const simdjson::padded_string text(bytes.constData(), size_t(bytes.size()));
    dom::array array;
    if (parser.parse(text).get_array().get(array) != simdjson::SUCCESS)
        return std::nullopt;
    QList<TrainingMetric> samples;
    for (dom::element element : array) {
        dom::object object;
        if (element.get_object().get(object) != simdjson::SUCCESS)
            return std::nullopt;
        std::optional<QUuid> id;
        std::optional<QString> line;
        std::optional<qint64> step;
        std::optional<MetricValues> values;
        for (const dom::key_value_pair member : object) {
            std::string_view string;
            if (member.key == "id") {
                if (member.value.get_string().get(string) != simdjson::SUCCESS
                    || !(id = canonicalUuid(string)))
                    return std::nullopt;
            } else if (member.key == "rawLine") {
                if (member.value.get_string().get(string) != simdjson::SUCCESS)
                    return std::nullopt;
                line = fromUtf8(string);
            } else if (member.key == "step") {
                int64_t integer = 0;
                double number = 0;
                if (member.value.get_int64().get(integer) == simdjson::SUCCESS)
                    step = integer;
                else if (member.value.is_double() && member.value.get_double().get(number) == 0
                         && number == std::trunc(number) && std::abs(number) < 0x1p63)
                    step = qint64(number);
                else
                    return std::nullopt;
            } else if (member.key == "values") {
                dom::object map;
                if (member.value.get_object().get(map) != simdjson::SUCCESS)
                    return std::nullopt;
                values.emplace();
                for (const dom::key_value_pair entry : map) {
                    double number = 0;
                    if (entry.value.get_double().get(number) != simdjson::SUCCESS)
                        return std::nullopt;
                    values->insert(fromUtf8(entry.key), number);
                }
            }
        }
        if (!id || !line || !step || !values)
            return std::nullopt;
        samples.append(TrainingMetric(*id, *step, std::move(*values), std::move(*line)));
    }
    return samples;
}

// Texts on which the DOM parser differs from the reader by design: it refuses a "\u" escape of a
// lone surrogate (which the metrics writer writes, and the reader takes back) and integer literals
// beyond 64 bits (which the reader reads as the nearest double, as it reads any other number).
bool domDiffersByDesign(const QByteArray &bytes)
{
    static const QRegularExpression surrogate(u"\\\\u[dD][89a-fA-F]"_s);
    static const QRegularExpression longInteger(u"(^|[^0-9.eE+-])-?[0-9]{20,}($|[^0-9.eE])"_s);
    const QString text = QString::fromLatin1(bytes);
    return surrogate.match(text).hasMatch() || longInteger.match(text).hasMatch();
}

std::optional<QList<TrainingMetric>> readText(const QByteArray &bytes, qsizetype window)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    return MetricsFileReader::read(device, window);
}

// Spans of a file read by three threads at once, each about `span` long.
MetricsFileReader::Tuning inSpans(qsizetype span)
{
    return {span, 0, span, 3};
}

// The same text read a window of samples (or losses) at a time by `read`, the windows joined;
// from a file, in spans, when one is given.
template<typename Item, typename Read>
std::optional<QList<Item>> streamed(Read read, const QByteArray &bytes, qsizetype window,
                                    QFile *file)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QIODevice &device = file ? static_cast<QIODevice &>(*file) : buffer;
    if (file)
        file->seek(0);
    else
        buffer.open(QIODevice::ReadOnly);
    QList<Item> all;
    const auto outcome = read(
            device, [&all](QList<Item> &items) { all.append(items); }, ReadControl{},
            file ? inSpans(window) : MetricsFileReader::Tuning{window});
    if (outcome != MetricsFileReader::Outcome::read)
        return std::nullopt;
    return all;
}

std::optional<QList<TrainingMetric>> streamText(const QByteArray &bytes, qsizetype window,
                                                QFile *file = nullptr)
{
    return streamed<TrainingMetric>(
            [](auto &&...args) { return MetricsFileReader::readSamples(args...); }, bytes, window,
            file);
}

using Losses = MetricSampleReader::Losses;

std::optional<QList<Losses>> lossesOf(const QByteArray &bytes, qsizetype window,
                                      QFile *file = nullptr)
{
    return streamed<Losses>([](auto &&...args) { return MetricsFileReader::readLosses(args...); },
                            bytes, window, file);
}

// What the losses reading should give for the samples read in full.
std::optional<QList<Losses>> projected(const std::optional<QList<TrainingMetric>> &samples)
{
    if (!samples)
        return std::nullopt;
    QList<Losses> losses;
    for (const TrainingMetric &sample : *samples)
        losses.append({sample.step, sample.loss(), sample.validationLoss()});
    return losses;
}

bool sameLosses(const std::optional<QList<Losses>> &a, const std::optional<QList<Losses>> &b)
{
    if (a.has_value() != b.has_value() || (a && a->size() != b->size()))
        return false;
    const auto bits = [](std::optional<double> value) {
        return value ? std::optional(std::bit_cast<quint64>(*value)) : std::nullopt;
    };
    for (qsizetype i = 0; a && i < a->size(); ++i) {
        const Losses &x = a->at(i);
        const Losses &y = b->at(i);
        if (x.step != y.step || bits(x.loss) != bits(y.loss)
            || bits(x.validationLoss) != bits(y.validationLoss))
            return false;
    }
    return true;
}

// Equal down to the bits of every number, which == alone would not show (0 and -0).
bool identical(const std::optional<QList<TrainingMetric>> &a,
               const std::optional<QList<TrainingMetric>> &b)
{
    if (a != b)
        return false;
    for (qsizetype i = 0; a && i < a->size(); ++i) {
        const QList<double> &x = a->at(i).values.numbers();
        const QList<double> &y = b->at(i).values.numbers();
        for (qsizetype k = 0; k < x.size(); ++k) {
            if (std::bit_cast<quint64>(x[k]) != std::bit_cast<quint64>(y[k]))
                return false;
        }
    }
    return true;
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
            if (random.bounded(3) != 0)
                values.insert(name, double(random.bounded(100000)) / 1000.0);
        }
        QString line = u"Iter "_s + QString::number(i) + u": Train loss 1.5"_s;
        if (random.bounded(4) == 0)
            line += u"\n\u2022 reward: \u03bc=0.5 \"q\" \\ /"_s;
        samples.append(TrainingMetric(qint64(random.bounded(50)) - 5, values, line));
    }
    return samples;
}

QByteArray compactDocument(const QByteArray &indented)
{
    return QJsonDocument::fromJson(indented).toJson(QJsonDocument::Compact);
}

// The text with one random change of the kinds that break or bend it.
QByteArray mutated(QRandomGenerator &random, QByteArray bytes)
{
    static const char inserts[] = {'"', '\\', ',', ':', '{', '}', '[',    ']',    ' ',    '\n',
                                   '-', '.',  'e', '0', '9', 'u', '\x01', '\x80', '\xc3', '\xff'};
    if (bytes.isEmpty())
        return bytes;
    const auto at = qsizetype(random.bounded(quint32(bytes.size())));
    const quint32 kind = random.bounded(5);
    if (kind < 3) {
        testing::changeByte(random, bytes, at, QByteArrayView(inserts, sizeof inserts));
    } else if (kind == 3) {
        // A whole line gone or doubled: elements and members lost, repeated or run together.
        const qsizetype start = bytes.lastIndexOf('\n', at) + 1;
        const qsizetype end = bytes.indexOf('\n', at);
        const QByteArray line = bytes.mid(start, end < 0 ? -1 : end - start + 1);
        if (random.bounded(2))
            bytes.remove(start, line.size());
        else
            bytes.insert(start, line);
    } else {
        bytes.truncate(at);
    }
    return bytes;
}

} // namespace

class TestMetricsFileReader : public QObject
{
    Q_OBJECT

private:
    // Checks one text against the DOM oracle, and its reading in windows of the sizes given
    // against its reading in one. Returns the reading.
    std::optional<QList<TrainingMetric>> checked(const QByteArray &bytes,
                                                 std::initializer_list<qsizetype> windows = {1, 29,
                                                                                             257})
    {
        const auto whole = readText(bytes, qsizetype(1) << 40);
        if (!domDiffersByDesign(bytes) && whole != domOracle(bytes)) {
            qWarning("differs from the DOM parser on: %s", bytes.left(600).constData());
            m_failed = true;
        }
        // The text as a file, for the reading in spans.
        QTemporaryFile file;
        if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
            qWarning("no file for the text");
            m_failed = true;
        }
        for (const qsizetype window : windows) {
            if (!identical(readText(bytes, window), whole)) {
                qWarning("window %lld differs on: %s", qlonglong(window),
                         bytes.left(600).constData());
                m_failed = true;
            }
            // Read a window at a time, as the run history reads: the same samples, and the
            // same steps and losses where only those are made.
            if (!identical(streamText(bytes, window), whole)) {
                qWarning("streamed in windows of %lld differs on: %s", qlonglong(window),
                         bytes.left(600).constData());
                m_failed = true;
            }
            if (!sameLosses(lossesOf(bytes, window), projected(whole))) {
                qWarning("losses in windows of %lld differ on: %s", qlonglong(window),
                         bytes.left(600).constData());
                m_failed = true;
            }
            // A file read by several threads in spans of that size gives the same (spans of a
            // byte are as good as spans of a few).
            if (window > 1
                && (!identical(streamText(bytes, window, &file), whole)
                    || !sameLosses(lossesOf(bytes, window, &file), projected(whole)))) {
                qWarning("spans of %lld differ on: %s", qlonglong(window),
                         bytes.left(600).constData());
                m_failed = true;
            }
        }
        return whole;
    }

    bool m_failed = false;

private slots:
    void init() { m_failed = false; }

    // The writer's own files, of every awkward content, written compactly too, and the same with
    // random damage.
    void randomFiles()
    {
        QRandomGenerator random(77);
        int damagedRead = 0;
        for (int round = 0; round < 60; ++round) {
            const bool trainerLike = round % 2 == 0;
            const QList<TrainingMetric> samples = trainerLike
                                                          ? trainerSamples(random, 1 + round % 30)
                                                          : testing::randomSamples(random,
                                                                                   1 + round % 7);
            const QByteArray written = TrainingMetricIO::encode(samples);
            const auto read = checked(written);
            QVERIFY(read);
            QCOMPARE(read->size(), samples.size());
            const QByteArray compact = compactDocument(written);
            checked(compact);
            for (int change = 0; change < 20; ++change) {
                const auto window = qsizetype(1 + random.bounded(300));
                damagedRead += checked(mutated(random, written), {window}).has_value();
                // The same text on one line, cut by windows just after a structural byte.
                if (change % 4 == 0)
                    checked(mutated(random, compact), {window});
            }
            QVERIFY(!m_failed);
        }
        // Damage that keeps the text valid (a blank more, a digit changed) is read.
        QVERIFY2(damagedRead > 60, qPrintable(QString::number(damagedRead)));
    }

    // Elements one above the other, as the writer lays them out, are cut by windows between and
    // inside them; so is an element longer than a window, and the last one.
    void windowsCutEverywhere_data()
    {
        QTest::addColumn<QByteArray>("written");
        QRandomGenerator random(5);
        const QByteArray written = TrainingMetricIO::encode(trainerSamples(random, 12));
        QTest::newRow("the writer's layout") << written;
        QTest::newRow("on one line") << compactDocument(written);
        QTest::newRow("on one line, with blanks")
                << QByteArray(compactDocument(written)).replace(",", " , ").replace(":", ": ");
    }

    void windowsCutEverywhere()
    {
        QFETCH(QByteArray, written);
        const auto whole = readText(written, written.size());
        QVERIFY(whole && whole->size() == 12);
        for (qsizetype window = 1; window < written.size(); window += 7) {
            QVERIFY2(identical(readText(written, window), whole),
                     qPrintable(QString::number(window)));
        }
    }

    void handMadeValues_data()
    {
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QByteArray>("step");
        QTest::addColumn<QByteArray>("rawLine");
        QTest::addColumn<bool>("read");

        const auto row = [](const char *name, QByteArray values, QByteArray step = "1",
                            QByteArray rawLine = "\"x\"", bool read = true) {
            QTest::newRow(name) << values << step << rawLine << read;
        };
        row("empty values", "{}");
        row("plain", "{\"a\": 1.5, \"b\": -2, \"c\": 3e-05}");
        row("integer minus zero", "{\"a\": -0}");
        row("fraction minus zero", "{\"a\": -0.0}");
        row("upper-case exponent", "{\"a\": 1E+5}");
        row("beyond 2^53", "{\"a\": 9007199254740993}");
        row("beyond 64 bits", "{\"a\": 18446744073709551617}");
        row("largest double", "{\"a\": 1.7976931348623157e308}");
        row("subnormal", "{\"a\": 5e-324}");
        row("underflow to zero", "{\"a\": 1e-400}");
        row("overflow", "{\"a\": 1e400}", "1", "\"x\"", false);
        row("leading zero", "{\"a\": 01}", "1", "\"x\"", false);
        row("bare point", "{\"a\": 1.}", "1", "\"x\"", false);
        row("plus sign", "{\"a\": +1}", "1", "\"x\"", false);
        row("null value", "{\"a\": null}", "1", "\"x\"", false);
        row("string value", "{\"a\": \"1\"}", "1", "\"x\"", false);
        row("nested value", "{\"a\": {\"b\": 1}}", "1", "\"x\"", false);
        row("repeated name", "{\"a\": 1, \"a\": 2}");
        row("names out of order", "{\"b\": 1, \"a\": 2}");
        row("escaped names", "{\"\\u0061\": 1, \"b\\n\": 2}");
        row("non-ASCII names by code unit",
            "{\"\xef\xbc\xa1\": 3, \"Z\": 1, \"\xf0\x9f\x98\x80\": 2}");
        row("trailing comma in values", "{\"a\": 1,}", "1", "\"x\"", false);
        row("negative step", "{}", "-42");
        row("19-digit step", "{}", "9223372036854775807");
        row("step beyond 64 bits", "{}", "9223372036854775808", "\"x\"", false);
        row("whole step as fraction", "{}", "3.0");
        row("step with exponent", "{}", "1e2");
        row("fractional step", "{}", "2.5", "\"x\"", false);
        row("step as text", "{}", "\"2\"", "\"x\"", false);
        row("every escape", "{}", "1", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\u20AC\"");
        row("surrogate pair escaped", "{}", "1", "\"\\ud83d\\ude00\"");
        row("unknown escape", "{}", "1", "\"a\\qb\"", false);
        row("short unicode escape", "{}", "1", "\"\\u12\"", false);
        row("raw control character", "{}", "1", "\"a\tb\"", false);
        row("raw DEL", "{}", "1", "\"a\x7f\"");
        row("two-byte", "{}", "1", "\"\xc3\xa9\"");
        row("four-byte", "{}", "1", "\"\xf0\x9f\x98\x80\"");
        row("noncharacter", "{}", "1", "\"\xef\xbf\xbf\"");
        row("overlong", "{}", "1", "\"\xc0\x80\"", false);
        row("encoded surrogate", "{}", "1", "\"\xed\xa0\x80\"", false);
        row("beyond U+10FFFF", "{}", "1", "\"\xf4\x90\x80\x80\"", false);
        row("cut sequence", "{}", "1", "\"\xe2\x80\"", false);
        row("Latin-1 byte", "{}", "1", "\"\xe9t\xe9\"", false);
        row("line not a string", "{}", "1", "null", false);
        row("long line", "{}", "1", '"' + QByteArray(5000, 'a') + '"');
    }

    void handMadeValues()
    {
        QFETCH(QByteArray, values);
        QFETCH(QByteArray, step);
        QFETCH(QByteArray, rawLine);
        QFETCH(bool, read);
        const QByteArray element = "{\"id\": \"1b4e28ba-2fa1-11d2-883f-0016D3CCA427\", "
                                   "\"rawLine\": "
                                   + rawLine + ", \"step\": " + step + ", \"values\": " + values
                                   + "}";
        const auto samples = checked("[" + element + ",\n" + element + "]");
        QVERIFY(!m_failed);
        QCOMPARE(samples.has_value(), read);
    }

    // A few readings in full, beside the oracle's word for them.
    void valuesAsRead_data()
    {
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<MetricValues>("expected");
        QTest::newRow("the later of a repeated name")
                << QByteArray("{\"a\": 1, \"b\": 3, \"a\": 2}")
                << MetricValues{{u"a"_s, 2}, {u"b"_s, 3}};
        QTest::newRow("sorted by code unit")
                << QByteArray("{\"\xef\xbc\xa1\": 3, \"Z\": 1, \"\xf0\x9f\x98\x80\": 2}")
                << MetricValues{{u"Z"_s, 1}, {u"\U0001f600"_s, 2}, {u"\uff21"_s, 3}};
        QTest::newRow("escaped names")
                << QByteArray("{\"lo\\u0073s\": 1}") << MetricValues{{u"loss"_s, 1}};
    }

    void valuesAsRead()
    {
        QFETCH(QByteArray, values);
        QFETCH(MetricValues, expected);
        const QByteArray element = "{\"id\": \"1b4e28ba-2fa1-11d2-883f-0016D3CCA427\", "
                                   "\"rawLine\": \"x\", \"step\": 1, \"values\": "
                                   + values + "}";
        const auto samples = checked("[" + element + "]");
        QVERIFY(samples);
        QCOMPARE(samples->at(0).values, expected);
    }

    void handMadeLayouts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count"); // -1: not read

        const QByteArray id = "\"id\": \"1B4E28BA-2FA1-11D2-883F-0016D3CCA427\"";
        const QByteArray rest = "\"rawLine\": \"a\", \"step\": 1, \"values\": {\"l\": 1}";
        const QByteArray element = "{" + id + ", " + rest + "}";
        QTest::newRow("empty array") << QByteArray("[]") << 0;
        QTest::newRow("empty array with space") << QByteArray(" [ \r\n\t] \n") << 0;
        QTest::newRow("compact") << QByteArray("[" + element + "," + element + "]").replace(" ", "")
                                 << 2;
        QTest::newRow("CRLF and tabs")
                << QByteArray("[\r\n\t" + element + "\r\n]\r\n").replace(", ", ",\r\n\t") << 1;
        QTest::newRow("members in another order") << "[{" + rest + ", " + id + "}]" << 1;
        QTest::newRow("escaped member name")
                << "[{" + rest + ", \"\\u0069d\": \"1B4E28BA-2FA1-11D2-883F-0016D3CCA427\"}]" << 1;
        QTest::newRow("extra members")
                << "[{" + id + ", \"x\": [1, {\"y\": null}, true], " + rest + "}]" << 1;
        QTest::newRow("extra member that is no JSON")
                << "[{" + id + ", \"x\": [1 2], " + rest + "}]" << -1;
        QTest::newRow("extra member with a bad escape")
                << "[{" + id + ", \"x\": \"\\x\", " + rest + "}]" << -1;
        QTest::newRow("member missing") << "[{" + id + ", \"step\": 1, \"values\": {}}]" << -1;
        QTest::newRow("repeated member") << "[{" + id + ", " + id + ", " + rest + "}]" << 1;
        QTest::newRow("id in braces")
                << "[{\"id\": \"{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}\", " + rest + "}]" << -1;
        QTest::newRow("id with a bad digit")
                << "[{\"id\": \"1B4E28BA-2FA1-11D2-883F-0016D3CCA42G\", " + rest + "}]" << -1;
        QTest::newRow("id misplaced hyphen")
                << "[{\"id\": \"1B4E28BA2-FA1-11D2-883F-0016D3CCA427\", " + rest + "}]" << -1;
        QTest::newRow("byte-order mark") << "\xef\xbb\xbf[" + element + "]" << -1;
        QTest::newRow("trailing comma") << "[" + element + ",]" << -1;
        QTest::newRow("comma on the next line") << "[" + element + "\n," + element + "\n]" << 2;
        QTest::newRow("missing comma") << "[" + element + "\n" + element + "]" << -1;
        QTest::newRow("garbage after") << "[" + element + "] x" << -1;
        QTest::newRow("two arrays") << "[" + element + "][]" << -1;
        QTest::newRow("top-level object") << element << -1;
        QTest::newRow("element not an object") << "[" + element + ", 3]" << -1;
        QTest::newRow("truncated") << "[" + element << -1;
        QTest::newRow("truncated after a comma") << "[" + element + ",\n" << -1;
        QTest::newRow("nothing but blanks") << QByteArray(" \n ") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }

    void handMadeLayouts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        const auto samples = checked(bytes);
        QVERIFY(!m_failed);
        QCOMPARE(samples ? int(samples->size()) : -1, count);
    }

    // The metrics writer writes a lone surrogate as an escape, which the DOM parser refuses: the
    // reader takes it back as the writer wrote it.
    void loneSurrogatesComeBack()
    {
        const QList<TrainingMetric> samples{
                TrainingMetric(1, {{u"\xd800"_s, 1}}, u"a\xdc00z\xd83d"_s)};
        const auto read = checked(TrainingMetricIO::encode(samples));
        QVERIFY(!m_failed);
        QCOMPARE(read, samples);
    }

    // Blanks before the array longer than a window (9 MiB of them, and the same shape in small
    // windows) are only blanks.
    void longBlankStart_data()
    {
        QTest::addColumn<QByteArray>("lead");
        QTest::addColumn<qsizetype>("window");
        const QByteArray spaces(9 << 20, ' ');
        QTest::newRow("9 MiB of spaces") << spaces << MetricsFileReader::DefaultWindow;
        QTest::newRow("9 MiB of spaces and a line break") << spaces + '\n'
                                                          << MetricsFileReader::DefaultWindow;
        QByteArray lines(64 << 10, ' ');
        for (qsizetype i = 0; i < lines.size(); i += 1000)
            lines[i] = '\n';
        QTest::newRow("64 KiB of spaces, 4 KiB windows")
                << QByteArray(64 << 10, ' ') << qsizetype(4096);
        QTest::newRow("64 KiB of lines, 4 KiB windows") << lines << qsizetype(4096);
    }

    void longBlankStart()
    {
        QFETCH(QByteArray, lead);
        QFETCH(qsizetype, window);
        QRandomGenerator random(11);
        QList<TrainingMetric> samples = trainerSamples(random, 40);
        // In step order, as the application writes them and reads them back.
        std::stable_sort(samples.begin(), samples.end(),
                         [](const auto &a, const auto &b) { return a.step < b.step; });
        const QByteArray bytes = lead + TrainingMetricIO::encode(samples);
        if (window == MetricsFileReader::DefaultWindow) {
            QTemporaryDir dir;
            QFile file(dir.filePath(u"metrics.json"_s));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();
            QCOMPARE(TrainingMetricIO::read(file.fileName()), samples);
            const auto summary = TrainingMetricIO::readSummary(file.fileName());
            QVERIFY(summary);
            QCOMPARE(*summary, RunSummary::of(samples));
        }
        QCOMPARE(readText(bytes, window), samples);
        QCOMPARE(streamText(bytes, window), samples);
        QVERIFY(sameLosses(lossesOf(bytes, window), projected(samples)));
    }

    // A stop asked for between windows ends the reading there, having read no further than the
    // window after the one that saw the stop; the progress counts the bytes up to each window.
    // A stop is also seen inside a long window.
    void stopsAtTheNextWindow()
    {
        QRandomGenerator random(3);
        const QByteArray bytes = TrainingMetricIO::encode(trainerSamples(random, 2000));
        QBuffer device;
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        constexpr qsizetype window = 4096;
        QList<qint64> progress;
        ReadControl control;
        control.stopped = [&progress] { return progress.size() >= 3; };
        control.progressed = [&progress, &bytes](qint64 read, qint64 total) {
            QCOMPARE(total, qint64(bytes.size()));
            progress.append(read);
        };
        qsizetype taken = 0;
        const auto outcome = MetricsFileReader::readSamples(
                device, [&taken](QList<TrainingMetric> &samples) { taken += samples.size(); },
                control, MetricsFileReader::Tuning{window});
        QCOMPARE(outcome, MetricsFileReader::Outcome::stopped);
        QCOMPARE(progress.size(), 3);
        QCOMPARE(progress.constFirst(), 0);
        QVERIFY(progress.at(1) > 0 && progress.at(2) > progress.at(1));
        QVERIFY(taken > 0 && taken < 2000);
        // The device was read little further than the windows read.
        QVERIFY2(device.pos() < progress.constLast() + 2 * window + (1 << 20),
                 qPrintable(QString::number(device.pos())));

        // Inside a window of thousands of elements, a stop is seen within a few hundred.
        device.seek(0);
        int asked = 0;
        ReadControl inside;
        inside.stopped = [&asked] { return ++asked > 1; };
        taken = 0;
        QCOMPARE(MetricsFileReader::readSamples(
                         device, [&taken](QList<TrainingMetric> &held) { taken += held.size(); },
                         inside),
                 MetricsFileReader::Outcome::stopped);
        QCOMPARE(asked, 2);
        QCOMPARE(taken, 0);
    }

    // A large file is read in spans by several threads, a round of spans at a time (one progress
    // report a round); where a line looks like the start of an element but lies inside one (an
    // extra member holding objects, laid out over lines), or the layout is not the writer's,
    // the reading goes on from there on one thread, with the same result.
    void spansOfALargeFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ownLayout");
        QRandomGenerator random(12);
        QList<TrainingMetric> samples = trainerSamples(random, 3000);
        const QByteArray written = TrainingMetricIO::encode(samples);
        QTest::newRow("the writer's layout") << written << true;
        QByteArray nested = written;
        const QByteArray rawLine = "        \"rawLine\": ";
        for (qsizetype at = nested.indexOf(rawLine, nested.size() / 3), n = 0; at >= 0 && n < 40;
             at = nested.indexOf(rawLine, at + 200), ++n)
            nested.insert(at, "        \"x\": [\n{\"a\": 1},\n  {\"b\": [2]},\n{}\n],\n");
        QTest::newRow("objects over lines inside elements") << nested << false;
        QTest::newRow("compact") << compactDocument(written) << false;
    }

    void spansOfALargeFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ownLayout);
        const auto whole = readText(bytes, bytes.size());
        QVERIFY(whole);
        QTemporaryFile file;
        QVERIFY(file.open());
        QCOMPARE(file.write(bytes), bytes.size());
        QVERIFY(file.flush());
        for (const qsizetype span : {qsizetype(2000), qsizetype(64 << 10)}) {
            QVERIFY(file.seek(0));
            QList<TrainingMetric> all;
            int reports = 0;
            ReadControl control;
            control.progressed = [&reports](qint64, qint64) { ++reports; };
            const auto outcome = MetricsFileReader::readSamples(file,
                                                                [&all](QList<TrainingMetric> &held) {
                                                                    all.append(held);
                                                                },
                                                                control, {span, 0, span, 4});
            QCOMPARE(outcome, MetricsFileReader::Outcome::read);
            QVERIFY(identical(all, whole));
            if (ownLayout) {
                // One report for each round of four spans.
                const qint64 rounds = bytes.size() / (4 * span) + 1;
                QVERIFY2(reports <= rounds + 1, qPrintable(QString::number(reports)));
            }
        }
        // Damaged in the middle: no reading at all.
        QByteArray damaged = bytes;
        damaged[damaged.size() / 2] = '\x01';
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(damaged), damaged.size());
        QVERIFY(file.flush());
        QVERIFY(file.seek(0));
        QCOMPARE(MetricsFileReader::readLosses(file, [](QList<Losses> &) {}, {}, {2000, 0, 2000, 4}),
                 MetricsFileReader::Outcome::invalid);
    }

    // A text on one line (a valid file of hundreds of megabytes made by another writer) is read
    // a window at a time, as one over lines: the device is read no further than a window and a
    // read chunk ahead of where the window begins, not to the end of the line.
    void oneLineIsReadAWindowAtATime()
    {
        QRandomGenerator random(21);
        const QByteArray some = compactDocument(
                TrainingMetricIO::encode(trainerSamples(random, 100)));
        const QByteArray elements = some.mid(1, some.size() - 2);
        QByteArray bytes = "[" + elements;
        qsizetype count = 100;
        for (; bytes.size() < (6 << 20); count += 100)
            bytes += "," + elements;
        bytes += "]";
        QVERIFY(!bytes.contains('\n'));
        constexpr qsizetype window = 4096;
        QBuffer device;
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        // How far the device was read beyond the start of the window whose samples are taken.
        qint64 windowStart = 0;
        qint64 furthestAhead = 0;
        ReadControl control;
        control.progressed = [&windowStart](qint64 read, qint64) { windowStart = read; };
        QList<Losses> losses;
        const auto outcome = MetricsFileReader::readLosses(
                device,
                [&](QList<Losses> &taken) {
                    furthestAhead = std::max(furthestAhead, device.pos() - windowStart);
                    losses.append(taken);
                },
                control, MetricsFileReader::Tuning{window});
        QCOMPARE(outcome, MetricsFileReader::Outcome::read);
        QCOMPARE(losses.size(), count);
        QVERIFY(sameLosses(losses, projected(readText(bytes, bytes.size()))));
        QVERIFY2(furthestAhead < window + (2 << 20), qPrintable(QString::number(furthestAhead)));
    }

    // Zero bytes where samples were, as a crash can leave a file whose size was written before
    // its data, make the text unreadable as soon as the reading meets them: their run is not
    // read to its end, not even the part in the window.
    void zeroBytesAreNotReadThrough_data()
    {
        QTest::addColumn<bool>("betweenElements");
        QTest::newRow("between elements") << true;
        QTest::newRow("inside an element") << false;
    }

    void zeroBytesAreNotReadThrough()
    {
        QFETCH(bool, betweenElements);
        QRandomGenerator random(31);
        QByteArray bytes = TrainingMetricIO::encode(trainerSamples(random, 400));
        const qsizetype zeroesAt = betweenElements ? bytes.indexOf(",\n", bytes.size() / 2) + 2
                                                   : bytes.indexOf("rawLine", bytes.size() / 2);
        constexpr qsizetype zeroes = qsizetype(64) << 20;
        bytes.insert(zeroesAt, QByteArray(zeroes, '\0'));
        QBuffer device;
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        QCOMPARE(MetricsFileReader::readLosses(device, [](QList<Losses> &) {}),
                 MetricsFileReader::Outcome::invalid);
        QVERIFY2(device.pos() < zeroesAt + zeroes / 2, qPrintable(QString::number(device.pos())));
    }

    // An element longer than the largest window, or a run of blanks inside one, makes the text
    // unreadable instead of a window as long; blanks between elements and around the array are
    // passed over, however many.
    void largestWindow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count"); // -1: not read
        const QByteArray id = "\"id\": \"1B4E28BA-2FA1-11D2-883F-0016D3CCA427\"";
        const auto element = [&id](const QByteArray &rawLine,
                                   const QByteArray &blanks = " ") -> QByteArray {
            return "{" + id + "," + blanks + "\"rawLine\": \"" + rawLine
                   + "\", \"step\": 1, \"values\": {\"loss\": 1.5}}";
        };
        const QByteArray small = element("a");
        const QByteArray spaces(20000, ' ');
        QTest::newRow("short elements") << "[" + small + "," + small + "]" << 2;
        QTest::newRow("a line of 10,000 characters")
                << "[" + small + "," + element(QByteArray(10000, 'x')) + "]" << -1;
        QTest::newRow("a line of 10,000 characters, first")
                << "[" + element(QByteArray(10000, 'x')) + "]" << -1;
        QTest::newRow("blanks inside an element")
                << "[" + small + "," + element("a", spaces) + "]" << -1;
        QTest::newRow("blanks on lines inside an element")
                << "[" + small + "," + element("a", QByteArray(spaces).replace("    ", "   \n"))
                           + "]"
                << -1;
        QTest::newRow("blanks between elements")
                << "[" + spaces + small + spaces + "," + spaces + small + spaces + "]" << 2;
        QTest::newRow("blanks on lines between elements")
                << "[" + QByteArray(spaces).replace("    ", "   \n") + small + ","
                           + QByteArray(spaces).replace("    ", "   \n") + small + "]"
                << 2;
        QTest::newRow("blanks around the array") << spaces + "[" + small + "]" + spaces << 1;
        QTest::newRow("blanks in an empty array") << "[" + spaces + "]" << 0;
        QTest::newRow("blanks after a last comma") << "[" + small + "," + spaces + "]" << -1;
    }

    void largestWindow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        constexpr qsizetype largest = 8192;
        for (const qsizetype window : {qsizetype(1), qsizetype(100), largest}) {
            QBuffer device;
            device.setData(bytes);
            device.open(QIODevice::ReadOnly);
            QList<TrainingMetric> samples;
            MetricsFileReader::Tuning tuning{window};
            tuning.largestWindow = largest;
            const auto outcome = MetricsFileReader::readSamples(
                    device, [&samples](QList<TrainingMetric> &taken) { samples.append(taken); }, {},
                    tuning);
            QCOMPARE(outcome == MetricsFileReader::Outcome::read ? int(samples.size()) : -1, count);
        }
        // The default largest window reads each as the DOM parser does.
        QCOMPARE(readText(bytes, 1).has_value(), domOracle(bytes).has_value());
    }

    // A file with a block of zero bytes in the middle, as a crash can leave one, is bad however
    // well it ends.
    void damageInTheMiddle()
    {
        QRandomGenerator random(9);
        QByteArray written = TrainingMetricIO::encode(trainerSamples(random, 30));
        written.replace(written.size() / 2, 64, QByteArray(64, '\0'));
        QVERIFY(written.endsWith("]\n"));
        QVERIFY(!checked(written));
        QVERIFY(!m_failed);
    }
};

QTEST_GUILESS_MAIN(TestMetricsFileReader)
#include "tst_metricsfilereader.moc"
