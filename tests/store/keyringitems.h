#pragma once

#include "store/keychainsecretstore.h"
#include "store/storekeys.h"

#include <QSignalSpy>
#include <QTest>

#include <qt6keychain/keychain.h>

// Writes raw bytes (text or not) as an item of the application's service, past the store.
inline void writeRawKeyringItem(
        const QString &account, const QByteArray &bytes,
        const QString &service = tessarine::KeychainSecretStore::applicationService())
{
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(account);
    job->setBinaryData(bytes);
    QSignalSpy finished(job, &QKeychain::Job::finished);
    job->start();
    QVERIFY(finished.wait(10000));
    QCOMPARE(job->error(), QKeychain::NoError);
}

// Removes the token and every provider key of the application's service, so that each test
// starts from an empty keyring.
inline void removeStoredSecrets()
{
    tessarine::KeychainSecretStore store(tessarine::KeychainSecretStore::applicationService());
    QStringList accounts{tessarine::KeychainKey::account};
    for (tessarine::SyntheticBackend backend : tessarine::allCases<tessarine::SyntheticBackend>())
        accounts.append(tessarine::KeychainKey::syntheticAccount(backend));
    QObject context;
    qsizetype removed = 0;
    for (const QString &account : std::as_const(accounts)) {
        store.remove(account, &context, [&](const tessarine::SecretWriteResult &result) {
            QVERIFY(result.hasValue());
            ++removed;
        });
    }
    QTRY_COMPARE_WITH_TIMEOUT(removed, accounts.size(), 10000);
}
