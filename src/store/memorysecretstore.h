#pragma once

#include "store/secretstore.h"

#include <QHash>

namespace tessarine {

// Secrets held in memory, answered asynchronously like the real service; a failure mode stands
// in for a locked or missing keyring.
class MemorySecretStore final : public SecretStore
{
    Q_OBJECT

public:
    using SecretStore::SecretStore;

    void read(const QString &account, QObject *context, ReadCallback done) override;
    void write(const QString &account, const QString &secret, QObject *context,
               WriteCallback done) override;
    void remove(const QString &account, QObject *context, WriteCallback done) override;

    // While set, every operation fails with this error and changes nothing.
    void setFailure(std::optional<SecretStoreError> failure) { m_failure = std::move(failure); }

    // Direct access for tests: raw bytes, so that non-UTF-8 items can be planted.
    void plant(const QString &account, const QByteArray &bytes) { m_items.insert(account, bytes); }
    bool contains(const QString &account) const { return m_items.contains(account); }
    QByteArray bytes(const QString &account) const { return m_items.value(account); }
    int itemCount() const { return int(m_items.size()); }

private:
    void answerLater(QObject *context, std::function<void()> answer);

    QHash<QString, QByteArray> m_items;
    std::optional<SecretStoreError> m_failure;
};

} // namespace tessarine
