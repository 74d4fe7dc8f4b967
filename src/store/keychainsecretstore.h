#pragma once

#include "store/secretstore.h"

#include <deque>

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

    // Whether a keyring answers on the session bus or the bus can start one: the Secret Service
    // or KDE's wallet. Blocks on the bus: for worker threads. A bus that does not say counts as
    // having one.
    static bool keyringOnSessionBus();

    // What the Secret Service already running on the session bus has as its default collection,
    // where secrets are written. Never starts a service. Blocks on the bus: for worker threads.
    enum class DefaultCollection {
        Usable,
        Missing, // neither exists nor could be made (the service's own prompt is unavailable)
        Locked,
        Unknown, // no Secret Service runs, or it did not say
    };
    static DefaultCollection defaultCollectionOnSessionBus();

    QString service() const { return m_service; }

    void read(const QString &account, QObject *context, ReadCallback done) override;
    void write(const QString &account, const QString &secret, QObject *context,
               WriteCallback done) override;
    void remove(const QString &account, QObject *context, WriteCallback done) override;

private:
    struct Answer
    {
        quint64 ticket = 0;
        std::function<void()> deliver; // set once the answer is known
    };

    // Keeps a place for the answer of an operation about to start.
    quint64 reserveAnswer();
    // Hands out every known answer whose predecessors have gone out.
    void settle(quint64 ticket, std::function<void()> deliver);

    QString m_service;
    // A failure's answer waits for a look at the bus, so later answers could overtake it.
    std::deque<Answer> m_answers;
    quint64 m_nextTicket = 0;
};

} // namespace tessarine
