#include "store/keychainsecretstore.h"

#include "model/coreguard.h"
#include "store/storekeys.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QStringDecoder>

#include <qt6keychain/keychain.h>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

Q_LOGGING_CATEGORY(lcSecrets, "org.tessarine.Tessarine.store")

SecretStoreError errorOf(const QKeychain::Job &job)
{
    SecretStoreErrorKind kind = SecretStoreErrorKind::Failed;
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
        kind = SecretStoreErrorKind::Unavailable;
        break;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        kind = SecretStoreErrorKind::AccessDenied;
        break;
    default:
        break;
    }
    return {kind, job.errorString()};
}

std::optional<QString> utf8Text(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A job has no parent: the secret service answers it through a callback that holds the job, so
// the job must live until it has finished, even when the store has gone; it deletes itself then.
template<typename Job>
Job *prepared(Job *job)
{
    job->setAutoDelete(true);
    // Plain text on disk is never an acceptable place for a secret.
    job->setInsecureFallback(false);
    return job;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(const QString &service, QObject *parent)
    : SecretStore(parent)
    , m_service(service)
{}

QString KeychainSecretStore::applicationService()
{
    return KeychainKey::service;
}

void KeychainSecretStore::read(const QString &account, QObject *context, ReadCallback done)
{
    auto *job = prepared(new QKeychain::ReadPasswordJob(m_service));
    job->setKey(account);
    connect(job, &QKeychain::Job::finished, this,
            [job, guard = QPointer<QObject>(context), done = std::move(done)] {
                if (!guard)
                    return;
                if (job->error() == QKeychain::EntryNotFound) {
                    done(SecretReadResult(std::optional<QString>()));
                } else if (job->error() != QKeychain::NoError) {
                    qCInfo(lcSecrets) << "secret read failed:" << job->errorString();
                    done(SecretReadResult(errorOf(*job)));
                } else {
                    done(SecretReadResult(utf8Text(job->binaryData())));
                }
            });
    job->start();
}

void KeychainSecretStore::write(const QString &account, const QString &secret, QObject *context,
                                WriteCallback done)
{
    auto *job = prepared(new QKeychain::WritePasswordJob(m_service));
    job->setKey(account);
    job->setTextData(secret);
    connect(job, &QKeychain::Job::finished, this,
            [job, guard = QPointer<QObject>(context), done = std::move(done)] {
                if (!guard)
                    return;
                if (job->error() != QKeychain::NoError) {
                    qCInfo(lcSecrets) << "secret write failed:" << job->errorString();
                    done(SecretWriteResult(errorOf(*job)));
                } else {
                    done(SecretWriteResult());
                }
            });
    job->start();
}

void KeychainSecretStore::remove(const QString &account, QObject *context, WriteCallback done)
{
    auto *job = prepared(new QKeychain::DeletePasswordJob(m_service));
    job->setKey(account);
    connect(job, &QKeychain::Job::finished, this,
            [job, guard = QPointer<QObject>(context), done = std::move(done)] {
                if (!guard)
                    return;
                if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
                    qCInfo(lcSecrets) << "secret delete failed:" << job->errorString();
                    done(SecretWriteResult(errorOf(*job)));
                } else {
                    done(SecretWriteResult());
                }
            });
    job->start();
}

} // namespace tessarine
