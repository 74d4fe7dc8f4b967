#include "jobs/markerpayload.h"

#include "jobs/metricsparser.h"
#include "jobs/scan/metricnumbers.h"
#include "model/coreguard.h"
#include "model/fastjson/ondemandjson.h"

#include <QByteArray>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>

namespace tessarine::MarkerPayload {

namespace {

namespace ondemand = simdjson::ondemand;

// The payload as UTF-8 with simdjson's padding after it. Nearly always ASCII: then an offset in
// the bytes is an offset in the line too, and a key can be taken from the line as it stands.
struct Utf8Payload
{
    const char *data = nullptr;
    qsizetype size = 0;
    bool ascii = true;
};

Utf8Payload utf8(QStringView payload)
{
    thread_local QByteArray buffer;
    buffer.resize(payload.size() + OnDemandJson::Padding);
    const char16_t *in = reinterpret_cast<const char16_t *>(payload.data());
    const qsizetype size = payload.size();
    char *out = buffer.data();
    // A loop the compiler vectorises: narrow every unit and note whether any was not ASCII.
    char16_t seen = 0;
    for (qsizetype i = 0; i < size; ++i) {
        seen |= in[i];
        out[i] = char(in[i]);
    }
    if (seen < 0x80)
        return {buffer.constData(), size, true};
    const QByteArray encoded = payload.toUtf8();
    buffer.resize(encoded.size() + OnDemandJson::Padding);
    std::memcpy(buffer.data(), encoded.constData(), size_t(encoded.size()));
    return {buffer.constData(), encoded.size(), false};
}

// Whether `key` is `name`, with the length settling most keys without a call.
bool isKey(QStringView key, QStringView name)
{
    return key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin());
}

// The metric values of one payload, with the key each came from.
class Values
{
public:
    void add(QStringView key, double value)
    {
        const QString name = MetricsParser::canonicalMetricKey(key);
        for (Entry &entry : m_entries) {
            // Names of one key share their text, so most differ at the pointer already.
            if (entry.name.constData() != name.constData() && entry.name != name)
                continue;
            if (key == entry.key || key == name || (entry.key != name && key < entry.key)) {
                entry.key = key;
                entry.value = value;
            }
            return;
        }
        m_entries.append({name, key, value});
    }

    // What an object payload reads as: a sample when it held a metric.
    Reading reading(qint64 step)
    {
        Reading result;
        result.isObject = true;
        if (!m_entries.isEmpty())
            result.sample = Sample{step, take()};
        return result;
    }

    MetricValues take()
    {
        thread_local MetricValuesBuilder builder;
        for (const Entry &entry : m_entries)
            builder.add(entry.name, entry.value);
        return builder.take();
    }

private:
    struct Entry
    {
        QString name;
        QStringView key;
        double value = 0;
    };
    QVarLengthArray<Entry, 16> m_entries;
};

// The members of a flat payload that give values, in the order they stand, read before their
// keys are looked at.
using Members = QVarLengthArray<std::pair<QStringView, double>, 16>;

// What the last few key lists of flat payloads gave: the metric names, in order, and the member
// each name takes its value from. A trainer prints the same keys on every line, and then a
// line's values only have to be put in that order: the names, the choice between two keys of
// one name and a key written twice were settled by Values on the first line with those keys.
class KeyShapes
{
public:
    MetricValues values(const Members &members)
    {
        const Shape *shape = find(members);
        if (!shape)
            shape = &learn(members);
        QList<double> numbers(shape->from.size());
        for (qsizetype i = 0; i < numbers.size(); ++i)
            numbers[i] = members[shape->from[i]].second;
        return MetricValues::fromSorted(shape->names, std::move(numbers));
    }

private:
    struct Shape
    {
        QVarLengthArray<QString, 16> keys;
        QStringList names;
        QVarLengthArray<qsizetype, 16> from; // per name, its member
    };

    const Shape *find(const Members &members) const
    {
        for (const Shape &shape : m_shapes) {
            if (shape.keys.size() != members.size())
                continue;
            qsizetype i = 0;
            while (i < members.size() && isSame(members[i].first, shape.keys[i]))
                ++i;
            if (i == members.size())
                return &shape;
        }
        return nullptr;
    }

    // Values itself decides, with each member's place standing in for its value.
    Shape &learn(const Members &members)
    {
        Values places;
        for (qsizetype i = 0; i < members.size(); ++i)
            places.add(members[i].first, double(i));
        const MetricValues placed = places.take();
        Shape &shape = m_shapes[size_t(m_next)];
        m_next = (m_next + 1) % qsizetype(m_shapes.size());
        shape.keys.clear();
        for (const auto &member : members)
            shape.keys.append(member.first.toString());
        shape.names = placed.keys();
        shape.from.clear();
        for (const double place : placed.numbers())
            shape.from.append(qsizetype(place));
        return shape;
    }

    static bool isSame(QStringView key, const QString &known)
    {
        return key.size() == known.size() && std::equal(key.begin(), key.end(), known.cbegin());
    }

    std::array<Shape, 4> m_shapes;
    qsizetype m_next = 0;
};

class Reader
{
public:
    Reader(QStringView payload, const Utf8Payload &bytes)
        : m_payload(payload)
        , m_bytes(bytes)
        , m_end(bytes.data + bytes.size)
    {}

    Reading read()
    {
        thread_local ondemand::parser parser;
        ondemand::document document;
        ondemand::object object;
        if (parser.iterate(m_bytes.data, size_t(m_bytes.size),
                           size_t(m_bytes.size + OnDemandJson::Padding))
                            .get(document)
                    != simdjson::SUCCESS
            || document.get_object().get(object) != simdjson::SUCCESS)
            return {};
        qint64 step = 0;
        Values values;
        for (auto member : object) {
            ondemand::field field;
            if (std::move(member).get(field) != simdjson::SUCCESS)
                return {};
            const auto key = keyOf(field);
            if (!key)
                return {};
            ondemand::value &value = field.value();
            bool valid = true;
            if (isKey(*key, u"iteration")) {
                step = stepOf(value, valid);
            } else if (isKey(*key, u"event")) {
                valid = OnDemandJson::isValid(value, m_end);
            } else if (const auto number = numberOf(value, valid)) {
                values.add(*key, *number);
            }
            if (!valid)
                return {};
        }
        const char *after = nullptr;
        if (document.current_location().get(after) == simdjson::SUCCESS)
            return {}; // more after the object
        return values.reading(step);
    }

private:
    // A plain key of an ASCII payload is the line's own text; any other is decoded, and kept
    // until the line is read.
    std::optional<QStringView> keyOf(const ondemand::field &field)
    {
        if (m_bytes.ascii) {
            if (const auto plain = OnDemandJson::plainKey(field, m_end))
                return m_payload.sliced(plain->data() - m_bytes.data, qsizetype(plain->size()));
        }
        QString &key = m_decodedKeys.emplace_back();
        if (!OnDemandJson::readKey(field, m_end, key))
            return std::nullopt;
        return QStringView(key);
    }

    qint64 stepOf(ondemand::value &value, bool &valid)
    {
        ondemand::json_type type;
        if (value.type().get(type) != simdjson::SUCCESS) {
            valid = false;
            return 0;
        }
        if (type == ondemand::json_type::number) {
            int64_t integer = 0;
            if (value.get_int64().get(integer) == simdjson::SUCCESS)
                return integer;
            double number = 0;
            valid = OnDemandJson::readDouble(value, number) == simdjson::SUCCESS;
            return MetricNumbers::truncatedInteger(number).value_or(0);
        }
        if (type == ondemand::json_type::string) {
            QString text;
            valid = OnDemandJson::readString(value, m_end, text);
            return MetricNumbers::parseIntegerText(text).value_or(0);
        }
        valid = OnDemandJson::isValid(value, m_end);
        return 0;
    }

    std::optional<double> numberOf(ondemand::value &value, bool &valid)
    {
        ondemand::json_type type;
        if (value.type().get(type) != simdjson::SUCCESS) {
            valid = false;
            return std::nullopt;
        }
        switch (type) {
        case ondemand::json_type::number: {
            double number = 0;
            valid = OnDemandJson::readDouble(value, number) == simdjson::SUCCESS;
            return number;
        }
        case ondemand::json_type::boolean: {
            bool flag = false;
            valid = value.get_bool().get(flag) == simdjson::SUCCESS;
            return flag ? 1.0 : 0.0;
        }
        case ondemand::json_type::string: {
            QString text;
            valid = OnDemandJson::readString(value, m_end, text);
            return MetricNumbers::parseFloatText(text);
        }
        case ondemand::json_type::null:
        case ondemand::json_type::array:
        case ondemand::json_type::object:
            break;
        }
        valid = OnDemandJson::isValid(value, m_end);
        return std::nullopt;
    }

    const QStringView m_payload;
    const Utf8Payload &m_bytes;
    const char *const m_end;
    QVarLengthArray<QString, 4> m_decodedKeys;
};

// The flat objects that trainers print, read straight from the line: members whose keys are
// plain printable ASCII and whose values are numbers in the quick range, true, false, null, or
// (for "event") a plain printable ASCII string. It gives up, and leaves the line to simdjson, at
// anything else (escapes, nested values, other strings, numbers it cannot round exactly in one
// step, bytes beyond ASCII, anything that is not JSON), so the two readers never differ.
//
// What it serves, with KeyShapes: the trainer's slowdown through the runner (aim 1.5x) and the
// processor time of every marker line. 2,000,000 report lines (bench_jobstream, 15 December
// 2026, load 3-8): slowdown 1.21 with it against 1.37 with simdjson alone at 1,000 lines a
// write, 1.14 against 1.16 at one a line. The parser alone (bench_joboutput parserConsume,
// 135,000 lines, 17 December 2026, load 12-19, three runs each): 36.1-37.5 ms against
// 40.8-43.1 ms; a chunk's whole path (chunkPath/65536) 64-68 ms against 73-76 ms. Those were
// taken while strings were still scanned eight characters at a time by SSE2, which saved 510 of
// 3,230 instructions a marker line, 2 % of the parser's per line (callgrind, same day): too
// little for any figure of the window, so the scan is plain.
// TESSARINE_PLAIN_MARKER_READER=1 switches to simdjson alone, to measure it again.
class FlatReader
{
public:
    explicit FlatReader(QStringView payload)
        : m_at(reinterpret_cast<const char16_t *>(payload.data()))
        , m_end(m_at + payload.size())
        , m_payload(payload)
    {}

    std::optional<Reading> read()
    {
        skipSpace();
        if (!take(u'{'))
            return std::nullopt;
        qint64 step = 0;
        Members members;
        skipSpace();
        if (!take(u'}')) {
            for (;;) {
                skipSpace();
                const auto key = plainString();
                if (!key)
                    return std::nullopt;
                skipSpace();
                if (!take(u':'))
                    return std::nullopt;
                skipSpace();
                const char16_t first = m_at == m_end ? u'\0' : *m_at;
                if (first == u'"') {
                    // Only the event's plain text is taken: a number in a string, escapes and
                    // the like are simdjson's part.
                    if (!isKey(*key, u"event") || !plainString())
                        return std::nullopt;
                } else if (first == u't' || first == u'f' || first == u'n') {
                    const auto flag = literal();
                    if (!flag)
                        return std::nullopt;
                    if (*flag != Literal::Null && !isKey(*key, u"iteration")
                        && !isKey(*key, u"event"))
                        members.append({*key, *flag == Literal::True ? 1.0 : 0.0});
                    else if (isKey(*key, u"iteration"))
                        step = 0;
                } else {
                    const auto number = this->number();
                    if (!number)
                        return std::nullopt;
                    if (isKey(*key, u"iteration")) {
                        if (number->integer)
                            step = *number->integer;
                        else if (number->value)
                            step = MetricNumbers::truncatedInteger(*number->value).value_or(0);
                        else
                            return std::nullopt;
                    } else if (!number->value && !number->integer) {
                        return std::nullopt; // maybe beyond a double, which simdjson refuses
                    } else if (!isKey(*key, u"event")) {
                        if (!number->value)
                            return std::nullopt;
                        members.append({*key, *number->value});
                    }
                }
                skipSpace();
                if (take(u'}'))
                    break;
                if (!take(u','))
                    return std::nullopt;
            }
        }
        skipSpace();
        if (m_at != m_end)
            return std::nullopt;
        Reading result;
        result.isObject = true;
        if (!members.isEmpty()) {
            thread_local KeyShapes shapes;
            result.sample = Sample{step, shapes.values(members)};
        }
        return result;
    }

private:
    enum class Literal { True, False, Null };

    // A number's value where one rounding gives it exactly; an integer's also as an integer.
    struct Number
    {
        std::optional<double> value;
        std::optional<qint64> integer;
    };

    static bool isDigit(char16_t c) { return char16_t(c - u'0') < 10; }

    void skipSpace()
    {
        if (m_at != m_end && *m_at > u' ')
            return; // nearly always
        while (m_at != m_end
               && (*m_at == u' ' || *m_at == u'\t' || *m_at == u'\n' || *m_at == u'\r'))
            ++m_at;
    }

    bool take(char16_t c)
    {
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    // A string of printable ASCII without escapes, as a view of the line.
    std::optional<QStringView> plainString()
    {
        if (!take(u'"'))
            return std::nullopt;
        const char16_t *const start = m_at;
        while (m_at != m_end && *m_at != u'"') {
            if (*m_at < 0x20 || *m_at > 0x7e || *m_at == u'\\')
                return std::nullopt;
            ++m_at;
        }
        if (m_at == m_end)
            return std::nullopt;
        const QStringView text = m_payload.sliced(start - begin(), m_at - start);
        ++m_at;
        return text;
    }

    // true, false or null, followed by something that may end a value.
    std::optional<Literal> literal()
    {
        for (const auto &[text, kind] : {std::pair{QStringView(u"true"), Literal::True},
                                         std::pair{QStringView(u"false"), Literal::False},
                                         std::pair{QStringView(u"null"), Literal::Null}}) {
            if (m_end - m_at >= text.size()
                && std::equal(text.begin(), text.end(), reinterpret_cast<const QChar *>(m_at))) {
                m_at += text.size();
                if (!endsValue())
                    return std::nullopt;
                return kind;
            }
        }
        return std::nullopt;
    }

    bool endsValue() const
    {
        return m_at == m_end || *m_at == u',' || *m_at == u'}' || *m_at == u' ' || *m_at == u'\t'
               || *m_at == u'\n' || *m_at == u'\r';
    }

    // A JSON number of at most 15 digits (18 for a plain integer) whose exponent leaves a power
    // of ten up to 22: exact digits times an exact power, rounded once.
    std::optional<Number> number()
    {
        const bool negative = take(u'-');
        const char16_t *const digitsStart = m_at;
        quint64 mantissa = 0;
        if (take(u'0')) {
            // no more digits after a leading zero
        } else if (m_at != m_end && isDigit(*m_at)) {
            for (; m_at != m_end && isDigit(*m_at); ++m_at)
                mantissa = mantissa * 10 + (*m_at - u'0');
        } else {
            return std::nullopt;
        }
        qsizetype digits = m_at - digitsStart;
        qsizetype power = 0;
        bool integer = true;
        if (take(u'.')) {
            integer = false;
            const char16_t *const fraction = m_at;
            for (; m_at != m_end && isDigit(*m_at); ++m_at)
                mantissa = mantissa * 10 + (*m_at - u'0');
            if (m_at == fraction)
                return std::nullopt;
            power = -(m_at - fraction);
            digits += m_at - fraction;
        }
        if (m_at != m_end && (*m_at == u'e' || *m_at == u'E')) {
            integer = false;
            ++m_at;
            const bool negativeExponent = take(u'-');
            if (!negativeExponent)
                take(u'+');
            const char16_t *const exponentStart = m_at;
            qsizetype exponent = 0;
            for (; m_at != m_end && isDigit(*m_at) && m_at - exponentStart < 4; ++m_at)
                exponent = exponent * 10 + (*m_at - u'0');
            if (m_at == exponentStart || (m_at != m_end && isDigit(*m_at)))
                return std::nullopt;
            power += negativeExponent ? -exponent : exponent;
        }
        if (!endsValue())
            return std::nullopt;
        Number number;
        if (integer && digits <= 18)
            number.integer = negative ? -qint64(mantissa) : qint64(mantissa);
        if (digits <= 15 && power >= -22 && power <= 22) {
            static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            const double magnitude = power < 0 ? double(mantissa) / powers[-power]
                                               : double(mantissa) * powers[power];
            number.value = negative ? -magnitude : magnitude;
        }
        return number;
    }

    const char16_t *begin() const { return reinterpret_cast<const char16_t *>(m_payload.data()); }

    const char16_t *m_at;
    const char16_t *const m_end;
    const QStringView m_payload;
};

} // namespace

Reading readGeneral(QStringView trimmedLine)
{
    const QStringView payload = trimmedLine.sliced(MetricsParser::MarkerPrefix.size());
    const Utf8Payload bytes = utf8(payload);
    return Reader(payload, bytes).read();
}

std::optional<Reading> readFlat(QStringView trimmedLine)
{
    return FlatReader(trimmedLine.sliced(MetricsParser::MarkerPrefix.size())).read();
}

Reading read(QStringView trimmedLine)
{
    // The benchmarks' switch to the plain way, for measuring what the hand reader still buys.
    static const bool plainOnly = qEnvironmentVariableIntValue("TESSARINE_PLAIN_MARKER_READER")
                                  != 0;
    if (plainOnly)
        return readGeneral(trimmedLine);
    if (auto reading = readFlat(trimmedLine))
        return std::move(*reading);
    return readGeneral(trimmedLine);
}

} // namespace tessarine::MarkerPayload
