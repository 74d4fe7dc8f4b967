#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tessarine {

// The guide's texts are inline Markdown whose spaces and line breaks are part of the text: a "•"
// at the start of a line is a bullet character, "1." a typed number, and runs of spaces align
// formulas. Qt's own Markdown reader works on blocks (it joins lines, makes lists and headings),
// so this reader handles only the inline part: "*emphasis*", "**strong**" and "`code`" spans,
// with the flanking rules of CommonMark for the asterisks and backslash escapes of ASCII
// punctuation, and the sub- and superscripts of MathTypesetter ("π_θ", "2^{N−1}",
// "<sub>t</sub>"), whose content is read like any other text. A code span is literal: no
// emphasis and no scripts inside it. Everything else, line breaks and runs of spaces included, is
// kept as written; a literal "_" or "^" before a letter is written "\_" or "\^".
namespace InlineMarkdown {

enum Style : unsigned {
    plain = 0,
    emphasis = 1u << 0,
    strong = 1u << 1,
    code = 1u << 2,
};

// A stretch of the shown text in one style at one script level. Runs cover the text without gaps
// or overlaps, in order, and two neighbours never have the same style and scripts.
struct Run
{
    qsizetype start = 0;
    qsizetype length = 0;
    unsigned style = plain;
    // The scripts the run is drawn in, outermost first: '_' a subscript, '^' a superscript
    // ("^_" is a subscript inside a superscript); empty on the baseline. Unicode script
    // characters in the source ("β₁") are text like any other.
    QByteArray scripts;

    bool operator==(const Run &) const = default;
};

struct Text
{
    QString text; // what is shown: the markers removed
    QList<Run> runs;

    bool operator==(const Text &) const = default;
};

Text parse(const QString &markdown);

// The shown text from `from` to `to` (positions in text.text) as a reader copies it: every script
// written as it is typed, "_" or "^" and its content, braced unless that is one letter or digit
// ("KL_t", "π_{ref}", "2^{N−1}"), so that a copied formula keeps its scripts; no Markdown
// markers.
QString linearText(const Text &text, qsizetype from, qsizetype to);

} // namespace InlineMarkdown

} // namespace tessarine
