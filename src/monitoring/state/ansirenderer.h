#pragma once

#include "monitoring/state/namedcolor.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Terminal colour and weight codes of a console line turned into styled runs of text.
namespace tessarine::ANSIRenderer {

// The style in force while a line is read.
struct Style
{
    std::optional<NamedColor> color; // none: the line's own default colour
    bool isBold = false;

    bool operator==(const Style &) const = default;
};

// A non-empty piece of the line's text and the style it is shown in.
struct Run
{
    QString text;
    Style style;

    bool operator==(const Run &) const = default;
};

// The line as runs, oldest style first. A control sequence is ESC "[", parameter bytes
// (0x30-0x3F), intermediate bytes (0x20-0x2F) and one final byte (0x40-0x7E): one that ends in
// "m" with no intermediates selects colour and weight and is removed; any other complete sequence
// is removed and changes nothing; an escape that starts no complete sequence stays in the text.
// Every line starts from the default style.
QList<Run> attributed(QStringView line);

// Applies the parameters of one colour sequence (the text between "[" and "m") to `style`:
// pieces split at ";", an empty piece counting as 0, pieces that are not decimal integers
// dropped. The extended colour forms 38;5;n and 38;2;r;g;b (and those of 48 and 58) are skipped
// whole, so their numbers are never read as codes of their own.
void apply(QStringView codesText, Style &style);

} // namespace tessarine::ANSIRenderer
