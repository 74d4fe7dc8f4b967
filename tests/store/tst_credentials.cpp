// The token and the provider keys through the store, against a real gnome-keyring (KEYRING).
#include "keyringitems.h"
#include "store/keychainsecretstore.h"
#include "store/storekeys.h"
#include "storefixture.h"

#include <QSignalSpy>

#include <qt6keychain/keychain.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

KeychainSecretStore *keychain()
{
    return new KeychainSecretStore(KeychainSecretStore::applicationService());
}

// The stored secret as a job would read it: the token, or the backend's key.
std::optional<QString> secretOf(AppStore &store, std::optional<SyntheticBackend> backend = {})
{
    // Two levels: the outer optional is empty until the callback has run, the inner one is empty
    // when no secret is stored. Without both, "not answered yet" and "nothing stored" could not be
    // told apart.
    std::optional<std::optional<QString>> answer;
    QObject context;
    const auto done = [&](std::optional<QString> secret) { answer = secret; };
    if (backend)
        store.credentials()->syntheticProviderKey(*backend, &context, done);
    else
        store.credentials()->huggingFaceToken(&context, done);
    // qWaitFor() runs the event loop while it polls, so the callback can arrive. On a timeout
    // qFatal() ends the process, so a late answer cannot write through the captured references
    // after this function has returned.
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 10000))
        qFatal("no answer from the keyring");
    return *answer;
}

} // namespace

// The tests compare two views of the same secret: the flags, which follow a write or removal some
// time later and so are polled, and secretOf(), which asks the keyring again.
class TestCredentials : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts from an empty keyring.
    void cleanup() { removeStoredSecrets(); }

    void tokenIsStoredTrimmed()
    {
        StoreFixture fixture;
        fixture.secrets = keychain();
        auto store = fixture.launch();
        QSignalSpy flag(store->credentials(), &Credentials::huggingFaceTokenIsSetChanged);
        // "  hf_AbC123\n" is stored as "hf_AbC123": outer white space goes, and the case of the
        // letters stays. One flag change is expected for the one write.
        store->credentials()->setHuggingFaceToken(u"  hf_AbC123\n"_s);
        QTRY_VERIFY_WITH_TIMEOUT(store->credentials()->huggingFaceTokenIsSet(), 10000);
        QCOMPARE(flag.size(), 1);
        QCOMPARE(secretOf(*store), std::optional<QString>(u"hf_AbC123"_s));
        QCOMPARE(store->credentials()->huggingFaceTokenStatus(), QString());

        // A change takes effect for the next reader at once: nothing is cached.
        store->credentials()->setHuggingFaceToken(u"hf_second"_s);
        // Read without waiting for the write to be reported: a read asked for after a write must
        // see that write's value.
        QCOMPARE(secretOf(*store), std::optional<QString>(u"hf_second"_s));

        // White space alone trims to an empty token, which removes the stored one instead of
        // storing an empty item.
        store->credentials()->setHuggingFaceToken(u" \n\t"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!store->credentials()->huggingFaceTokenIsSet(), 10000);
        QCOMPARE(secretOf(*store), std::optional<QString>());
    }

    void clearingWithNothingStored()
    {
        StoreFixture fixture;
        fixture.secrets = keychain();
        auto store = fixture.launch();
        // Removing what is not there counts as done: no error status.
        store->credentials()->clearHuggingFaceToken();
        settleSecrets(*store);
        QCOMPARE(store->credentials()->huggingFaceTokenIsSet(), false);
        QCOMPARE(store->credentials()->huggingFaceTokenStatus(), QString());
    }

    void backendKeysAreSeparate()
    {
        StoreFixture fixture;
        fixture.secrets = keychain();
        auto store = fixture.launch();
        store->credentials()->setSyntheticProviderKey(u"sk-openai"_s, SyntheticBackend::openai);
        store->credentials()->setSyntheticProviderKey(u"sk-router"_s, SyntheticBackend::openrouter);
        QTRY_VERIFY_WITH_TIMEOUT(store->credentials()->syntheticProviderKeyIsSet().value(
                                         SyntheticBackend::openrouter),
                                 10000);
        store->credentials()->clearSyntheticProviderKey(SyntheticBackend::openrouter);
        QTRY_VERIFY_WITH_TIMEOUT(!store->credentials()->syntheticProviderKeyIsSet().value(
                                         SyntheticBackend::openrouter),
                                 10000);
        QVERIFY(store->credentials()->syntheticProviderKeyIsSet().value(SyntheticBackend::openai));
        QCOMPARE(secretOf(*store, SyntheticBackend::openai), std::optional<QString>(u"sk-openai"_s));
        QCOMPARE(secretOf(*store, SyntheticBackend::openrouter), std::optional<QString>());
        QCOMPARE(secretOf(*store), std::optional<QString>());
    }

    void startupReadsTheFlags()
    {
        // The items are in the keyring before launch(), so only the start-up read can raise the
        // flags.
        writeRawKeyringItem(KeychainKey::account, "hf_stored");
        writeRawKeyringItem(KeychainKey::syntheticAccount(SyntheticBackend::ollama), "ollama-key");
        writeRawKeyringItem(KeychainKey::syntheticAccount(SyntheticBackend::custom), QByteArray());
        writeRawKeyringItem(KeychainKey::syntheticAccount(SyntheticBackend::omlx), "\xff\xfe");

        StoreFixture fixture;
        fixture.secrets = keychain();
        auto store = fixture.launch();
        settleSecrets(*store);
        QVERIFY(store->credentials()->huggingFaceTokenIsSet());
        // The map must hold an entry for each backend, false ones included: only ollama has a
        // usable key, while custom holds an empty item and omlx the bytes ff fe, which are not
        // valid UTF-8.
        QMap<SyntheticBackend, bool> expected;
        for (SyntheticBackend backend : allCases<SyntheticBackend>())
            expected.insert(backend, backend == SyntheticBackend::ollama);
        // An empty item and one that is not text both count as not set.
        QCOMPARE(store->credentials()->syntheticProviderKeyIsSet(), expected);
    }
};

QTEST_GUILESS_MAIN(TestCredentials)
#include "tst_credentials.moc"
