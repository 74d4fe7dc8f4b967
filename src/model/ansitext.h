#pragma once

#include <QString>

namespace tessarine::ANSIText {

// The text with every terminal control sequence (ESC "[", parameter bytes 0x30-0x3F,
// intermediate bytes 0x20-0x2F, one final byte 0x40-0x7E) removed; everything else, a lone
// escape character included, stays as it is.
QString clean(const QString &text);
// The same into `buffer`, whose storage is reused from line to line: the view is `text` itself
// when it holds no escape character, else `buffer`.
QStringView clean(QStringView text, QString &buffer);

// The length of the complete control sequence that starts at `from` (an escape character), by
// the grammar above; 0 when none starts there.
qsizetype sequenceLength(QStringView text, qsizetype from);

} // namespace tessarine::ANSIText
