#include "jobs/metricsparser.h"

#include "jobs/grporeportparser.h"
#include "jobs/markerpayload.h"
#include "jobs/reportfields.h"
#include "jobs/reporttext.h"
#include "jobs/scan/metricnumbers.h"
#include "model/ansitext.h"
#include "model/coreguard.h"

#include <QHash>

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

const ReportFields &inlineRows()
{
    static const ReportFields rows({
            {u"loss"_s, {u"train loss"_s, u"loss"_s}},
            {u"val_loss"_s,
             {u"val loss"_s, u"validation loss"_s, u"val_loss"_s, u"validation_loss"_s}},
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

// Whether the word at `at` (`length` long) is part of a longer name joined by "_" after it:
// "iter_dt" (the time of an iteration) and "steps_per_second" name other fields, while
// "iterations/s" and "global_step" still give the step.
bool namesAnotherField(QStringView lowered, qsizetype at, qsizetype length)
{
    qsizetype end = at + length;
    while (end < lowered.size() && lowered[end].isLetterOrNumber())
        ++end;
    return end < lowered.size() && lowered[end] == u'_';
}

// The step: the first number in the field of "iter", else of "step", as a value comes from its
// own field ("iter_dt 231.01ms; iter 100: train loss 0.21" is step 100).
qint64 stepOf(QStringView lowered)
{
    for (const QStringView word : {QStringView(u"iter"), QStringView(u"step")}) {
        for (qsizetype at = lowered.indexOf(word); at >= 0;
             at = lowered.indexOf(word, at + word.size())) {
            if (namesAnotherField(lowered, at, word.size()))
                continue;
            if (const auto value = MetricNumbers::fieldValue(lowered, at, at + word.size(), false))
                return MetricNumbers::truncatedInteger(*value).value_or(0);
        }
    }
    return 0;
}

// The words that make a line a report, wherever they stand (also inside a longer word).
const QStringList &reportWordTexts()
{
    static const QStringList words{u"loss"_s,        u"peak_mem"_s, u"peak mem"_s,
                                   u"peak memory"_s, u"memory:"_s,  u"it/s"_s};
    return words;
}

// Each is also a name of the inline rows, so the search for the rows' names mostly answers: only
// a line where none of them begins a word is searched again.
const QList<qsizetype> &reportWords()
{
    static const QList<qsizetype> words = [] {
        QList<qsizetype> indices;
        for (const QString &word : reportWordTexts()) {
            indices.append(inlineRows().aliasIndex(word));
            Q_ASSERT(indices.constLast() >= 0);
        }
        return indices;
    }();
    return words;
}

bool holdsReportWord(const ReportFields::Occurrences &occurrences, QStringView lowered)
{
    static const NeedleScanner anywhere(reportWordTexts());
    return inlineRows().anyOccurs(occurrences, reportWords()) || anywhere.containsAny(lowered);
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
    // Looked up afresh each time: the marker reader asks once for each new list of keys, not
    // once a line, so a cache of names here saved nothing (bench_joboutput parserConsume,
    // 135,000 lines, 17 December 2026: 36.1 ms with one, 35.9 ms without).
    const QString inPlace = QString::fromRawData(key.data(), key.size());
    if (const auto it = exact.constFind(inPlace); it != exact.cend())
        return *it;
    return key.startsWith(u"train_") ? key.sliced(6).toString() : key.toString();
}

std::optional<TrainingMetric> MetricsParser::parseTessarineMetric(QStringView trimmedLine)
{
    if (!beginsWithMarker(trimmedLine))
        return std::nullopt;
    auto sample = MarkerPayload::read(trimmedLine).sample;
    if (!sample)
        return std::nullopt;
    return TrainingMetric(sample->step, std::move(sample->values), trimmedLine.toString());
}

std::optional<TrainingMetric> MetricsParser::parseInline(const QString &line)
{
    auto read = readInline(line);
    if (!read)
        return std::nullopt;
    return TrainingMetric(read->first, std::move(read->second), line);
}

std::optional<std::pair<qint64, MetricValues>> MetricsParser::readInline(QStringView line)
{
    // Reused from line to line: this runs for every line of output.
    thread_local QString lower;
    lowerInto(line, lower);
    const ReportFields &rows = inlineRows();
    const ReportFields::Occurrences occurrences(rows, lower);
    if (!holdsReportWord(occurrences, lower))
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
    return std::pair{stepOf(lower), values.take()};
}

std::optional<TrainingMetric> MetricsParser::consume(const QString &line)
{
    return consumeCleaned(ANSIText::clean(line));
}

std::optional<TrainingMetric> MetricsParser::consumeCleaned(const QString &cleaned)
{
    auto sample = consumeLine(cleaned);
    if (!sample)
        return std::nullopt;
    QString text;
    if (sample->ofBlock)
        text = std::move(sample->blockText);
    else if (sample->text.size() == cleaned.size())
        text = cleaned; // the whole line: shared, not copied
    else
        text = sample->text.toString();
    return TrainingMetric(sample->step, std::move(sample->values), std::move(text));
}

std::optional<MetricsParser::LineSample> MetricsParser::consumeLine(QStringView cleaned)
{
    const QStringView trimmed = ReportText::trimmedBlanks(cleaned);
    if (trimmed.isEmpty())
        return std::nullopt;

    if (beginsWithMarker(trimmed)) {
        MarkerPayload::Reading marker = MarkerPayload::read(trimmed);
        if (marker.sample)
            return LineSample{marker.sample->step,
                              std::move(marker.sample->values),
                              trimmed,
                              {},
                              false};
        // An object without values is no report either: its keys ("loss" in a nested object)
        // are no words of one. Inside a block it is one of the block's lines.
        if (marker.isObject && !m_inGrpoBlock)
            return std::nullopt;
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
        auto sample = GrpoReportParser::parse(block);
        if (!sample)
            return std::nullopt;
        return LineSample{sample->step,
                          std::move(sample->values),
                          {},
                          std::move(sample->rawLine),
                          true};
    }
    if (m_inGrpoBlock) {
        // A stray delimiter opens a block that may never close, and a trainer prints for days:
        // past any real report's size the lines are no longer kept, and the block yields nothing.
        if (m_grpoBlock.size() < MaxGrpoBlockLines)
            m_grpoBlock.append(cleaned.toString());
        else
            m_grpoBlockOverflowed = true;
        return std::nullopt;
    }
    auto read = readInline(cleaned);
    if (!read)
        return std::nullopt;
    return LineSample{read->first, std::move(read->second), cleaned, {}, false};
}

void MetricsParser::reset()
{
    m_grpoBlock.clear();
    m_inGrpoBlock = false;
    m_grpoBlockOverflowed = false;
}

} // namespace tessarine
