#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QList>

// A Secret Service on the test's private session bus that takes every call and answers none, as
// a keyring that hangs does (a stuck daemon, a prompt nobody sees): the caller waits until the
// bus gives up, half a minute later. It lives on a connection of its own, so that every call
// really crosses the bus; release() answers what it holds, and all that comes after until
// hold(), with an error, so that nothing waits past a test.
class SilentSecretService : public QDBusVirtualObject
{
public:
    ~SilentSecretService() override { release(); }

    // False when there is no bus or the name is taken.
    bool registerOnBus()
    {
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                              QStringLiteral("silent-secret-service"));
        return m_bus.isConnected()
               && m_bus.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SubPath)
               && m_bus.registerService(QStringLiteral("org.freedesktop.secrets"));
    }

    qsizetype heldCalls() const { return m_held.size(); }

    void hold() { m_answering = false; }

    void release()
    {
        m_answering = true;
        for (const QDBusMessage &call : std::as_const(m_held))
            m_bus.send(answer(call));
        m_held.clear();
    }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        if (m_answering)
            m_bus.send(answer(message));
        else
            m_held.append(message);
        return true;
    }

private:
    static QDBusMessage answer(const QDBusMessage &call)
    {
        return call.createErrorReply(QDBusError::Failed, QStringLiteral("The keyring broke down."));
    }

    QDBusConnection m_bus{QStringLiteral("not connected")};
    QList<QDBusMessage> m_held;
    bool m_answering = false;
};
