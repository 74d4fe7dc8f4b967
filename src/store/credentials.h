#pragma once

#include "model/syntheticbackend.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace tessarine {

class SecretStore;

// The Hugging Face token and the provider API keys, kept in the secret service. Only whether each
// is set is held here; every use reads the secret afresh, so a change reaches the next job or
// request without a restart.
class Credentials : public QObject
{
    Q_OBJECT

public:
    // Reads nothing yet: every flag reads false until readWhichAreSet() has had its answers.
    explicit Credentials(SecretStore &secrets, QObject *parent = nullptr);

    // Starts reading which secrets are set; the flags read false until the answers arrive, so
    // that a slow or locked keyring never holds up the window.
    void readWhichAreSet();

    // Whether a non-empty token or key is stored, following the secret service's answers to the
    // set and clear operations below. The map has an entry for every backend.
    bool huggingFaceTokenIsSet() const { return m_huggingFaceTokenIsSet; }
    const QMap<SyntheticBackend, bool> &syntheticProviderKeyIsSet() const
    {
        return m_syntheticProviderKeyIsSet;
    }
    // Why the last change of the token or of a backend's key failed; empty after a success.
    QString huggingFaceTokenStatus() const { return m_huggingFaceTokenStatus; }
    const QMap<SyntheticBackend, QString> &syntheticProviderKeyStatus() const
    {
        return m_syntheticProviderKeyStatus;
    }

    // Whether a job's output that repeats this token or key would show a mark in its place: not
    // so for one shorter than eight characters (SecretMask), which a key field says.
    static bool isMaskedInOutput(QStringView secret);

    // The secrets themselves, read afresh from the secret service: nothing when none is stored
    // or the service cannot be read. `done` runs later, on the main thread, while `context` lives.
    void huggingFaceToken(QObject *context, std::function<void(std::optional<QString>)> done);
    void syntheticProviderKey(SyntheticBackend backend, QObject *context,
                              std::function<void(std::optional<QString>)> done);
    // Trimmed; a blank text removes the stored secret. `saved` runs with the keyring's answer,
    // on the main thread, while `context` lives: true once it holds the token.
    void setHuggingFaceToken(const QString &token, QObject *context = nullptr,
                             std::function<void(bool saved)> saved = {});
    void clearHuggingFaceToken();
    void setSyntheticProviderKey(const QString &key, SyntheticBackend backend,
                                 QObject *context = nullptr,
                                 std::function<void(bool saved)> saved = {});
    void clearSyntheticProviderKey(SyntheticBackend backend);

signals:
    void huggingFaceTokenIsSetChanged();
    void syntheticProviderKeyIsSetChanged();
    void huggingFaceTokenStatusChanged();
    void syntheticProviderKeyStatusChanged();

private:
    // No backend: the Hugging Face token.
    void readSecret(std::optional<SyntheticBackend> backend, QObject *context,
                    std::function<void(std::optional<QString>)> done);
    void setSecretFlag(std::optional<SyntheticBackend> backend, bool isSet);
    void setSecretStatus(std::optional<SyntheticBackend> backend, const QString &status);
    // Stores the trimmed text as the secret, or removes the secret when the text is blank.
    void changeSecret(std::optional<SyntheticBackend> backend, const QString &text,
                      QObject *context = nullptr, std::function<void(bool changed)> done = {});

    SecretStore &m_secrets;
    bool m_huggingFaceTokenIsSet = false;
    QMap<SyntheticBackend, bool> m_syntheticProviderKeyIsSet;
    QString m_huggingFaceTokenStatus;
    QMap<SyntheticBackend, QString> m_syntheticProviderKeyStatus;
};

} // namespace tessarine
