#include "jobs/reportfields.h"

#include "jobs/metricnumbers.h"
#include "model/coreguard.h"

namespace tessarine {

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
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
    return true;
}

} // namespace

ReportFields::ReportFields(QList<Row> rows)
    : m_rows(std::move(rows))
{
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        QList<Alias> aliases;
        for (const QString &text : m_rows[row].aliases) {
            Alias alias{text, {}};
            for (qsizetype other = 0; other < m_rows.size(); ++other) {
                if (other == row)
                    continue;
                for (const QString &longer : m_rows[other].aliases) {
                    if (longer.size() <= text.size())
                        continue;
                    for (qsizetype at = longer.indexOf(text); at >= 0;
                         at = longer.indexOf(text, at + 1))
                        alias.containedIn.append({longer, at});
                }
            }
            aliases.append(alias);
        }
        m_aliases.append(aliases);
    }
}

bool ReportFields::counts(QStringView lowered, qsizetype at, const Alias &alias, bool unit) const
{
    if (at > 0) {
        const QChar before = lowered[at - 1];
        // A unit may follow its number directly ("9.8it/s").
        if (isWordCharacter(before) && !(unit && before.isDigit()))
            return false;
    }
    for (const auto &[longer, offset] : alias.containedIn) {
        const qsizetype start = at - offset;
        if (start >= 0 && lowered.sliced(start).startsWith(longer))
            return false;
    }
    return true;
}

std::optional<double> ReportFields::find(QStringView lowered, qsizetype row, bool labelOnly) const
{
    const bool unit = m_rows[row].unit;
    for (const Alias &alias : m_aliases[row]) {
        for (qsizetype at = lowered.indexOf(alias.text); at >= 0;
             at = lowered.indexOf(alias.text, at + 1)) {
            if (!counts(lowered, at, alias, unit))
                continue;
            if (labelOnly && !startsItsField(lowered, at))
                continue;
            if (auto value = MetricNumbers::fieldValue(lowered, at, at + alias.text.size(), unit))
                return value;
        }
    }
    return std::nullopt;
}

std::optional<double> ReportFields::value(QStringView lowered, qsizetype row) const
{
    return find(lowered, row, false);
}

std::optional<double> ReportFields::labelledValue(QStringView lowered, qsizetype row) const
{
    return find(lowered, row, true);
}

} // namespace tessarine
