/*
 * Turns the collected lines of one report block into a single training sample, or into nothing
 * when no value is found. parse() lowers the lines once for the summary, speed and clipping rows,
 * whose names are written in lower case, and reads the μ/σ statistics from the lines as they came,
 * because reward names keep their capitals. The line parsers return an empty optional for a line
 * of another form, and parse() then tries the next form or passes on. Values gather in one builder
 * kept per thread.
 */
#include "jobs/grporeportparser.h"

#include "jobs/reportfields.h"
#include "jobs/reporttext.h"
#include "jobs/scan/metricnumbers.h"
#include "model/coreguard.h"

using namespace Qt::StringLiterals;

namespace tessarine::GrpoReportParser {

namespace {

constexpr QChar Bullet = u'\u2022';
constexpr QChar Mu = u'\u03bc';
constexpr QChar Sigma = u'\u03c3';

const ReportFields &summaryRows()
{
    static const ReportFields rows({
            {u"loss"_s, {u"loss:"_s}},
            {u"learning_rate"_s, {u"learning rate:"_s}},
            {u"peak_mem"_s, {u"memory:"_s}},
            {u"kl"_s, {u"kl divergence:"_s, u"kl:"_s}},
            {u"avg_generated_tokens"_s, {u"avg tokens:"_s}},
            {u"min_generated_tokens"_s, {u"min tokens:"_s}},
            {u"max_generated_tokens"_s, {u"max tokens:"_s}},
            {u"hit_max_tokens_ratio"_s, {u"hit limit:"_s}},
    });
    return rows;
}

const ReportFields &speedRows()
{
    static const ReportFields rows({
            {u"it_s"_s, {u"it/s"_s, u"iterations/s"_s}, true},
            {u"tok_s"_s, {u"tok/s"_s, u"tokens/s"_s}, true},
    });
    return rows;
}

const ReportFields &clippingRows()
{
    static const ReportFields rows({
            {u"clip_ratio_low"_s, {u"low="_s}},
            {u"clip_ratio_high"_s, {u"high="_s}},
            {u"clip_ratio_total"_s, {u"total="_s}},
    });
    return rows;
}

using LineOccurrences = QList<ReportFields::Occurrences>;

// A summary row's value, line by line: first a line where the name is the whole label of its
// field ("Loss: 0.7"), then any line that holds the name ("Peak memory: 12").
std::optional<double> summaryValue(const LineOccurrences &lines, qsizetype row)
{
    // The first pass goes through the whole block before the second begins: with "Value loss: 2.1"
    // above "Loss: 0.7", the second line's 0.7 is taken, although the first line holds "loss:" as
    // well.
    for (const ReportFields::Occurrences &line : lines) {
        if (auto value = summaryRows().labelledValue(line, row))
            return value;
    }
    for (const ReportFields::Occurrences &line : lines) {
        if (auto value = summaryRows().value(line, row))
            return value;
    }
    return std::nullopt;
}

// "<symbol>\s*=\s*<number>": the number of the first such place, read with `exponent`.
std::optional<double> valueAfterSymbol(QStringView line, QStringView symbol,
                                       MetricNumbers::Exponent exponent)
{
    // A symbol without "=" after it does not end the search. For "cov" in "coverage: cov=80%", the
    // first place is followed by "e", so the loop goes on to the second and gives 80.
    for (qsizetype at = line.indexOf(symbol); at >= 0; at = line.indexOf(symbol, at + 1)) {
        qsizetype i = at + symbol.size();
        while (i < line.size() && line[i].isSpace())
            ++i;
        if (i >= line.size() || line[i] != u'=')
            continue;
        ++i;
        while (i < line.size() && line[i].isSpace())
            ++i;
        const auto span = MetricNumbers::find(line, i, -1, exponent);
        // The number has to begin right here; one found further along the line belongs to
        // something else, as in "μ=n/a σ=0.3", where 0.3 must not become the mean.
        if (span && span->start == i)
            return MetricNumbers::toDouble(line.sliced(span->start, span->length));
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> parsePerRewardName(QStringView trimmedLine)
{
    if (!trimmedLine.startsWith(Bullet))
        return std::nullopt;
    const QStringView rest = ReportText::trimmedBlanks(trimmedLine.sliced(1));
    const qsizetype colon = rest.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QStringView name = ReportText::trimmedBlanks(rest.first(colon));
    QString result;
    bool inSpace = false;
    for (QChar c : name) {
        if (c.isSpace()) {
            inSpace = true;
            continue;
        }
        // The underscore is written when the next character that is not a space arrives, so a run
        // of spaces gives one "_", while dropped characters leave nothing: "Format  check (v2)"
        // gives "Format_check_v2".
        if (inSpace) {
            result.append(u'_');
            inSpace = false;
        }
        const char16_t u = c.unicode();
        const bool ascii = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')
                           || (u >= u'0' && u <= u'9') || u == u'_';
        if (ascii)
            result.append(c);
    }
    if (result.isEmpty())
        return std::nullopt;
    return result;
}

std::optional<MuSigmaCov> parseMuSigmaCov(QStringView line)
{
    // Statistics lines are not lower-cased, so "1E-3" keeps its capital E: read it as the
    // exponent it is. The coverage is a plain percentage without exponent.
    const auto mean = valueAfterSymbol(line, QStringView(&Mu, 1), MetricNumbers::Exponent::AnyCase);
    const auto deviation = valueAfterSymbol(line, QStringView(&Sigma, 1),
                                            MetricNumbers::Exponent::AnyCase);
    if (!mean || !deviation)
        return std::nullopt;
    // The coverage stays empty rather than 0 when the line has none, so parse() then adds no
    // coverage value.
    MuSigmaCov result{*mean, *deviation, std::nullopt};
    if (const auto coverage = valueAfterSymbol(line, u"cov", MetricNumbers::Exponent::None))
        result.coverage = *coverage / 100.0;
    return result;
}

std::optional<TopLevelStatistic> parseTopLevelMuSigma(QStringView trimmedLine)
{
    // A bullet line whose name came out empty reaches this function from parse() and must not pass
    // as a top-level statistic.
    if (trimmedLine.startsWith(Bullet))
        return std::nullopt;
    const qsizetype colon = trimmedLine.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QChar muEquals[] = {Mu, u'='};
    if (!trimmedLine.contains(QStringView(muEquals, 2)))
        return std::nullopt;
    const QString lowerLabel
            = ReportText::trimmedBlanks(trimmedLine.first(colon)).toString().toLower();
    QString label;
    bool gap = false;
    for (QChar c : lowerLabel) {
        if (c == Mu)
            continue;
        const char16_t u = c.unicode();
        const bool keep = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')
                          || (u >= u'0' && u <= u'9');
        if (!keep) {
            gap = true;
            continue;
        }
        // A gap counts once and just between kept characters: "KL (mean):" gives "kl_mean", with
        // no underscore at either end. In parsePerRewardName(), by contrast, capitals stay and a
        // symbol opens no gap.
        if (gap && !label.isEmpty())
            label.append(u'_');
        gap = false;
        label.append(c);
    }
    if (label.isEmpty())
        return std::nullopt;
    const auto statistics = parseMuSigmaCov(trimmedLine);
    if (!statistics)
        return std::nullopt;
    return TopLevelStatistic{label, statistics->mean, statistics->standardDeviation};
}

std::optional<TrainingMetric> parse(const QStringList &lines)
{
    if (lines.isEmpty())
        return std::nullopt;
    const QString blockText = lines.join(u'\n');
    QString loweredBlock;
    lowerInto(blockText, loweredBlock);
    // A block without a number after "iter" can still give a sample, at step 0.
    const qint64 step = MetricNumbers::firstIntAfter(loweredBlock, {u"iter"}).value_or(0);

    QStringList loweredLines(lines.size());
    LineOccurrences occurrences;
    occurrences.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        lowerInto(lines[i], loweredLines[i]);
        occurrences.append(ReportFields::Occurrences(summaryRows(), loweredLines[i]));
    }

    // Kept per thread between calls, so the values of one block must not remain for the next: the
    // function leaves either with the builder empty or through take().
    thread_local MetricValuesBuilder values;
    for (qsizetype row = 0; row < summaryRows().rows().size(); ++row) {
        if (const auto value = summaryValue(occurrences, row))
            values.add(summaryRows().rows()[row].metric, *value);
    }

    for (const QString &line : lines) {
        const QStringView trimmed = ReportText::trimmedBlanks(line);
        // "• Format check: μ=0.8 σ=0.1 cov=80%" gives reward_Format_check_mean 0.8, _std 0.1 and
        // _coverage 0.8. A named bullet line without statistics is passed over, not tried as a
        // top-level one.
        if (const auto name = parsePerRewardName(trimmed)) {
            if (const auto statistics = parseMuSigmaCov(trimmed)) {
                const QString prefix = u"reward_"_s + *name;
                values.add(prefix + u"_mean"_s, statistics->mean);
                values.add(prefix + u"_std"_s, statistics->standardDeviation);
                if (statistics->coverage)
                    values.add(prefix + u"_coverage"_s, *statistics->coverage);
            }
        } else if (const auto statistic = parseTopLevelMuSigma(trimmed)) {
            values.add(statistic->label + u"_mean"_s, statistic->mean);
            values.add(statistic->label + u"_std"_s, statistic->standardDeviation);
        }
    }

    for (const QString &lower : loweredLines) {
        if (lower.contains(u"speed:")) {
            for (qsizetype row = 0; row < speedRows().rows().size(); ++row) {
                if (const auto value = speedRows().value(lower, row))
                    values.add(speedRows().rows()[row].metric, *value);
            }
        }
        // Short names such as "low=" could stand in other lines too, so the line has to hold
        // "clipping:" before they are looked up.
        if (lower.contains(u"clipping:")) {
            for (qsizetype row = 0; row < clippingRows().rows().size(); ++row) {
                if (const auto value = clippingRows().value(lower, row))
                    values.add(clippingRows().rows()[row].metric, *value);
            }
        }
    }

    if (values.isEmpty())
        return std::nullopt;
    return TrainingMetric(step, values.take(), blockText);
}

} // namespace tessarine::GrpoReportParser
