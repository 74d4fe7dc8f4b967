#pragma once

#include "store/settingsstore.h"

#include <QHash>

namespace tessarine {

// Preferences held in memory with the kind of every value kept, so that the rules for values
// stored as another kind stay testable; it also counts the writes.
class MemorySettingsStore final : public SettingsStore
{
public:
    MemorySettingsStore() = default;

    bool contains(const QString &key) const override;

    // Plants any value, of any kind, without counting it as a write.
    void plant(const QString &key, const QVariant &value);
    QVariant value(const QString &key) const { return rawValue(key); }

    // Every write since creation (or the last clearWrites), key by key in order.
    const QStringList &writtenKeys() const { return m_writtenKeys; }
    void clearWrites() { m_writtenKeys.clear(); }

protected:
    QVariant rawValue(const QString &key) const override;
    void writeValue(const QString &key, const QVariant &value) override;

private:
    QHash<QString, QVariant> m_values;
    QStringList m_writtenKeys;
};

} // namespace tessarine
