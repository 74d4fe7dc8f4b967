/*
 * Turns the JSON behind a marker line's prefix into a step and its metric values. The text is
 * first narrowed into a padded UTF-8 buffer kept per thread; one forward pass over the object then
 * sends each member to the step, to a validity check or to the collected values, which become the
 * sample at the end. A member that fails to read empties the whole Reading, so no partial sample
 * gets out. Keys are held as views into the line or into strings the reader owns, so both must
 * live until the sample is built.
 */
#include "jobs/markerpayload.h"

#include "jobs/metricsparser.h"
#include "jobs/scan/metricnumbers.h"
#include "model/coreguard.h"
#include "model/fastjson/ondemandjson.h"

#include <QByteArray>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace tessarine::MarkerPayload {

namespace {

namespace ondemand = simdjson::ondemand;

// The payload as UTF-8 with simdjson's padding after it. Nearly always ASCII: then an offset in
// the bytes is an offset in the line too, and a key can be taken from the line as it stands.
struct Utf8Payload
{
    const char *data = nullptr;
    // Length of the JSON alone: the padding behind it is not counted, but the parser is told it is
    // there.
    qsizetype size = 0;
    bool ascii = true;
};

// The result points into a buffer shared by all calls on this thread, so it holds only until the
// next call: read one payload to its end before converting another.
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
    // The OR of all units stays below 0x80 only if each unit does; a single "é" (0xE9) sends the
    // payload to the full encoder, whose bytes replace the narrowed ones.
    if (seen < 0x80)
        return {buffer.constData(), size, true};
    const QByteArray encoded = payload.toUtf8();
    // Sized again because the encoded text can be longer than the payload: "é" is one unit but two
    // bytes.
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
            // With "train_loss" stored, a later "loss" takes over because it is the name itself;
            // in the other order none of the three tests holds and "loss" stays. The first test
            // lets a repeated key overwrite its own value.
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
        // An object without a metric, such as one with just "iteration", still counts as an
        // object, but its step is dropped.
        if (!m_entries.isEmpty())
            result.sample = Sample{step, take()};
        return result;
    }

private:
    MetricValues take()
    {
        thread_local MetricValuesBuilder builder;
        for (const Entry &entry : m_entries)
            builder.add(entry.name, entry.value);
        return builder.take();
    }

    struct Entry
    {
        QString name;
        QStringView key;
        double value = 0;
    };
    QVarLengthArray<Entry, 16> m_entries;
};

// Walks the object once, front to back. On-demand parsing looks at a value only when asked, so
// even members that give nothing must be checked as they go by.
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
        // The document reads from the parser's own buffers, so the parser must outlive it; one per
        // thread also reuses that memory from line to line.
        thread_local ondemand::parser parser;
        ondemand::document document;
        ondemand::object object;
        if (parser.iterate(m_bytes.data, size_t(m_bytes.size),
                           size_t(m_bytes.size + OnDemandJson::Padding))
                            .get(document)
                    != simdjson::SUCCESS
            || document.get_object().get(object) != simdjson::SUCCESS)
            return {};
        // Stays 0 without an "iteration" member; of two, the later one counts.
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
                // The number may come with `valid` false; adding it then has no effect, since the
                // check below drops the whole collection.
                values.add(*key, *number);
            }
            if (!valid)
                return {};
        }
        // Success is the bad case here: the location can no longer be had once the input is used
        // up, so getting one means text is left, as in "{} x".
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
        // The views handed out stay good when this array grows, because moving a QString leaves
        // its text where it is on the heap.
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
            // Tried first because a double would round integers above 2^53. A 46.9 fails here and
            // gives 46 below; 1e30 fits no qint64 and gives 0.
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
            // Text such as "abc" gives no value but leaves `valid` set: the member is passed over,
            // not the payload.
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

} // namespace

Reading read(QStringView trimmedLine)
{
    // The marker is cut off by length and not compared, so the caller must have checked for it.
    const QStringView payload = trimmedLine.sliced(MetricsParser::MarkerPrefix.size());
    const Utf8Payload bytes = utf8(payload);
    return Reader(payload, bytes).read();
}

} // namespace tessarine::MarkerPayload
