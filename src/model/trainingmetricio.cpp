#include "model/trainingmetricio.h"

#include "model/atomicfile.h"
#include "model/coreguard.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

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

} // namespace

QString filename()
{
    return u"metrics.json"_s;
}

QByteArray encode(const QList<TrainingMetric> &metrics)
{
    QJsonArray array;
    for (const TrainingMetric &metric : metrics) {
        QJsonObject values;
        for (auto it = metric.values.cbegin(); it != metric.values.cend(); ++it) {
            if (std::isfinite(it.value()))
                values.insert(it.key(), it.value());
        }
        array.append(QJsonObject{
                {u"id"_s, metric.id.toString(QUuid::WithoutBraces).toUpper()},
                {u"rawLine"_s, metric.rawLine},
                {u"step"_s, metric.step},
                {u"values"_s, values},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

Expected<void, DataError> write(const QList<TrainingMetric> &metrics, const QString &path)
{
    return AtomicFile::write(path, encode(metrics));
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
