// A secret the service does not take: the flag keeps telling what is really stored, and the
// status beside the field says why.
#include "store/storekeys.h"
#include "storefixture.h"

#include <QSignalSpy>

using namespace tessarine;
using namespace Qt::StringLiterals;

// errorTexts_data() keeps whole SecretStoreError values in a QTest column and errorTexts() fetches
// them back by type, which works only for a type known to Qt's meta-type system.
Q_DECLARE_METATYPE(SecretStoreError)

class TestCredentialFailures : public QObject
{
    Q_OBJECT

private slots:
    // One store goes through three steps with setFailure() switched between them: a refused write,
    // an accepted write and a refused removal. The flag may change only when the stored secret
    // does, so it stays false, turns true and then stays true.
    void failedWriteLeavesTheFlag()
    {
        StoreFixture fixture;
        auto *secrets = new MemorySecretStore;
        fixture.secrets = secrets;
        auto store = fixture.launch();
        // The failure is set after the start-up reads have settled, so that it hits the write
        // below. unreadableSecretsCountAsAbsent() sets it before launch() instead, to hit those
        // reads.
        settleSecrets(*store);
        secrets->setFailure(SecretStoreError{SecretStoreErrorKind::AccessDenied, u"locked"_s});
        QSignalSpy flag(store->credentials(), &Credentials::huggingFaceTokenIsSetChanged);
        QObject context;
        QList<bool> answers;
        store->credentials()->setHuggingFaceToken(u"hf_new"_s, &context,
                                                  [&](bool saved) { answers.append(saved); });
        QTRY_COMPARE(store->credentials()->huggingFaceTokenStatus(),
                     u"Could not save the token: The keyring is locked or refused access. Unlock "
                     "it in the desktop's passwords app (Passwords and Keys on GNOME, KWallet on "
                     "KDE), then try again. (locked)"_s);
        // The callback has answered exactly once by the time the status shows; the accepted write
        // below appends the second answer, giving {false, true}.
        QCOMPARE(answers, QList<bool>{false});
        QVERIFY(!store->credentials()->huggingFaceTokenIsSet());
        // No change signal at all: the flag must not go up with the request and come back down
        // when the store refuses it, which the final value alone would not show.
        QCOMPARE(flag.size(), 0);
        QCOMPARE(secrets->itemCount(), 0);

        // Once the keyring takes it, the status clears and the flag follows.
        secrets->setFailure(std::nullopt);
        store->credentials()->setHuggingFaceToken(u"hf_new"_s, &context,
                                                  [&](bool saved) { answers.append(saved); });
        QTRY_VERIFY(store->credentials()->huggingFaceTokenIsSet());
        QCOMPARE(store->credentials()->huggingFaceTokenStatus(), QString());
        QCOMPARE(answers, (QList<bool>{false, true}));

        // A removal that fails leaves the secret, and so the flag, in place.
        secrets->setFailure(SecretStoreError{SecretStoreErrorKind::Unavailable, {}});
        // With no detail in the error, the expected text ends without parentheses; the first
        // failure carried "locked" and ended in "(locked)".
        store->credentials()->clearHuggingFaceToken();
        QTRY_COMPARE(
                store->credentials()->huggingFaceTokenStatus(),
                u"Could not remove the token: "
                "No keyring is running, and secrets are never stored anywhere else. Install or "
                "start a Secret Service such as GNOME Keyring or KWallet, then try again."_s);
        QVERIFY(store->credentials()->huggingFaceTokenIsSet());
    }

    void failedKeyWriteIsReportedPerBackend()
    {
        StoreFixture fixture;
        auto *secrets = new MemorySecretStore;
        fixture.secrets = secrets;
        auto store = fixture.launch();
        settleSecrets(*store);
        secrets->setFailure(SecretStoreError{SecretStoreErrorKind::Failed, u"boom"_s});
        store->credentials()->setSyntheticProviderKey(u"sk-x"_s, SyntheticBackend::openai);
        QTRY_COMPARE(store->credentials()->syntheticProviderKeyStatus().value(
                             SyntheticBackend::openai),
                     u"Could not save the API key: The secret service failed. (boom)"_s);
        // A backend has an entry here only while it has something to report: one after the refused
        // openai key, and none, not an empty text, once the same key is stored.
        QCOMPARE(store->credentials()->syntheticProviderKeyStatus().size(), 1);
        QVERIFY(!store->credentials()->syntheticProviderKeyIsSet().value(SyntheticBackend::openai));
        secrets->setFailure(std::nullopt);
        store->credentials()->setSyntheticProviderKey(u"sk-x"_s, SyntheticBackend::openai);
        QTRY_VERIFY(
                store->credentials()->syntheticProviderKeyIsSet().value(SyntheticBackend::openai));
        QVERIFY(store->credentials()->syntheticProviderKeyStatus().isEmpty());
    }

    void errorTexts_data()
    {
        QTest::addColumn<SecretStoreError>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("no default collection")
                << SecretStoreError{SecretStoreErrorKind::NoDefaultCollection, {}}
                << u"The keyring has no default collection to keep secrets in, and secrets are "
                   "never stored anywhere else. Create a default keyring in the desktop's "
                   "passwords app (Passwords and Keys on GNOME, KWallet on KDE), then try "
                   "again."_s;
        // The detail is trimmed before it goes in parentheses: " denied\n" gives "(denied)".
        QTest::newRow("locked")
                << SecretStoreError{SecretStoreErrorKind::AccessDenied, u" denied\n"_s}
                << u"The keyring is locked or refused access. Unlock it in the desktop's "
                   "passwords app (Passwords and Keys on GNOME, KWallet on KDE), then try "
                   "again. (denied)"_s;
    }

    // Each text names what happened and what fixes it.
    void errorTexts()
    {
        QFETCH(SecretStoreError, error);
        QFETCH(QString, text);
        QCOMPARE(secretStoreErrorMessage(error), text);
    }

    void unreadableSecretsCountAsAbsent()
    {
        StoreFixture fixture;
        auto *secrets = new MemorySecretStore;
        // Planted directly, the secret is really there; the failure set before launch() makes the
        // start-up read fail, and a secret that cannot be read must count as not set.
        secrets->plant(KeychainKey::account, "hf_x");
        secrets->setFailure(SecretStoreError{SecretStoreErrorKind::AccessDenied, {}});
        fixture.secrets = secrets;
        auto store = fixture.launch();
        settleSecrets(*store);
        QVERIFY(!store->credentials()->huggingFaceTokenIsSet());
    }
};

QTEST_GUILESS_MAIN(TestCredentialFailures)
#include "tst_credentialfailures.moc"
