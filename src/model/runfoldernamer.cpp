/*
 * Turns free text into the name of a run folder. sanitize() swaps each character a name may not
 * hold for a dash, then collapses and trims the result; makeName() passes every piece through it
 * and appends a stamp in local time. Neither keeps any state.
 */
#include "model/runfoldernamer.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

using namespace Qt::StringLiterals;

namespace tessarine::RunFolderNamer {

namespace {

bool isAllowed(char32_t scalar)
{
    switch (QChar::category(scalar)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return scalar == U'-' || scalar == U'_' || scalar == U'.';
    }
}

bool isEdgeTrimmed(QChar c)
{
    return c == u'-' || c == u'_' || c == u'.' || c == u' ';
}

} // namespace

QString sanitize(const QString &text)
{
    // Per scalar, not per UTF-16 unit: a character outside the BMP gives one dash, not two.
    QString replaced;
    replaced.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        // Both halves must be present to be joined: a high surrogate at the very end, or one
        // followed by something else, falls through to the last branch and gives a dash by itself.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t scalar = QChar::surrogateToUcs4(unit, text.at(i + 1));
            if (isAllowed(scalar))
                replaced.append(text.mid(i, 2));
            else
                replaced.append(u'-');
            ++i;
        } else if (!unit.isSurrogate() && isAllowed(unit.unicode())) {
            replaced.append(unit);
        } else {
            replaced.append(u'-');
        }
    }

    // Neighbouring, leading and trailing dashes give empty parts, so skipping those collapses the
    // runs: "a--b-" splits into "a" and "b" and joins as "a-b".
    QString result = replaced.split(u'-', Qt::SkipEmptyParts).join(u'-');
    // Other edge characters can still be left after the collapse: "-_.x-" is "_.x" by now and ends
    // as "x".
    qsizetype begin = 0;
    qsizetype end = result.size();
    while (begin < end && isEdgeTrimmed(result.at(begin)))
        ++begin;
    while (end > begin && isEdgeTrimmed(result.at(end - 1)))
        --end;
    result = result.mid(begin, end - begin);
    return result.isEmpty() ? u"run"_s : result;
}

QString makeName(const QStringList &pieces, const QDateTime &date)
{
    QStringList sanitized;
    sanitized.reserve(pieces.size());
    for (const QString &piece : pieces)
        sanitized.append(sanitize(piece));

    // Converted once, so that day and time come from the same local moment.
    const QDateTime local = date.toLocalTime();
    const QDate day = local.date();
    const QTime time = local.time();
    using NumberText::zeroPadded;
    const QString stamp = zeroPadded(day.year(), 4) + u'-' + zeroPadded(day.month(), 2) + u'-'
                          + zeroPadded(day.day(), 2) + u'-' + zeroPadded(time.hour(), 2)
                          + zeroPadded(time.minute(), 2) + zeroPadded(time.second(), 2);
    return sanitized.join(u'-') + u'-' + stamp;
}

} // namespace tessarine::RunFolderNamer
