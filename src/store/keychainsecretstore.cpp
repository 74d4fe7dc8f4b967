#include "store/keychainsecretstore.h"

#include "model/backgroundpool.h"
#include "model/coreguard.h"
#include "store/storekeys.h"
#include "store/whenfinished.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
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

// What the bus said about a failure whose cause the library's words do not tell.
struct BusView
{
    bool keyringRuns = true;
    KeychainSecretStore::DefaultCollection collection
            = KeychainSecretStore::DefaultCollection::Unknown;
};

SecretStoreError errorOf(const Outcome &outcome, const BusView &bus)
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
        if (!bus.keyringRuns)
            return {SecretStoreErrorKind::Unavailable, {}};
        // The library asks the service to create a missing default collection, and the service
        // prompts for it; with no prompt to show (no display) it is still missing, and the
        // service's words name an object path, not the remedy.
        if (bus.collection == KeychainSecretStore::DefaultCollection::Missing)
            return {SecretStoreErrorKind::NoDefaultCollection, {}};
        if (bus.collection == KeychainSecretStore::DefaultCollection::Locked)
            return {SecretStoreErrorKind::AccessDenied, outcome.errorString};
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

BusView lookAtBus()
{
    BusView view;
    view.keyringRuns = KeychainSecretStore::keyringOnSessionBus();
    if (view.keyringRuns)
        view.collection = KeychainSecretStore::defaultCollectionOnSessionBus();
    return view;
}

// Starts the job; `finished` gets what it said, and what the bus tells when that may matter.
void run(QKeychain::Job *job, QObject *store, const char *operation,
         std::function<void(const Outcome &, const BusView &)> finished)
{
    QObject::connect(job, &QKeychain::Job::finished, store, [job, store, operation, finished] {
        Outcome outcome{job->error(), job->errorString(), {}};
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job))
            outcome.data = read->binaryData();
        if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
            qCInfo(lcSecrets) << "secret" << operation << "failed:" << outcome.errorString;
        if (!mayLackKeyring(outcome.error)) {
            finished(outcome, BusView{});
            return;
        }
        whenFinished(QtConcurrent::run(backgroundPool(), &lookAtBus), store,
                     [outcome, finished](const BusView &bus) { finished(outcome, bus); });
    });
    job->start();
}

// A delete of an item that is not there has nothing left to do: it succeeds.
SecretWriteResult writeResult(const Outcome &outcome, const BusView &bus, bool missingIsDone)
{
    if (outcome.error == QKeychain::NoError
        || (missingIsDone && outcome.error == QKeychain::EntryNotFound))
        return {};
    return errorOf(outcome, bus);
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

KeychainSecretStore::DefaultCollection KeychainSecretStore::defaultCollectionOnSessionBus()
{
    const QString service = u"org.freedesktop.secrets"_s;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return DefaultCollection::Unknown;
    // Asking a service that does not run would start one: only one that runs is asked.
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(service);
    if (!registered.isValid() || !registered.value())
        return DefaultCollection::Unknown;
    constexpr int timeoutMs = 5000;
    auto property = [&](const QString &path, const QString &interface,
                        const QString &name) -> QDBusReply<QDBusVariant> {
        QDBusMessage get = QDBusMessage::createMethodCall(service, path,
                                                          u"org.freedesktop.DBus.Properties"_s,
                                                          u"Get"_s);
        get << interface << name;
        return bus.call(get, QDBus::Block, timeoutMs);
    };

    QDBusMessage readAlias = QDBusMessage::createMethodCall(service, u"/org/freedesktop/secrets"_s,
                                                            u"org.freedesktop.Secret.Service"_s,
                                                            u"ReadAlias"_s);
    readAlias << u"default"_s;
    const QDBusReply<QDBusObjectPath> alias = bus.call(readAlias, QDBus::Block, timeoutMs);
    if (!alias.isValid())
        return DefaultCollection::Unknown;
    // "/" is the Secret Service API's answer for an alias that names no collection.
    if (alias.value().path() == u"/"_s)
        return DefaultCollection::Missing;
    const QDBusReply<QDBusVariant> collections = property(u"/org/freedesktop/secrets"_s,
                                                          u"org.freedesktop.Secret.Service"_s,
                                                          u"Collections"_s);
    if (collections.isValid()) {
        const auto paths = qdbus_cast<QList<QDBusObjectPath>>(collections.value().variant());
        if (!paths.contains(alias.value()))
            return DefaultCollection::Missing;
    }
    const QDBusReply<QDBusVariant> locked = property(alias.value().path(),
                                                     u"org.freedesktop.Secret.Collection"_s,
                                                     u"Locked"_s);
    if (!locked.isValid())
        return DefaultCollection::Unknown;
    return locked.value().variant().toBool() ? DefaultCollection::Locked
                                             : DefaultCollection::Usable;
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
         done = std::move(done)](const Outcome &outcome, const BusView &bus) {
            SecretReadResult result(std::optional<QString>{});
            if (outcome.error == QKeychain::NoError)
                result = SecretReadResult(secretText(outcome.data));
            else if (outcome.error != QKeychain::EntryNotFound)
                result = SecretReadResult(errorOf(outcome, bus));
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
         done = std::move(done)](const Outcome &outcome, const BusView &bus) {
            settle(ticket, [guard, done, result = writeResult(outcome, bus, false)] {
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
         done = std::move(done)](const Outcome &outcome, const BusView &bus) {
            settle(ticket, [guard, done, result = writeResult(outcome, bus, true)] {
                if (guard)
                    done(result);
            });
        });
}

} // namespace tessarine
