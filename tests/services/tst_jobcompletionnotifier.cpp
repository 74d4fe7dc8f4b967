/*
 * Checks that notifications are posted over D-Bus only when a notification service is present and
 * answers. A fake server on a second connection to the same bus records each call, and the
 * notifier under test reaches it through its own connection. Fake and notifier share one thread,
 * so calls are delivered only while an event loop runs, which is why the tests wait before they
 * look at the recorded calls. Expected log messages are announced before the call that writes
 * them, and a test fails if one does not appear.
 */
#include "services/jobcompletionnotifier.h"
#include "support/eventloop.h"

#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Stands in for the desktop's notification server on the test's private session bus. It lives
// on its own connection, so every call really crosses the bus.
class FakeNotifications : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call
    {
        QString appName;
        uint replacesId = 0;
        QString summary;
        QString body;
        QVariantMap hints;
        int timeout = 0;
    };

    // Tests may change the capabilities or the refusal after the server has started, because both
    // are read when a call arrives.
    QList<Call> calls;
    QStringList capabilities{u"body"_s, u"sound"_s};
    bool refuseCapabilities = false;

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &, const QString &summary,
                const QString &body, const QStringList &, const QVariantMap &hints, int timeout)
    {
        calls.append({appName, replacesId, summary, body, hints, timeout});
        // The list has already grown, so the ids start at 1 and no notification gets the id 0.
        return uint(calls.size());
    }

    QStringList GetCapabilities()
    {
        if (refuseCapabilities)
            sendErrorReply(QDBusError::AccessDenied, u"not today"_s);
        return capabilities;
    }

    void CloseNotification(uint) {}
};

class TestJobCompletionNotifier : public QObject
{
    Q_OBJECT

private:
    FakeNotifications *m_fake = nullptr;

    void startFake()
    {
        // Owned by this class and deleted in cleanup(), after it has been taken off the bus.
        m_fake = new FakeNotifications;
        QDBusConnection server = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                               u"fake"_s);
        QVERIFY(server.isConnected());
        // The object is exported before the name is claimed, so whoever sees the name on the bus
        // also finds the object behind it.
        QVERIFY(server.registerObject(JobCompletionNotifier::objectPath(), m_fake,
                                      QDBusConnection::ExportAllSlots));
        QVERIFY(server.registerService(JobCompletionNotifier::serviceName()));
    }

    // Asks for permission and waits up to five seconds for the answer. An empty result means that
    // the answer came too early or not at all, and it matches neither of the expected values, so
    // both cases fail the calling test.
    static std::optional<bool> askAuthorization(JobCompletionNotifier &notifier)
    {
        std::optional<bool> answer;
        // Declared after the answer and therefore destroyed before it, so the context is gone
        // before the variable the callback writes to.
        QObject context;
        notifier.requestAuthorizationIfNeeded(&context,
                                              [&answer](bool allowed) { answer = allowed; });
        // The answer always comes later, never inside the call.
        if (answer)
            return std::nullopt;
        (void) QTest::qWaitFor([&] { return answer.has_value(); }, 5000);
        return answer;
    }

private slots:
    void initTestCase()
    {
        // These tests run on a private bus (dbus-run-session); without one they must fail.
        QVERIFY2(QDBusConnection::sessionBus().isConnected(),
                 "no session bus: run under dbus-run-session");
    }

    // Runs after each test, including those that never started the fake. For them the lookup by
    // name gives a connection that is not connected, and deleting a null pointer does nothing.
    void cleanup()
    {
        {
            // This handle sits in a scope of its own because a connection stays open as long as a
            // handle to it exists; it has to be gone before the disconnect below.
            QDBusConnection server(u"fake"_s);
            if (server.isConnected()) {
                server.unregisterService(JobCompletionNotifier::serviceName());
                server.unregisterObject(JobCompletionNotifier::objectPath());
            }
        }
        QDBusConnection::disconnectFromBus(u"fake"_s);
        delete m_fake;
        m_fake = nullptr;
    }

    void withoutServiceNothingIsPosted()
    {
        JobCompletionNotifier notifier;
        QVERIFY(!notifier.isAvailable());
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(u"^Notification authorization skipped because no "
                                                "notification service is on the session bus\\."_s));
        QCOMPARE(askAuthorization(notifier), std::optional(false));
    }

    void withoutBusNotAvailable()
    {
        // A connection under its own name, so the shared session bus used by the other tests stays
        // intact.
        const QDBusConnection none = QDBusConnection::connectToBus(u"unix:path=/nonexistent/bus"_s,
                                                                   u"nowhere"_s);
        JobCompletionNotifier notifier(none);
        QVERIFY(!notifier.isAvailable());
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"bus=not connected$"_s));
        QCOMPARE(askAuthorization(notifier), std::optional(false));
        QDBusConnection::disconnectFromBus(u"nowhere"_s);
    }

    void serviceAnsweringCountsAsPermission()
    {
        startFake();
        JobCompletionNotifier notifier;
        QVERIFY(notifier.isAvailable());
        // The fake's default answer to the capabilities query is enough to count as permission; no
        // dialog or stored setting is involved.
        QTest::ignoreMessage(QtInfoMsg, "Notification authorization status before request: 2, "
                                        "bundleID=org.tessarine.Tessarine");
        QCOMPARE(askAuthorization(notifier), std::optional(true));
    }

    void refusedCapabilitiesMeanNo()
    {
        startFake();
        m_fake->refuseCapabilities = true;
        JobCompletionNotifier notifier;
        QTest::ignoreMessage(QtCriticalMsg, "Notification authorization request failed: not today");
        QCOMPARE(askAuthorization(notifier), std::optional(false));

        // The same message is expected a second time, because send() asks again instead of relying
        // on the earlier refusal, and then posts nothing.
        QTest::ignoreMessage(QtCriticalMsg, "Notification authorization request failed: not today");
        notifier.send(u"Run finished"_s, u"body"_s);
        // A while in which no post reaches the bus.
        QVERIFY(EventLoop::watchNothingHappenFor(100ms));
        QVERIFY(m_fake->calls.isEmpty());
    }

    // Each send is a new notification (replaces nothing); texts arrive as given.
    void sendPostsEachNotification()
    {
        startFake();
        JobCompletionNotifier notifier;
        // Contains angle brackets, an ampersand, quotes and characters outside ASCII. The fake
        // does not list "body-markup" here, so the body has to arrive without any escaping.
        const QString body = u"SFT · LORA · Qwen3-0.6B <done> & saved — \"ok\""_s;
        notifier.send(u"Training finished"_s, body);
        notifier.send(u"Upload finished"_s, u"second"_s);
        // Waits for both posts and runs the event loop meanwhile. The entries are accessed by
        // index only afterwards, in the order in which they were sent.
        QTRY_COMPARE(m_fake->calls.size(), 2);
        const auto &first = m_fake->calls.at(0);
        QCOMPARE(first.summary, u"Training finished"_s);
        QCOMPARE(first.body, body);
        QCOMPARE(first.appName, u"Tessarine"_s);
        QCOMPARE(first.replacesId, 0u);
        QCOMPARE(first.timeout, -1);
        QCOMPARE(first.hints.value(u"desktop-entry"_s).toString(), u"org.tessarine.Tessarine"_s);
        QVERIFY(first.hints.contains(u"sound-name"_s));
        QCOMPARE(m_fake->calls.at(1).summary, u"Upload finished"_s);
        QCOMPARE(m_fake->calls.at(1).replacesId, 0u);
    }

    // A server that renders markup in the body must show the text as given, not interpret it.
    void bodyEscapedForMarkupServers()
    {
        startFake();
        // Added before the notifier sends anything, so the capabilities it receives include
        // markup.
        m_fake->capabilities << u"body-markup"_s;
        JobCompletionNotifier notifier;
        notifier.send(u"A <b> title"_s, u"a<b>&c"_s);
        QTRY_COMPARE(m_fake->calls.size(), 1);
        QCOMPARE(m_fake->calls.at(0).summary, u"A <b> title"_s);
        // Each special character is escaped exactly once; the ampersands that the escaping itself
        // brings in must not be escaped again. The title is left as it was.
        QCOMPARE(m_fake->calls.at(0).body, u"a&lt;b&gt;&amp;c"_s);
    }

    // A notifier destroyed while its post is pending must not crash or post into the void.
    void destroyedWhilePending()
    {
        startFake();
        {
            // The inner scope destroys the notifier directly after send(), before any event loop
            // has run, so the fake has not yet had a chance to answer.
            JobCompletionNotifier notifier;
            notifier.send(u"t"_s, u"b"_s);
        }
        // A while in which no post reaches the bus.
        QVERIFY(EventLoop::watchNothingHappenFor(100ms));
        QVERIFY(m_fake->calls.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestJobCompletionNotifier)
#include "tst_jobcompletionnotifier.moc"
