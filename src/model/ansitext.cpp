/*
 * Removes terminal control sequences in one forward pass: clean() jumps between escape characters,
 * sequenceLength() measures what starts at each, and the stretches between sequences are gathered
 * in a buffer.
 */
#include "model/ansitext.h"

#include "model/coreguard.h"

namespace tessarine::ANSIText {

namespace {

constexpr char16_t Escape = 0x1b;

} // namespace

qsizetype sequenceLength(QStringView text, qsizetype from)
{
    qsizetype i = from + 1;
    const qsizetype size = text.size();
    if (i >= size || text[i] != u'[')
        return 0;
    ++i;
    while (i < size && text[i].unicode() >= 0x30 && text[i].unicode() <= 0x3f)
        ++i;
    while (i < size && text[i].unicode() >= 0x20 && text[i].unicode() <= 0x2f)
        ++i;
    // For ESC "[31m" at 0, `i` passes the digits, stops at the "m" at index 4, and the length is
    // 5.
    if (i < size && text[i].unicode() >= 0x40 && text[i].unicode() <= 0x7e)
        return i + 1 - from;
    return 0;
}

QString clean(const QString &text)
{
    // Most output lines carry no escape at all: hand those back without a copy.
    if (!text.contains(QChar(Escape)))
        return text;
    QString result;
    clean(QStringView(text), result);
    return result;
}

QStringView clean(QStringView text, QString &buffer)
{
    qsizetype next = text.indexOf(QChar(Escape));
    if (next < 0)
        return text;
    // `text` must not view `buffer`, which is overwritten while `text` is still being read.
    buffer.clear();
    buffer.reserve(text.size());
    qsizetype copiedUpTo = 0;
    while (next >= 0) {
        const qsizetype length = sequenceLength(text, next);
        if (length > 0) {
            buffer.append(text.sliced(copiedUpTo, next - copiedUpTo));
            copiedUpTo = next + length;
            next = text.indexOf(QChar(Escape), copiedUpTo);
        } else {
            // `copiedUpTo` stays put, so this escape is copied with the next stretch.
            next = text.indexOf(QChar(Escape), next + 1);
        }
    }
    buffer.append(text.sliced(copiedUpTo));
    return buffer;
}

} // namespace tessarine::ANSIText
