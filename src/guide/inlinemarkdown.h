#pragma once

#include <QList>
#include <QString>

namespace tessarine {

// The guide's texts are inline Markdown whose spaces and line breaks are part of the text: a "•"
// at the start of a line is a bullet character, "1." a typed number, and runs of spaces align
// formulas. Qt's own Markdown reader works on blocks (it joins lines, makes lists and headings),
// so this reader handles only the inline part: "*emphasis*", "**strong**" and "`code`" spans,
// with the flanking rules of CommonMark for the asterisks and backslash escapes of ASCII
// punctuation. Everything else, line breaks and runs of spaces included, is kept as written.
namespace InlineMarkdown {

enum Style : unsigned {
    plain = 0,
    emphasis = 1u << 0,
    strong = 1u << 1,
    code = 1u << 2,
};

// A stretch of the shown text in one style. Runs cover the text without gaps or overlaps, in
// order, and two neighbours never have the same style.
struct Run
{
    qsizetype start = 0;
    qsizetype length = 0;
    unsigned style = plain;

    bool operator==(const Run &) const = default;
};

struct Text
{
    QString text; // what is shown: the markers removed
    QList<Run> runs;

    bool operator==(const Text &) const = default;
};

Text parse(const QString &markdown);

} // namespace InlineMarkdown

} // namespace tessarine
