#include "model/trainingmetricio.h"

#include "model/coreguard.h"
#include "model/jsontextwriter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>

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

// The document exactly as QJsonDocument::toJson(Indented) writes the array of sample objects
// (keys sorted, four spaces a level), which is what the file held when the tree was built for
// it. `flush` is called whenever more than `chunk` bytes are buffered; false from it stops.
template<typename Flush>
bool encodeInto(const QList<TrainingMetric> &metrics, JsonTextWriter &out, qsizetype chunk,
                Flush flush)
{
    out.append("[\n");
    for (qsizetype i = 0; i < metrics.size(); ++i) {
        const TrainingMetric &metric = metrics[i];
        out.append("    {\n        \"id\": ");
        appendUuid(out, metric.id);
        out.append(",\n        \"rawLine\": ");
        out.appendString(metric.rawLine);
        out.append(",\n        \"step\": ");
        out.appendInteger(metric.step);
        out.append(",\n        \"values\": {\n");
        bool first = true;
        for (auto it = metric.values.cbegin(); it != metric.values.cend(); ++it) {
            if (!std::isfinite(it.value()))
                continue;
            out.append(first ? QByteArrayView("            ") : QByteArrayView(",\n            "));
            first = false;
            out.appendString(it.key());
            out.append(": ");
            out.appendDouble(it.value());
        }
        out.append(first ? QByteArrayView("        }\n") : QByteArrayView("\n        }\n"));
        out.append(i + 1 < metrics.size() ? QByteArrayView("    },\n") : QByteArrayView("    }\n"));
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return DataError{DataError::Kind::writeFailed, file.errorString()};
    JsonTextWriter out(kChunkSize + kChunkSize / 4);
    const auto writeOut = [&file, &out] {
        const bool written = file.write(out.bytes().data(), out.size()) == out.size();
        out.clear();
        return written;
    };
    if (!encodeInto(metrics, out, kChunkSize, writeOut) || !writeOut()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return DataError{DataError::Kind::writeFailed, reason};
    }
    if (!file.commit())
        return DataError{DataError::Kind::writeFailed, file.errorString()};
    return {};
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
