#include "store/keychainsecretstore.h"

#include "model/coreguard.h"
#include "store/storekeys.h"

#include <QLoggingCategory>
#include <QPointer>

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

// A job has no parent: the secret service answers it through a callback that holds the job, so
// the job must live until it has finished, even when the store has gone; it deletes itself then.
template<typename Job>
Job *prepared(Job *job, const QString &account)
{
    job->setAutoDelete(true);
    // Plain text on disk is never an acceptable place for a secret.
    job->setInsecureFallback(false);
    job->setKey(account);
    return job;
}

// Starts the job; `answer` gets the finished job while `context` still exists.
void run(QKeychain::Job *job, QObject *store, QObject *context,
         std::function<void(const QKeychain::Job &)> answer)
{
    QObject::connect(job, &QKeychain::Job::finished, store,
                     [job, guard = QPointer<QObject>(context), answer = std::move(answer)] {
                         if (guard)
                             answer(*job);
                     });
    job->start();
}

// A delete of an item that is not there has nothing left to do: it succeeds.
SecretWriteResult writeResult(const QKeychain::Job &job, const char *operation, bool missingIsDone)
{
    if (job.error() == QKeychain::NoError
        || (missingIsDone && job.error() == QKeychain::EntryNotFound))
        return {};
    qCInfo(lcSecrets) << "secret" << operation << "failed:" << job.errorString();
    return errorOf(job);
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
    auto *job = prepared(new QKeychain::ReadPasswordJob(m_service), account);
    run(job, this, context, [job, done = std::move(done)](const QKeychain::Job &finished) {
        if (finished.error() == QKeychain::EntryNotFound) {
            done(SecretReadResult(std::optional<QString>()));
        } else if (finished.error() != QKeychain::NoError) {
            qCInfo(lcSecrets) << "secret read failed:" << finished.errorString();
            done(SecretReadResult(errorOf(finished)));
        } else {
            done(SecretReadResult(secretText(job->binaryData())));
        }
    });
}

void KeychainSecretStore::write(const QString &account, const QString &secret, QObject *context,
                                WriteCallback done)
{
    auto *job = prepared(new QKeychain::WritePasswordJob(m_service), account);
    job->setTextData(secret);
    run(job, this, context, [done = std::move(done)](const QKeychain::Job &finished) {
        done(writeResult(finished, "write", false));
    });
}

void KeychainSecretStore::remove(const QString &account, QObject *context, WriteCallback done)
{
    auto *job = prepared(new QKeychain::DeletePasswordJob(m_service), account);
    run(job, this, context, [done = std::move(done)](const QKeychain::Job &finished) {
        done(writeResult(finished, "delete", true));
    });
}

} // namespace tessarine
