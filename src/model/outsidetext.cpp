/*
 * Filters characters that make foreign text misread or break a line in a single pass, then
 * shortens what is left if it is too long.
 */
#include "model/outsidetext.h"

#include "model/coreguard.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::OutsideText {

bool isBidiControl(QChar c)
{
    return (c >= u'\u202A' && c <= u'\u202E') || (c >= u'\u2066' && c <= u'\u2069');
}

bool holdsBidiControl(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isBidiControl);
}

QString oneLine(QStringView text, qsizetype maxLength, const QString &secret)
{
    QString source = text.toString();
    if (!secret.isEmpty())
        source.replace(secret, u"[API key]"_s);
    QString result;
    result.reserve(std::min(source.size(), maxLength + 1));
    bool pendingSpace = false;
    for (const QChar c : std::as_const(source)) {
        if (isBidiControl(c))
            continue;
        if (c.isSpace() || c.category() == QChar::Other_Control) {
            // The space is owed, not written: it lands only before the next kept character, so
            // none stands at either end.
            pendingSpace = !result.isEmpty();
            continue;
        }
        if (pendingSpace) {
            result += u' ';
            pendingSpace = false;
        }
        result += c;
    }
    if (result.size() <= maxLength)
        return result;
    // One place is kept for the ellipsis.
    qsizetype cut = std::max<qsizetype>(maxLength - 1, 0);
    if (cut > 0 && result.at(cut - 1).isHighSurrogate())
        --cut;
    // At a word, unless that would leave too little.
    const qsizetype space = result.lastIndexOf(u' ', cut);
    // With maxLength 10, "hello brave world" has cut 9 and its last space at 5, above 9 / 2 = 4,
    // so it becomes "hello…"; a space at 2 would be passed over.
    if (space > cut / 2)
        cut = space;
    return result.left(cut) + u'\u2026';
}

} // namespace tessarine::OutsideText
