/*
 * Scans raw JSON text in place: blanks, strings, cut positions and UUIDs. plainRun() carries the
 * string work: scanString() takes the runs it finds whole and stops only for escapes and UTF-8
 * sequences, and CutWalk uses it to pass over string contents. With SSE2, blanks and plain runs
 * are tested 16 bytes at a time, and a byte loop that accepts the same bytes finishes the rest or
 * does all the work without SSE2.
 */
#include "model/fastjson/jsonscan.h"

#include "model/coreguard.h"

#include <QVarLengthArray>

#include <array>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tessarine::JsonScan {

namespace {

// Hexadecimal digit values by byte, -1 for other bytes.
constexpr auto kHexValues = [] {
    std::array<qint8, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[size_t(c)] = c >= '0' && c <= '9'   ? qint8(c - '0')
                           : c >= 'a' && c <= 'f' ? qint8(c - 'a' + 10)
                           : c >= 'A' && c <= 'F' ? qint8(c - 'A' + 10)
                                                  : qint8(-1);
    }
    return table;
}();

int hexValue(char c)
{
    // A char from 0x80 up can be negative, so it is made unsigned before it serves as an index.
    return kHexValues[static_cast<unsigned char>(c)];
}

// `count` hexadecimal digits appended to `value`; a byte that is none leaves `invalid` negative.
// No branch per digit: the ids of a long run are tens of thousands of them.
void appendHex(const char *text, int count, quint64 &value, int &invalid)
{
    for (int i = 0; i < count; ++i) {
        const int digit = hexValue(text[i]);
        // A valid digit is 0 to 15 and leaves the sign bit alone; a single -1 sets it for good, so
        // the caller tests once after all groups.
        invalid |= digit;
        value = value << 4 | quint64(digit & 0xf);
    }
}

// UTF-16 units of a string being decoded; with Skip they are only counted, not kept.
template<bool Keep>
class Units
{
public:
    void append(char16_t unit)
    {
        if constexpr (Keep)
            m_units.append(unit);
    }
    void append(const char *ascii, qsizetype count)
    {
        if constexpr (Keep) {
            const qsizetype at = m_units.size();
            m_units.resize(at + count);
            for (qsizetype i = 0; i < count; ++i)
                m_units[at + i] = char16_t(ascii[i]);
        }
    }
    QString text() const
    {
        return QString(reinterpret_cast<const QChar *>(m_units.constData()), m_units.size());
    }

private:
    // Up to 512 units stay off the heap; when skipping, nothing is ever stored.
    QVarLengthArray<char16_t, Keep ? 512 : 1> m_units;
};

// After a backslash at `at`: one escape, its unit appended.
template<bool Keep>
bool readEscape(const char *&at, const char *end, Units<Keep> &units)
{
    // The backslash and the character after it must both be there.
    if (end - at < 2)
        return false;
    const char kind = at[1];
    at += 2;
    switch (kind) {
    case '"':
    case '\\':
    case '/':
        units.append(char16_t(kind));
        return true;
    case 'b':
        units.append(u'\b');
        return true;
    case 'f':
        units.append(u'\f');
        return true;
    case 'n':
        units.append(u'\n');
        return true;
    case 'r':
        units.append(u'\r');
        return true;
    case 't':
        units.append(u'\t');
        return true;
    case 'u': {
        // Each escape gives one UTF-16 unit, so a surrogate pair written as two escapes comes out
        // right without being joined here, and a lone half is kept as it stands.
        if (end - at < 4)
            return false;
        char16_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int value = hexValue(at[i]);
            if (value < 0)
                return false;
            unit = char16_t(unit << 4 | value);
        }
        units.append(unit);
        at += 4;
        return true;
    }
    default:
        return false;
    }
}

// One well-formed UTF-8 sequence at `at` (its lead byte is 0x80 or above).
template<bool Keep>
bool readUtf8(const char *&at, const char *end, Units<Keep> &units)
{
    const auto byte = [at](qsizetype i) { return static_cast<unsigned char>(at[i]); };
    const unsigned char lead = byte(0);
    int length = 0;
    // The bounds for the second byte, the only one whose range depends on the lead. They refuse
    // overlong forms (after 0xe0 and 0xf0), surrogates (after 0xed) and codes above U+10FFFF
    // (after 0xf4).
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return false;
    }
    // The length is tested first, so that no byte at or past `end` is read.
    if (end - at < length || byte(1) < low || byte(1) > high)
        return false;
    // The mask keeps the lead's payload bits. For E2 82 AC the length is 3 and the mask 0x0f,
    // giving 2; the next bytes make it 0x82 and then 0x20ac, the euro sign.
    char32_t code = lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return false;
        code = code << 6 | (byte(i) & 0x3f);
    }
    if (code >= 0x10000) {
        units.append(QChar::highSurrogate(code));
        units.append(QChar::lowSurrogate(code));
    } else {
        units.append(char16_t(code));
    }
    at += length;
    return true;
}

// Reads from just after the opening quote to just past the closing one. `at` moves only on
// success, so a failed scan leaves the caller's position as it was.
template<bool Keep>
bool scanString(const char *&at, const char *end, QString *text)
{
    const char *const from = at;
    const qsizetype plain = plainRun(from, end);
    // The common case, a string of plain ASCII only, is converted in one go without the unit
    // buffer.
    if (from + plain != end && from[plain] == '"') {
        if constexpr (Keep)
            *text = QString::fromLatin1(from, plain);
        at = from + plain + 1;
        return true;
    }
    Units<Keep> units;
    units.append(from, plain);
    const char *p = from + plain;
    for (;;) {
        if (p == end)
            return false;
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            ++p;
            break;
        }
        if (c == '\\') {
            if (!readEscape(p, end, units))
                return false;
        } else if (c >= 0x80) {
            if (!readUtf8(p, end, units))
                return false;
        } else if (c < 0x20) {
            // JSON allows control characters in a string only as escapes.
            return false;
        } else {
            const qsizetype run = std::max<qsizetype>(plainRun(p, end), 1);
            units.append(p, run);
            p += run;
        }
    }
    if constexpr (Keep)
        *text = units.text();
    at = p;
    return true;
}

} // namespace

// JSON files are mostly indentation: runs of a dozen blanks are the most common bytes.
const char *skipSpace(const char *at, const char *end)
{
    if (at == end || !isSpace(*at))
        return at;
#ifdef __SSE2__
    // A block is loaded only while 16 bytes remain, so the load stays inside the text.
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i space = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                                           _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))));
        const auto mask = unsigned(_mm_movemask_epi8(space));
        // Bit i stands for byte i, so the count of low one bits is the count of blanks at the
        // front: three blanks before a "{" give a mask ending in 0111, and 3.
        if (mask != 0xffff)
            return at + std::countr_one(mask);
        at += 16;
    }
#endif
    while (at != end && isSpace(*at))
        ++at;
    return at;
}

qsizetype plainRun(const char *from, const char *end)
{
    const char *at = from;
#ifdef __SSE2__
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        // Signed compare: bytes from 0x80 up count as negative and land here too.
        const __m128i special = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)),
                                             _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                          _mm_cmpeq_epi8(bytes,
                                                                         _mm_set1_epi8('\\'))));
        const int mask = _mm_movemask_epi8(special);
        // The lowest set bit is the first special byte. __builtin_ctz is undefined for 0, hence
        // the test.
        if (mask != 0)
            return at - from + __builtin_ctz(unsigned(mask));
        at += 16;
    }
#endif
    while (at != end) {
        const auto c = static_cast<unsigned char>(*at);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\')
            break;
        ++at;
    }
    return at - from;
}

// Returns the first structural or blank byte outside strings at or after `from`, `end` if there is
// none, or null on a raw control character. For "a,b",1 with `from` at offset 2, the comma inside
// the string is passed and the one at offset 5 returned. The string state lives in members, so a
// later call must go on from where this one stopped.
const char *CutWalk::next(const char *at, const char *from, const char *end)
{
    while (at != end) {
        if (m_inString) {
            // The byte after a backslash is passed whatever it is, so an escaped quote does not
            // end the string. The flag outlasts the call, as the text may end right after the
            // backslash.
            if (m_escaped) {
                m_escaped = false;
            } else {
                at += plainRun(at, end);
                if (at == end)
                    break;
                if (*at == '"')
                    m_inString = false;
                else if (*at == '\\')
                    m_escaped = true;
            }
            // A byte from 0x80 up is part of a character, which the parser checks.
            if (static_cast<unsigned char>(*at) < 0x20)
                return nullptr;
            ++at;
            continue;
        }
        const char c = *at;
        if (c == '"') {
            m_inString = true;
        } else if (isStructural(c) || isSpace(c)) {
            if (at >= from)
                return at;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            return nullptr;
        }
        ++at;
    }
    return end;
}

bool readString(const char *&at, const char *end, QString &text)
{
    return scanString<true>(at, end, &text);
}

// Applies the same checks as readString(), so both accept the same strings.
bool skipString(const char *&at, const char *end)
{
    return scanString<false>(at, end, nullptr);
}

// Takes the form 8-4-4-4-12 and reads 36 bytes without a length check, so the caller must have
// that many.
std::optional<QUuid> uuid(const char *text)
{
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    quint64 high = 0;
    quint64 low = 0;
    int invalid = 0;
    // The first three groups fill the 64 bits of `high` (8 + 4 + 4 digits), the last two those of
    // `low` (4 + 12).
    appendHex(text, 8, high, invalid);
    appendHex(text + 9, 4, high, invalid);
    appendHex(text + 14, 4, high, invalid);
    appendHex(text + 19, 4, low, invalid);
    appendHex(text + 24, 12, low, invalid);
    if (invalid < 0)
        return std::nullopt;
    // The casts cut each field out by dropping the bits above it: ushort(high >> 16) is the second
    // group, ushort(high) the third.
    return QUuid(uint(high >> 32), ushort(high >> 16), ushort(high), uchar(low >> 56),
                 uchar(low >> 48), uchar(low >> 40), uchar(low >> 32), uchar(low >> 24),
                 uchar(low >> 16), uchar(low >> 8), uchar(low));
}

} // namespace tessarine::JsonScan
