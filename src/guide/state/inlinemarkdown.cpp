/*
 * Turns inline Markdown into shown text plus styled runs, and turns a stretch of such text back
 * into typed form. parse() works in three passes: Reader cuts the source into items,
 * matchEmphasis() pairs the asterisk runs among them, and Writer joins the items into text and
 * runs. Matching needs the complete item list, because whether an asterisk run is markup depends
 * on what comes later. A script's content goes through parse() again, so it has its own items and
 * its own emphasis. linearText() works from the finished runs alone and never sees the source.
 */
#include "guide/state/inlinemarkdown.h"

#include "guide/state/mathtypesetter.h"

#include <QChar>
#include <QStringView>

#include <algorithm>

namespace tessarine::InlineMarkdown {

namespace {

// A piece of the source: literal text (maybe a code span's content), a script read on its own, or
// a run of asterisks that may open or close emphasis.
struct Item
{
    QString text;
    // With isCode, isScript and isDelimiter all false the item is literal text. A delimiter leaves
    // `text` empty, as its asterisks are written from `count`.
    bool isCode = false;
    bool isScript = false;
    MathTypesetter::Script script = MathTypesetter::Script::sub;
    Text content; // the script's content, read as a text of its own
    bool isDelimiter = false;
    qsizetype count = 0;         // asterisks of the run not yet used by a match
    qsizetype originalCount = 0; // the run's length, for the rule of three
    // Set from the characters around the run. Both may be true, as in "a*b", or both false, as in
    // "2 * 3", where the asterisk stays an ordinary character.
    bool canOpen = false;
    bool canClose = false;
    bool active = false;     // still a candidate for matching
    QList<qsizetype> opens;  // each match that starts here: 1 emphasis, 2 strong
    QList<qsizetype> closes; // each match that ends here
};

// End of the text counts as white space on either side of a delimiter run.
char32_t codePointBefore(QStringView s, qsizetype i)
{
    if (i <= 0)
        return U' ';
    // A surrogate pair is joined so that the category tests see the whole character; a lone
    // surrogate is returned as it is and counts as neither white space nor punctuation.
    const QChar low = s.at(i - 1);
    if (low.isLowSurrogate() && i >= 2 && s.at(i - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(s.at(i - 2), low);
    return low.unicode();
}

char32_t codePointAt(QStringView s, qsizetype i)
{
    if (i >= s.size())
        return U' ';
    const QChar high = s.at(i);
    if (high.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(high, s.at(i + 1));
    return high.unicode();
}

bool isWhitespace(char32_t c)
{
    return c == U'\t' || c == U'\n' || c == U'\f' || c == U'\r'
           || QChar::category(c) == QChar::Separator_Space;
}

bool isAsciiPunctuation(char32_t c)
{
    return (c >= U'!' && c <= U'/') || (c >= U':' && c <= U'@') || (c >= U'[' && c <= U'`')
           || (c >= U'{' && c <= U'~');
}

bool isPunctuation(char32_t c)
{
    if (isAsciiPunctuation(c))
        return true;
    // Symbols count as punctuation too, which matters for formulas: in "√*v*" the first asterisk
    // can open but not close, because "√" is a mathematical symbol.
    switch (QChar::category(c)) {
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
        return true;
    default:
        return false;
    }
}

// Splits the source from left to right. Literal characters gather in m_pending and are flushed
// before another kind of item is added, which keeps the items in source order. Good for one call
// of items(), which moves the list out. The source is only viewed, so it must outlive the reader.
class Reader
{
public:
    explicit Reader(QStringView source)
        : m_source(source)
    {}

    QList<Item> items()
    {
        qsizetype i = 0;
        while (i < m_source.size()) {
            const QChar c = m_source.at(i);
            // Tested before the markers, so that "\*" yields a plain asterisk that can't become a
            // delimiter. A backslash before a letter, or at the very end, is kept as text.
            if (c == u'\\' && i + 1 < m_source.size()
                && isAsciiPunctuation(m_source.at(i + 1).unicode())) {
                m_pending.append(m_source.at(i + 1));
                i += 2;
            } else if (c == u'`') {
                i = readBackticks(i);
            } else if (c == u'*') {
                i = readAsterisks(i);
            } else if (const auto span = MathTypesetter::scriptAt(m_source, i)) {
                readScript(*span);
                i = span->end;
            } else {
                m_pending.append(c);
                ++i;
            }
        }
        // Text behind the last marker is still pending here and would be lost without this.
        flushText();
        return std::move(m_items);
    }

private:
    qsizetype runLength(qsizetype at, QChar c) const
    {
        qsizetype end = at;
        while (end < m_source.size() && m_source.at(end) == c)
            ++end;
        return end - at;
    }

    // Returns where reading goes on. The closing run must have the same length as the opening one:
    // in "``a`b``" the single backtick is passed over and the content is "a`b".
    qsizetype readBackticks(qsizetype at)
    {
        const qsizetype open = runLength(at, u'`');
        const qsizetype contentStart = at + open;
        for (qsizetype i = contentStart; i < m_source.size();) {
            if (m_source.at(i) != u'`') {
                ++i;
                continue;
            }
            const qsizetype close = runLength(i, u'`');
            if (close == open) {
                QString content = m_source.sliced(contentStart, i - contentStart).toString();
                // One space is removed from each end, so that content can begin or end with a
                // backtick: "`` `a` ``" shows "`a`". Content made of spaces alone keeps them.
                const bool allSpaces = content.count(u' ') == content.size();
                if (content.size() >= 2 && content.front() == u' ' && content.back() == u' '
                    && !allSpaces)
                    content = content.sliced(1, content.size() - 2);
                flushText();
                Item item;
                item.text = content;
                item.isCode = true;
                m_items.append(item);
                return i + close;
            }
            // Skips the whole run; stepping by one would let the tail of a longer run pass for a
            // closing one.
            i += close;
        }
        // No closing run of the same length: the backticks are ordinary characters.
        m_pending.append(m_source.sliced(at, open));
        // Only the opening run is consumed, so markers after it are still read normally.
        return contentStart;
    }

    void readScript(const MathTypesetter::ScriptSpan &span)
    {
        flushText();
        Item item;
        item.isScript = true;
        item.script = span.script;
        // The recursion ends because the content is shorter than the source around it. Its run
        // positions count from the content's own start, and emphasis can't pair across the
        // script's border.
        item.content = parse(m_source.sliced(span.contentStart, span.contentLength).toString());
        m_items.append(item);
    }

    qsizetype readAsterisks(qsizetype at)
    {
        const qsizetype length = runLength(at, u'*');
        const char32_t before = codePointBefore(m_source, at);
        const char32_t after = codePointAt(m_source, at + length);
        const bool leftFlanking = !isWhitespace(after)
                                  && (!isPunctuation(after) || isWhitespace(before)
                                      || isPunctuation(before));
        const bool rightFlanking = !isWhitespace(before)
                                   && (!isPunctuation(before) || isWhitespace(after)
                                       || isPunctuation(after));
        flushText();
        Item item;
        item.isDelimiter = true;
        item.count = item.originalCount = length;
        item.canOpen = leftFlanking;
        item.canClose = rightFlanking;
        item.active = true;
        m_items.append(item);
        return at + length;
    }

    void flushText()
    {
        if (m_pending.isEmpty())
            return;
        Item item;
        item.text = m_pending;
        m_items.append(item);
        m_pending.clear();
    }

    QStringView m_source;
    QList<Item> m_items;
    QString m_pending;
};

// CommonMark's matching of emphasis delimiters, without its speed-ups: each closer, left to
// right, takes the nearest usable opener before it.
void matchEmphasis(QList<Item> &items)
{
    for (qsizetype c = 0; c < items.size(); ++c) {
        Item &closer = items[c];
        if (!closer.isDelimiter || !closer.canClose)
            continue;
        // One run can close several spans: "***x***" uses two asterisks on each side for strong,
        // then the remaining one for emphasis. The list does not grow here, so the references into
        // it stay valid.
        while (closer.count > 0) {
            qsizetype o = c - 1;
            for (; o >= 0; --o) {
                const Item &opener = items.at(o);
                if (!opener.isDelimiter || !opener.active || !opener.canOpen || opener.count == 0)
                    continue;
                const qsizetype sum = opener.originalCount + closer.originalCount;
                // Uses the original lengths, not what is left. In "*foo**bar*" the middle run
                // could both open and close, and 1 + 2 is divisible by 3, so it pairs with neither
                // end; the outer asterisks pair and "**" is shown.
                const bool ruleOfThree = (opener.canClose || closer.canOpen) && sum % 3 == 0
                                         && !(opener.originalCount % 3 == 0
                                              && closer.originalCount % 3 == 0);
                if (!ruleOfThree)
                    break;
            }
            if (o < 0)
                break;
            Item &opener = items[o];
            const qsizetype use = opener.count >= 2 && closer.count >= 2 ? 2 : 1;
            opener.count -= use;
            closer.count -= use;
            opener.opens.append(use);
            closer.closes.append(use);
            // Runs inside the new span can't open anything later, so spans nest and never cross:
            // in "*a **b*" the "**" stays text.
            for (qsizetype between = o + 1; between < c; ++between)
                items[between].active = false;
            if (opener.count == 0)
                opener.active = false;
        }
        // A run that found no opener but can open stays active for closers further on.
        if (closer.count == 0 || !closer.canOpen)
            closer.active = false;
    }
}

// Keeps the promises made for Run: empty pieces add nothing, and a piece matching the last run's
// style and scripts extends it. "2 * 3" arrives as three pieces and becomes one run of length 5.
class Writer
{
public:
    void append(const QString &text, unsigned style, const QByteArray &scripts = {})
    {
        if (text.isEmpty())
            return;
        if (!m_result.runs.isEmpty() && m_result.runs.back().style == style
            && m_result.runs.back().scripts == scripts)
            m_result.runs.back().length += text.size();
        else
            m_result.runs.append(Run{m_result.text.size(), text.size(), style, scripts});
        // Must come last, because a new run takes the text's size before the append as its start.
        m_result.text += text;
    }

    Text take() { return std::move(m_result); }

private:
    Text m_result;
};

} // namespace

Text parse(const QString &markdown)
{
    QList<Item> items = Reader(markdown).items();
    matchEmphasis(items);

    Writer writer;
    // Depths rather than flags, since spans of one kind can nest: in "*a *b* c*" the inner end
    // must not switch off emphasis for "c".
    int emphasisDepth = 0;
    int strongDepth = 0;
    const auto style = [&] {
        return (emphasisDepth > 0 ? unsigned(emphasis) : 0u)
               | (strongDepth > 0 ? unsigned(strong) : 0u);
    };
    for (const Item &item : std::as_const(items)) {
        if (item.isScript) {
            // The outer level goes in front: in "2^{x_i}" the "i" has "_" from the inner parse and
            // becomes "^_". Styles around the script are added to those inside it.
            const QByteArray level(1, char(item.script));
            for (const Run &run : item.content.runs)
                writer.append(item.content.text.sliced(run.start, run.length), style() | run.style,
                              level + run.scripts);
            continue;
        }
        if (!item.isDelimiter) {
            writer.append(item.text, style() | (item.isCode ? unsigned(code) : 0u));
            continue;
        }
        // Closers use the run's leftmost asterisks and openers its rightmost, so whatever is
        // left unmatched sits between the two and is shown outside both.
        for (qsizetype used : item.closes)
            (used == 2 ? strongDepth : emphasisDepth) -= 1;
        // In "**a*" one asterisk opens emphasis and the other is written here, before the depth
        // rises, so it stays unstyled.
        writer.append(QString(item.count, u'*'), style());
        for (qsizetype used : item.opens)
            (used == 2 ? strongDepth : emphasisDepth) += 1;
    }
    return writer.take();
}

namespace {

// A script's content that reads back as the script without braces: one letter or digit.
bool standsAlone(QStringView content)
{
    if (content.isEmpty())
        return false;
    const char32_t c = content.at(0).isHighSurrogate() && content.size() == 2
                               ? QChar::surrogateToUcs4(content.at(0), content.at(1))
                               : content.at(0).unicode();
    // The size is 1, or 2 for a surrogate pair, so a letter followed by a combining mark gets
    // braces.
    return content.size() == QChar::requiresSurrogates(c) + 1 && QChar::isLetterOrNumber(c);
}

} // namespace

QString linearText(const Text &text, qsizetype from, qsizetype to)
{
    // Positions outside the text are pulled in, and a `to` before `from` gives an empty result.
    from = std::clamp<qsizetype>(from, 0, text.text.size());
    to = std::clamp<qsizetype>(to, from, text.text.size());
    QString out;
    // Where the content of each open script begins in `out`, outermost first.
    QList<qsizetype> open;
    QByteArray levels;
    const auto close = [&] {
        // Innermost script first: the inserted brace shifts only what lies behind `start`, so the
        // outer starts still in `open` remain right.
        const qsizetype start = open.takeLast();
        levels.chop(1);
        if (!standsAlone(QStringView(out).sliced(start))) {
            out.insert(start, u'{');
            out.append(u'}');
        }
    };
    for (const Run &run : text.runs) {
        const qsizetype start = std::max(run.start, from);
        const qsizetype end = std::min(run.start + run.length, to);
        if (start >= end)
            continue;
        // Scripts common to both runs stay open. Going from "^_" to "^" closes just the subscript;
        // from "_" to "^", as in "β_1^t", closes one script and opens the other.
        qsizetype shared = 0;
        while (shared < levels.size() && shared < run.scripts.size()
               && levels.at(shared) == run.scripts.at(shared))
            ++shared;
        while (levels.size() > shared)
            close();
        for (qsizetype depth = shared; depth < run.scripts.size(); ++depth) {
            out.append(QLatin1Char(run.scripts.at(depth)));
            open.append(out.size());
            levels.append(run.scripts.at(depth));
        }
        out.append(QStringView(text.text).sliced(start, end - start));
    }
    while (!levels.isEmpty())
        close();
    return out;
}

} // namespace tessarine::InlineMarkdown
