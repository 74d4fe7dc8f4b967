/*
 * Turns the prompt editor's raw text and the number of saved prompts into captions, menu labels
 * and save decisions. The functions keep no state between calls, so the widget calls them again
 * after each change. Lengths are counted in grapheme clusters, for the caption as for the cut of a
 * preview, so both agree on what one character is.
 */
#include "pickers/state/systempromptpickerstate.h"

#include "model/coreguard.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace tessarine::SystemPromptPickerState {

namespace {

struct SystemPromptPickerStateText
{
    Q_DECLARE_TR_FUNCTIONS(SystemPromptPickerState)
};

// The cut keeps 61 clusters and adds three dots, so a 65-character prompt becomes exactly 64 long,
// while one of 64 is left whole.
constexpr qsizetype previewLength = 64;
constexpr qsizetype keptBeforeDots = 61;

// The code-unit position after the first `count` grapheme clusters of `text`.
qsizetype endOfGraphemes(const QString &text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    qsizetype position = 0;
    while (seen < count) {
        position = finder.toNextBoundary();
        // The finder gives -1 past the end; a text with fewer clusters than asked yields its full
        // length.
        if (position < 0)
            return text.size();
        ++seen;
    }
    return position;
}

} // namespace

qsizetype characterCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

QString promptPreview(const QString &prompt)
{
    // Every line break of Unicode; "\r\n" splits once, and the empty pieces go anyway.
    static const QRegularExpression lineBreak(u"\r\n|[\n\r\v\f\u0085\u2028\u2029]"_s);
    const QString joined = prompt.split(lineBreak, Qt::SkipEmptyParts).join(u' ');
    if (characterCount(joined) <= previewLength)
        return joined;
    // left() counts code units, so the position must come from a cluster boundary, or the cut
    // could split an emoji or a combined accent.
    return joined.left(endOfGraphemes(joined, keptBeforeDots)) + u"..."_s;
}

QString caption(const QString &text)
{
    if (text.isEmpty())
        return SystemPromptPickerStateText::tr(
                "Write a system prompt here, or load one from the dropdown.");
    const qsizetype count = characterCount(text);
    return SystemPromptPickerStateText::tr(
            "%n character(s) · Save or load reusable prompts from the dropdown.", nullptr,
            int(count));
}

bool canSave(const QString &text)
{
    return !text.trimmed().isEmpty();
}

std::optional<QString> committedPrompt(const QString &typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QString savedHeader(qsizetype count)
{
    return SystemPromptPickerStateText::tr("Saved prompts (%1)").arg(count);
}

} // namespace tessarine::SystemPromptPickerState
