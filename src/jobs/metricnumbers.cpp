#include "jobs/metricnumbers.h"

#include "model/coreguard.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace tessarine::MetricNumbers {

namespace {

// ASCII digits only, unlike QChar::isDigit(), since from_chars reads no others.
bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isSign(QChar c)
{
    return c == u'+' || c == u'-';
}

bool isSign(char c)
{
    return c == '+' || c == '-';
}

// Latin-1 copy of a short ASCII text, for std::from_chars; nullopt when not ASCII.
std::optional<QVarLengthArray<char, 64>> asciiCopy(QStringView text)
{
    QVarLengthArray<char, 64> bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        bytes.append(static_cast<char>(c.unicode()));
    }
    return bytes;
}

// from_chars on the whole range; an out-of-range magnitude becomes an infinity or zero.
std::optional<double> convert(const char *first, const char *last, std::chars_format format,
                              bool negative)
{
    // The whole range must be used up: "1.2.3" stops after "1.2" and is refused.
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, format);
    if (end != last)
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone then; whether it overflowed or underflowed shows
        // in the exponent's sign.
        const std::string_view text(first, last - first);
        // In hex text "e" is a digit, so the exponent has to be looked for by its "p". 1e400
        // becomes infinity, 1e-400 becomes 0.
        const auto exponentAt = text.find_first_of(format == std::chars_format::hex ? "pP" : "eE");
        const bool tiny = exponentAt != std::string_view::npos && exponentAt + 1 < text.size()
                          && text[exponentAt + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        // Reached for an empty range, where the end equals `last` although nothing was read.
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

// Returns the leftmost number that starts at or after `from` and lies wholly before `to`. A
// negative `to`, or one past the text, means the end of the text; 0 is taken as it is and finds
// nothing.
std::optional<Span> find(QStringView text, qsizetype from, qsizetype to, Exponent exponent)
{
    if (to < 0 || to > text.size())
        to = text.size();
    for (qsizetype i = from; i < to; ++i) {
        // Leftmost-greedy semantics of the pattern, without a regular-expression engine: this
        // runs for every field of every report line.
        qsizetype j = isSign(text[i]) ? i + 1 : i;
        // The sign belongs to the number only if digits or a point with a digit follow at once: in
        // "--5" the first "-" fails and the span found is "-5".
        qsizetype k = j;
        while (k < to && isDigit(text[k]))
            ++k;
        qsizetype end;
        // A point counts only with a digit behind it, so ".5" is taken whole while "12." gives
        // "12".
        if (k + 1 < to && text[k] == u'.' && isDigit(text[k + 1])) {
            end = k + 2;
            while (end < to && isDigit(text[end]))
                ++end;
        } else if (k > j) {
            end = k;
        } else {
            continue;
        }
        const bool exponentLetter = end < to
                                    && ((exponent != Exponent::None && text[end] == u'e')
                                        || (exponent == Exponent::AnyCase && text[end] == u'E'));
        if (exponentLetter) {
            // Looked at with a separate index so that an exponent without digits is left out:
            // "3e+" gives "3", "3e+2" all four characters.
            qsizetype e = end + 1;
            if (e < to && isSign(text[e]))
                ++e;
            if (e < to && isDigit(text[e])) {
                while (e < to && isDigit(text[e]))
                    ++e;
                end = e;
            }
        }
        return Span{i, end - i};
    }
    return std::nullopt;
}

// Plain decimals of up to 15 digits without exponent, the common case: the digits and the
// power of ten are exact doubles, so one division gives the correctly rounded value.
std::optional<double> fastDecimal(QStringView number)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Cannot overflow: 15 digits stay below 10^15, which is also under 2^53 and so exact as a
    // double.
    qint64 mantissa = 0;
    int digits = 0;
    // -1 until the point is seen, then the count of digits behind it. A second point falls through
    // to the digit test and is refused.
    int fraction = -1;
    for (QChar c : number) {
        const char16_t u = c.unicode();
        if (u == u'.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        // Leading zeros count toward the 15 as well; a longer number goes to from_chars instead.
        if (u < u'0' || u > u'9' || ++digits > 15)
            return std::nullopt;
        mantissa = mantissa * 10 + (u - u'0');
        if (fraction >= 0)
            ++fraction;
    }
    if (digits == 0)
        return std::nullopt;
    // "12.5" arrives as 125 with one fraction digit and gives 125 / 10. Without a point the count
    // is still -1, and max() picks the division by 1.
    return double(mantissa) / powers[std::max(fraction, 0)];
}

// Meant for a span from find(). Text that doesn't convert gives 0, which can't be told from a real
// zero; parseFloatText() reports the difference.
double toDouble(QStringView number)
{
    bool negative = false;
    if (!number.isEmpty() && isSign(number.front())) {
        negative = number.front() == u'-';
        number = number.sliced(1);
    }
    if (const auto value = fastDecimal(number))
        return negative ? -*value : *value;
    const auto bytes = asciiCopy(number);
    if (!bytes)
        return 0;
    return convert(bytes->cbegin(), bytes->cend(), std::chars_format::general, negative).value_or(0);
}

std::optional<double> firstNumberAfter(QStringView text, std::initializer_list<QStringView> aliases)
{
    for (QStringView alias : aliases) {
        // The order of the aliases decides, not their place in the text, and only the first
        // occurrence of each is tried. An alias with no number after it gives way to the next.
        const qsizetype at = text.indexOf(alias);
        if (at < 0)
            continue;
        if (const auto span = find(text, at + alias.size()))
            return toDouble(text.sliced(span->start, span->length));
    }
    return std::nullopt;
}

std::optional<qint64> firstIntAfter(QStringView text, std::initializer_list<QStringView> aliases)
{
    const auto value = firstNumberAfter(text, aliases);
    if (!value)
        return std::nullopt;
    // Drops the fraction, so 12.7 gives 12; a value outside qint64 gives nothing.
    return truncatedInteger(*value);
}

// `nameStart` and `nameEnd` enclose the field's name in `text`. A number behind the name, up to
// the next separator, wins; the one in front is tried only for a `unit`.
std::optional<double> fieldValue(QStringView text, qsizetype nameStart, qsizetype nameEnd, bool unit)
{
    qsizetype fieldEnd = nameEnd;
    while (fieldEnd < text.size() && !isFieldSeparator(text[fieldEnd]))
        ++fieldEnd;
    if (const auto span = find(text, nameEnd, fieldEnd))
        return toDouble(text.sliced(span->start, span->length));
    if (!unit)
        return std::nullopt;

    // "0.9 it/s": the number that ends right before the name, blanks aside.
    qsizetype before = nameStart;
    while (before > 0 && text[before - 1].isSpace())
        --before;
    qsizetype fieldStart = before;
    while (fieldStart > 0 && !isFieldSeparator(text[fieldStart - 1]))
        --fieldStart;
    std::optional<Span> last;
    // find() goes from the left, so the loop steps through the numbers to reach the last one. It
    // ends because a span is never empty and each search starts behind the one before.
    for (auto span = find(text, fieldStart, before); span; span = find(text, span->end(), before))
        last = span;
    // Other text between the number and the name means the number is not the name's own.
    if (last && last->end() == before)
        return toDouble(text.sliced(last->start, last->length));
    return std::nullopt;
}

std::optional<double> parseFloatText(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (isSign(text.front())) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    // A second sign is refused here because from_chars would accept its "-" and read "+-5" as a
    // number.
    if (text.isEmpty() || isSign(text.front()))
        return std::nullopt;
    if (text.compare(u"inf", Qt::CaseInsensitive) == 0
        || text.compare(u"infinity", Qt::CaseInsensitive) == 0)
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (text.compare(u"nan", Qt::CaseInsensitive) == 0)
        return std::numeric_limits<double>::quiet_NaN();
    const auto bytes = asciiCopy(text);
    if (!bytes)
        return std::nullopt;
    const char *first = bytes->cbegin();
    const char *last = bytes->cend();
    // from_chars takes hex digits without their "0x", so the prefix is skipped: "0x1p4" gives 16.
    // The sign test repeats the one above for the text behind the prefix.
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        if (isSign(first[2]))
            return std::nullopt;
        return convert(first + 2, last, std::chars_format::hex, negative);
    }
    // from_chars would also take "inf" and "nan" spellings; those are handled above, and
    // anything else must be a plain decimal with at least one digit.
    for (const char *p = first; p != last; ++p) {
        if (!(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'e' || *p == 'E'
              || *p == '+' || *p == '-'))
            return std::nullopt;
    }
    return convert(first, last, std::chars_format::general, negative);
}

// Takes an optional sign and ASCII digits, nothing else: blanks, "12.0" and digits of other
// scripts give nothing, as does a value beyond 64 bits.
std::optional<qint64> parseIntegerText(QStringView text)
{
    const auto bytes = asciiCopy(text);
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    const char *first = bytes->cbegin();
    const char *last = bytes->cend();
    const char *digits = isSign(*first) ? first + 1 : first;
    if (digits == last)
        return std::nullopt;
    for (const char *p = digits; p != last; ++p) {
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            return std::nullopt;
    }
    // from_chars takes a "-" but not a "+".
    qint64 value = 0;
    // A "-" is left for from_chars to read, so that the lowest qint64, whose magnitude has no
    // positive counterpart, still parses.
    const auto [end, error] = std::from_chars(*first == '+' ? digits : first, last, value, 10);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

// Rounds toward zero: -2.7 gives -2. The range test is written as a negation so that NaN, for
// which both comparisons are false, is refused too; casting it or an outlying value would be
// undefined.
std::optional<qint64> truncatedInteger(double value)
{
    const double truncated = std::trunc(value);
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0))
        return std::nullopt;
    return static_cast<qint64>(truncated);
}

} // namespace tessarine::MetricNumbers
