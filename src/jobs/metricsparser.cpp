#include "jobs/metricsparser.h"

#include "jobs/ansitext.h"
#include "jobs/flatjsonobject.h"
#include "jobs/grporeportparser.h"
#include "jobs/metricnumbers.h"
#include "jobs/needlescanner.h"
#include "jobs/reportfields.h"
#include "jobs/reporttext.h"
#include "model/coreguard.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

constexpr QStringView Delimiter = u"=======";

// Whether `text` begins with `prefix`; its first character alone settles most lines, without a
// call.
bool beginsWith(QStringView text, QStringView prefix)
{
    return !text.isEmpty() && text.front() == prefix.front() && text.startsWith(prefix);
}

// Marker keys whose metric names are remembered, per thread; a trainer uses a few dozen.
constexpr qsizetype kKnownKeysKept = 1024;

const ReportFields &inlineRows()
{
    static const ReportFields rows({
            {u"loss"_s, {u"train loss"_s, u"loss"_s}},
            {u"val_loss"_s, {u"val loss"_s, u"validation loss"_s}},
            {u"val_chosen_r"_s, {u"val chosen reward"_s}},
            {u"val_rejected_r"_s, {u"val rejected reward"_s}},
            {u"val_rewards"_s, {u"val rewards"_s, u"val reward"_s}},
            {u"val_kl_penalty"_s, {u"val kl penalty"_s}},
            {u"val_advantages"_s, {u"val advantages"_s}},
            {u"learning_rate"_s, {u"learning rate"_s, u"lr"_s}},
            {u"peak_mem"_s, {u"peak_mem"_s, u"peak mem"_s, u"peak memory"_s, u"memory:"_s}},
            {u"it_s"_s, {u"it/s"_s, u"iterations/s"_s, u"it /s"_s}},
            {u"tok_s"_s, {u"tok/s"_s, u"tokens/s"_s, u"tok /s"_s}},
            {u"chosen_r"_s, {u"chosen_r"_s, u"chosen r"_s}},
            {u"rejected_r"_s, {u"rejected_r"_s, u"rejected r"_s}},
            {u"rewards"_s, {u"rewards"_s}},
            {u"kl_penalty"_s, {u"kl penalty"_s, u"kl_penalty"_s}},
            {u"advantages"_s, {u"advantages"_s}},
            {u"trained_tok"_s, {u"trained_tok"_s, u"trained tok"_s}},
    });
    return rows;
}

// "iter", else "step", and the first number anywhere after it.
qint64 stepOf(QStringView lowered)
{
    static const NeedleScanner words({u"iter"_s, u"step"_s});
    qsizetype first[2] = {-1, -1};
    words.scan(lowered, [&](qsizetype word, qsizetype at) {
        if (first[word] < 0)
            first[word] = at;
        return first[0] < 0 || first[1] < 0;
    });
    for (qsizetype word = 0; word < 2; ++word) {
        if (first[word] < 0)
            continue;
        if (const auto span = MetricNumbers::find(lowered, first[word] + 4)) {
            return MetricNumbers::truncatedInteger(
                           MetricNumbers::toDouble(lowered.sliced(span->start, span->length)))
                    .value_or(0);
        }
    }
    return 0;
}

// The words that make a line a report: each is also a name of the inline rows, so the one
// search for the rows' names answers both.
const QList<qsizetype> &reportWords()
{
    static const QList<qsizetype> words = [] {
        QList<qsizetype> indices;
        for (const QString &word :
             {u"loss"_s, u"peak_mem"_s, u"peak mem"_s, u"peak memory"_s, u"memory:"_s, u"it/s"_s}) {
            indices.append(inlineRows().aliasIndex(word));
            Q_ASSERT(indices.constLast() >= 0);
        }
        return indices;
    }();
    return words;
}

// The "iteration" member as a step: integers as they are, other numbers truncated, strings of
// digits parsed; anything else (or a value beyond the 64-bit range) is step 0.
qint64 stepValue(const QJsonValue &value)
{
    if (value.isDouble()) {
        if (const qint64 exact = value.toInteger(0); exact != 0)
            return exact;
        return MetricNumbers::truncatedInteger(value.toDouble()).value_or(0);
    }
    if (value.isString())
        return MetricNumbers::parseIntegerText(value.toString()).value_or(0);
    return 0;
}

std::optional<double> doubleValue(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isBool())
        return value.toBool() ? 1.0 : 0.0;
    if (value.isString())
        return MetricNumbers::parseFloatText(value.toString());
    return std::nullopt;
}

// A number's text as QJsonValue would hold it: an integer literal within 64 bits exactly, any
// other number as a double.
std::optional<qint64> integerLiteral(QStringView text)
{
    if (std::any_of(text.begin(), text.end(),
                    [](QChar c) { return c == u'.' || c == u'e' || c == u'E'; }))
        return std::nullopt;
    return MetricNumbers::parseIntegerText(text);
}

double numberValue(QStringView text)
{
    if (const auto integer = integerLiteral(text))
        return double(*integer);
    return MetricNumbers::toDouble(text);
}

std::optional<TrainingMetric> flatMarkerSample(const FlatJsonObject &object, QStringView trimmedLine)
{
    qint64 step = 0;
    thread_local MetricValuesBuilder values;
    for (const FlatJsonObject::Member &member : object.members) {
        if (member.key == u"iteration") {
            if (member.kind == FlatJsonObject::Kind::number) {
                if (const auto integer = integerLiteral(member.text))
                    step = *integer;
                else if (const auto truncated = MetricNumbers::truncatedInteger(
                                 MetricNumbers::toDouble(member.text)))
                    step = *truncated;
            } else if (member.kind == FlatJsonObject::Kind::string) {
                step = MetricNumbers::parseIntegerText(member.text).value_or(0);
            }
            continue;
        }
        if (member.key == u"event")
            continue;
        std::optional<double> value;
        switch (member.kind) {
        case FlatJsonObject::Kind::number:
            value = numberValue(member.text);
            break;
        case FlatJsonObject::Kind::string:
            value = MetricNumbers::parseFloatText(member.text);
            break;
        case FlatJsonObject::Kind::boolean:
            value = member.boolean ? 1.0 : 0.0;
            break;
        case FlatJsonObject::Kind::null:
            break;
        }
        if (value)
            values.add(MetricsParser::canonicalMetricKey(member.key), *value);
    }
    if (values.isEmpty())
        return std::nullopt;
    return TrainingMetric(step, values.take(), trimmedLine.toString());
}

} // namespace

QString MetricsParser::canonicalMetricKey(QStringView key)
{
    static const QHash<QString, QString> exact{
            {u"train_loss"_s, u"loss"_s},
            {u"train_chosen_reward"_s, u"chosen_r"_s},
            {u"train_rejected_reward"_s, u"rejected_r"_s},
            {u"learning_rate"_s, u"learning_rate"_s},
            {u"iterations_per_second"_s, u"it_s"_s},
            {u"tokens_per_second"_s, u"tok_s"_s},
            {u"trained_tokens"_s, u"trained_tok"_s},
            {u"peak_memory"_s, u"peak_mem"_s},
    };
    // Every marker line names the same few keys: each gets its name once, and the samples
    // share that one copy of it. The key is looked up in place, without a copy.
    thread_local QHash<QString, QString> known;
    const QString inPlace = QString::fromRawData(key.data(), key.size());
    if (const auto it = known.constFind(inPlace); it != known.cend())
        return *it;
    QString name;
    if (const auto it = exact.constFind(inPlace); it != exact.cend())
        name = *it;
    else if (key.startsWith(u"train_"))
        name = key.sliced(6).toString();
    else
        name = key.toString();
    if (known.size() < kKnownKeysKept)
        known.insert(key.toString(), name);
    return name;
}

std::optional<TrainingMetric> MetricsParser::parseTessarineMetric(QStringView trimmedLine)
{
    if (!beginsWithMarker(trimmedLine))
        return std::nullopt;
    const QStringView payloadText = trimmedLine.sliced(MarkerPrefix.size());
    // Marker lines come with every report: the common flat form skips the full JSON reader.
    if (const auto flat = FlatJsonObject::read(payloadText))
        return flatMarkerSample(*flat, trimmedLine);
    const QByteArray payload = payloadText.toUtf8();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    thread_local MetricValuesBuilder values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        if (key == u"iteration" || key == u"event")
            continue;
        if (const auto value = doubleValue(it.value()))
            values.add(canonicalMetricKey(key), *value);
    }
    if (values.isEmpty())
        return std::nullopt;
    return TrainingMetric(stepValue(object.value(u"iteration")), values.take(),
                          trimmedLine.toString());
}

std::optional<TrainingMetric> MetricsParser::parseInline(const QString &line)
{
    // Reused from line to line: this runs for every line of output.
    thread_local QString lower;
    lowerInto(line, lower);
    const ReportFields &rows = inlineRows();
    const ReportFields::Occurrences occurrences(rows, lower);
    if (!rows.anyOccurs(occurrences, reportWords()))
        return std::nullopt;
    QVarLengthArray<std::optional<double>, 24> rowValues;
    rows.values(occurrences, rowValues);
    thread_local MetricValuesBuilder values;
    for (qsizetype row = 0; row < rowValues.size(); ++row) {
        if (rowValues[row])
            values.add(rows.rows()[row].metric, *rowValues[row]);
    }
    if (values.isEmpty())
        return std::nullopt;
    return TrainingMetric(stepOf(lower), values.take(), line);
}

std::optional<TrainingMetric> MetricsParser::consume(const QString &line)
{
    return consumeCleaned(ANSIText::clean(line));
}

std::optional<TrainingMetric> MetricsParser::consumeCleaned(const QString &cleaned)
{
    const QStringView trimmed = ReportText::trimmedBlanks(cleaned);
    if (trimmed.isEmpty())
        return std::nullopt;

    if (beginsWithMarker(trimmed)) {
        if (auto marker = parseTessarineMetric(trimmed))
            return marker;
    }
    if (beginsWith(trimmed, Delimiter)) {
        if (!m_inGrpoBlock) {
            m_inGrpoBlock = true;
            m_grpoBlock.clear();
            return std::nullopt;
        }
        m_inGrpoBlock = false;
        const QStringList block = std::exchange(m_grpoBlock, {});
        if (std::exchange(m_grpoBlockOverflowed, false))
            return std::nullopt;
        return GrpoReportParser::parse(block);
    }
    if (m_inGrpoBlock) {
        // A stray delimiter opens a block that may never close, and a trainer prints for days:
        // past any real report's size the lines are no longer kept, and the block yields nothing.
        if (m_grpoBlock.size() < MaxGrpoBlockLines)
            m_grpoBlock.append(cleaned);
        else
            m_grpoBlockOverflowed = true;
        return std::nullopt;
    }
    return parseInline(cleaned);
}

void MetricsParser::reset()
{
    m_grpoBlock.clear();
    m_inGrpoBlock = false;
    m_grpoBlockOverflowed = false;
}

} // namespace tessarine
