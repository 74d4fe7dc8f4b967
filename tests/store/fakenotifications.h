#pragma once

#include "services/jobcompletionnotifier.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

// The desktop's notification server on the test's private session bus, on a connection of its
// own so that every call really crosses the bus. Records the title and body of each notification.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notification
    {
        QString title;
        QString body;
    };
    QList<Notification> received;

    // Registers the server; false when the bus is missing or the name is taken.
    bool registerOnBus()
    {
        QDBusConnection server = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                               QStringLiteral("fake"));
        return server.isConnected()
               && server.registerObject(tessarine::JobCompletionNotifier::objectPath(), this,
                                        QDBusConnection::ExportAllSlots)
               && server.registerService(tessarine::JobCompletionNotifier::serviceName());
    }

public slots:
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        received.append({summary, body});
        return uint(received.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("sound")}; }
    void CloseNotification(uint) {}
};
