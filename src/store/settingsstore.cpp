/*
 * Converts stored values to the type a caller asks for. Each typed read fetches the value through
 * the virtual rawValue() and decides by the kind it has there, because a backend may hand back a
 * number or Boolean as text; what does not fit becomes nothing, false or 0 and never an error. The
 * setters pass their value to writeValue() in its own kind, without conversion.
 */
#include "store/settingsstore.h"

#include "model/coreguard.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine {

SettingsStore::~SettingsStore() = default;

// A stored Boolean or list is not taken for text and gives nothing, as does an absent key, whose
// invalid QVariant falls to the default branch.
std::optional<QString> SettingsStore::string(const QString &key) const
{
    const QVariant value = rawValue(key);
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return std::nullopt;
    }
}

std::optional<QStringList> SettingsStore::stringList(const QString &key) const
{
    const QVariant value = rawValue(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    // A backend may return a list as QVariantList; it is accepted when its elements are strings.
    // An empty one gives an empty list, not nothing.
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList texts;
    const QVariantList elements = value.toList();
    for (const QVariant &element : elements) {
        // One element of another kind rejects the whole list, so a caller never gets a shortened
        // one.
        if (element.typeId() != QMetaType::QString)
            return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

bool SettingsStore::boolean(const QString &key) const
{
    const QVariant value = rawValue(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toDouble() != 0.0;
    case QMetaType::QString: {
        // Case and outer blanks do not count: " Yes " is true, and so is "2". "0", "on" and "1.5"
        // are false, the last because it does not parse as a whole number.
        const QString text = value.toString().trimmed().toLower();
        if (text == "true"_L1 || text == "yes"_L1)
            return true;
        bool ok = false;
        const qint64 number = text.toLongLong(&ok);
        return ok && number != 0;
    }
    default:
        return false;
    }
}

qint64 SettingsStore::integer(const QString &key) const
{
    const QVariant value = rawValue(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        // Out-of-range doubles would make the cast undefined.
        const double number = value.toDouble();
        // Infinity and NaN have no integer to stand for them; clamping would turn infinity into a
        // huge number and leave NaN as it is.
        if (!std::isfinite(number))
            return 0;
        // The bounds lie just inside the range of qint64, about ±9.22e18. The cast drops the
        // fraction: 2.9 gives 2, -2.9 gives -2.
        return qint64(std::clamp(number, -9.2e18, 9.2e18));
    }
    case QMetaType::QString: {
        bool ok = false;
        // Text must be a whole number: " 42 " gives 42, while "4.2" and a number too large for
        // qint64 give 0.
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        return ok ? number : 0;
    }
    default:
        return 0;
    }
}

void SettingsStore::setString(const QString &key, const QString &value)
{
    writeValue(key, value);
}

void SettingsStore::setStringList(const QString &key, const QStringList &value)
{
    writeValue(key, value);
}

void SettingsStore::setBool(const QString &key, bool value)
{
    writeValue(key, value);
}

void SettingsStore::setInteger(const QString &key, qint64 value)
{
    writeValue(key, value);
}

} // namespace tessarine
