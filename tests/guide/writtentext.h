#pragma once

#include "guide/state/inlinemarkdown.h"

#include <QString>

namespace tessarine {

// A read text written out for comparing: plain runs as they are, the others as "{flags:text}",
// the flags being e for emphasis, s for strong and c for code, then the run's scripts ('_' a
// subscript, '^' a superscript, outermost first). "π{_:ref}" is π with a drawn subscript "ref".
inline QString written(const InlineMarkdown::Text &parsed)
{
    QString out;
    for (const auto &run : parsed.runs) {
        const QString text = parsed.text.sliced(run.start, run.length);
        if (run.style == InlineMarkdown::plain && run.scripts.isEmpty()) {
            out += text;
            continue;
        }
        QString flags;
        if (run.style & InlineMarkdown::emphasis)
            flags += u'e';
        if (run.style & InlineMarkdown::strong)
            flags += u's';
        if (run.style & InlineMarkdown::code)
            flags += u'c';
        flags += QString::fromLatin1(run.scripts);
        out += u'{' + flags + u':' + text + u'}';
    }
    return out;
}

} // namespace tessarine
