#pragma once

#include <QString>

namespace tessarine::ShellQuote {

// One single-quoted shell word that stands for `text` exactly: every single quote becomes
// '\'' and nothing else is changed; the empty text gives ''.
QString escape(const QString &text);

} // namespace tessarine::ShellQuote
