/*
 * Converts between typed text and numbers: parsing trims the text, tries the C locale first and
 * the system locale only when that fails, while output goes through NumberText.
 */
#include "controls/numberentry.h"

#include "model/numbertext.h"

#include <QLocale>

#include <cmath>

namespace tessarine::NumberEntry {

std::optional<qint64> parseInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    qint64 value = QLocale::c().toLongLong(trimmed, &ok);
    if (!ok)
        value = QLocale::system().toLongLong(trimmed, &ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> parseDecimal(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    QLocale c = QLocale::c();
    // With grouping allowed, the C locale would take "1,500" as 1500 before the system locale was
    // asked; rejected here, it reads as 1.5 where the comma is the decimal separator.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    double value = c.toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::system().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString integerText(qint64 value)
{
    return NumberText::integer(value);
}

QString decimalText(double value)
{
    return NumberText::shortest(value);
}

} // namespace tessarine::NumberEntry
