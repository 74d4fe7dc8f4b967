// The providers' model lists, fetched from a real server on the loopback interface.
#include "services/loopbackhttpserver.h"
#include "store/storekeys.h"
#include "storefixture.h"

#include <QSignalSpy>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestProviderModels : public QObject
{
    Q_OBJECT

private slots:
    void providerModelsFillAnEmptyModel()
    {
        LoopbackHttpServer server;
        QVERIFY(server.isListening());
        server.body = R"({"data":[{"id":"zeta/model"},{"id":"alpha/model"}]})";
        StoreFixture fixture;
        auto *secrets = new MemorySecretStore;
        secrets->plant(KeychainKey::syntheticAccount(SyntheticBackend::custom), "sk-custom");
        fixture.secrets = secrets;
        auto store = fixture.launch();
        SyntheticConfig config;
        config.backend = SyntheticBackend::custom;
        config.baseURL = QString::fromLatin1(server.base()) + u"/v1"_s;
        config.model = u"  "_s;
        store->jobSettings()->setSynthetic(config);

        QFuture<void> fetched = store->providerModels()->scrapeProviderModels(
                SyntheticBackend::custom);
        QVERIFY(store->providerModels()->isScanningProviderModels(SyntheticBackend::custom));
        // A base URL changed now does not reach the fetch under way.
        store->jobSettings()->editSynthetic(
                [](SyntheticConfig &c) { c.baseURL = u"http://127.0.0.1:9/v1"_s; });
        QTRY_VERIFY(fetched.isFinished());
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests.at(0).target, QByteArray("/v1/models"));
        QCOMPARE(server.requests.at(0).headers.value("authorization"),
                 QByteArray("Bearer sk-custom"));
        const QStringList ids{u"alpha/model"_s, u"zeta/model"_s};
        QCOMPARE(store->providerModels()->providerModels().value(SyntheticBackend::custom), ids);
        QCOMPARE(store->jobSettings()->synthetic().model, u"alpha/model"_s);
        QVERIFY(store->providerModels()->providerModelError().isEmpty());
        QVERIFY(store->providerModels()->isScanningProviderModels().isEmpty());

        // A failed fetch keeps the earlier list and stores the message.
        server.status = 500;
        store->jobSettings()->editSynthetic([&](SyntheticConfig &c) { c.baseURL = config.baseURL; });
        store->providerModels()->scrapeProviderModels(SyntheticBackend::custom);
        QTRY_VERIFY(store->providerModels()->isScanningProviderModels().isEmpty());
        QCOMPARE(store->providerModels()->providerModelError().value(SyntheticBackend::custom),
                 u"Provider returned HTTP 500."_s);
        QCOMPARE(store->providerModels()->providerModels().value(SyntheticBackend::custom), ids);
    }

    void fetchForAnotherBackendLeavesTheSettings()
    {
        LoopbackHttpServer server;
        server.body = R"({"data":[{"id":"local/model"}]})";
        StoreFixture fixture;
        auto store = fixture.launch();
        SyntheticConfig config;
        config.backend = SyntheticBackend::custom;
        config.baseURL = QString::fromLatin1(server.base()) + u"/v1"_s;
        config.model.clear();
        store->jobSettings()->setSynthetic(config);
        store->providerModels()->scrapeProviderModels(SyntheticBackend::lmstudio);
        QTRY_VERIFY(store->providerModels()->isScanningProviderModels().isEmpty());
        QCOMPARE(store->providerModels()->providerModels().value(SyntheticBackend::lmstudio),
                 QStringList{u"local/model"_s});
        QCOMPARE(store->jobSettings()->synthetic(), config);
        QVERIFY(!server.requests.at(0).headers.contains("authorization"));

        QSignalSpy scanning(store->providerModels(),
                            &ProviderModels::isScanningProviderModelsChanged);
        QVERIFY(store->providerModels()->scrapeProviderModels(SyntheticBackend::mlx).isFinished());
        QCOMPARE(scanning.size(), 0);
        QCOMPARE(server.requests.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProviderModels)
#include "tst_providermodels.moc"
