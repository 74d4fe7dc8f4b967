/*
 * Turns a console line into styled runs by walking from escape to escape. attributed gathers the
 * text between control sequences in a buffer, and each colour sequence closes the buffered run
 * before apply changes the style for what follows. apply reads its parameters through code and
 * picks colours through colorOf. No state outlives a call, so a colour left open on one line does
 * not reach the next.
 */
#include "monitoring/state/ansirenderer.h"

#include "model/ansitext.h"
#include "model/coreguard.h"

#include <charconv>

namespace tessarine::ANSIRenderer {

namespace {

constexpr char16_t Escape = 0x1b;

// A piece read as a decimal integer: an optional sign, then digits only, within 64 bits.
std::optional<qint64> code(QStringView piece)
{
    if (piece.isEmpty())
        return 0;
    QStringView digits = piece;
    const bool negative = digits.front() == u'-';
    if (negative || digits.front() == u'+')
        digits = digits.sliced(1);
    // A sign alone is no number. The limit of 40 digits plus a minus keeps the copy within the 42
    // characters of the buffer.
    if (digits.isEmpty() || digits.size() > 40)
        return std::nullopt;
    char ascii[42];
    qsizetype length = 0;
    // Only the minus is copied, because std::from_chars refuses a leading plus: "+31" is read as
    // 31.
    if (negative)
        ascii[length++] = '-';
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ascii[length++] = char(c.unicode());
    }
    qint64 value = 0;
    // A value beyond 64 bits comes back as an error, so it is dropped like any malformed piece.
    const auto [end, error] = std::from_chars(ascii, ascii + length, value);
    if (error != std::errc() || end != ascii + length)
        return std::nullopt;
    return value;
}

// The last digit picks the colour, so 31 and 91 both give red; 8 and 9 give none.
std::optional<NamedColor> colorOf(qint64 code)
{
    switch (code % 10) {
    case 0:
        return NamedColor::secondary;
    case 1:
        return NamedColor::red;
    case 2:
        return NamedColor::green;
    case 3:
        return NamedColor::yellow;
    case 4:
        return NamedColor::blue;
    case 5:
        return NamedColor::purple;
    case 6:
        return NamedColor::cyan;
    case 7:
        return NamedColor::primary;
    }
    return std::nullopt;
}

} // namespace

void apply(QStringView codesText, Style &style)
{
    QList<qint64> codes;
    for (QStringView piece : codesText.tokenize(u';')) {
        if (const auto value = code(piece))
            codes.append(*value);
    }
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const qint64 c = codes.at(i);
        // The loop's own step passes the last number: in "38;5;196;1" i goes from 0 to 2, then to
        // 3, where 1 sets bold. A form cut short runs past the end and stops the loop.
        if (c == 38 || c == 48 || c == 58) {
            // 5;n names a palette entry, 2;r;g;b a colour: numbers, not codes.
            if (i + 1 < codes.size() && codes.at(i + 1) == 5)
                i += 2;
            else if (i + 1 < codes.size() && codes.at(i + 1) == 2)
                i += 4;
            continue;
        }
        if (c == 0)
            style = Style();
        else if (c == 1)
            style.isBold = true;
        else if (c == 22)
            style.isBold = false;
        else if (c == 39)
            style.color.reset();
        else if ((c >= 30 && c <= 37) || (c >= 90 && c <= 97))
            style.color = colorOf(c);
    }
}

QList<Run> attributed(QStringView line)
{
    QList<Run> result;
    Style style;
    QString buffer;
    // Sequences that follow each other directly leave the buffer empty, and no empty run is made.
    auto flush = [&] {
        if (buffer.isEmpty())
            return;
        result.append(Run{buffer, style});
        buffer.clear();
    };

    qsizetype copiedUpTo = 0;
    qsizetype next = line.indexOf(QChar(Escape));
    while (next >= 0) {
        const qsizetype length = ANSIText::sequenceLength(line, next);
        if (length == 0) {
            // copiedUpTo stays put, so this escape is copied later with the text around it.
            next = line.indexOf(QChar(Escape), next + 1);
            continue;
        }
        buffer.append(line.sliced(copiedUpTo, next - copiedUpTo));
        const QStringView sequence = line.sliced(next + 2, length - 2);
        // Parameters then intermediates then the final byte: "m" alone after the parameters is
        // a colour sequence; anything else is dropped without effect.
        if (sequence.back() == u'm') {
            const QStringView codes = sequence.chopped(1);
            bool plain = true;
            for (QChar c : codes)
                plain = plain && c.unicode() >= 0x30;
            if (plain) {
                // The text gathered so far belongs to the old style, so it must be flushed before
                // apply changes it.
                flush();
                apply(codes, style);
            }
        }
        copiedUpTo = next + length;
        next = line.indexOf(QChar(Escape), copiedUpTo);
    }
    buffer.append(line.sliced(copiedUpTo));
    flush();
    return result;
}

} // namespace tessarine::ANSIRenderer
