#include "jobs/jobprogress.h"

#include "jobs/scan/asciiscan.h"
#include "jobs/scan/metricnumbers.h"
#include "jobs/scan/needlescanner.h"
#include "model/coreguard.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (qAddOverflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

} // namespace

JobProgress JobProgress::configured(std::optional<qint64> total, const QString &label,
                                    qint64 initial, bool totalFromOutput, bool trainingSteps)
{
    JobProgress progress;
    progress.trainingSteps = trainingSteps;
    progress.totalFromOutput = totalFromOutput;
    progress.total = !totalFromOutput && total && *total > 0 ? total : std::nullopt;
    progress.base = std::max<qint64>(initial, 0);
    if (progress.total)
        progress.current = std::min(progress.base, *progress.total);
    else if (totalFromOutput)
        progress.current = progress.base;
    progress.label = label;
    return progress;
}

void JobProgress::finish()
{
    if (!total || *total <= 0)
        return;
    current = std::clamp<qint64>(current.value_or(0), 0, *total);
}

void JobProgress::raise(qint64 value)
{
    if (total)
        current = std::min(*total, std::max(value, current.value_or(0)));
    else if (totalFromOutput)
        current = std::max(value, current.value_or(0));
}

void JobProgress::readLine(QStringView line)
{
    readLine(line, true, true);
}

void JobProgress::readLine(QStringView line, bool holdsSlash, bool holdsPairAv)
{
    if (const auto reached = reachedIteration(line))
        raise(*reached); // a step of the trainer, as a sample's
    if (!total) {
        // Only the trainer's own word gives the total: any other "n/m" of its output (a download,
        // the shards of a model) counts something else.
        if (totalFromOutput) {
            if (const auto announced = announcedIterations(line); announced && *announced > 0) {
                total = std::max(*announced, current.value_or(0));
                current = current.value_or(0);
            }
        }
        return;
    }
    if (const auto found = holdsSlash ? fraction(line) : std::nullopt) {
        const auto [done, expected] = *found;
        if (expected > 0)
            total = std::max(*total, saturatingAdd(expected, base));
        raise(saturatingAdd(done, base));
    } else if (const auto saved = holdsPairAv ? savedExamples(line) : std::nullopt) {
        raise(*saved);
    }
}

std::optional<std::pair<qint64, qint64>> JobProgress::fraction(QStringView line)
{
    // "(\d+)\s*/\s*(\d+)", leftmost match, with \d any decimal digit; written out by hand
    // because it runs on every console line. Every match has a "/", found by a vectorised search;
    // the first one with digits on both sides begins the leftmost match, since the digits before
    // a later one all lie after it.
    const qsizetype size = line.size();
    for (qsizetype slash = AsciiScan::indexOf(line, u'/'); slash >= 0;
         slash = AsciiScan::indexOf(line, u'/', slash + 1)) {
        qsizetype end = slash;
        while (end > 0 && line[end - 1].isSpace())
            --end;
        qsizetype start = end;
        while (start > 0 && line[start - 1].isDigit())
            --start;
        if (start == end)
            continue;
        qsizetype j = slash + 1;
        while (j < size && line[j].isSpace())
            ++j;
        qsizetype totalEnd = j;
        while (totalEnd < size && line[totalEnd].isDigit())
            ++totalEnd;
        if (totalEnd == j)
            continue;
        // The first fraction decides, even when its digits cannot be read.
        const auto done = MetricNumbers::parseIntegerText(line.sliced(start, end - start));
        const auto expected = MetricNumbers::parseIntegerText(line.sliced(j, totalEnd - j));
        if (!done || !expected)
            return std::nullopt;
        return std::pair{*done, *expected};
    }
    return std::nullopt;
}

std::optional<qint64> JobProgress::announcedIterations(QStringView line)
{
    constexpr QStringView start = u"Starting training";
    constexpr QStringView key = u"iters:";
    if (!line.startsWith(start))
        return std::nullopt;
    const qsizetype at = line.indexOf(key, start.size());
    if (at < 0)
        return std::nullopt;
    qsizetype from = at + key.size();
    while (from < line.size() && line[from].isSpace())
        ++from;
    qsizetype end = from;
    while (end < line.size() && line[end].isDigit())
        ++end;
    if (end == from)
        return std::nullopt;
    return MetricNumbers::parseIntegerText(line.sliced(from, end - from));
}

namespace {

// The digits at `from` in `line`, read as a count, and where they end.
std::optional<qint64> digitsAt(QStringView line, qsizetype from, qsizetype *end)
{
    qsizetype at = from;
    while (at < line.size() && line[at].isDigit())
        ++at;
    *end = at;
    if (at == from)
        return std::nullopt;
    return MetricNumbers::parseIntegerText(line.sliced(from, at - from));
}

} // namespace

std::optional<qint64> JobProgress::reachedIteration(QStringView line)
{
    // Both at the start of a line, so that every other line costs a comparison of its first
    // letters.
    constexpr QStringView report = u"Iter ";
    constexpr QStringView stop = u"Received SIGTERM at iteration ";
    qsizetype end = 0;
    if (line.startsWith(report)) {
        const auto step = digitsAt(line, report.size(), &end);
        return step && end < line.size() && line[end] == u':' ? step : std::nullopt;
    }
    if (line.startsWith(stop))
        return digitsAt(line, stop.size(), &end);
    return std::nullopt;
}

std::optional<qint64> JobProgress::savedExamples(QStringView line)
{
    // Quick looks for the word before the regular expression, which runs on every line: first
    // for its rarest letter pair (no other character lower-cases to "a" or "v"; "ve" would take
    // every marker line's "event").
    static const NeedleScanner word({u"saved"_s});
    if (!AsciiScan::containsPair(line, u'a', u'v') || !word.containsAnyFolded(line))
        return std::nullopt;
    static const QRegularExpression pattern(u"Saved\\s+(\\d+)\\s+(?:SFT\\s+)?examples"_s,
                                            QRegularExpression::CaseInsensitiveOption
                                                    | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return MetricNumbers::parseIntegerText(match.capturedView(1));
}

} // namespace tessarine
