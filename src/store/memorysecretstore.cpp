/*
 * Keeps secrets as UTF-8 bytes in a hash. The outcome of read(), write() and remove() is settled
 * during the call, from the failure mode and the items at that moment, and only its delivery waits
 * for the event loop.
 */
#include "store/memorysecretstore.h"

#include "model/coreguard.h"

#include <QPointer>
#include <QTimer>

namespace tessarine {

void MemorySecretStore::answerLater(QObject *context, std::function<void()> answer)
{
    // A zero timer keeps the order of the calls and answers only after the caller returned.
    QTimer::singleShot(0, this, [guard = QPointer<QObject>(context), answer = std::move(answer)] {
        // If the context is gone by now, or was null, the answer is dropped.
        if (guard)
            answer();
    });
}

void MemorySecretStore::read(const QString &account, QObject *context, ReadCallback done)
{
    // An account without an item is a success holding nothing, distinct from an error.
    SecretReadResult result = std::optional<QString>();
    if (m_failure) {
        result = *m_failure;
    } else if (m_items.contains(account)) {
        result = secretText(m_items.value(account));
    }
    answerLater(context, [result, done = std::move(done)] { done(result); });
}

void MemorySecretStore::write(const QString &account, const QString &secret, QObject *context,
                              WriteCallback done)
{
    SecretWriteResult result;
    if (m_failure)
        result = *m_failure;
    else
        m_items.insert(account, secret.toUtf8());
    answerLater(context, [result, done = std::move(done)] { done(result); });
}

void MemorySecretStore::remove(const QString &account, QObject *context, WriteCallback done)
{
    SecretWriteResult result;
    if (m_failure)
        result = *m_failure;
    else
        m_items.remove(account);
    // Removing an account that is not there gives the same result as removing one that is.
    answerLater(context, [result, done = std::move(done)] { done(result); });
}

} // namespace tessarine
