// The Hugging Face token and the provider keys in the secret service. The store keeps only
// whether each is set; every use reads the secret afresh.
#include "store/appstore.h"

#include "model/coreguard.h"
#include "store/secretstore.h"
#include "store/storekeys.h"

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// No backend: the Hugging Face token.
QString accountOf(std::optional<SyntheticBackend> backend)
{
    return backend ? KeychainKey::syntheticAccount(*backend) : KeychainKey::account;
}

QString secretName(std::optional<SyntheticBackend> backend)
{
    return backend ? u"the API key"_s : u"the token"_s;
}

} // namespace

void AppStore::readSecret(const QString &account, QObject *context,
                          std::function<void(std::optional<QString>)> done)
{
    m_secrets->read(account, context, [done = std::move(done)](const SecretReadResult &result) {
        // A secret that cannot be read is treated as absent: jobs then run without it.
        done(result.hasValue() ? result.value() : std::nullopt);
    });
}

void AppStore::readSecretFlags()
{
    // Asynchronous, so that a slow or locked keyring never holds up the window; the flags
    // read false until the answers arrive.
    readSecret(KeychainKey::account, this, [this](std::optional<QString> token) {
        setSecretFlag(std::nullopt, token && !token->isEmpty());
    });
    for (SyntheticBackend backend : allCases<SyntheticBackend>()) {
        readSecret(KeychainKey::syntheticAccount(backend), this,
                   [this, backend](std::optional<QString> key) {
                       setSecretFlag(backend, key && !key->isEmpty());
                   });
    }
}

void AppStore::huggingFaceToken(QObject *context, std::function<void(std::optional<QString>)> done)
{
    readSecret(KeychainKey::account, context, std::move(done));
}

void AppStore::syntheticProviderKey(SyntheticBackend backend, QObject *context,
                                    std::function<void(std::optional<QString>)> done)
{
    readSecret(KeychainKey::syntheticAccount(backend), context, std::move(done));
}

void AppStore::setSecretFlag(std::optional<SyntheticBackend> backend, bool isSet)
{
    if (!backend) {
        assign(m_huggingFaceTokenIsSet, isSet, &AppStore::huggingFaceTokenIsSetChanged);
        return;
    }
    m_syntheticProviderKeyIsSet.insert(*backend, isSet);
    Q_EMIT syntheticProviderKeyIsSetChanged();
}

void AppStore::setSecretStatus(std::optional<SyntheticBackend> backend, const QString &status)
{
    if (!backend) {
        assign(m_huggingFaceTokenStatus, status, &AppStore::huggingFaceTokenStatusChanged);
        return;
    }
    if (status.isEmpty() ? !m_syntheticProviderKeyStatus.contains(*backend)
                         : m_syntheticProviderKeyStatus.value(*backend) == status)
        return;
    if (status.isEmpty())
        m_syntheticProviderKeyStatus.remove(*backend);
    else
        m_syntheticProviderKeyStatus.insert(*backend, status);
    Q_EMIT syntheticProviderKeyStatusChanged();
}

void AppStore::storeSecret(std::optional<SyntheticBackend> backend, const QString &text)
{
    m_secrets->write(accountOf(backend), text, this,
                     [this, backend](const SecretWriteResult &result) {
                         // The flag follows what the service actually holds.
                         if (!result) {
                             setSecretStatus(backend,
                                             u"Could not save "_s + secretName(backend) + u": "_s
                                                     + secretStoreErrorMessage(result.error()));
                             return;
                         }
                         setSecretStatus(backend, QString());
                         setSecretFlag(backend, true);
                     });
}

void AppStore::removeSecret(std::optional<SyntheticBackend> backend)
{
    m_secrets->remove(accountOf(backend), this, [this, backend](const SecretWriteResult &result) {
        if (!result) {
            setSecretStatus(backend, u"Could not remove "_s + secretName(backend) + u": "_s
                                             + secretStoreErrorMessage(result.error()));
            return;
        }
        setSecretStatus(backend, QString());
        setSecretFlag(backend, false);
    });
}

void AppStore::setHuggingFaceToken(const QString &token)
{
    const QString trimmed = token.trimmed();
    if (trimmed.isEmpty())
        removeSecret(std::nullopt);
    else
        storeSecret(std::nullopt, trimmed);
}

void AppStore::clearHuggingFaceToken()
{
    removeSecret(std::nullopt);
}

void AppStore::setSyntheticProviderKey(const QString &key, SyntheticBackend backend)
{
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        removeSecret(backend);
    else
        storeSecret(backend, trimmed);
}

void AppStore::clearSyntheticProviderKey(SyntheticBackend backend)
{
    removeSecret(backend);
}

} // namespace tessarine
