// A secret the service does not take: the flag keeps telling what is really stored, and the
// status beside the field says why.
#include "store/storekeys.h"
#include "storefixture.h"

#include <QSignalSpy>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestAppStoreSecretFailures : public QObject
{
    Q_OBJECT

private slots:
    // The start-up reads are let through first, so that only the write that follows can fail and
    // its effect on the flag stands alone.
    void failedWriteLeavesTheFlag()
    {
        StoreFixture fixture;
        // The test keeps the raw pointer so it can switch failures on and off after the fixture
        // has the store.
        auto *secrets = new MemorySecretStore;
        fixture.secrets = secrets;
        auto store = fixture.launch();
        settleSecrets(*store);
        secrets->setFailure(SecretStoreError{SecretStoreErrorKind::AccessDenied, u"locked"_s});
        QSignalSpy flag(store.get(), &AppStore::huggingFaceTokenIsSetChanged);
        store->setHuggingFaceToken(u"hf_new"_s);
        // The answer comes later through the event loop, so the status is polled; once it is
        // there, the flag, the spy and the stored items can be checked directly.
        QTRY_COMPARE(store->huggingFaceTokenStatus(),
                     u"Could not save the token: The keyring is locked or refused access. "
                     "(locked)"_s);
        QVERIFY(!store->huggingFaceTokenIsSet());
        QCOMPARE(flag.size(), 0);
        QCOMPARE(secrets->itemCount(), 0);

        // Once the keyring takes it, the status clears and the flag follows.
        secrets->setFailure(std::nullopt);
        store->setHuggingFaceToken(u"hf_new"_s);
        QTRY_VERIFY(store->huggingFaceTokenIsSet());
        QCOMPARE(store->huggingFaceTokenStatus(), QString());

        // A removal that fails leaves the secret, and so the flag, in place.
        secrets->setFailure(SecretStoreError{SecretStoreErrorKind::Unavailable, {}});
        // The error carries no detail this time, so the message ends at its full stop, without the
        // bracketed part seen in "(locked)".
        store->clearHuggingFaceToken();
        QTRY_COMPARE(store->huggingFaceTokenStatus(),
                     u"Could not remove the token: No secret service is available."_s);
        QVERIFY(store->huggingFaceTokenIsSet());
    }

    void failedKeyWriteIsReportedPerBackend()
    {
        StoreFixture fixture;
        auto *secrets = new MemorySecretStore;
        fixture.secrets = secrets;
        auto store = fixture.launch();
        settleSecrets(*store);
        secrets->setFailure(SecretStoreError{SecretStoreErrorKind::Failed, u"boom"_s});
        store->setSyntheticProviderKey(u"sk-x"_s, SyntheticBackend::openai);
        QTRY_COMPARE(store->syntheticProviderKeyStatus().value(SyntheticBackend::openai),
                     u"Could not save the API key: The secret service failed. (boom)"_s);
        // The status map has an entry only for the backend whose write failed. After the later
        // success that entry is gone, rather than left behind as empty text, which is why
        // isEmpty() holds.
        QCOMPARE(store->syntheticProviderKeyStatus().size(), 1);
        QVERIFY(!store->syntheticProviderKeyIsSet().value(SyntheticBackend::openai));
        secrets->setFailure(std::nullopt);
        store->setSyntheticProviderKey(u"sk-x"_s, SyntheticBackend::openai);
        QTRY_VERIFY(store->syntheticProviderKeyIsSet().value(SyntheticBackend::openai));
        QVERIFY(store->syntheticProviderKeyStatus().isEmpty());
    }

    void unreadableSecretsCountAsAbsent()
    {
        StoreFixture fixture;
        auto *secrets = new MemorySecretStore;
        secrets->plant(KeychainKey::account, "hf_x");
        // The failure is set before launch so that the start-up read itself meets it. The planted
        // token shows that the flag is false because of the refused read, not because the store is
        // empty.
        secrets->setFailure(SecretStoreError{SecretStoreErrorKind::AccessDenied, {}});
        fixture.secrets = secrets;
        auto store = fixture.launch();
        settleSecrets(*store);
        QVERIFY(!store->huggingFaceTokenIsSet());
    }
};

QTEST_GUILESS_MAIN(TestAppStoreSecretFailures)
#include "tst_appstoresecretfailures.moc"
