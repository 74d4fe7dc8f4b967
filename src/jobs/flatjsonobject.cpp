/*
 * Reads a JSON object whose values are strings, numbers, booleans or null, and gives nothing for
 * any other input. FlatJsonObject::read drives a Reader that moves one position forward through
 * the text, and the first mismatch ends the whole read. Nested objects and arrays, escaped strings
 * and repeated keys are refused.
 */
#include "jobs/flatjsonobject.h"

#include "model/coreguard.h"

namespace tessarine {

namespace {

// Strings and numbers come back as views into the given text, which must outlive them. A failed
// string() or number() does not restore the position, so the caller has to give up and not try
// another form.
class Reader
{
public:
    explicit Reader(QStringView text)
        : m_text(text)
    {}

    void skipSpace()
    {
        while (m_at < m_text.size()) {
            const char16_t c = m_text[m_at].unicode();
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
                break;
            ++m_at;
        }
    }

    bool take(char16_t c)
    {
        if (m_at < m_text.size() && m_text[m_at].unicode() == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    // The word must not be empty. At the end of the text peek() gives a null character, which
    // matches none of the words used here.
    bool takeWord(QStringView word)
    {
        // The first character alone settles it nearly always, without a call.
        if (peek() != word.front() || !m_text.sliced(m_at).startsWith(word))
            return false;
        m_at += word.size();
        return true;
    }

    // A string without escapes or control characters; its contents.
    std::optional<QStringView> string()
    {
        if (!take(u'"'))
            return std::nullopt;
        const qsizetype start = m_at;
        while (m_at < m_text.size()) {
            const char16_t c = m_text[m_at].unicode();
            // The length is taken before the increment, which then steps over the closing quote:
            // for "ab" in quotes at 0, start is 1, the length 2 and the new position 4.
            if (c == u'"')
                return m_text.sliced(start, m_at++ - start);
            if (c == u'\\' || c < 0x20)
                return std::nullopt;
            ++m_at;
        }
        return std::nullopt;
    }

    // A number in the strict grammar of JSON: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?
    std::optional<QStringView> number()
    {
        const qsizetype start = m_at;
        take(u'-');
        // After a leading zero no more digits are taken, so 01 yields 0 and the leftover 1 makes
        // read() fail at the next comma or brace.
        if (take(u'0')) {
        } else if (digits() == 0) {
            return std::nullopt;
        }
        if (take(u'.') && digits() == 0)
            return std::nullopt;
        // An exponent mark commits to digits after an optional single sign, so 1e and 1e+ both
        // fail.
        if (take(u'e') || take(u'E')) {
            if (!take(u'+'))
                take(u'-');
            if (digits() == 0)
                return std::nullopt;
        }
        return m_text.sliced(start, m_at - start);
    }

    bool atEnd() const { return m_at == m_text.size(); }
    QChar peek() const { return m_at < m_text.size() ? m_text[m_at] : QChar(); }

private:
    qsizetype digits()
    {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text[m_at].unicode() >= u'0'
               && m_text[m_at].unicode() <= u'9')
            ++m_at;
        return m_at - start;
    }

    QStringView m_text;
    qsizetype m_at = 0;
};

} // namespace

// The whole text has to be one object, with white space allowed around it; an empty object gives
// no members.
std::optional<FlatJsonObject> FlatJsonObject::read(QStringView text)
{
    Reader reader(text);
    FlatJsonObject object;
    reader.skipSpace();
    if (!reader.take(u'{'))
        return std::nullopt;
    reader.skipSpace();
    if (!reader.take(u'}')) {
        do {
            reader.skipSpace();
            // A key is required after each comma too, so a trailing comma before the brace is
            // refused.
            const auto key = reader.string();
            if (!key)
                return std::nullopt;
            // Comparing raw text is enough to find duplicates, since keys with escapes have
            // already been refused.
            for (const Member &member : object.members) {
                if (member.key == *key)
                    return std::nullopt;
            }
            reader.skipSpace();
            if (!reader.take(u':'))
                return std::nullopt;
            reader.skipSpace();
            // Text stays empty for booleans and null; kind tells them apart from an empty string.
            Member member{*key, Kind::null, {}, false};
            const QChar next = reader.peek();
            if (next == u'"') {
                const auto value = reader.string();
                if (!value)
                    return std::nullopt;
                member.kind = Kind::string;
                member.text = *value;
            } else if (reader.takeWord(u"true")) {
                member.kind = Kind::boolean;
                member.boolean = true;
            } else if (reader.takeWord(u"false")) {
                member.kind = Kind::boolean;
            } else if (reader.takeWord(u"null")) {
                member.kind = Kind::null;
            } else if (const auto value = reader.number()) {
                member.kind = Kind::number;
                member.text = *value;
            } else {
                return std::nullopt;
            }
            object.members.append(member);
            reader.skipSpace();
        } while (reader.take(u','));
        if (!reader.take(u'}'))
            return std::nullopt;
    }
    reader.skipSpace();
    if (!reader.atEnd())
        return std::nullopt;
    return object;
}

} // namespace tessarine
