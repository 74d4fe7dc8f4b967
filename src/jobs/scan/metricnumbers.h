#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>

// Reading the numbers of trainer report text: the number pattern
// "[-+]?[0-9]*\.?[0-9]+(?:e[-+]?[0-9]+)?" (leftmost match, greedy, ASCII digits, lower-case
// exponent only) and the value that belongs to a metric's name in a report.
namespace tessarine::MetricNumbers {

struct Span
{
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
};

// Which letters start an exponent: the report pattern reads only "e".
enum class Exponent { None, LowerCase, AnyCase };

// The leftmost number in text[from, to) (to < 0: the end of the text).
std::optional<Span> find(QStringView text, qsizetype from = 0, qsizetype to = -1,
                         Exponent exponent = Exponent::LowerCase);

// The value of a matched number text. A magnitude beyond the double range reads as an
// infinity, one below it as zero.
double toDouble(QStringView number);

// The first number anywhere after the first occurrence of any alias, tried in order (the
// aliases are searched as plain substrings of `text`). Used for steps: "Iter 10" gives 10.
std::optional<double> firstNumberAfter(QStringView text, std::initializer_list<QStringView> aliases);
// The same, truncated toward zero; a value outside the 64-bit range gives nothing.
std::optional<qint64> firstIntAfter(QStringView text, std::initializer_list<QStringView> aliases);

// Characters that end one "name value" field of a report line and begin the next.
inline bool isFieldSeparator(QChar c)
{
    return c == u',' || c == u';' || c == u'|';
}

// The value of the field whose name occupies text[nameStart, nameEnd): the first number after
// the name and before the end of its field. With `unit` (names such as "it/s" that are often
// written after their number), a field with no number after the name gives the number that
// stands right before it ("0.9 it/s").
std::optional<double> fieldValue(QStringView text, qsizetype nameStart, qsizetype nameEnd,
                                 bool unit);

// Parsing of a JSON string as a floating-point number: optional sign, decimal digits with an
// optional point and an exponent written e or E, hexadecimal floating point, or inf, infinity
// and nan in any case; nothing else and no blanks around it.
std::optional<double> parseFloatText(QStringView text);
// An optional sign and ASCII decimal digits, within the 64-bit range; nothing else.
std::optional<qint64> parseIntegerText(QStringView text);

// The value truncated toward zero; nothing when that lies outside the 64-bit range (NaN too).
std::optional<qint64> truncatedInteger(double value);

} // namespace tessarine::MetricNumbers
