// A secret the service does not take: the flag keeps telling what is really stored, and the
// status beside the field says why.
#include "store/storekeys.h"
#include "storefixture.h"

#include <QSignalSpy>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestCredentialFailures : public QObject
{
    Q_OBJECT

private slots:
    void failedWriteLeavesTheFlag()
    {
        StoreFixture fixture;
        auto *secrets = new MemorySecretStore;
        fixture.secrets = secrets;
        auto store = fixture.launch();
        settleSecrets(*store);
        secrets->setFailure(SecretStoreError{SecretStoreErrorKind::AccessDenied, u"locked"_s});
        QSignalSpy flag(store->credentials(), &Credentials::huggingFaceTokenIsSetChanged);
        store->credentials()->setHuggingFaceToken(u"hf_new"_s);
        QTRY_COMPARE(store->credentials()->huggingFaceTokenStatus(),
                     u"Could not save the token: The keyring is locked or refused access. "
                     "(locked)"_s);
        QVERIFY(!store->credentials()->huggingFaceTokenIsSet());
        QCOMPARE(flag.size(), 0);
        QCOMPARE(secrets->itemCount(), 0);

        // Once the keyring takes it, the status clears and the flag follows.
        secrets->setFailure(std::nullopt);
        store->credentials()->setHuggingFaceToken(u"hf_new"_s);
        QTRY_VERIFY(store->credentials()->huggingFaceTokenIsSet());
        QCOMPARE(store->credentials()->huggingFaceTokenStatus(), QString());

        // A removal that fails leaves the secret, and so the flag, in place.
        secrets->setFailure(SecretStoreError{SecretStoreErrorKind::Unavailable, {}});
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
        QCOMPARE(store->credentials()->syntheticProviderKeyStatus().size(), 1);
        QVERIFY(!store->credentials()->syntheticProviderKeyIsSet().value(SyntheticBackend::openai));
        secrets->setFailure(std::nullopt);
        store->credentials()->setSyntheticProviderKey(u"sk-x"_s, SyntheticBackend::openai);
        QTRY_VERIFY(
                store->credentials()->syntheticProviderKeyIsSet().value(SyntheticBackend::openai));
        QVERIFY(store->credentials()->syntheticProviderKeyStatus().isEmpty());
    }

    void unreadableSecretsCountAsAbsent()
    {
        StoreFixture fixture;
        auto *secrets = new MemorySecretStore;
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
