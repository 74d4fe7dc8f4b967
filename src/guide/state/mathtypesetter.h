#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tessarine {

// The scripts of the guide's markup. A subscript or superscript is written either as a tag span,
// "<sub>…</sub>", "<sup>…</sup>" or "<super>…</super>", or the way formulas are usually typed:
// "_" or "^" followed by a braced group ("q_{max}", "2^{N−1}") or by a single letter, digit or
// symbol ("π_θ", "β₁^t"). The text reader (InlineMarkdown) finds them with scriptAt() and reads
// their content like any other text, so scripts nest and may hold emphasis.
//
// Every script is drawn by the view, smaller and raised or lowered, the same way whatever its
// letters: Unicode has script forms for some letters only ("ₜ" but no "f"), and in most fonts they
// are far smaller than the view's scripts, so that "πᵣₑf" beside "ε_{low}" would read as two sizes.
//
// Tag spans follow fixed rules: only the exact lower-case tags open one; it ends at the first
// matching closing tag after it, across line breaks too; an opening tag with no closing tag after
// it, and every stray tag, stay literal text. A letter with a combining mark is one character
// (grapheme cluster) and has no script form.
namespace MathTypesetter {

enum class Script : char {
    sub = '_',
    sup = '^',
};

struct ScriptSpan
{
    Script script = Script::sub;
    qsizetype contentStart = 0;
    qsizetype contentLength = 0;
    qsizetype end = 0; // right behind the script's markup

    bool operator==(const ScriptSpan &) const = default;
};

// The script whose markup begins at `at` in `text`, if any.
std::optional<ScriptSpan> scriptAt(QStringView text, qsizetype at);

} // namespace MathTypesetter

} // namespace tessarine
