/*
 * Stores each setting as the QVariant it was given; writeValue() also logs the key, with repeats,
 * while plant() leaves the log alone.
 */
#include "store/memorysettingsstore.h"

#include "model/coreguard.h"

namespace tessarine {

bool MemorySettingsStore::contains(const QString &key) const
{
    return m_values.contains(key);
}

void MemorySettingsStore::plant(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
}

QVariant MemorySettingsStore::rawValue(const QString &key) const
{
    return m_values.value(key);
}

void MemorySettingsStore::writeValue(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
    m_writtenKeys.append(key);
}

} // namespace tessarine
