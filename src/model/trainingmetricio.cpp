#include "model/trainingmetricio.h"

#include "model/atomicfile.h"
#include "model/coreguard.h"
#include "model/jsontextwriter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::TrainingMetricIO {

namespace {

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Only the canonical 36-character form counts (QUuid alone would also take braces).
std::optional<QUuid> parseUuid(const QString &text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? text[i] != u'-' : !isHexDigit(text[i]))
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

std::optional<TrainingMetric> decodeSample(const QJsonValue &element)
{
    if (!element.isObject())
        return std::nullopt;
    const QJsonObject object = element.toObject();
    const QJsonValue id = object.value(u"id"_s);
    const QJsonValue rawLine = object.value(u"rawLine"_s);
    const QJsonValue step = object.value(u"step"_s);
    const QJsonValue values = object.value(u"values"_s);
    if (!id.isString() || !rawLine.isString() || !step.isDouble() || !values.isObject())
        return std::nullopt;

    TrainingMetric sample;
    const auto uuid = parseUuid(id.toString());
    if (!uuid)
        return std::nullopt;
    sample.id = *uuid;
    // A whole number in the 64-bit range, and nothing else.
    sample.step = step.toInteger(0);
    if (sample.step != step.toInteger(1))
        return std::nullopt;
    sample.rawLine = rawLine.toString();
    const QJsonObject valueObject = values.toObject();
    for (auto it = valueObject.begin(); it != valueObject.end(); ++it) {
        if (!it.value().isDouble())
            return std::nullopt;
        sample.values.insert(it.key(), it.value().toDouble());
    }
    return sample;
}

// Bytes handed to the file at a time by write().
constexpr qsizetype kChunkSize = 1 << 20;

void appendUuid(JsonTextWriter &out, const QUuid &id)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    char text[38];
    char *at = text;
    *at++ = '"';
    const auto hex = [&at](quint64 value, int digits) {
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
            *at++ = kHex[(value >> shift) & 0xf];
    };
    hex(id.data1, 8);
    *at++ = '-';
    hex(id.data2, 4);
    *at++ = '-';
    hex(id.data3, 4);
    *at++ = '-';
    hex(quint64(id.data4[0]) << 8 | id.data4[1], 4);
    *at++ = '-';
    for (int i = 2; i < 8; ++i)
        hex(id.data4[i], 2);
    *at++ = '"';
    out.append(QByteArrayView(text, sizeof text));
}

// One entry of a sample's "values", as the encoder reads it.
struct MetricValue
{
    const QString *name;
    double value;
};

// The values of a group of samples, read from their maps side by side. Walking one map is a
// chain of cache misses that the processor cannot overlap; walking several at once overlaps
// them, and the names are fetched before they are written. The samples of a long run spread
// over hundreds of megabytes, and reading them took most of the time of a write.
class ValueGatherer
{
public:
    static constexpr qsizetype kGroup = 8;

    void gather(const QList<TrainingMetric> &metrics, qsizetype first, qsizetype count)
    {
        using Iterator = QMap<QString, double>::const_iterator;
        std::array<Iterator, kGroup> at;
        std::array<Iterator, kGroup> end;
        std::array<qsizetype, kGroup> next;
        for (qsizetype lane = 0; lane < count; ++lane) {
            const TrainingMetric &metric = metrics[first + lane];
            at[lane] = metric.values.cbegin();
            end[lane] = metric.values.cend();
            next[lane] = m_offsets[lane];
            m_offsets[lane + 1] = m_offsets[lane] + metric.values.size();
            __builtin_prefetch(metric.rawLine.constData());
        }
        m_values.resize(size_t(m_offsets[count]));
        for (bool more = true; more;) {
            more = false;
            for (qsizetype lane = 0; lane < count; ++lane) {
                if (at[lane] == end[lane])
                    continue;
                const QString &name = at[lane].key();
                __builtin_prefetch(name.constData());
                m_values[size_t(next[lane]++)] = {&name, at[lane].value()};
                ++at[lane];
                more = true;
            }
        }
    }

    std::span<const MetricValue> values(qsizetype lane) const
    {
        return std::span(m_values).subspan(size_t(m_offsets[lane]),
                                           size_t(m_offsets[lane + 1] - m_offsets[lane]));
    }

private:
    std::vector<MetricValue> m_values;
    std::array<qsizetype, kGroup + 1> m_offsets{};
};

void appendSample(JsonTextWriter &out, const TrainingMetric &metric,
                  std::span<const MetricValue> values)
{
    out.append("    {\n        \"id\": ");
    appendUuid(out, metric.id);
    out.append(",\n        \"rawLine\": ");
    out.appendString(metric.rawLine);
    out.append(",\n        \"step\": ");
    out.appendInteger(metric.step);
    out.append(",\n        \"values\": {\n");
    bool first = true;
    for (const MetricValue &entry : values) {
        if (!std::isfinite(entry.value))
            continue;
        if (first)
            out.append("            ");
        else
            out.append(",\n            ");
        first = false;
        out.appendString(*entry.name);
        out.append(": ");
        out.appendDouble(entry.value);
    }
    if (first)
        out.append("        }\n    }");
    else
        out.append("\n        }\n    }");
}

// The document exactly as QJsonDocument::toJson(Indented) writes the array of sample objects
// (keys sorted, four spaces a level), which is what the file held when the tree was built for
// it. `flush` is called whenever more than `chunk` bytes are buffered; false from it stops.
template<typename Flush>
bool encodeInto(const QList<TrainingMetric> &metrics, JsonTextWriter &out, qsizetype chunk,
                Flush flush)
{
    out.append("[\n");
    ValueGatherer gatherer;
    for (qsizetype first = 0; first < metrics.size(); first += ValueGatherer::kGroup) {
        const qsizetype count = std::min(ValueGatherer::kGroup, metrics.size() - first);
        gatherer.gather(metrics, first, count);
        for (qsizetype lane = 0; lane < count; ++lane) {
            appendSample(out, metrics[first + lane], gatherer.values(lane));
            if (first + lane + 1 < metrics.size())
                out.append(",\n");
            else
                out.append("\n");
        }
        if (out.size() > chunk && !flush())
            return false;
    }
    out.append("]\n");
    return true;
}

// Room for the usual sample, so that encode() rarely has to move its buffer.
qsizetype estimatedSize(const QList<TrainingMetric> &metrics)
{
    qsizetype size = 4;
    for (const TrainingMetric &metric : metrics)
        size += 160 + metric.rawLine.size() + 64 * metric.values.size();
    return size;
}

} // namespace

QString filename()
{
    return u"metrics.json"_s;
}

QByteArray encode(const QList<TrainingMetric> &metrics)
{
    JsonTextWriter out(estimatedSize(metrics));
    encodeInto(metrics, out, std::numeric_limits<qsizetype>::max(), [] { return true; });
    return out.take();
}

// Streams the text in pieces of a fixed size rather than building the whole document first: a
// long run's file runs to a hundred megabytes, and a small buffer that is reused stays in cache.
Expected<void, DataError> write(const QList<TrainingMetric> &metrics, const QString &path)
{
    return AtomicFile::write(path, [&metrics](QIODevice &file) {
        JsonTextWriter out(kChunkSize + kChunkSize / 4);
        const auto writeOut = [&file, &out] {
            const bool written = file.write(out.bytes().data(), out.size()) == out.size();
            out.clear();
            return written;
        };
        return encodeInto(metrics, out, kChunkSize, writeOut) && writeOut();
    });
}

QList<TrainingMetric> decode(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray())
        return {};
    QList<TrainingMetric> samples;
    const QJsonArray array = document.array();
    samples.reserve(array.size());
    for (const QJsonValue &element : array) {
        auto sample = decodeSample(element);
        if (!sample)
            return {};
        samples.append(std::move(*sample));
    }
    std::stable_sort(samples.begin(), samples.end(),
                     [](const TrainingMetric &a, const TrainingMetric &b) {
                         return a.step < b.step;
                     });
    return samples;
}

QList<TrainingMetric> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(file.readAll());
}

} // namespace tessarine::TrainingMetricIO
