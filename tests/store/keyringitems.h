#pragma once

#include "store/keychainsecretstore.h"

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
