// Runs against a real gnome-keyring on a private bus (KEYRING test option).
#include "keyringitems.h"
#include "store/keychainsecretstore.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QSignalSpy>
#include <QTest>

#include <qt6keychain/keychain.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Waits for one answer of the store; the answer must not come before the call returns.
template<typename Result, typename Call>
Result await(Call call)
{
    // Stays empty until the callback runs, so a failed Result still counts as an answer, and only
    // silence runs into the timeout.
    std::optional<Result> answer;
    bool returned = false;
    bool answeredEarly = false;
    QObject context;
    // The callback writes to locals by reference, which holds because this frame stays alive for
    // the whole wait. If it runs inside call(), returned is still false and the answer is marked
    // as early.
    call(&context, [&](const Result &result) {
        answeredEarly = !returned;
        answer = result;
    });
    // Has to stand between the call and the wait. The wait runs the event loop, and an answer
    // delivered there is a proper late one; set any later, this would mark each such answer as
    // early.
    returned = true;
    // qWaitFor processes events while it waits, so queued answers can arrive. Silence for 10
    // seconds ends the whole test program: QVERIFY returns without a value, which a function with
    // a result cannot do.
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 10000))
        qFatal("the secret store never answered");
    if (answeredEarly)
        qFatal("the secret store answered before the call returned");
    return *answer;
}

SecretReadResult readSecret(SecretStore &store, const QString &account)
{
    return await<SecretReadResult>(
            [&](QObject *context, auto done) { store.read(account, context, done); });
}

SecretWriteResult writeSecret(SecretStore &store, const QString &account, const QString &secret)
{
    return await<SecretWriteResult>(
            [&](QObject *context, auto done) { store.write(account, secret, context, done); });
}

SecretWriteResult removeSecret(SecretStore &store, const QString &account)
{
    return await<SecretWriteResult>(
            [&](QObject *context, auto done) { store.remove(account, context, done); });
}

// Counts the Secret Service items of a service and account, locked or not.
int itemCount(const QString &service, const QString &account)
{
    // Asks the service itself over D-Bus instead of going through the store, because a read
    // through the store returns one value and could not show a duplicate item.
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.secrets"_s,
                                                       u"/org/freedesktop/secrets"_s,
                                                       u"org.freedesktop.Secret.Service"_s,
                                                       u"SearchItems"_s);
    // An item has to match both attributes to be found. The map type can only be sent after
    // initTestCase has registered it with QtDBus.
    QMap<QString, QString> attributes{{u"server"_s, service}, {u"user"_s, account}};
    call << QVariant::fromValue(attributes);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    // The reply carries two lists of paths, unlocked and locked items. Any other reply aborts, so
    // a count of 0 means no such item and never a failed call.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
        qFatal("SearchItems failed: %s", qPrintable(reply.errorMessage()));
    const auto count = [](const QVariant &paths) {
        // The lists arrive still marshalled inside the variant; qdbus_cast unpacks them into typed
        // object paths before they are counted.
        return int(qdbus_cast<QList<QDBusObjectPath>>(paths).size());
    };
    return count(reply.arguments().at(0)) + count(reply.arguments().at(1));
}

} // namespace

// The tests share one keyring, so those that store an item remove it as their last step. A failed
// check returns from its test at once and skips that removal.
class TestKeychainSecretStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots and runs none of them if it fails, so a
    // missing bus shows up as one clear message.
    void initTestCase()
    {
        qDBusRegisterMetaType<QMap<QString, QString>>();
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs the KEYRING test bus");
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::newRow("token") << u"hf_abcDEF123"_s;
        QTest::newRow("spaces and non-ASCII") << u"s3cret with spaces/ü — ключ"_s;
        QTest::newRow("long") << QString(4096, u'k');
    }

    void roundTrip()
    {
        QFETCH(QString, secret);
        KeychainSecretStore store(KeychainSecretStore::applicationService());
        // Each row gets its own account, for example "roundtrip-token", so what one row leaves
        // behind cannot satisfy another.
        const QString account = u"roundtrip-"_s + QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(writeSecret(store, account, secret).hasValue());
        const SecretReadResult read = readSecret(store, account);
        QVERIFY(read.hasValue());
        // The result has two layers: hasValue() says that the service answered, and the optional
        // inside says whether there was a text to return.
        QCOMPARE(read.value(), std::optional<QString>(secret));
        QVERIFY(removeSecret(store, account).hasValue());
        // After the removal the read still succeeds, but with an empty optional: a missing item is
        // not an error.
        QCOMPARE(readSecret(store, account).value(), std::optional<QString>());
    }

    void secondWriteReplacesTheOnlyItem()
    {
        KeychainSecretStore store(KeychainSecretStore::applicationService());
        QVERIFY(writeSecret(store, u"huggingface-token"_s, u"first"_s).hasValue());
        QVERIFY(writeSecret(store, u"huggingface-token"_s, u"second"_s).hasValue());
        // Reading "second" back would not be proof enough, since a store that added a second item
        // could return it too. The count of 1 rules that out.
        QCOMPARE(itemCount(store.service(), u"huggingface-token"_s), 1);
        QCOMPARE(readSecret(store, u"huggingface-token"_s).value(),
                 std::optional<QString>(u"second"_s));
        QVERIFY(removeSecret(store, u"huggingface-token"_s).hasValue());
        QCOMPARE(itemCount(store.service(), u"huggingface-token"_s), 0);
    }

    void operationsKeepTheirOrder()
    {
        // A set followed at once by a job start must see the new value.
        KeychainSecretStore store(KeychainSecretStore::applicationService());
        QObject context;
        std::optional<QString> seen;
        bool answered = false;
        // All three requests are made before the event loop runs again, so nothing here waits for
        // the one before. A read that overtook the second write would see "one" or nothing.
        store.write(u"ordered"_s, u"one"_s, &context, [](const SecretWriteResult &) {});
        store.write(u"ordered"_s, u"two"_s, &context, [](const SecretWriteResult &) {});
        store.read(u"ordered"_s, &context, [&](const SecretReadResult &result) {
            answered = true;
            // A failed read becomes an empty optional, so the comparison with "two" fails instead
            // of value() being called on a failure.
            seen = result.hasValue() ? result.value() : std::nullopt;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
        QCOMPARE(seen, std::optional<QString>(u"two"_s));
        QVERIFY(removeSecret(store, u"ordered"_s).hasValue());
    }

    void storedBytesThatAreNotTextReadAsNothing()
    {
        KeychainSecretStore store(KeychainSecretStore::applicationService());
        // Written past the store, whose write takes a QString and could not produce these bytes.
        // 0xff occurs nowhere in valid UTF-8.
        writeRawKeyringItem(u"binary"_s, QByteArray("\xff\xfe\x80 not utf-8", 14), store.service());
        const SecretReadResult read = readSecret(store, u"binary"_s);
        QVERIFY(read.hasValue());
        QCOMPARE(read.value(), std::optional<QString>());
        QVERIFY(removeSecret(store, u"binary"_s).hasValue());
    }

    void emptyItemReadsAsEmptyText()
    {
        KeychainSecretStore store(KeychainSecretStore::applicationService());
        writeRawKeyringItem(u"empty"_s, QByteArray(), store.service());
        const SecretReadResult read = readSecret(store, u"empty"_s);
        QVERIFY(read.hasValue());
        // This optional holds a value, an empty string. It differs from the empty optional that a
        // missing or undecodable item gives, so callers can tell the cases apart.
        QCOMPARE(read.value(), std::optional<QString>(QString()));
        QVERIFY(removeSecret(store, u"empty"_s).hasValue());
    }

    void deletingAMissingItemSucceeds()
    {
        KeychainSecretStore store(KeychainSecretStore::applicationService());
        QVERIFY(removeSecret(store, u"never-written"_s).hasValue());
    }

    void servicesAndAccountsAreSeparate()
    {
        KeychainSecretStore ours(KeychainSecretStore::applicationService());
        KeychainSecretStore other(u"org.example.Other"_s);
        QVERIFY(writeSecret(ours, u"synthetic-openai-api-key"_s, u"sk-ours"_s).hasValue());
        QVERIFY(writeSecret(other, u"synthetic-openai-api-key"_s, u"sk-other"_s).hasValue());
        // The other account was never written here, so it must read as nothing although a similar
        // name exists in the same service.
        QCOMPARE(readSecret(ours, u"synthetic-openrouter-api-key"_s).value(),
                 std::optional<QString>());
        // Both stores use the same account name. If removal went by account alone, the next read
        // would no longer find "sk-ours".
        QVERIFY(removeSecret(other, u"synthetic-openai-api-key"_s).hasValue());
        QCOMPARE(readSecret(ours, u"synthetic-openai-api-key"_s).value(),
                 std::optional<QString>(u"sk-ours"_s));
        QVERIFY(removeSecret(ours, u"synthetic-openai-api-key"_s).hasValue());
    }

    void storeGoneWhileTheServiceWorks()
    {
        {
            // The block ends without a turn of the event loop, destroying first the context and
            // then the store while both requests may still be under way.
            KeychainSecretStore store(KeychainSecretStore::applicationService());
            QObject context;
            store.write(u"outlived"_s, u"kept"_s, &context, [](const SecretWriteResult &) {});
            store.read(u"outlived"_s, &context, [](const SecretReadResult &) {});
        }
        // The service's answers reach no store, and what was asked still happens.
        KeychainSecretStore later(KeychainSecretStore::applicationService());
        QCOMPARE(readSecret(later, u"outlived"_s).value(), std::optional<QString>(u"kept"_s));
        QVERIFY(removeSecret(later, u"outlived"_s).hasValue());
    }

    // Here a keyring runs: a failure would keep the service's own words.
    void keyringIsSeenOnTheBus() { QVERIFY(KeychainSecretStore::keyringOnSessionBus()); }

    void noAnswerAfterTheContextIsGone()
    {
        KeychainSecretStore store(KeychainSecretStore::applicationService());
        // Lives outside the block, so a callback that wrongly ran after its context was gone would
        // be recorded here and not write to a dead variable.
        bool called = false;
        {
            QObject context;
            store.read(u"huggingface-token"_s, &context,
                       [&](const SecretReadResult &) { called = true; });
        }
        // A later answer proves the first one had its chance to arrive.
        QVERIFY(readSecret(store, u"huggingface-token"_s).hasValue());
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(TestKeychainSecretStore)
#include "tst_keychainsecretstore.moc"
