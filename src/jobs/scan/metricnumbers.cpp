#include "jobs/scan/metricnumbers.h"

#include "model/coreguard.h"
#include "model/decimaltext.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace tessarine::MetricNumbers {

namespace {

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

// from_chars on the whole range of a hexadecimal number; an out-of-range magnitude becomes an
// infinity or zero.
std::optional<double> convertHex(const char *first, const char *last, bool negative)
{
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::hex);
    if (end != last)
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone then; whether it overflowed or underflowed shows
        // in the exponent's sign.
        const std::string_view text(first, last - first);
        const auto exponentAt = text.find_first_of("pP");
        const bool tiny = exponentAt != std::string_view::npos && exponentAt + 1 < text.size()
                          && text[exponentAt + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// A decimal number, correctly rounded whatever its length.
std::optional<double> convertDecimal(const char *first, const char *last, bool negative)
{
    const auto value = DecimalText::toDouble(std::string_view(first, size_t(last - first)));
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

} // namespace

namespace {

bool isDigitUnit(char16_t c)
{
    return char16_t(c - u'0') < 10;
}

// The end of the number that the pattern matches at `i` of data[0, to), or -1 when none starts
// there; leftmost-greedy semantics, without a regular-expression engine: this runs for every
// field of every report line.
qsizetype matchAt(const char16_t *data, qsizetype i, qsizetype to, Exponent exponent)
{
    qsizetype j = (data[i] == u'+' || data[i] == u'-') ? i + 1 : i;
    qsizetype k = j;
    while (k < to && isDigitUnit(data[k]))
        ++k;
    qsizetype end;
    if (k + 1 < to && data[k] == u'.' && isDigitUnit(data[k + 1])) {
        end = k + 2;
        while (end < to && isDigitUnit(data[end]))
            ++end;
    } else if (k > j) {
        end = k;
    } else {
        return -1;
    }
    const bool exponentLetter = end < to
                                && ((exponent != Exponent::None && data[end] == u'e')
                                    || (exponent == Exponent::AnyCase && data[end] == u'E'));
    if (exponentLetter) {
        qsizetype e = end + 1;
        if (e < to && (data[e] == u'+' || data[e] == u'-'))
            ++e;
        if (e < to && isDigitUnit(data[e])) {
            while (e < to && isDigitUnit(data[e]))
                ++e;
            end = e;
        }
    }
    return end;
}

// Whether a match can begin with this unit: a sign, a digit or a point.
bool mayBeginNumber(char16_t c)
{
    return isDigitUnit(c) || c == u'.' || c == u'-' || c == u'+';
}

// The number that the pattern matches at `i` of text[0, to), with its value, read as it is
// matched: decimals of up to 15 digits whose exponent leaves a power of ten up to 22, the common
// case, are exact doubles times an exact power, so one multiplication or division gives the
// correctly rounded value, as the full conversion does; any other goes to toDouble().
struct NumberAt
{
    qsizetype end = 0;
    double value = 0;
};

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

std::optional<NumberAt> numberAt(QStringView text, qsizetype i, qsizetype to, Exponent exponent)
{
    const char16_t *data = reinterpret_cast<const char16_t *>(text.data());
    const bool negative = data[i] == u'-';
    const qsizetype j = (negative || data[i] == u'+') ? i + 1 : i;
    // Wraps past 19 digits, but is used only up to 15.
    quint64 mantissa = 0;
    qsizetype k = j;
    for (; k < to && isDigitUnit(data[k]); ++k)
        mantissa = mantissa * 10 + (data[k] - u'0');
    qsizetype digits = k - j;
    qsizetype end;
    qsizetype power = 0;
    if (k + 1 < to && data[k] == u'.' && isDigitUnit(data[k + 1])) {
        for (end = k + 1; end < to && isDigitUnit(data[end]); ++end)
            mantissa = mantissa * 10 + (data[end] - u'0');
        power = -(end - k - 1);
        digits += end - k - 1;
    } else if (k > j) {
        end = k;
    } else {
        return std::nullopt;
    }
    const bool exponentLetter = end < to
                                && ((exponent != Exponent::None && data[end] == u'e')
                                    || (exponent == Exponent::AnyCase && data[end] == u'E'));
    if (exponentLetter) {
        qsizetype e = end + 1;
        const bool negativeExponent = e < to && data[e] == u'-';
        if (e < to && (data[e] == u'+' || data[e] == u'-'))
            ++e;
        if (e < to && isDigitUnit(data[e])) {
            const qsizetype first = e;
            qsizetype value = 0;
            for (; e < to && isDigitUnit(data[e]); ++e) {
                if (e - first < 4)
                    value = value * 10 + (data[e] - u'0');
            }
            end = e;
            // Beyond four digits the power is out of the quick range either way.
            power += (e - first > 4 ? 9999 : value) * (negativeExponent ? -1 : 1);
        }
    }
    if (digits > 15 || power < -22 || power > 22)
        return NumberAt{end, toDouble(text.sliced(i, end - i))};
    const double magnitude = power < 0 ? double(mantissa) / kPowersOfTen[-power]
                                       : double(mantissa) * kPowersOfTen[power];
    return NumberAt{end, negative ? -magnitude : magnitude};
}

} // namespace

std::optional<Span> find(QStringView text, qsizetype from, qsizetype to, Exponent exponent)
{
    if (to < 0 || to > text.size())
        to = text.size();
    const char16_t *data = reinterpret_cast<const char16_t *>(text.data());
    for (qsizetype i = from; i < to; ++i) {
        if (!mayBeginNumber(data[i]))
            continue;
        if (const qsizetype end = matchAt(data, i, to, exponent); end >= 0)
            return Span{i, end - i};
    }
    return std::nullopt;
}

// Decimals of up to 15 digits with an exponent that leaves a power of ten up to 22, the common
// case: the digits and the power are exact doubles, so one multiplication or division gives the
// correctly rounded value, as the full conversion does.
std::optional<double> fastDecimal(QStringView number)
{
    const char16_t *at = reinterpret_cast<const char16_t *>(number.data());
    const char16_t *const end = at + number.size();
    qint64 mantissa = 0;
    int digits = 0;
    int fraction = -1;
    for (; at != end; ++at) {
        const char16_t u = *at;
        if (u == u'.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (!isDigitUnit(u))
            break;
        if (++digits > 15)
            return std::nullopt;
        mantissa = mantissa * 10 + (u - u'0');
        if (fraction >= 0)
            ++fraction;
    }
    if (digits == 0)
        return std::nullopt;
    int power = -std::max(fraction, 0);
    if (at != end) {
        if (*at != u'e' && *at != u'E')
            return std::nullopt;
        ++at;
        const bool negative = at != end && *at == u'-';
        if (at != end && (*at == u'-' || *at == u'+'))
            ++at;
        if (at == end || end - at > 3)
            return std::nullopt;
        int exponent = 0;
        for (; at != end; ++at) {
            if (!isDigitUnit(*at))
                return std::nullopt;
            exponent = exponent * 10 + (*at - u'0');
        }
        power += negative ? -exponent : exponent;
    }
    if (power < -22 || power > 22)
        return std::nullopt;
    return power < 0 ? double(mantissa) / kPowersOfTen[-power]
                     : double(mantissa) * kPowersOfTen[power];
}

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
    return convertDecimal(bytes->cbegin(), bytes->cend(), negative).value_or(0);
}

std::optional<double> firstNumberAfter(QStringView text, std::initializer_list<QStringView> aliases)
{
    for (QStringView alias : aliases) {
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
    return truncatedInteger(*value);
}

std::optional<double> fieldValue(QStringView text, qsizetype nameStart, qsizetype nameEnd, bool unit)
{
    // The field ends at a separator, which no number holds: a number that begins in the field
    // ends in it too.
    const char16_t *data = reinterpret_cast<const char16_t *>(text.data());
    for (qsizetype i = nameEnd; i < text.size(); ++i) {
        const char16_t c = data[i];
        if (isFieldSeparator(QChar(c)))
            break;
        if (!mayBeginNumber(c))
            continue;
        if (const auto number = numberAt(text, i, text.size(), Exponent::LowerCase))
            return number->value;
    }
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
    for (auto span = find(text, fieldStart, before); span; span = find(text, span->end(), before))
        last = span;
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
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        if (isSign(first[2]))
            return std::nullopt;
        return convertHex(first + 2, last, negative);
    }
    // from_chars would also take "inf" and "nan" spellings; those are handled above, and
    // anything else must be a plain decimal with at least one digit.
    for (const char *p = first; p != last; ++p) {
        if (!(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'e' || *p == 'E'
              || *p == '+' || *p == '-'))
            return std::nullopt;
    }
    return convertDecimal(first, last, negative);
}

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
    const auto [end, error] = std::from_chars(*first == '+' ? digits : first, last, value, 10);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

std::optional<qint64> truncatedInteger(double value)
{
    const double truncated = std::trunc(value);
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0))
        return std::nullopt;
    return static_cast<qint64>(truncated);
}

} // namespace tessarine::MetricNumbers
