// Without any secret service, a secret must never land on disk in plain text: the write fails.
#include "store/keychainsecretstore.h"
#include "storefixture.h"

#include <QDirIterator>
#include <QFile>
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

    QStringList filesHoldingTheSecret(const QString &folder) const
    {
        QStringList found;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(m_secret))
                found.append(file.fileName());
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // No bus at all; and a throw-away home, so that any plain-text fallback would be seen.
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
        QVERIFY(!secretStoreErrorMessage(written->error()).isEmpty());
        QCOMPARE(filesHoldingTheSecret(m_home.path()), QStringList());

        std::optional<SecretReadResult> read;
        store.read(u"huggingface-token"_s, &context,
                   [&](const SecretReadResult &result) { read = result; });
        QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), 30000);
        QVERIFY(!read->hasValue());
    }

    void storeReportsTheFailureBesideTheField()
    {
        StoreFixture fixture;
        fixture.secrets = new KeychainSecretStore(KeychainSecretStore::applicationService());
        auto store = fixture.launch();
        store->credentials()->setHuggingFaceToken(QString::fromLatin1(m_secret));
        QTRY_VERIFY_WITH_TIMEOUT(!store->credentials()->huggingFaceTokenStatus().isEmpty(), 30000);
        QVERIFY(store->credentials()->huggingFaceTokenStatus().startsWith(
                u"Could not save the token: "_s));
        QVERIFY(!store->credentials()->huggingFaceTokenIsSet());
        QCOMPARE(filesHoldingTheSecret(m_home.path()), QStringList());
        QCOMPARE(filesHoldingTheSecret(fixture.root()), QStringList());
        QVERIFY(!fixture.settings().value(u"huggingface-token"_s).isValid());
    }
};

QTEST_GUILESS_MAIN(TestSecretStoreWithoutService)
#include "tst_secretstorewithoutservice.moc"
