#include "model/fastjson/jsontextwriter.h"

#include "model/coreguard.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tessarine {

namespace {

constexpr char kLowerHex[] = "0123456789abcdef";

// Qt writes a double whose value is a whole number of magnitude up to 2^53 as that integer.
constexpr double kLargestExactInteger = 9007199254740992.0;

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22; // 10^22 is the largest power of ten a double holds exactly

// Up to 17 digits, and room to copy them in fixed-size blocks.
constexpr int kDigitsRoom = 48;

// The shortest round-trip digits of a positive, finite, non-integral `magnitude` when they are at
// most 15, found without the general algorithm: values parsed from a trainer's printed output
// nearly always have few digits. Scaling to 15 significant digits and rounding lands exactly on
// the shortest decimal if there is one of up to 15 digits (the value lies within 2^-53 of it
// relatively, which scaled to 10^15 stays far below one half), and at 15 digits or fewer only one
// decimal of each length fits into the interval of values that read back as `magnitude`. The
// division check proves the round trip: the integer and the power of ten are exact, and IEEE
// division rounds correctly, as parsing does. Gives the digit count, or 0 to take the slow path.
int shortDigits(double magnitude, char *digits, int *exponent)
{
    // magnitude is in [2^binaryExponent, 2^(binaryExponent + 1)); a subnormal, read as 2^-1023,
    // ends up on the slow path.
    const int binaryExponent = int((std::bit_cast<quint64>(magnitude) >> 52) & 0x7ff) - 1023;
    // floor(binaryExponent * log10(2)): the decimal exponent, or one less.
    const int decimalGuess = (binaryExponent * 78913) >> 18;
    int power = 14 - decimalGuess;
    if (power < 0 || power > kLargestExactPower)
        return 0;
    double scaled = magnitude * kPowersOfTen[power];
    if (scaled >= 1e15) {
        if (--power < 0)
            return 0;
        scaled = magnitude * kPowersOfTen[power];
    }
    // Exact: below 2^50 a double steps by at most 1/8.
    quint64 mantissa = quint64(scaled + 0.5);
    if (mantissa % 100000000 == 0) {
        mantissa /= 100000000;
        power -= 8;
    }
    if (mantissa % 10000 == 0) {
        mantissa /= 10000;
        power -= 4;
    }
    if (mantissa % 100 == 0) {
        mantissa /= 100;
        power -= 2;
    }
    if (mantissa % 10 == 0) {
        mantissa /= 10;
        power -= 1;
    }
    if (power <= 0 || double(mantissa) / kPowersOfTen[power] != magnitude)
        return 0;
    const int count = int(std::to_chars(digits, digits + 17, mantissa).ptr - digits);
    *exponent = count - 1 - power;
    return count;
}

// The shortest round-trip digits of any positive finite value, from the standard library's
// "d.ddde-05" form.
int allDigits(double magnitude, char *digits, int *exponent)
{
    char text[kDigitsRoom];
    const char *end
            = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific).ptr;
    const char *const mark = static_cast<const char *>(std::memchr(text, 'e', size_t(end - text)));
    digits[0] = text[0];
    int count = 1;
    if (text[1] == '.') {
        std::memcpy(digits + 1, text + 2, 16);
        count = int(mark - text) - 1;
    }
    int value = 0;
    for (const char *at = mark + 2; at != end; ++at)
        value = 10 * value + (*at - '0');
    *exponent = mark[1] == '-' ? -value : value;
    return count;
}

// Qt's forms for one unit: escapes for quote, backslash and control characters, UTF-8 for the
// rest (a surrogate pair as one character), and "\uXXXX" for a surrogate without its partner.
inline char *escapeUnit(const char16_t *&from, const char16_t *end, char *out)
{
    const char16_t unit = *from++;
    if (unit < 0x80) {
        if (unit >= 0x20 && unit != u'"' && unit != u'\\') {
            *out++ = char(unit);
            return out;
        }
        *out++ = '\\';
        switch (unit) {
        case u'"':
            *out++ = '"';
            break;
        case u'\\':
            *out++ = '\\';
            break;
        case u'\b':
            *out++ = 'b';
            break;
        case u'\f':
            *out++ = 'f';
            break;
        case u'\n':
            *out++ = 'n';
            break;
        case u'\r':
            *out++ = 'r';
            break;
        case u'\t':
            *out++ = 't';
            break;
        default:
            *out++ = 'u';
            *out++ = '0';
            *out++ = '0';
            *out++ = kLowerHex[unit >> 4];
            *out++ = kLowerHex[unit & 0xf];
        }
    } else if (unit < 0x800) {
        *out++ = char(0xc0 | (unit >> 6));
        *out++ = char(0x80 | (unit & 0x3f));
    } else if (!QChar::isSurrogate(unit)) {
        *out++ = char(0xe0 | (unit >> 12));
        *out++ = char(0x80 | ((unit >> 6) & 0x3f));
        *out++ = char(0x80 | (unit & 0x3f));
    } else if (QChar::isHighSurrogate(unit) && from != end && QChar::isLowSurrogate(*from)) {
        const char32_t code = QChar::surrogateToUcs4(unit, *from++);
        *out++ = char(0xf0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3f));
        *out++ = char(0x80 | ((code >> 6) & 0x3f));
        *out++ = char(0x80 | (code & 0x3f));
    } else {
        *out++ = '\\';
        *out++ = 'u';
        *out++ = kLowerHex[unit >> 12];
        *out++ = kLowerHex[(unit >> 8) & 0xf];
        *out++ = kLowerHex[(unit >> 4) & 0xf];
        *out++ = kLowerHex[unit & 0xf];
    }
    return out;
}

#ifdef __SSE2__
// Stores the eight units at `from` narrowed to bytes at `out`, and gives how many of them, from
// the first, are printable ASCII other than quote and backslash: those bytes are final.
inline int plainAsciiPrefix(const char16_t *from, char *out)
{
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
    // Signed compares: units from 0x8000 up count as negative and fail the first one.
    const __m128i printable = _mm_and_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(0x1f)),
                                            _mm_cmplt_epi16(units, _mm_set1_epi16(0x80)));
    const __m128i special = _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'"')),
                                         _mm_cmpeq_epi16(units, _mm_set1_epi16(u'\\')));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(units, units));
    const auto mask = unsigned(_mm_movemask_epi8(_mm_andnot_si128(special, printable)));
    return std::countr_one(mask) / 2;
}
#endif

#ifdef __SSE2__
// How many of the sixteen bytes at `from`, from the first, need no escape (every byte from 0x20
// up but quote and backslash; bytes of other characters' UTF-8 pass as they are).
inline int plainUtf8Prefix(const char *from)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
    const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(0x1f)),
                                           _mm_set1_epi8(0x1f));
    const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
    const auto mask = unsigned(_mm_movemask_epi8(_mm_or_si128(control, special)));
    return std::countr_zero(mask | 0x10000u);
}
#endif

} // namespace

JsonTextWriter::JsonTextWriter(qsizetype capacity)
{
    if (capacity > 0)
        grow(capacity);
}

void JsonTextWriter::grow(qsizetype count)
{
    const qsizetype used = size();
    const qsizetype capacity = std::max(
            {qsizetype(4096), qsizetype(2 * (m_end - m_begin)), used + count});
    m_buffer.resize(capacity);
    m_begin = m_buffer.data();
    m_cursor = m_begin + used;
    m_end = m_begin + capacity;
}

QByteArray JsonTextWriter::take()
{
    m_buffer.resize(size());
    m_begin = m_cursor = m_end = nullptr;
    return std::exchange(m_buffer, QByteArray());
}

void JsonTextWriter::appendInteger(qint64 value)
{
    ensure(20);
    m_cursor = std::to_chars(m_cursor, m_end, value).ptr;
}

void JsonTextWriter::appendDouble(double value)
{
    const double magnitude = std::fabs(value);
    if (magnitude <= kLargestExactInteger) {
        const auto whole = qint64(value);
        if (double(whole) == value) {
            appendInteger(whole);
            return;
        }
    }
    char digits[kDigitsRoom];
    int exponent = 0;
    int count = shortDigits(magnitude, digits, &exponent);
    if (count == 0)
        count = allDigits(magnitude, digits, &exponent);
    appendDigits(value < 0, digits, count, exponent);
}

// Lays out the digits of d.ddd × 10^exponent in the shorter of the plain and the exponent form
// (the plain one when both are as long), as Qt's shortest double form does. The plain form then
// has at most five zeros beside the digits. Copies are of fixed sizes, cheaper than exact ones
// for these short runs: `digits` has kDigitsRoom bytes and the buffer has room past the number.
void JsonTextWriter::appendDigits(bool negative, const char *digits, int count, int exponent)
{
    const int point = exponent + 1; // digits before the decimal point
    const int absExponent = std::abs(exponent);
    const int exponentLength = 2 + (absExponent >= 100 ? 3 : 2);
    const int scientificLength = count + (count > 1 ? 1 : 0) + exponentLength;
    const int plainLength = point <= 0 ? 2 - point + count : (point < count ? count + 1 : point);

    ensure(64);
    char *out = m_cursor;
    *out = '-';
    out += negative ? 1 : 0;
    if (scientificLength < plainLength) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            std::memcpy(out, digits + 1, 16);
            out += count - 1;
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        if (absExponent >= 100)
            *out++ = char('0' + absExponent / 100);
        *out++ = char('0' + absExponent / 10 % 10);
        *out++ = char('0' + absExponent % 10);
    } else if (point <= 0) {
        std::memcpy(out, "0.00000000", 8);
        out += 2 - point;
        std::memcpy(out, digits, 24);
        out += count;
    } else if (point < count) {
        std::memcpy(out, digits, 24);
        out += point;
        *out++ = '.';
        std::memcpy(out, digits + point, 24);
        out += count - point;
    } else {
        std::memcpy(out, digits, 24);
        out += count;
        std::memset(out, '0', 8);
        out += point - count;
    }
    m_cursor = out;
}

void JsonTextWriter::appendString(QStringView text)
{
    // At most six bytes per UTF-16 unit ("\u001f"), and the quotes.
    ensure(6 * text.size() + 2);
    char *out = m_cursor;
    *out++ = '"';
    const char16_t *from = text.utf16();
    const char16_t *const end = from + text.size();
#ifdef __SSE2__
    // Eight units at a time while they need no care, the usual case; a unit that does goes
    // through escapeUnit on its own.
    bool afterWholeBlock = false;
    while (end - from >= 8) {
        const int plain = plainAsciiPrefix(from, out);
        out += plain;
        from += plain;
        afterWholeBlock = plain == 8;
        if (!afterWholeBlock)
            out = escapeUnit(from, end, out);
    }
    // The last units as a block that ends with the text and overlaps units just written as one
    // byte each, which get their same bytes again.
    if (afterWholeBlock && from != end) {
        const qsizetype rest = end - from;
        if (plainAsciiPrefix(end - 8, out - (8 - rest)) == 8) {
            out += rest;
            from = end;
        }
    }
#endif
    while (from != end)
        out = escapeUnit(from, end, out);
    *out++ = '"';
    m_cursor = out;
}

} // namespace tessarine

namespace tessarine {

void JsonTextWriter::appendUtf8String(QByteArrayView utf8)
{
    // At most six bytes per byte ("\u001f"), and the quotes.
    ensure(6 * utf8.size() + 2);
    char *out = m_cursor;
    *out++ = '"';
    const char *from = utf8.data();
    const char *const end = from + utf8.size();
    while (from != end) {
#ifdef __SSE2__
        if (end - from >= 16) {
            const int plain = plainUtf8Prefix(from);
            std::memcpy(out, from, 16);
            out += plain;
            from += plain;
            if (plain == 16)
                continue;
        }
#endif
        const auto byte = static_cast<unsigned char>(*from++);
        if (byte >= 0x20 && byte != '"' && byte != '\\') {
            *out++ = char(byte);
            continue;
        }
        // The escapes of appendString(): one place decides them.
        const char16_t unit = byte;
        const char16_t *unitFrom = &unit;
        out = escapeUnit(unitFrom, unitFrom + 1, out);
    }
    *out++ = '"';
    m_cursor = out;
}

} // namespace tessarine
