#pragma once

#include "store/secretstore.h"

namespace tessarine {

// Secrets in the freedesktop Secret Service through QtKeychain, as items of one service name.
// The insecure plain-text fallback is never enabled: a service that cannot store the secret
// makes the write fail, and nothing is kept anywhere else.
class KeychainSecretStore final : public SecretStore
{
    Q_OBJECT

public:
    explicit KeychainSecretStore(const QString &service, QObject *parent = nullptr);

    // The application's own service name.
    static QString applicationService();

    QString service() const { return m_service; }

    void read(const QString &account, QObject *context, ReadCallback done) override;
    void write(const QString &account, const QString &secret, QObject *context,
               WriteCallback done) override;
    void remove(const QString &account, QObject *context, WriteCallback done) override;

private:
    QString m_service;
};

} // namespace tessarine
