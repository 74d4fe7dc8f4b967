#pragma once

#include <QtGlobal>

#include <optional>
#include <string_view>

// Decimal number text read into doubles, correctly rounded, so that every reader of the
// application (metrics.json, marker lines, report lines) gives a number the value Python's
// float() gives its text, whatever its length: a trainer prints what Python prints, and
// "%.20f" gives twenty significant digits.
namespace tessarine::DecimalText {

// The digits of the mantissa the number text begins with (those before its exponent, leading
// zeros included). A quick reader whose mantissa holds 19 digits at most can read a number of
// no more digits exactly; longer ones go to toDouble().
qsizetype mantissaDigits(std::string_view text);

// The value of the whole `text`: an optional sign, digits with at most one point among them (at
// least one digit), and an optional exponent ("e" or "E", an optional sign, digits). A
// magnitude beyond the double range reads as an infinity of its sign and one below the least
// subnormal as a zero of its sign, as Python's float() reads them. Nothing for any other text.
std::optional<double> toDouble(std::string_view text);

} // namespace tessarine::DecimalText
