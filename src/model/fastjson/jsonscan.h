#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// The hand-written pieces of JSON reading, in one place. simdjson finds the structure of a text
// and reads its numbers; the strings it finds (metrics.json's lines and names, the keys of marker
// lines) are decoded into UTF-16 text here, straight from the JSON, without the UTF-8 copy that
// simdjson would make first, and with the "\u" escape of a lone surrogate that the metrics
// writer writes and simdjson refuses.
namespace tessarine::JsonScan {

inline bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

inline bool isStructural(char c)
{
    return c == '[' || c == ']' || c == '{' || c == '}' || c == ',' || c == ':';
}

// The first byte in [at, end) that is not JSON white space, or end.
const char *skipSpace(const char *at, const char *end);

// The length of the run of bytes from `from` that a string holds as they are: printable ASCII
// other than quote and backslash.
qsizetype plainRun(const char *from, const char *end);

// The contents of the JSON string that starts just after its opening quote at `at`, decoded into
// `text`. Escapes are those of JSON; a "\u" escape may name a surrogate without its partner, as
// the metrics writer writes one. Raw bytes must be well-formed UTF-8 (no overlong form, no
// surrogate, nothing past U+10FFFF) and no control character. On success `at` is just past the
// closing quote; false when the string breaks any rule or has no closing quote before `end`.
bool readString(const char *&at, const char *end, QString &text);

// Only checks what readString() checks, and moves `at` the same way.
bool skipString(const char *&at, const char *end);

// A walk through a JSON text that begins outside any string, a piece after another, that finds
// where the text may be cut without cutting a token: just after a structural byte or a blank
// that lies outside strings. Strings are told from the rest as a JSON parser tells them, so a
// parser that reads the text from the same beginning sees the cut outside its tokens too.
class CutWalk
{
public:
    // Walks the next piece of the text, [at, end), and returns its first byte at or after `from`
    // (within [at, end]) after which the text may be cut; end when there is none; nullptr at a
    // byte that no JSON text holds where it lies (a control character outside strings other than
    // a blank; inside one, any), when the walk goes no further.
    const char *next(const char *at, const char *from, const char *end);

private:
    bool m_inString = false;
    bool m_escaped = false; // the last byte was the backslash of an escape
};

// The 36-character canonical form (8-4-4-4-12 hexadecimal digits, either case) at `text`, which
// must have 36 readable bytes; nothing for any other text.
std::optional<QUuid> uuid(const char *text);

} // namespace tessarine::JsonScan
