#include "store/keychainsecretstore.h"

#include "model/backgroundpool.h"
#include "model/coreguard.h"
#include "store/storekeys.h"
#include "store/whenfinished.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QLoggingCategory>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qt6keychain/keychain.h>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

Q_LOGGING_CATEGORY(lcSecrets, "org.tessarine.Tessarine.store")

// What a finished job said, kept beyond the job, which deletes itself.
struct Outcome
{
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QByteArray data;
};

// Whether the failure may come from there being no keyring at all, which only the bus can tell:
// the library reports a missing bus, a bus without a keyring and a keyring that failed alike.
bool mayLackKeyring(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
    case QKeychain::EntryNotFound:
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::NoBackendAvailable:
        return false;
    default:
        return true;
    }
}

SecretStoreError errorOf(const Outcome &outcome, bool keyringRuns)
{
    switch (outcome.error) {
    case QKeychain::NoBackendAvailable:
        return {SecretStoreErrorKind::Unavailable, {}};
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return {SecretStoreErrorKind::AccessDenied, outcome.errorString};
    default:
        // Without a keyring the library's words name whatever it tried last ("dbus-launch",
        // a service file), which tells the user nothing; they are logged.
        if (!keyringRuns)
            return {SecretStoreErrorKind::Unavailable, {}};
        return {SecretStoreErrorKind::Failed, outcome.errorString};
    }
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

// Starts the job; `finished` gets what it said, and whether a keyring runs when that may matter.
void run(QKeychain::Job *job, QObject *store, const char *operation,
         std::function<void(const Outcome &, bool keyringRuns)> finished)
{
    QObject::connect(job, &QKeychain::Job::finished, store, [job, store, operation, finished] {
        Outcome outcome{job->error(), job->errorString(), {}};
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job))
            outcome.data = read->binaryData();
        if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
            qCInfo(lcSecrets) << "secret" << operation << "failed:" << outcome.errorString;
        if (!mayLackKeyring(outcome.error)) {
            finished(outcome, true);
            return;
        }
        whenFinished(QtConcurrent::run(backgroundPool(), &KeychainSecretStore::keyringOnSessionBus),
                     store,
                     [outcome, finished](bool keyringRuns) { finished(outcome, keyringRuns); });
    });
    job->start();
}

// A delete of an item that is not there has nothing left to do: it succeeds.
SecretWriteResult writeResult(const Outcome &outcome, bool keyringRuns, bool missingIsDone)
{
    if (outcome.error == QKeychain::NoError
        || (missingIsDone && outcome.error == QKeychain::EntryNotFound))
        return {};
    return errorOf(outcome, keyringRuns);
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

bool KeychainSecretStore::keyringOnSessionBus()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusConnectionInterface *daemon = bus.interface();
    if (!daemon)
        return true;
    const QDBusReply<QStringList> activatable = daemon->activatableServiceNames();
    if (!activatable.isValid())
        return true;
    // The library talks to KDE's wallet on KDE desktops, to the Secret Service elsewhere.
    for (const QString &name : {u"org.freedesktop.secrets"_s, u"org.kde.kwalletd6"_s,
                                u"org.kde.kwalletd5"_s, u"org.kde.kwalletd"_s}) {
        const QDBusReply<bool> registered = daemon->isServiceRegistered(name);
        if (!registered.isValid() || registered.value() || activatable.value().contains(name))
            return true;
    }
    return false;
}

quint64 KeychainSecretStore::reserveAnswer()
{
    const quint64 ticket = m_nextTicket++;
    m_answers.push_back({ticket, {}});
    return ticket;
}

void KeychainSecretStore::settle(quint64 ticket, std::function<void()> deliver)
{
    for (Answer &answer : m_answers) {
        if (answer.ticket == ticket) {
            answer.deliver = std::move(deliver);
            break;
        }
    }
    while (!m_answers.empty() && m_answers.front().deliver) {
        // Off the queue before it runs: an answer may ask for the next operation.
        const std::function<void()> next = std::move(m_answers.front().deliver);
        m_answers.pop_front();
        next();
    }
}

void KeychainSecretStore::read(const QString &account, QObject *context, ReadCallback done)
{
    auto *job = prepared(new QKeychain::ReadPasswordJob(m_service), account);
    const quint64 ticket = reserveAnswer();
    run(job, this, "read",
        [this, ticket, guard = QPointer<QObject>(context),
         done = std::move(done)](const Outcome &outcome, bool keyringRuns) {
            SecretReadResult result(std::optional<QString>{});
            if (outcome.error == QKeychain::NoError)
                result = SecretReadResult(secretText(outcome.data));
            else if (outcome.error != QKeychain::EntryNotFound)
                result = SecretReadResult(errorOf(outcome, keyringRuns));
            settle(ticket, [guard, done, result] {
                if (guard)
                    done(result);
            });
        });
}

void KeychainSecretStore::write(const QString &account, const QString &secret, QObject *context,
                                WriteCallback done)
{
    auto *job = prepared(new QKeychain::WritePasswordJob(m_service), account);
    job->setTextData(secret);
    const quint64 ticket = reserveAnswer();
    run(job, this, "write",
        [this, ticket, guard = QPointer<QObject>(context),
         done = std::move(done)](const Outcome &outcome, bool keyringRuns) {
            settle(ticket, [guard, done, result = writeResult(outcome, keyringRuns, false)] {
                if (guard)
                    done(result);
            });
        });
}

void KeychainSecretStore::remove(const QString &account, QObject *context, WriteCallback done)
{
    auto *job = prepared(new QKeychain::DeletePasswordJob(m_service), account);
    const quint64 ticket = reserveAnswer();
    run(job, this, "delete",
        [this, ticket, guard = QPointer<QObject>(context),
         done = std::move(done)](const Outcome &outcome, bool keyringRuns) {
            settle(ticket, [guard, done, result = writeResult(outcome, keyringRuns, true)] {
                if (guard)
                    done(result);
            });
        });
}

} // namespace tessarine
