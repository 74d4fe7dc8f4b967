#pragma once

#include <QString>

namespace tessarine::MenuText {

// A runtime text (an id, a path, a prompt) as a menu item shows it verbatim: "&" would mark a
// mnemonic and vanish, and a tab would split off a shortcut column.
QString escaped(const QString &text);

} // namespace tessarine::MenuText
