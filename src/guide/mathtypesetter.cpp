/*
 * Rewrites tagged sub- and superscripts as Unicode characters in one pass from left to right. At
 * each position richify() tries the subscript tag, then the two superscript tags; a hit sends the
 * span's content through translate() with the matching table and jumps behind the closing tag, a
 * miss copies one grapheme. The grapheme list holds views into the caller's string, so that string
 * must stay alive and unchanged while the list is in use.
 */
#include "guide/mathtypesetter.h"

#include <QList>
#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine::MathTypesetter {

namespace {

using Table = std::span<const std::pair<char16_t, char16_t>>;

// Sorted by key for the binary search in translate(). Every image lies in the BMP.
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

// Of the letters only i and n are here, so "<sup>2n</sup>" becomes "²ⁿ" but "<sup>2k</sup>"
// becomes "²k". The images need no order; only the keys do.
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
// An entry out of order would make the binary search miss keys that are present, so it stops the
// build instead. An array size larger than the number of entries fails too: the filler pairs have
// key 0 and would come last.
static_assert(sortedByKey(subscriptTable) && sortedByKey(superscriptTable));

// The text cut into grapheme clusters, so that positions, lengths and comparisons all count
// user-perceived characters.
using Graphemes = QList<QStringView>;

Graphemes graphemesOf(const QString &text)
{
    Graphemes result;
    // An upper bound, since a cluster takes at least one UTF-16 unit.
    result.reserve(text.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start)
            result.append(QStringView(text).sliced(start, end - start));
        start = end;
    }
    return result;
}

// Whether the graphemes from `at` spell `tag`, one ASCII character per grapheme.
bool startsWith(const Graphemes &text, qsizetype at, QStringView tag)
{
    // Lets callers pass a position at or past the end, as parseTag() does with at + 1 on the last
    // grapheme.
    if (at + tag.size() > text.size())
        return false;
    for (qsizetype i = 0; i < tag.size(); ++i) {
        const QStringView g = text.at(at + i);
        // A tag letter that carries a combining mark is a cluster of several units, so it does not
        // match and the tag stays literal.
        if (g.size() != 1 || g.front() != tag.at(i))
            return false;
    }
    return true;
}

// The first position at or after `from` where `tag` begins.
std::optional<qsizetype> find(const Graphemes &text, qsizetype from, QStringView tag)
{
    for (qsizetype at = from; at + tag.size() <= text.size(); ++at) {
        if (startsWith(text, at, tag))
            return at;
    }
    return std::nullopt;
}

// Indices into the grapheme list, not into the string. In "x<sub>12</sub>" the tag opens at 1, so
// contentStart is 6, contentLength 2 and end 14.
struct Span
{
    qsizetype contentStart = 0;
    qsizetype contentLength = 0;
    qsizetype end = 0; // right behind the closing tag
};

// The caller gives `open` without its "<" but `close` in full. On nullopt nothing is consumed:
// richify() copies the "<" as text and tries again at the next grapheme.
std::optional<Span> parseTag(const Graphemes &text, qsizetype at, QStringView open,
                             QStringView close)
{
    if (!startsWith(text, at, u"<") || !startsWith(text, at + 1, open))
        return std::nullopt;
    const qsizetype contentStart = at + 1 + open.size();
    const auto closeAt = find(text, contentStart, close);
    if (!closeAt)
        return std::nullopt;
    return Span{contentStart, *closeAt - contentStart, *closeAt + close.size()};
}

// The order of the two attempts does not matter, as no position can match both "super>" and
// "sup>". Each form needs its own closing tag: "<super>" is not ended by "</sup>".
std::optional<Span> parseSuper(const Graphemes &text, qsizetype at)
{
    if (auto hit = parseTag(text, at, u"super>", u"</super>"))
        return hit;
    return parseTag(text, at, u"sup>", u"</sup>");
}

void translate(const Graphemes &text, const Span &span, Table table, QString &out)
{
    for (qsizetype i = span.contentStart; i < span.contentStart + span.contentLength; ++i) {
        const QStringView g = text.at(i);
        if (g.size() == 1) {
            const char16_t key = g.front().unicode();
            const auto hit = std::lower_bound(table.begin(), table.end(), key,
                                              [](const auto &entry, char16_t wanted) {
                                                  return entry.first < wanted;
                                              });
            // lower_bound() gives the first key not below the wanted one, which may be another
            // letter: for "b" in the subscript table it stops at "e". Without the comparison "b"
            // would turn into a subscript e.
            if (hit != table.end() && hit->first == key) {
                out.append(QChar(hit->second));
                continue;
            }
        }
        out.append(g);
    }
}

} // namespace

QString richify(const QString &text)
{
    // Without an opening tag no span can start, so the text is returned before it is cut into
    // graphemes. A new kind of tag has to be added here as well as in the loop, or texts that use
    // only that tag would come back unchanged.
    if (!text.contains(u"<sub>"_s) && !text.contains(u"<sup>"_s) && !text.contains(u"<super>"_s))
        return text;

    const Graphemes graphemes = graphemesOf(text);
    QString result;
    // The result is never longer than the input: a table replaces one unit with one unit, and tags
    // only drop out.
    result.reserve(text.size());
    qsizetype at = 0;
    while (at < graphemes.size()) {
        if (const auto span = parseTag(graphemes, at, u"sub>", u"</sub>")) {
            // The content is not scanned for further tags. In "<sub>a<sup>2</sup></sub>" the inner
            // tags are translated letter by letter like any other content, their angle brackets
            // and slash kept.
            translate(graphemes, *span, subscriptTable, result);
            at = span->end;
        } else if (const auto sup = parseSuper(graphemes, at)) {
            translate(graphemes, *sup, superscriptTable, result);
            at = sup->end;
        } else {
            result.append(graphemes.at(at));
            ++at;
        }
    }
    return result;
}

} // namespace tessarine::MathTypesetter
