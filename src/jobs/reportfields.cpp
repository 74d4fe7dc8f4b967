/*
 * Reads numbers out of a line of text for a fixed table of rows, each row known by one or more
 * alias names. The constructor flattens the rows' aliases into one list and notes where longer
 * aliases of other rows contain them. An Occurrences scans a text once and keeps the sorted hits,
 * which the lookups walk, dropping those counts() refuses and taking a row's first hit with a
 * readable number. Matching is case-sensitive, so the text must be lowered beforehand.
 */
#include "jobs/reportfields.h"

#include "jobs/scan/metricnumbers.h"
#include "model/coreguard.h"

#include <algorithm>

namespace tessarine {

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Whether the name at `at` follows "train_" at the start of a word: "train_loss" is the training
// loss, as the "train_" keys of marker lines are.
bool followsTrainPrefix(QStringView text, qsizetype at)
{
    constexpr QStringView prefix = u"train_";
    const qsizetype start = at - prefix.size();
    // In "pretrain_loss" the name is at 9, so start is 3 and the "e" before it rules the prefix
    // out. The sign test comes first because sliced() needs a position inside the text.
    return start >= 0 && text.sliced(start, prefix.size()) == prefix
           && (start == 0 || !isWordCharacter(text[start - 1]));
}

// Whether text[fieldStart, at) holds nothing but blanks and bullets.
bool startsItsField(QStringView text, qsizetype at)
{
    for (qsizetype i = at - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (MetricNumbers::isFieldSeparator(c))
            return true;
        if (!c.isSpace() && c != u'\u2022' && c != u'-' && c != u'*')
            return false;
    }
    // The start of the text opens a field just as a separator does.
    return true;
}

} // namespace

namespace {

// Lists the aliases row by row, the order in which the constructor fills m_aliases: the index the
// scanner reports is used there directly.
QStringList aliasTexts(const QList<ReportFields::Row> &rows)
{
    QStringList texts;
    for (const ReportFields::Row &row : rows)
        texts += row.aliases;
    return texts;
}

} // namespace

ReportFields::ReportFields(QList<Row> rows)
    : m_rows(std::move(rows))
    , m_scanner(aliasTexts(m_rows))
{
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        const qsizetype first = m_aliases.size();
        for (const QString &text : m_rows[row].aliases) {
            Alias alias{text, row, {}};
            for (qsizetype other = 0; other < m_rows.size(); ++other) {
                // Two aliases of one row lead to the same value, so they need not exclude each
                // other.
                if (other == row)
                    continue;
                for (const QString &longer : m_rows[other].aliases) {
                    if (longer.size() <= text.size())
                        continue;
                    // Each place is kept, overlapping ones too: "loss" in "loss/loss" gives
                    // offsets 0 and 5.
                    for (qsizetype at = longer.indexOf(text); at >= 0;
                         at = longer.indexOf(text, at + 1))
                        alias.containedIn.append({longer, at});
                }
            }
            m_aliases.append(alias);
        }
        // A half-open range, empty for a row without aliases.
        m_rowAliases.append({first, m_aliases.size()});
    }
}

ReportFields::Occurrences::Occurrences(const ReportFields &fields, QStringView lowered)
    : m_text(lowered)
{
    // A name right after a letter is inside another word: counts() would refuse it.
    fields.m_scanner.scanAfterNonLetters(lowered, [this](qsizetype alias, qsizetype at) {
        m_found.append({alias, at});
        return true;
    });
    // Ordered by alias, then position: the binary searches by alias depend on it.
    std::sort(m_found.begin(), m_found.end());
}

bool ReportFields::counts(QStringView lowered, qsizetype at, const Alias &alias, bool unit) const
{
    if (at > 0) {
        const QChar before = lowered[at - 1];
        // A unit may follow its number directly ("9.8it/s").
        if (isWordCharacter(before) && !(unit && before.isDigit())
            && !followsTrainPrefix(lowered, at))
            return false;
    }
    // With "loss" in one row and "val loss" in another, "val loss 0.3" has "loss" at 4 with offset
    // 4, so start is 0, the longer name matches and this hit is refused.
    for (const auto &[longer, offset] : alias.containedIn) {
        const qsizetype start = at - offset;
        if (start >= 0 && start + longer.size() <= lowered.size()
            && std::equal(longer.cbegin(), longer.cend(), lowered.begin() + start))
            return false;
    }
    return true;
}

// Alias order outranks text order: a later alias is tried only when no hit of the earlier ones
// gives a number.
std::optional<double> ReportFields::find(const Occurrences &occurrences, qsizetype row,
                                         bool labelOnly) const
{
    const QStringView lowered = occurrences.m_text;
    const bool unit = m_rows[row].unit;
    const auto [first, end] = m_rowAliases[row];
    const auto &found = occurrences.m_found;
    auto it = std::lower_bound(found.begin(), found.end(),
                               std::pair<qsizetype, qsizetype>(first, 0));
    for (; it != found.end() && it->first < end; ++it) {
        const Alias &alias = m_aliases[it->first];
        const qsizetype at = it->second;
        if (!counts(lowered, at, alias, unit))
            continue;
        if (labelOnly && !startsItsField(lowered, at))
            continue;
        if (auto value = MetricNumbers::fieldValue(lowered, at, at + alias.text.size(), unit))
            return value;
    }
    return std::nullopt;
}

qsizetype ReportFields::aliasIndex(QStringView text) const
{
    for (qsizetype i = 0; i < m_aliases.size(); ++i) {
        if (m_aliases[i].text == text)
            return i;
    }
    return -1;
}

// Looks at raw hits without asking counts(), so a name inside a longer alias is enough. An index
// of -1 from aliasIndex() matches nothing.
bool ReportFields::anyOccurs(const Occurrences &occurrences, const QList<qsizetype> &aliases) const
{
    const auto &found = occurrences.m_found;
    return std::any_of(aliases.cbegin(), aliases.cend(), [&found](qsizetype alias) {
        const auto it = std::lower_bound(found.begin(), found.end(),
                                         std::pair<qsizetype, qsizetype>(alias, 0));
        return it != found.end() && it->first == alias;
    });
}

std::optional<double> ReportFields::value(const Occurrences &occurrences, qsizetype row) const
{
    return find(occurrences, row, false);
}

void ReportFields::values(const Occurrences &occurrences,
                          QVarLengthArray<std::optional<double>, 24> &result) const
{
    // Emptied first because resize() alone would keep values from an earlier call.
    result.clear();
    result.resize(m_rows.size());
    const QStringView lowered = occurrences.m_text;
    // Sorted by alias, so each row's places come in the order they are tried: the first one
    // with a value decides the row.
    for (const auto &[index, at] : occurrences.m_found) {
        const Alias &alias = m_aliases[index];
        std::optional<double> &value = result[alias.row];
        if (value)
            continue;
        const bool unit = m_rows[alias.row].unit;
        if (counts(lowered, at, alias, unit))
            value = MetricNumbers::fieldValue(lowered, at, at + alias.text.size(), unit);
    }
}

// Scans the text anew on each call; for several rows, one shared Occurrences saves the repeats.
std::optional<double> ReportFields::value(QStringView lowered, qsizetype row) const
{
    return find(Occurrences(*this, lowered), row, false);
}

std::optional<double> ReportFields::labelledValue(const Occurrences &occurrences,
                                                  qsizetype row) const
{
    return find(occurrences, row, true);
}

} // namespace tessarine
