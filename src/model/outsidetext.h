#pragma once

#include <QString>
#include <QStringView>

// Checks and clean-ups of text that comes from outside the application (names the user types,
// messages a server sends) before it names a folder or is shown.
namespace tessarine::OutsideText {

// The bidirectional embeddings, overrides and isolates (U+202A to U+202E, U+2066 to U+2069): in
// a name they make it read differently from what it is, in listings and in the commands that
// show it.
bool isBidiControl(QChar c);
bool holdsBidiControl(QStringView text);

// A message to show on one line: control characters (line breaks, tabs, escapes) become spaces,
// bidirectional controls are dropped, runs of white space become one space, the ends are
// trimmed, and a text longer than `maxLength` characters is cut at a word where it can be and
// ends in "…" (never inside a surrogate pair). Every occurrence of `secret`, when not empty,
// becomes "[API key]", before anything else is done.
QString oneLine(QStringView text, qsizetype maxLength, const QString &secret = {});

} // namespace tessarine::OutsideText
