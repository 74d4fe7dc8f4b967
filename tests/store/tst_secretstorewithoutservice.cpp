// Without any secret service, a secret must never land on disk in plain text: the write fails,
// and says that no keyring runs and what provides one. Run three ways: without a session bus,
// on the KDE path, and on a bus that has no keyring to start (with-bus.sh, given no service).
#include "store/keychainsecretstore.h"
#include "storefixture.h"
#include "support/filesholding.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestSecretStoreWithoutService : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    const QByteArray m_secret = "hf_plaintext_canary_4711";
    const QString noKeyring = u"No keyring is running, and secrets are never stored anywhere "
                              "else. Install or start a Secret Service such as GNOME Keyring or "
                              "KWallet, then try again."_s;

    QStringList filesHoldingTheSecret(const QString &folder) const
    {
        return filesHolding(folder, m_secret);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // No bus at all, unless the bus given has nothing on it (never the user's own bus, whose
        // keyring would take the secret); and a throw-away home, so that any plain-text
        // fallback would be seen.
        if (qEnvironmentVariableIsEmpty("TESSARINE_TEST_BARE_BUS"))
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DISPLAY", "");
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + u"/.config"_s).toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + u"/.local/share"_s).toUtf8());
    }

    void writeFailsAndNothingIsStored()
    {
        KeychainSecretStore store(KeychainSecretStore::applicationService());
        QObject context;
        std::optional<SecretWriteResult> written;
        store.write(u"huggingface-token"_s, QString::fromLatin1(m_secret), &context,
                    [&](const SecretWriteResult &result) { written = result; });
        QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), 30000);
        QVERIFY(!written->hasValue());
        QCOMPARE(written->error().kind, SecretStoreErrorKind::Unavailable);
        QCOMPARE(secretStoreErrorMessage(written->error()), noKeyring);
        QCOMPARE(filesHoldingTheSecret(m_home.path()), QStringList());

        std::optional<SecretReadResult> read;
        store.read(u"huggingface-token"_s, &context,
                   [&](const SecretReadResult &result) { read = result; });
        QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), 30000);
        QVERIFY(!read->hasValue());
        QCOMPARE(read->error().kind, SecretStoreErrorKind::Unavailable);
    }

    void busHasNoKeyring() { QVERIFY(!KeychainSecretStore::keyringOnSessionBus()); }

    // Each failure waits for a look at the bus before it is answered; the answers still come in
    // the order asked.
    void answersKeepTheirOrder()
    {
        KeychainSecretStore store(KeychainSecretStore::applicationService());
        QObject context;
        QStringList answered;
        store.write(u"ordered"_s, u"one"_s, &context,
                    [&](const SecretWriteResult &) { answered.append(u"write"_s); });
        store.read(u"ordered"_s, &context,
                   [&](const SecretReadResult &) { answered.append(u"read"_s); });
        store.remove(u"ordered"_s, &context,
                     [&](const SecretWriteResult &) { answered.append(u"remove"_s); });
        store.read(u"ordered"_s, &context, [&](const SecretReadResult &) {
            answered.append(u"read again"_s);
            // An answer may ask again: it is answered after the ones asked before it.
            store.remove(u"ordered"_s, &context,
                         [&](const SecretWriteResult &) { answered.append(u"last"_s); });
        });
        QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 5, 60000);
        QCOMPARE(answered,
                 (QStringList{u"write"_s, u"read"_s, u"remove"_s, u"read again"_s, u"last"_s}));
    }

    void storeReportsTheFailureBesideTheField()
    {
        StoreFixture fixture;
        fixture.secrets = new KeychainSecretStore(KeychainSecretStore::applicationService());
        auto store = fixture.launch();
        store->credentials()->setHuggingFaceToken(QString::fromLatin1(m_secret));
        QTRY_VERIFY_WITH_TIMEOUT(!store->credentials()->huggingFaceTokenStatus().isEmpty(), 30000);
        QCOMPARE(store->credentials()->huggingFaceTokenStatus(),
                 u"Could not save the token: "_s + noKeyring);
        QVERIFY(!store->credentials()->huggingFaceTokenIsSet());
        QCOMPARE(filesHoldingTheSecret(m_home.path()), QStringList());
        QCOMPARE(filesHoldingTheSecret(fixture.root()), QStringList());
        QVERIFY(!fixture.settings().value(u"huggingface-token"_s).isValid());
    }
};

QTEST_GUILESS_MAIN(TestSecretStoreWithoutService)
#include "tst_secretstorewithoutservice.moc"
