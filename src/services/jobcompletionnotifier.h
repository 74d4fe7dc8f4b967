#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

namespace tessarine {

// Posts a desktop notification when a job ends, through org.freedesktop.Notifications on the
// session bus. There is no permission prompt on Linux: a notification service that answers
// counts as permission given. Every call is asynchronous and nothing here blocks on the
// notification service; failures end in "no" or in nothing posted, never in an error.
class JobCompletionNotifier : public QObject
{
    Q_OBJECT

public:
    explicit JobCompletionNotifier(QObject *parent = nullptr);
    JobCompletionNotifier(const QDBusConnection &bus, QObject *parent = nullptr);
    ~JobCompletionNotifier() override;

    // Whether the session bus has a notification service, running or activatable. Asks the bus
    // daemon afresh on every call (never the notification service itself, so it cannot stall),
    // and waits for its answer: the one blocking call here. The calls below find the service
    // out asynchronously and never depend on this one.
    bool isAvailable() const;

    // Answers, through done (called on this object's thread, unless context is gone first),
    // whether notifications may be posted.
    void requestAuthorizationIfNeeded(QObject *context, std::function<void(bool)> done);

    // Posts one notification with the title and body as they stand, when allowed. Every call makes
    // a new notification; none replaces an earlier one.
    void send(const QString &title, const QString &body);

    static QString serviceName();
    static QString objectPath();
    static QString interfaceName();

private:
    // The stand-in for reading the permission status: the service answering its capabilities
    // means notifications may be posted. bodyMarkup tells whether texts must be escaped.
    void queryService(QObject *context, std::function<void(bool allowed, bool bodyMarkup)> done);
    void post(const QString &title, const QString &body, bool bodyMarkup);

    QDBusConnection m_bus;
};

} // namespace tessarine
