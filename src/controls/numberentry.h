#pragma once

#include <QString>

#include <optional>

// What the number fields accept and show. Figures are shown the one way the whole application
// shows them (full stop as the decimal separator, no grouping); typing also accepts the user's
// own locale's form ("0,5" where the comma is the decimal separator, "1,000" where it groups).
namespace tessarine::NumberEntry {

// A whole number that fits a signed 64-bit integer; nothing for anything else.
std::optional<qint64> parseInteger(const QString &text);
// A finite decimal number ("0.5", "-2", "1e-5"); nothing for anything else, NaN and
// infinities and numbers too large for a double included.
std::optional<double> parseDecimal(const QString &text);

QString integerText(qint64 value);
// The shortest text that reads back as the same number.
QString decimalText(double value);

} // namespace tessarine::NumberEntry
