#include "guide/state/mathtypesetter.h"

#include <QChar>

namespace tessarine::MathTypesetter {

namespace {

bool isMark(QStringView text, qsizetype i)
{
    return i < text.size() && text.at(i).isMark();
}

// Whether `tag` stands at `at` as characters of its own: a combining mark after its last character
// would make that character another one.
bool tagAt(QStringView text, qsizetype at, QStringView tag)
{
    return text.sliced(at).startsWith(tag) && !isMark(text, at + tag.size());
}

std::optional<ScriptSpan> parseTag(QStringView text, qsizetype at, QStringView open,
                                   QStringView close, Script script)
{
    if (!tagAt(text, at, open))
        return std::nullopt;
    const qsizetype contentStart = at + open.size();
    for (qsizetype from = contentStart;;) {
        const qsizetype closeAt = text.indexOf(close, from);
        if (closeAt < 0)
            return std::nullopt;
        if (tagAt(text, closeAt, close))
            return ScriptSpan{script, contentStart, closeAt - contentStart, closeAt + close.size()};
        from = closeAt + 1;
    }
}

std::optional<ScriptSpan> parseSuper(QStringView text, qsizetype at)
{
    if (auto hit = parseTag(text, at, u"<super>", u"</super>", Script::sup))
        return hit;
    return parseTag(text, at, u"<sup>", u"</sup>", Script::sup);
}

// "{…}" from `open`, up to the brace that closes it; braces escaped by a backslash do not count.
std::optional<qsizetype> matchingBrace(QStringView text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            ++i;
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}' && --depth == 0) {
            return i;
        }
    }
    return std::nullopt;
}

// "_" or "^" with a braced group or a single character. ASCII punctuation and white space after
// the marker leave it a plain character, so "a ^ b" or "x_" read as written.
std::optional<ScriptSpan> parseTex(QStringView text, qsizetype at)
{
    const Script script = text.at(at) == u'_' ? Script::sub : Script::sup;
    const qsizetype start = at + 1;
    if (start >= text.size())
        return std::nullopt;
    if (text.at(start) == u'{') {
        const auto close = matchingBrace(text, start);
        if (!close)
            return std::nullopt;
        return ScriptSpan{script, start + 1, *close - start - 1, *close + 1};
    }
    char32_t c = text.at(start).unicode();
    qsizetype end = start + 1;
    if (text.at(start).isHighSurrogate() && end < text.size() && text.at(end).isLowSurrogate()) {
        c = QChar::surrogateToUcs4(text.at(start), text.at(end));
        ++end;
    }
    const bool usable = c < 0x80 ? QChar::isLetterOrNumber(c)
                                 : !QChar::isSpace(c) && !QChar::isMark(c)
                                           && QChar::category(c) != QChar::Other_Control
                                           && QChar::category(c) != QChar::Other_Format;
    if (!usable)
        return std::nullopt;
    while (isMark(text, end))
        ++end;
    return ScriptSpan{script, start, end - start, end};
}

} // namespace

std::optional<ScriptSpan> scriptAt(QStringView text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return std::nullopt;
    switch (text.at(at).unicode()) {
    case u'<':
        if (auto sub = parseTag(text, at, u"<sub>", u"</sub>", Script::sub))
            return sub;
        return parseSuper(text, at);
    case u'_':
    case u'^':
        return parseTex(text, at);
    default:
        return std::nullopt;
    }
}

} // namespace tessarine::MathTypesetter
