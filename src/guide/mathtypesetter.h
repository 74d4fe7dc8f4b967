#pragma once

#include <QString>

namespace tessarine {

// The guide has no math renderer: its texts mark sub- and superscripts with "<sub>…</sub>",
// "<sup>…</sup>" or "<super>…</super>", and richify() turns each such span into the Unicode
// sub- or superscript characters that exist for its content. Characters without such a form keep
// their normal size. Markdown markers pass through untouched; the caller reads them afterwards.
//
// Everything counts user-perceived characters (grapheme clusters): a letter with a combining mark
// is one character and has no sub- or superscript form. Only the exact lower-case tags open a
// span; a span ends at the first matching closing tag after it, across line breaks too; spans do
// not nest; an opening tag with no closing tag after it, and every stray tag, stay literal text.
namespace MathTypesetter {

QString richify(const QString &text);

} // namespace MathTypesetter

} // namespace tessarine
