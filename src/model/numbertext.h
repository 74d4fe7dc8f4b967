#pragma once

#include <QString>

#include <concepts>
#include <optional>
#include <type_traits>

// Numbers that become text (display commands, command-line options, folder names, labels) all
// go through these functions. They never consult a locale: the decimal separator is always a
// full stop and digits are never grouped, whatever the user's region. The C library's printf
// family is avoided on purpose, because Qt sets the C locale from the environment. Only what the
// user reads goes through shown() (grouped() and metricValue() do so themselves), which writes
// it as the interface's language does.
namespace tessarine::NumberText {

// Plain decimal integer with a leading "-" for negatives, as printf's "%d" ("4", "-1").
QString integer(qint64 value);
QString integer(quint64 value);
// Every other integer type (int, uint, long, qsizetype, ...) without a cast at the call.
template<std::integral T>
QString integer(T value)
{
    static_assert(!std::is_same_v<T, bool>, "a flag is not a number");
    if constexpr (std::is_signed_v<T>)
        return integer(qint64(value));
    else
        return integer(quint64(value));
}

// A number text of these functions ("0.500", "1,234") as the user reads it in the interface's
// language: the default QLocale's decimal point for "." and its group separator for ","
// ("0,500" and "1.234" in German). The C locale reads as English. Never in a file, a command or
// what a field reads back.
QString shown(const QString &text);

// A count in a sentence the user reads, its digits grouped by threes (shown()): "10,000,000",
// "-1,234", "999" in English, "10.000.000" in German. Never in what a program or a field reads
// back.
QString grouped(qint64 value);

// Decimal integer padded with zeros to at least `width` characters, sign included, as printf's
// "%0*d" ("%02d" of 5 gives "05", of -5 gives "-5").
QString zeroPadded(qint64 value, int width);

// printf's "%.Nf": `decimals` digits after the point, rounded to nearest, ties to even on the
// exact binary value (0.05 with 3 decimals gives "0.050"). NaN and infinities read "nan", "inf"
// and "-inf" as printf prints them.
QString fixed(double value, int decimals);

// printf's "%.Ne": one digit, the point, `decimals` digits and an exponent with its sign and at
// least two digits (2e-05 with 3 decimals gives "2.000e-05", 0 with 2 gives "0.00e+00").
QString scientific(double value, int decimals);

// A metric's value as the tables, the chart legends and the read-outs show it (shown()): "%.2e" when
// |value| is at least 1000, or below 0.01 and not zero, "%.3f" otherwise (1000 gives "1.00e+03",
// 0.5 gives "0.500"; a NaN "nan", an infinity "inf"). With `decimals`, a finite value reads with
// that many decimals whatever its size, and never as a negative zero: a figure that a tile shows
// so, or a count with 0 (1000 gives "1000", -0.2 gives "0").
QString metricValue(double value, std::optional<int> decimals = std::nullopt);

// The shortest text that reads back as the same double, always with a fractional part or an
// exponent, in the form Python's repr gives a float: 0.6 gives "0.6", 1 gives "1.0", 0 gives
// "0.0", 0.00001 gives "1e-05" and 1e16 gives "1e+16". Non-zero magnitudes below 0.0001 and at
// or above 1e16 take the exponent form.
QString shortest(double value);

} // namespace tessarine::NumberText
