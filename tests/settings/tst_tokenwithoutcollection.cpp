// The token saved into a keyring that has no default collection: gnome-keyring started by the bus
// in a fresh session, where nothing unlocked a login keyring and its prompt to create one cannot
// show (with-keyring.sh --no-collection). The save fails saying what to do, the typed token stays
// in the masked field, and once a default keyring exists the same Save stores it.
#include "../store/storefixture.h"
#include "settings/settingsview.h"
#include "store/keychainsecretstore.h"
#include "support/filesholding.h"
#include "support/namedchild.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

const QString noCollection = u"The keyring has no default collection to keep secrets in, and "
                             "secrets are never stored anywhere else. Create a default keyring in "
                             "the desktop's passwords app (Passwords and Keys on GNOME, KWallet "
                             "on KDE), then try again."_s;

const QString secretsService = u"org.freedesktop.secrets"_s;
const QString secretsRoot = u"/org/freedesktop/secrets"_s;

QDBusMessage callSecrets(const QString &path, const QString &interface, const QString &method,
                         const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(secretsService, path, interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
}

// What the user does in the desktop's passwords app, without its prompt, which cannot show here:
// a new password keyring, made the default. gnome-keyring's own call takes the password directly.
void makeDefaultKeyring()
{
    const QDBusMessage opened = callSecrets(secretsRoot, u"org.freedesktop.Secret.Service"_s,
                                            u"OpenSession"_s,
                                            {u"plain"_s,
                                             QVariant::fromValue(QDBusVariant(QString()))});
    QVERIFY2(opened.type() == QDBusMessage::ReplyMessage, qPrintable(opened.errorMessage()));
    const auto session = qdbus_cast<QDBusObjectPath>(opened.arguments().value(1));

    QDBusArgument password;
    password.beginStructure();
    password << session << QByteArray() << QByteArray("throwaway") << u"text/plain"_s;
    password.endStructure();
    const QDBusMessage created
            = callSecrets(secretsRoot,
                          u"org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"_s,
                          u"CreateWithMasterPassword"_s,
                          {QVariantMap{{u"org.freedesktop.Secret.Collection.Label"_s, u"Login"_s}},
                           QVariant::fromValue(password)});
    QVERIFY2(created.type() == QDBusMessage::ReplyMessage, qPrintable(created.errorMessage()));
    const auto collection = qdbus_cast<QDBusObjectPath>(created.arguments().value(0));

    const QDBusMessage aliased = callSecrets(secretsRoot, u"org.freedesktop.Secret.Service"_s,
                                             u"SetAlias"_s,
                                             {u"default"_s, QVariant::fromValue(collection)});
    QVERIFY2(aliased.type() == QDBusMessage::ReplyMessage, qPrintable(aliased.errorMessage()));
}

} // namespace

class TestTokenWithoutCollection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Anywhere else the keyring could be the user's own, or could show a prompt and wait.
        QVERIFY2(qEnvironmentVariableIsSet("TESSARINE_TEST_KEYRING_WITHOUT_COLLECTION"),
                 "run through tests/support/with-keyring.sh --no-collection");
    }

    // Before the next test makes a default keyring.
    void writeSaysWhatToDo()
    {
        KeychainSecretStore store(KeychainSecretStore::applicationService());
        QObject context;
        std::optional<SecretWriteResult> written;
        store.write(u"probe"_s, u"hf_StoreCanary815"_s, &context,
                    [&](const SecretWriteResult &result) { written = result; });
        QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), 30000);
        QVERIFY(!written->hasValue());
        QCOMPARE(written->error().kind, SecretStoreErrorKind::NoDefaultCollection);
        QCOMPARE(secretStoreErrorMessage(written->error()), noCollection);
        QCOMPARE(KeychainSecretStore::defaultCollectionOnSessionBus(),
                 KeychainSecretStore::DefaultCollection::Missing);
        QCOMPARE(filesHolding(QDir::homePath(), "hf_StoreCanary815"), QStringList());
    }

    void fieldKeepsTheTokenUntilTheKeyringIsFixed()
    {
        StoreFixture fixture;
        fixture.secrets = new KeychainSecretStore(KeychainSecretStore::applicationService());
        auto store = fixture.launch();
        settleSecrets(*store);
        SettingsView view(SettingsView::Parts{*store->preferences(), *store->credentials(),
                                              *store->pythonSetup(), *store->jobs(),
                                              *store->navigation(), store->machine().home});
        view.resize(560, 900);
        view.show();
        auto *entry = child<QLineEdit>(view, u"token.entry"_s);
        auto *save = child<QPushButton>(view, u"token.save"_s);
        auto *failure = child<QLabel>(view, u"token.failure"_s);
        const QString token = u"hf_FieldCanary4711"_s;

        child<QPushButton>(view, u"token.edit"_s)->click();
        QTest::keyClicks(entry, token);
        save->click();
        QTRY_VERIFY_WITH_TIMEOUT(failure->isVisible(), 30000);
        QCOMPARE(failure->text(), u"Could not save the token: "_s + noCollection);
        // The typed token is back in the field, masked, ready for another Save.
        QTRY_VERIFY(entry->isVisible());
        QCOMPARE(entry->text(), token);
        QCOMPARE(entry->echoMode(), QLineEdit::Password);
        QVERIFY(save->isEnabled());
        QVERIFY(!store->credentials()->huggingFaceTokenIsSet());
        for (const QLabel *label : view.findChildren<QLabel *>())
            QVERIFY(!label->text().contains(token));
        QCOMPARE(filesHolding(QDir::homePath(), token.toUtf8()), QStringList());
        QCOMPARE(filesHolding(fixture.root(), token.toUtf8()), QStringList());

        makeDefaultKeyring();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(KeychainSecretStore::defaultCollectionOnSessionBus(),
                 KeychainSecretStore::DefaultCollection::Usable);

        save->click();
        QTRY_VERIFY_WITH_TIMEOUT(store->credentials()->huggingFaceTokenIsSet(), 30000);
        QVERIFY(!failure->isVisible());
        QVERIFY(!entry->isVisible());
        QCOMPARE(entry->text(), QString());
        std::optional<std::optional<QString>> stored;
        QObject context;
        store->credentials()->huggingFaceToken(&context,
                                               [&](std::optional<QString> t) { stored = t; });
        QTRY_VERIFY_WITH_TIMEOUT(stored.has_value(), 10000);
        QCOMPARE(*stored, std::optional<QString>(token));
    }
};

QTEST_MAIN(TestTokenWithoutCollection)
#include "tst_tokenwithoutcollection.moc"
