// The providers' model lists, fetched from a real server on the loopback interface.
#include "services/loopbackhttpserver.h"
#include "store/storekeys.h"
#include "storefixture.h"

#include <QSignalSpy>

using namespace tessarine;
using namespace Qt::StringLiterals;

// Runs ProviderModels against a local HTTP server that records requests and replies with the
// status and body a test gives it. A fetch uses the base URL from the job settings and a key from
// the secret store, then files the sorted model ids under the backend asked for. It also fills in
// the chosen model, but only if that is blank and the settings name the same backend. Replies
// arrive through the event loop, so the tests wait for the scanning state or the future before
// reading results.
class TestProviderModels : public QObject
{
    Q_OBJECT

private slots:
    void providerModelsFillAnEmptyModel()
    {
        LoopbackHttpServer server;
        QVERIFY(server.isListening());
        // The ids come in reverse order on purpose: the list must be sorted, and the model filled
        // in is the first after sorting, alpha/model.
        server.body = R"({"data":[{"id":"zeta/model"},{"id":"alpha/model"}]})";
        StoreFixture fixture;
        auto *secrets = new MemorySecretStore;
        secrets->plant(KeychainKey::syntheticAccount(SyntheticBackend::custom), "sk-custom");
        fixture.secrets = secrets;
        auto store = fixture.launch();
        SyntheticConfig config;
        config.backend = SyntheticBackend::custom;
        config.baseURL = QString::fromLatin1(server.base()) + u"/v1"_s;
        // Two spaces rather than nothing: a model of blanks counts as unset and may be filled in.
        config.model = u"  "_s;
        store->jobSettings()->setSynthetic(config);

        QFuture<void> fetched = store->providerModels()->scrapeProviderModels(
                SyntheticBackend::custom);
        // The backend is marked as scanning before the call returns, so a view can show it at
        // once.
        QVERIFY(store->providerModels()->isScanningProviderModels(SyntheticBackend::custom));
        // A base URL changed now does not reach the fetch under way.
        store->jobSettings()->editSynthetic(
                [](SyntheticConfig &c) { c.baseURL = u"http://127.0.0.1:9/v1"_s; });
        QTRY_VERIFY(fetched.isFinished());
        // The request reaching this server shows that the base URL was taken when the fetch began;
        // a later read would have gone to port 9.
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
        // Puts back the server's address, which the edit during the first fetch had replaced;
        // otherwise the fetch would not reach the server and its status 500.
        store->jobSettings()->editSynthetic([&](SyntheticConfig &c) { c.baseURL = config.baseURL; });
        store->providerModels()->scrapeProviderModels(SyntheticBackend::custom);
        QTRY_VERIFY(store->providerModels()->isScanningProviderModels().isEmpty());
        QCOMPARE(store->providerModels()->providerModelError().value(SyntheticBackend::custom),
                 u"Provider returned HTTP 500."_s);
        QCOMPARE(store->providerModels()->providerModels().value(SyntheticBackend::custom), ids);
    }

    // A fetch abandoned by its caller (a picker that went away) ends at once and leaves no error
    // behind, neither then nor when the server answers late.
    void cancelledFetchLeavesNoError()
    {
        LoopbackHttpServer server;
        // The server takes the request but holds back its reply, so the fetch is still under way
        // when it is cancelled.
        server.answers = false;
        server.body = R"({"data":[{"id":"late/model"}]})";
        StoreFixture fixture;
        auto store = fixture.launch();
        ProviderModels *models = store->providerModels();
        store->jobSettings()->editSynthetic([&](SyntheticConfig &c) {
            c.backend = SyntheticBackend::custom;
            c.baseURL = QString::fromLatin1(server.base()) + u"/v1"_s;
            c.model.clear();
        });
        QFuture<void> fetch = models->scrapeProviderModels(SyntheticBackend::custom);
        // Waits until the request has arrived, so that the cancel meets a live connection and not
        // a fetch that has yet to send anything.
        QTRY_COMPARE(server.requests.size(), 1);
        QSignalSpy errors(models, &ProviderModels::providerModelErrorChanged);
        fetch.cancel();
        QTRY_VERIFY(!models->isScanningProviderModels(SyntheticBackend::custom));
        QVERIFY(fetch.isFinished());
        // A second fetch of the same backend, cancelled before its key is even read.
        QFuture<void> early = models->scrapeProviderModels(SyntheticBackend::custom);
        // No event loop turn lies between the start and this cancel, so the fetch is stopped at
        // its earliest stage.
        early.cancel();
        QTRY_VERIFY(models->isScanningProviderModels().isEmpty());
        // The abandoned requests are aborted as their contexts go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deferred deletions are delivered by the explicit call above, as processEvents() alone
        // may leave them waiting. This turn then handles whatever the aborted requests set off,
        // before the errors are counted.
        QCoreApplication::processEvents();
        QCOMPARE(errors.size(), 0);
        QVERIFY(models->providerModelError().isEmpty());
        QVERIFY(models->providerModels().isEmpty());
        // The model was cleared beforehand, so a late reply that still got through would show up
        // here as late/model.
        QCOMPARE(store->jobSettings()->synthetic().model, QString());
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
        // The settings name the custom backend, but the request still goes to their base URL, and
        // the result is filed under lmstudio.
        store->providerModels()->scrapeProviderModels(SyntheticBackend::lmstudio);
        QTRY_VERIFY(store->providerModels()->isScanningProviderModels().isEmpty());
        QCOMPARE(store->providerModels()->providerModels().value(SyntheticBackend::lmstudio),
                 QStringList{u"local/model"_s});
        // The whole configuration is compared: the model is blank and could be filled, but the
        // list belongs to another backend.
        QCOMPARE(store->jobSettings()->synthetic(), config);
        // No key was planted in this test, and the header is left out altogether rather than sent
        // empty.
        QVERIFY(!server.requests.at(0).headers.contains("authorization"));

        QSignalSpy scanning(store->providerModels(),
                            &ProviderModels::isScanningProviderModelsChanged);
        // For this backend the future is already finished on return: nothing is marked as
        // scanning, and the server's count stays at the one earlier request.
        QVERIFY(store->providerModels()->scrapeProviderModels(SyntheticBackend::mlx).isFinished());
        QCOMPARE(scanning.size(), 0);
        QCOMPARE(server.requests.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProviderModels)
#include "tst_providermodels.moc"
