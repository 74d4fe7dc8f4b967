#include "guide/state/mathtypesetter.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace tessarine::MathTypesetter {

namespace {

using Table = std::span<const std::pair<char16_t, char16_t>>;

// Sorted by key for the binary search in unicodeForm(). Every image lies in the BMP.
constexpr std::array<std::pair<char16_t, char16_t>, 32> subscriptTable{{
        {u'(', u'\u208D'}, {u')', u'\u208E'}, {u'+', u'\u208A'}, {u'-', u'\u208B'},
        {u'0', u'\u2080'}, {u'1', u'\u2081'}, {u'2', u'\u2082'}, {u'3', u'\u2083'},
        {u'4', u'\u2084'}, {u'5', u'\u2085'}, {u'6', u'\u2086'}, {u'7', u'\u2087'},
        {u'8', u'\u2088'}, {u'9', u'\u2089'}, {u'=', u'\u208C'}, {u'a', u'\u2090'},
        {u'e', u'\u2091'}, {u'h', u'\u2095'}, {u'i', u'\u1D62'}, {u'j', u'\u2C7C'},
        {u'k', u'\u2096'}, {u'l', u'\u2097'}, {u'm', u'\u2098'}, {u'n', u'\u2099'},
        {u'o', u'\u2092'}, {u'p', u'\u209A'}, {u'r', u'\u1D63'}, {u's', u'\u209B'},
        {u't', u'\u209C'}, {u'u', u'\u1D64'}, {u'v', u'\u1D65'}, {u'x', u'\u2093'},
}};

constexpr std::array<std::pair<char16_t, char16_t>, 17> superscriptTable{{
        {u'(', u'\u207D'},
        {u')', u'\u207E'},
        {u'+', u'\u207A'},
        {u'-', u'\u207B'},
        {u'0', u'\u2070'},
        {u'1', u'\u00B9'},
        {u'2', u'\u00B2'},
        {u'3', u'\u00B3'},
        {u'4', u'\u2074'},
        {u'5', u'\u2075'},
        {u'6', u'\u2076'},
        {u'7', u'\u2077'},
        {u'8', u'\u2078'},
        {u'9', u'\u2079'},
        {u'=', u'\u207C'},
        {u'i', u'\u2071'},
        {u'n', u'\u207F'},
}};

constexpr bool sortedByKey(Table table)
{
    return std::is_sorted(table.begin(), table.end(),
                          [](const auto &a, const auto &b) { return a.first < b.first; });
}
static_assert(sortedByKey(subscriptTable) && sortedByKey(superscriptTable));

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

std::optional<QString> unicodeForm(QStringView content, Script script)
{
    const Table table = script == Script::sub ? Table(subscriptTable) : Table(superscriptTable);
    QString result;
    result.reserve(content.size());
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (isMark(content, i + 1))
            return std::nullopt;
        const char16_t key = content.at(i).unicode();
        const auto hit = std::lower_bound(table.begin(), table.end(), key,
                                          [](const auto &entry, char16_t wanted) {
                                              return entry.first < wanted;
                                          });
        if (hit == table.end() || hit->first != key)
            return std::nullopt;
        result.append(QChar(hit->second));
    }
    return result;
}

} // namespace tessarine::MathTypesetter
