/*
 * Turns integers and doubles into text with std::to_chars, which ignores the locale and always
 * writes a point. integer(), fixed() and scientific() are the base that the other formatters build
 * on. Only grouped() and metricValue() pass their result through shown(), which puts in the
 * separators of the default locale; the rest give the same text everywhere.
 */
#include "model/numbertext.h"

#include "model/coreguard.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace tessarine::NumberText {

namespace {

// Enough for the longest "%.Nf" of a double we allow (309 integer digits + point + 100 decimals).
constexpr int maxDecimals = 100;
using Buffer = std::array<char, 512>;

// Expects a NaN or an infinity: any finite value would come out as "inf" or "-inf". The sign of a
// NaN needs signbit, since comparing it with 0 is false.
QString nonFinite(double value)
{
    if (std::isnan(value))
        return std::signbit(value) ? QStringLiteral("-nan") : QStringLiteral("nan");
    return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
}

QString toQString(const char *begin, const char *end)
{
    return QString::fromLatin1(begin, end - begin);
}

} // namespace

// Takes text with "." as the point and "," between groups. Replacing character by character in one
// pass keeps the two apart when a locale swaps them: "1,234.5" becomes "1.234,5" in German, where
// two replacements in a row would mix them up.
QString shown(const QString &text)
{
    const QLocale locale;
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    if (point == u"." && group == u",")
        return text;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'.')
            result += point;
        else if (c == u',')
            result += group;
        else
            result += c;
    }
    return result;
}

QString grouped(qint64 value)
{
    const QString digits = integer(value);
    const qsizetype sign = value < 0 ? 1 : 0;
    QString result = digits.left(sign);
    const qsizetype count = digits.size() - sign;
    for (qsizetype i = 0; i < count; ++i) {
        // A comma goes wherever a multiple of three digits remains, except in front of the first.
        // For -1234567 the sign is set aside, and commas land before the 2 and the 5.
        if (i > 0 && (count - i) % 3 == 0)
            result += u',';
        result += digits[sign + i];
    }
    return shown(result);
}

QString integer(qint64 value)
{
    Buffer buffer;
    // to_chars writes no terminating zero, so result.ptr is what marks the end of the text.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return toQString(buffer.data(), result.ptr);
}

QString integer(quint64 value)
{
    Buffer buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return toQString(buffer.data(), result.ptr);
}

// The width counts the minus sign, and zeros go between it and the digits: -5 at width 3 gives
// "-05". Longer numbers are never cut. The sign is removed from the text, as negating the lowest
// qint64 would overflow.
QString zeroPadded(qint64 value, int width)
{
    QString digits = integer(value);
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    const qsizetype missing = width - (digits.size() + (negative ? 1 : 0));
    if (missing > 0)
        digits.prepend(QString(missing, u'0'));
    return negative ? u'-' + digits : digits;
}

QString fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    Buffer buffer;
    // The clamp is what makes the buffer sufficient: sign, 309 digits, point and 100 decimals are
    // 411 characters. That is why the error code goes unchecked.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed,
                                      std::clamp(decimals, 0, maxDecimals));
    return toQString(buffer.data(), result.ptr);
}

QString scientific(double value, int decimals)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    Buffer buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific,
                                      std::clamp(decimals, 0, maxDecimals));
    return toQString(buffer.data(), result.ptr);
}

namespace {

QString plainMetricValue(double value, std::optional<int> decimals)
{
    if (decimals && std::isfinite(value)) {
        QString text = fixed(value, *decimals);
        // A value that rounds to zero is no negative number.
        if (text.startsWith(u'-') && std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) {
                // With two decimals, -0.001 is first "-0.00" and becomes "0.00", while "-0.01"
                // keeps its sign.
                return c == u'0' || c == u'.';
            }))
            text.remove(0, 1);
        return text;
    }
    // A NaN fails both comparisons and takes "%.3f"; an infinity takes "%.2e".
    const double magnitude = std::fabs(value);
    // The choice looks at the value before rounding: 1234.5 gives "1.23e+03" and 0.005 gives
    // "5.00e-03", but 999.9996 stays fixed and shows as "1000.000". Zero is kept out of the
    // scientific form.
    if (magnitude >= 1000 || (magnitude < 0.01 && value != 0))
        return scientific(value, 2);
    return fixed(value, 3);
}

} // namespace

QString metricValue(double value, std::optional<int> decimals)
{
    return shown(plainMetricValue(value, decimals));
}

QString shortest(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // The shortest round-trip digits in scientific form ("-1.2345e-05"), taken apart into sign,
    // digits and exponent, then laid out the way Python's repr does.
    Buffer buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific);
    const std::string_view text(buffer.data(), result.ptr - buffer.data());
    const bool negative = text.front() == '-';
    const std::string_view unsignedText = negative ? text.substr(1) : text;
    const auto e = unsignedText.find('e');
    std::string digits;
    for (const char c : unsignedText.substr(0, e)) {
        if (c != '.')
            digits.push_back(c);
    }
    int exponent = 0;
    const std::string_view exponentText = unsignedText.substr(e + 1);
    // from_chars accepts a minus but no plus, so a leading plus is stepped over.
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    const int pointPosition = exponent + 1; // digits "d1d2..." times 10^pointPosition as 0.d1d2...
    const int digitCount = int(digits.size());

    std::string out = negative ? "-" : "";
    // Exponents from -4 to 15 are written out and others stay scientific: 0.0001 and
    // 1000000000000000.0, but "1e-05" and "1e+16".
    if (pointPosition <= -4 || pointPosition > 16) {
        out += digits.substr(0, 1);
        if (digitCount > 1)
            out += '.' + digits.substr(1);
        out += exponent < 0 ? "e-" : "e+";
        const int magnitude = std::abs(exponent);
        // The exponent has at least two digits.
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    } else if (pointPosition <= 0) {
        // 0.00012 has digits "12" and pointPosition -3, so three zeros follow the point.
        out += "0." + std::string(-pointPosition, '0') + digits;
    } else if (pointPosition >= digitCount) {
        // Whole numbers are filled up with zeros and keep a ".0": 1200 has digits "12" and
        // pointPosition 4, giving "1200.0".
        out += digits + std::string(pointPosition - digitCount, '0') + ".0";
    } else {
        out += digits.substr(0, pointPosition) + '.' + digits.substr(pointPosition);
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

} // namespace tessarine::NumberText
