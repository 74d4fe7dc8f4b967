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
    QList<std::optional<SyntheticBackend>> secrets{std::nullopt};
    for (SyntheticBackend backend : allCases<SyntheticBackend>())
        secrets.append(backend);
    for (const std::optional<SyntheticBackend> &backend : std::as_const(secrets)) {
        readSecret(accountOf(backend), this, [this, backend](std::optional<QString> secret) {
            setSecretFlag(backend, secret && !secret->isEmpty());
        });
    }
}

void AppStore::huggingFaceToken(QObject *context, std::function<void(std::optional<QString>)> done)
{
    readSecret(accountOf(std::nullopt), context, std::move(done));
}

void AppStore::syntheticProviderKey(SyntheticBackend backend, QObject *context,
                                    std::function<void(std::optional<QString>)> done)
{
    readSecret(accountOf(backend), context, std::move(done));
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

void AppStore::changeSecret(std::optional<SyntheticBackend> backend, const QString &text)
{
    const QString trimmed = text.trimmed();
    const bool removing = trimmed.isEmpty();
    auto answered = [this, backend, removing](const SecretWriteResult &result) {
        // The flag follows what the service actually holds.
        if (!result) {
            setSecretStatus(backend, (removing ? u"Could not remove "_s : u"Could not save "_s)
                                             + secretName(backend) + u": "_s
                                             + secretStoreErrorMessage(result.error()));
            return;
        }
        setSecretStatus(backend, QString());
        setSecretFlag(backend, !removing);
    };
    if (removing)
        m_secrets->remove(accountOf(backend), this, std::move(answered));
    else
        m_secrets->write(accountOf(backend), trimmed, this, std::move(answered));
}

void AppStore::setHuggingFaceToken(const QString &token)
{
    changeSecret(std::nullopt, token);
}

void AppStore::clearHuggingFaceToken()
{
    changeSecret(std::nullopt, QString());
}

void AppStore::setSyntheticProviderKey(const QString &key, SyntheticBackend backend)
{
    changeSecret(backend, key);
}

void AppStore::clearSyntheticProviderKey(SyntheticBackend backend)
{
    changeSecret(backend, QString());
}

} // namespace tessarine
