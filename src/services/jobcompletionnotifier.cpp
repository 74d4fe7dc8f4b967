#include "services/jobcompletionnotifier.h"

#include "model/coreguard.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

Q_LOGGING_CATEGORY(lcNotifications, "org.tessarine.Tessarine.notifications")

const QString applicationID = u"org.tessarine.Tessarine"_s;
// The freedesktop authorization statuses have no counterpart here; a service that answers is
// reported with the "authorized" value so the log reads the same everywhere.
constexpr long authorizedStatus = 2;
// A notification service that hangs must not keep a callback pending for long.
constexpr int callTimeoutMs = 10000;

} // namespace

JobCompletionNotifier::JobCompletionNotifier(QObject *parent)
    : JobCompletionNotifier(QDBusConnection::sessionBus(), parent)
{}

JobCompletionNotifier::JobCompletionNotifier(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{}

JobCompletionNotifier::~JobCompletionNotifier() = default;

QString JobCompletionNotifier::serviceName()
{
    return u"org.freedesktop.Notifications"_s;
}

QString JobCompletionNotifier::objectPath()
{
    return u"/org/freedesktop/Notifications"_s;
}

QString JobCompletionNotifier::interfaceName()
{
    return u"org.freedesktop.Notifications"_s;
}

bool JobCompletionNotifier::isAvailable() const
{
    if (!m_bus.isConnected())
        return false;
    const QDBusConnectionInterface *daemon = m_bus.interface();
    if (!daemon)
        return false;
    const QDBusReply<bool> registered = daemon->isServiceRegistered(serviceName());
    if (registered.isValid() && registered.value())
        return true;
    const QDBusReply<QStringList> activatable = daemon->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(serviceName());
}

void JobCompletionNotifier::queryService(QObject *context,
                                         std::function<void(bool allowed, bool bodyMarkup)> done)
{
    const QString busName = m_bus.isConnected() ? m_bus.name() : u"not connected"_s;
    const auto reportNoService = [busName] {
        qCCritical(lcNotifications).noquote()
                << u"Notification authorization skipped because no notification service is on "
                   "the session bus. bus="_s
                           + busName;
    };
    if (!m_bus.isConnected()) {
        reportNoService();
        // Answer later, like every other path, so callers never see a re-entrant callback.
        QMetaObject::invokeMethod(
                context, [done = std::move(done)] { done(false, false); }, Qt::QueuedConnection);
        return;
    }
    // The call itself finds out whether there is a service: the bus daemon starts an activatable
    // one, and answers ServiceUnknown at once when there is none. Asking the daemon first would
    // be a blocking round trip on the caller's thread.
    const QDBusMessage message = QDBusMessage::createMethodCall(serviceName(), objectPath(),
                                                                interfaceName(),
                                                                u"GetCapabilities"_s);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, callTimeoutMs), context);
    connect(watcher, &QDBusPendingCallWatcher::finished, context,
            [reportNoService, done = std::move(done)](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusPendingReply<QStringList> reply = *finished;
                if (reply.isError()) {
                    if (reply.error().type() == QDBusError::ServiceUnknown) {
                        reportNoService();
                    } else {
                        qCCritical(lcNotifications).noquote()
                                << u"Notification authorization request failed: "_s
                                           + reply.error().message();
                    }
                    done(false, false);
                    return;
                }
                qCInfo(lcNotifications).noquote()
                        << u"Notification authorization status before request: %1, bundleID=%2"_s
                                   .arg(authorizedStatus)
                                   .arg(applicationID);
                done(true, reply.value().contains(u"body-markup"_s));
            });
}

void JobCompletionNotifier::requestAuthorizationIfNeeded(QObject *context,
                                                         std::function<void(bool)> done)
{
    queryService(context, [done = std::move(done)](bool allowed, bool) { done(allowed); });
}

void JobCompletionNotifier::send(const QString &title, const QString &body)
{
    queryService(this, [this, title, body](bool allowed, bool bodyMarkup) {
        if (allowed)
            post(title, body, bodyMarkup);
    });
}

void JobCompletionNotifier::post(const QString &title, const QString &body, bool bodyMarkup)
{
    QDBusMessage message = QDBusMessage::createMethodCall(serviceName(), objectPath(),
                                                          interfaceName(), u"Notify"_s);
    // A server that reads markup in the body would swallow "<" and "&" of run names; escaped,
    // the body shows exactly the text given.
    const QString shownBody = bodyMarkup ? body.toHtmlEscaped() : body;
    const QVariantMap hints{{u"desktop-entry"_s, applicationID},
                            {u"sound-name"_s, u"message-new-instant"_s}};
    // replaces_id 0: every notification is a new one and stays.
    message << u"Tessarine"_s << uint(0) << QString() << title << shownBody << QStringList()
            << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, callTimeoutMs), this);
    // A failed post is dropped: the job has ended either way.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [](QDBusPendingCallWatcher *finished) { finished->deleteLater(); });
}

} // namespace tessarine
