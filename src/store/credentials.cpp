/*
 * Reads, stores and removes the Hugging Face token and the provider keys through an asynchronous
 * SecretStore, and tells listeners which are set and why a change failed. Internally one optional
 * backend picks the secret, and no backend means the token, so both sorts share the same code.
 * Reads go through readSecret(), and the set and clear calls through changeSecret(), whose answer
 * updates the status and the flag. The flags are first filled by readWhichAreSet(), to be called
 * after construction.
 */
#include "store/credentials.h"

#include "jobs/secretmask.h"
#include "model/coreguard.h"
#include "store/notifyingset.h"
#include "store/secretstore.h"
#include "store/storekeys.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Reading, writing and removing all find the account here, so they cannot disagree on where a
// secret is kept.
QString accountOf(std::optional<SyntheticBackend> backend)
{
    return backend ? KeychainKey::syntheticAccount(*backend) : KeychainKey::account;
}

} // namespace

// Asks SecretMask itself, so what a key field says cannot drift from the rule the masking follows.
bool Credentials::isMaskedInOutput(QStringView secret)
{
    return SecretMask::hides(secret);
}

// The store is held by reference and must outlive this object.
Credentials::Credentials(SecretStore &secrets, QObject *parent)
    : QObject(parent)
    , m_secrets(secrets)
{
    // Gives each backend its entry from the start, so readers of the map need not handle a missing
    // one.
    for (SyntheticBackend backend : allCases<SyntheticBackend>())
        m_syntheticProviderKeyIsSet.insert(backend, false);
}

// Sends one read for each secret. The answers may come in any order, since each one sets only its
// own flag.
void Credentials::readWhichAreSet()
{
    QList<std::optional<SyntheticBackend>> secretsToRead{std::nullopt};
    for (SyntheticBackend backend : allCases<SyntheticBackend>())
        secretsToRead.append(backend);
    for (const std::optional<SyntheticBackend> &backend : std::as_const(secretsToRead)) {
        // The backend is captured by value because the loop has moved on when the answer comes. A
        // stored but empty secret counts as not set.
        readSecret(backend, this, [this, backend](std::optional<QString> secret) {
            setSecretFlag(backend, secret && !secret->isEmpty());
        });
    }
}

void Credentials::readSecret(std::optional<SyntheticBackend> backend, QObject *context,
                             std::function<void(std::optional<QString>)> done)
{
    // Two layers are unwrapped: the result says whether the read worked, and its value is itself
    // optional.
    m_secrets.read(accountOf(backend), context,
                   [done = std::move(done)](const SecretReadResult &result) {
                       // A secret that cannot be read is treated as absent: jobs then run
                       // without it.
                       done(result.hasValue() ? result.value() : std::nullopt);
                   });
}

// An empty stored token is handed on as it is; only the flags treat it as absent.
void Credentials::huggingFaceToken(QObject *context,
                                   std::function<void(std::optional<QString>)> done)
{
    readSecret(std::nullopt, context, std::move(done));
}

void Credentials::syntheticProviderKey(SyntheticBackend backend, QObject *context,
                                       std::function<void(std::optional<QString>)> done)
{
    readSecret(backend, context, std::move(done));
}

void Credentials::setSecretFlag(std::optional<SyntheticBackend> backend, bool isSet)
{
    if (!backend) {
        setAndNotify(this, m_huggingFaceTokenIsSet, isSet,
                     &Credentials::huggingFaceTokenIsSetChanged);
        return;
    }
    // There is no comparison with the old value, so the signal can come without a change. It does
    // not name the backend either: listeners read the map again.
    m_syntheticProviderKeyIsSet.insert(*backend, isSet);
    emit syntheticProviderKeyIsSetChanged();
}

// The map of statuses has entries only for backends whose last change failed; an empty status
// removes the entry.
void Credentials::setSecretStatus(std::optional<SyntheticBackend> backend, const QString &status)
{
    if (!backend) {
        setAndNotify(this, m_huggingFaceTokenStatus, status,
                     &Credentials::huggingFaceTokenStatusChanged);
        return;
    }
    // Returns when nothing would change: an empty status with no entry, or the same text again.
    // For a backend without an entry value() gives an empty text, which never equals a non-empty
    // status.
    if (status.isEmpty() ? !m_syntheticProviderKeyStatus.contains(*backend)
                         : m_syntheticProviderKeyStatus.value(*backend) == status)
        return;
    if (status.isEmpty())
        m_syntheticProviderKeyStatus.remove(*backend);
    else
        m_syntheticProviderKeyStatus.insert(*backend, status);
    emit syntheticProviderKeyStatusChanged();
}

// Nothing visible changes until the store answers. The text " abc " is written as "abc", while "
// " trims to nothing and becomes a removal.
void Credentials::changeSecret(std::optional<SyntheticBackend> backend, const QString &text,
                               QObject *context, std::function<void(bool changed)> done)
{
    const QString trimmed = text.trimmed();
    const bool removing = trimmed.isEmpty();
    // The store is given this object as context, so status and flag are updated even if the
    // caller's context is gone by then. The QPointer guards only the caller's callback; with a
    // null context that callback is never run.
    auto answered = [this, backend, removing, guard = QPointer<QObject>(context),
                     done = std::move(done)](const SecretWriteResult &result) {
        // The flag follows what the service actually holds.
        if (!result) {
            const QString said = secretStoreErrorMessage(result.error());
            // Four whole sentences, so that each can be translated as one. The flag is left as it
            // was, because the change did not go through.
            setSecretStatus(backend, backend ? (removing ? tr("Could not remove the API key: %1")
                                                         : tr("Could not save the API key: %1"))
                                                       .arg(said)
                                             : (removing ? tr("Could not remove the token: %1")
                                                         : tr("Could not save the token: %1"))
                                                       .arg(said));
        } else {
            // Clears the message of an earlier failure.
            setSecretStatus(backend, QString());
            setSecretFlag(backend, !removing);
        }
        // Called last, so the caller already finds the new status and flag.
        if (guard && done)
            done(result.hasValue());
    };
    if (removing)
        m_secrets.remove(accountOf(backend), this, std::move(answered));
    else
        m_secrets.write(accountOf(backend), trimmed, this, std::move(answered));
}

void Credentials::setHuggingFaceToken(const QString &token, QObject *context,
                                      std::function<void(bool saved)> saved)
{
    changeSecret(std::nullopt, token, context, std::move(saved));
}

void Credentials::clearHuggingFaceToken()
{
    // An empty text takes the removal path. No callback is given, so a failure shows only in the
    // status.
    changeSecret(std::nullopt, QString());
}

void Credentials::setSyntheticProviderKey(const QString &key, SyntheticBackend backend,
                                          QObject *context, std::function<void(bool saved)> saved)
{
    changeSecret(backend, key, context, std::move(saved));
}

// Removes this backend's key alone, in the same way as clearHuggingFaceToken().
void Credentials::clearSyntheticProviderKey(SyntheticBackend backend)
{
    changeSecret(backend, QString());
}

} // namespace tessarine
