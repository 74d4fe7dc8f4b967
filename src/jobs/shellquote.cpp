/*
 * Quotes text for a POSIX shell, closing and reopening the quotes around each inner quote.
 */
#include "jobs/shellquote.h"

#include "model/coreguard.h"

using namespace Qt::StringLiterals;

namespace tessarine::ShellQuote {

QString escape(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\'', u"'\\''"_s);
    return u'\'' + quoted + u'\'';
}

} // namespace tessarine::ShellQuote
