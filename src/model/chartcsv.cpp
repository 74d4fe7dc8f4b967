/*
 * Merges columns of step and value pairs into CSV text. table() keeps one read position per
 * column, takes the smallest step still waiting, and writes records for it until no column has
 * another point there. Header texts go through field() for escaping; steps and number() results go
 * to record() as they are, so a negative number gets no apostrophe. The merge relies on the steps
 * of each column rising.
 */
#include "model/chartcsv.h"

#include "model/coreguard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::ChartCsv {

QString field(const QString &text)
{
    QString shown = text;
    if (!shown.isEmpty()
        && (shown.front() == u'=' || shown.front() == u'+' || shown.front() == u'-'
            || shown.front() == u'@' || shown.front() == u'\t' || shown.front() == u'\r'))
        shown.prepend(u'\'');
    // The apostrophe is already in place here, so it ends up inside the quotes: =a,b becomes
    // "'=a,b".
    if (shown.contains(u',') || shown.contains(u'"') || shown.contains(u'\n')
        || shown.contains(u'\r')) {
        shown.replace(u"\""_s, u"\"\""_s);
        return u'"' + shown + u'"';
    }
    return shown;
}

QByteArray record(const QStringList &fields)
{
    return (fields.join(u',') + u"\r\n"_s).toUtf8();
}

QString number(double value)
{
    if (!std::isfinite(value))
        return {};
    // The shortest form of a double takes at most 24 characters, so the buffer suffices. to_chars
    // writes no terminator; the length comes from result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return QString::fromLatin1(text, result.ptr - text);
}

QString number(float value)
{
    if (!std::isfinite(value))
        return {};
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return QString::fromLatin1(text, result.ptr - text);
}

QByteArray table(const QString &stepHeader, const QList<Column> &columns)
{
    QStringList header{field(stepHeader)};
    for (const Column &column : columns)
        header.append(field(column.header));
    QByteArray out = record(header);

    // A merge of the columns by step: at each step, as many records as the column with the most
    // points there needs.
    std::vector<qsizetype> at(size_t(columns.size()), 0);
    QStringList cells;
    for (;;) {
        qint64 step = std::numeric_limits<qint64>::max();
        bool any = false;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (at[size_t(c)] < columns.at(c).count) {
                step = std::min(step, columns.at(c).step(at[size_t(c)]));
                any = true;
            }
        }
        if (!any)
            break;
        // Each pass writes one record and moves every column that has this step on by one point.
        // With steps 5, 5 in one column and 5 in another, the second record leaves the other's
        // cell empty.
        for (bool more = true; more;) {
            more = false;
            cells.clear();
            cells.append(QString::number(step));
            for (qsizetype c = 0; c < columns.size(); ++c) {
                const Column &column = columns.at(c);
                qsizetype &i = at[size_t(c)];
                if (i < column.count && column.step(i) == step) {
                    const double value = column.value(i);
                    cells.append(column.singlePrecision ? number(float(value)) : number(value));
                    ++i;
                    more = more || (i < column.count && column.step(i) == step);
                } else {
                    cells.append(QString());
                }
            }
            out += record(cells);
        }
    }
    return out;
}

} // namespace tessarine::ChartCsv
