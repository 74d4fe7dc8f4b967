/*
 * Doubles each ampersand and turns each tab into a space: "R&D" becomes "R&&D".
 */
#include "model/menutext.h"

#include "model/coreguard.h"

using namespace Qt::StringLiterals;

namespace tessarine::MenuText {

QString escaped(const QString &text)
{
    QString result = text;
    result.replace(u'&', u"&&"_s);
    result.replace(u'\t', u' ');
    return result;
}

} // namespace tessarine::MenuText
