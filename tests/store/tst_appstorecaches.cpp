// The lists behind the pickers: the Hugging Face cache, the user's models, datasets and prompts,
// the providers' model lists, and the local run outputs.
#include "services/filetime.h"
#include "services/loopbackhttpserver.h"
#include "store/storekeys.h"
#include "storefixture.h"

#include <QSignalSpy>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// An invalid `modified`, the default, leaves the time the folder got when it was made.
void makeFolder(const QString &path, const QDateTime &modified = {})
{
    QDir().mkpath(path);
    if (modified.isValid())
        setModified(path, modified);
}

// Opening for writing makes an empty file but not its folder, which must already exist.
void makeFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

} // namespace

class TestAppStoreCaches : public QObject
{
    Q_OBJECT

private slots:
    void startupListsTheHuggingFaceCache()
    {
        StoreFixture fixture;
        // The times are set by hand, three and two days back, because folders made one right after
        // the other would be too close together to order reliably. The list is expected newest
        // first.
        const QDateTime old = QDateTime::currentDateTime().addDays(-3);
        makeFolder(fixture.cacheRoot() + u"/models--org--older"_s, old);
        makeFolder(fixture.cacheRoot() + u"/models--org--newer"_s, old.addDays(1));
        makeFolder(fixture.cacheRoot() + u"/datasets--team--data"_s);
        auto store = fixture.launch();
        QSignalSpy scanning(store.get(), &AppStore::isScanningHFCacheChanged);
        QTRY_COMPARE(scanning.size(), 2);
        QCOMPARE(store->cachedModels().size(), 2);
        QCOMPARE(store->cachedModels().at(0).hfID, u"org/newer"_s);
        QCOMPARE(store->cachedModels().at(1).hfID, u"org/older"_s);
        QCOMPARE(store->cachedDatasets().size(), 1);
        QCOMPARE(store->cachedDatasets().at(0).hfID, u"team/data"_s);

        // A second scan that finds the same announces no list change.
        QSignalSpy models(store.get(), &AppStore::cachedModelsChanged);
        QFuture<void> refreshed = store->refreshHFCache();
        QTRY_VERIFY(refreshed.isFinished());
        QVERIFY(!store->isScanningHFCache());
        QCOMPARE(models.size(), 0);
    }

    void addCustomHFAsset_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("dataset");
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QStringList>("datasets");

        // Each row's `models` column is the full list expected afterwards, so it starts with this
        // entry, which the test plants before the launch.
        const QStringList listed{u"mine/listed"_s};
        // Two dashes stand for a slash, as in the cache's folder names, where models--org--cached
        // is the model org/cached.
        QTest::newRow("cache form") << u"owner--name"_s << false
                                    << (listed + QStringList{u"owner/name"_s}) << QStringList();
        QTest::newRow("cache form, three parts")
                << u"a--b--c"_s << false << (listed + QStringList{u"a/b/c"_s}) << QStringList();
        // A slash in the typed text marks it as an id already, so "na--me" is left as it is; only
        // the whitespace around the text goes.
        QTest::newRow("slash keeps dashes")
                << u" owner/na--me\n"_s << false << (listed + QStringList{u"owner/na--me"_s})
                << QStringList();
        QTest::newRow("single word") << u"word"_s << false << listed << QStringList();
        QTest::newRow("blank") << u"  "_s << false << listed << QStringList();
        QTest::newRow("already cached") << u"org/cached"_s << false << listed << QStringList();
        // The comparison is made after the conversion: "mine--listed" becomes "mine/listed", which
        // is in the list.
        QTest::newRow("already listed") << u"mine--listed"_s << false << listed << QStringList();
        // The id refused as a model above is accepted as a dataset, since the cache holds it only
        // as a model.
        QTest::newRow("dataset") << u"org/cached"_s << true << listed
                                 << QStringList{u"org/cached"_s};
    }

    void addCustomHFAsset()
    {
        QFETCH(QString, typed);
        QFETCH(bool, dataset);
        QFETCH(QStringList, models);
        QFETCH(QStringList, datasets);
        StoreFixture fixture;
        makeFolder(fixture.cacheRoot() + u"/models--org--cached"_s);
        fixture.settings().plant(DefaultsKey::customModelPaths, QStringList{u"mine/listed"_s});
        auto store = fixture.launch();
        // The cached models are not known until the start-up scan delivers them; without this wait
        // "org/cached" could be taken for a new model.
        QTRY_COMPARE(store->cachedModels().size(), 1);
        const HFCachedAsset::Kind kind = dataset ? HFCachedAsset::Kind::dataset
                                                 : HFCachedAsset::Kind::model;
        store->addCustomHFAsset(typed, kind);
        QCOMPARE(store->customModelPaths(), models);
        QCOMPARE(store->customDatasetPaths(), datasets);
        // Worked out from the row's expectations: more models than the one planted, or a dataset.
        // The "blank" row has one model and no datasets, which gives false, so no key may be
        // written.
        const bool added = models.size() > 1 || !datasets.isEmpty();
        const QString key = dataset ? DefaultsKey::customDatasetPaths
                                    : DefaultsKey::customModelPaths;
        QCOMPARE(fixture.settings().writtenKeys(), added ? QStringList{key} : QStringList());
        if (added)
            QCOMPARE(fixture.settings().stringList(key), std::optional(dataset ? datasets : models));
    }

    void localPathsAndPrompts()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        QSignalSpy models(store.get(), &AppStore::customModelPathsChanged);
        // The path loses the whitespace around it, but "~" is not expanded: it is kept as typed.
        store->addCustomLocalPath(u"  ~/models/x \n"_s, HFCachedAsset::Kind::model);
        QCOMPARE(store->customModelPaths(), QStringList{u"~/models/x"_s});
        store->addCustomLocalPath(u"~/models/x"_s, HFCachedAsset::Kind::model);
        QCOMPARE(fixture.settings().writtenKeys(), QStringList{DefaultsKey::customModelPaths});
        QCOMPARE(models.size(), 1);

        // Removing compares exactly, and writes the list even when nothing went.
        store->removeCustomPath(u" ~/models/x"_s, HFCachedAsset::Kind::model);
        QCOMPARE(store->customModelPaths(), QStringList{u"~/models/x"_s});
        QCOMPARE(fixture.settings().writtenKeys().size(), 2);
        store->removeCustomPath(u"~/models/x"_s, HFCachedAsset::Kind::model);
        QCOMPARE(store->customModelPaths(), QStringList());
        // The optional must hold an empty list, so removing the last path leaves the key in the
        // settings instead of deleting it.
        QCOMPARE(fixture.settings().stringList(DefaultsKey::customModelPaths),
                 std::optional(QStringList()));

        // Clears the record so that the counts below concern the prompts alone. Of the three adds
        // that follow only the first writes: the second is blank, and the third equals the first
        // once that is trimmed.
        fixture.settings().clearWrites();
        store->addCustomSystemPrompt(u"  Be brief.\n"_s);
        store->addCustomSystemPrompt(u" \n "_s);
        store->addCustomSystemPrompt(u"Be brief."_s);
        QCOMPARE(store->customSystemPrompts(), QStringList{u"Be brief."_s});
        QCOMPARE(fixture.settings().writtenKeys(), QStringList{DefaultsKey::customSystemPrompts});
        // The trailing space matches nothing, yet the unchanged list is written again, hence the
        // second entry below.
        store->removeCustomSystemPrompt(u"Be brief. "_s);
        QCOMPARE(store->customSystemPrompts(), QStringList{u"Be brief."_s});
        QCOMPARE(fixture.settings().writtenKeys().size(), 2);
        store->removeCustomSystemPrompt(u"Be brief."_s);
        QVERIFY(store->customSystemPrompts().isEmpty());
    }

    void providerModelsFillAnEmptyModel()
    {
        // Declared ahead of the store so that it is destroyed after it, and a request still under
        // way keeps its server to the end.
        LoopbackHttpServer server;
        QVERIFY(server.isListening());
        // The ids come in reverse order, so the list expected below shows that they are sorted,
        // and the model filled in is the first of the sorted list.
        server.body = R"({"data":[{"id":"zeta/model"},{"id":"alpha/model"}]})";
        StoreFixture fixture;
        // The fixture holds only a plain pointer; launch() passes it to the store, which takes it,
        // and resets the field. This local pointer must not be deleted here.
        auto *secrets = new MemorySecretStore;
        secrets->plant(KeychainKey::syntheticAccount(SyntheticBackend::custom), "sk-custom");
        fixture.secrets = secrets;
        auto store = fixture.launch();
        SyntheticConfig config;
        config.backend = SyntheticBackend::custom;
        config.baseURL = QString::fromLatin1(server.base()) + u"/v1"_s;
        // Blank but not empty: a model made of spaces counts as not chosen, so the fetch fills it
        // in.
        config.model = u"  "_s;
        store->setSynthetic(config);

        QFuture<void> fetched = store->scrapeProviderModels(SyntheticBackend::custom);
        // The flag is on as soon as the call returns, before the event loop runs. Later waits that
        // look only at the flags rely on this; otherwise they could pass before the fetch had
        // begun.
        QVERIFY(store->isScanningProviderModels(SyntheticBackend::custom));
        // A base URL changed now does not reach the fetch under way.
        store->editSynthetic([](SyntheticConfig &c) { c.baseURL = u"http://127.0.0.1:9/v1"_s; });
        QTRY_VERIFY(fetched.isFinished());
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests.at(0).target, QByteArray("/v1/models"));
        QCOMPARE(server.requests.at(0).headers.value("authorization"),
                 QByteArray("Bearer sk-custom"));
        const QStringList ids{u"alpha/model"_s, u"zeta/model"_s};
        QCOMPARE(store->providerModels().value(SyntheticBackend::custom), ids);
        QCOMPARE(store->synthetic().model, u"alpha/model"_s);
        QVERIFY(store->providerModelError().isEmpty());
        QVERIFY(store->isScanningProviderModels().isEmpty());

        // A failed fetch keeps the earlier list and stores the message.
        server.status = 500;
        // The edit made during the first fetch left the form pointing at port 9. Without the old
        // address back, the request would not reach this server and its status 500.
        store->editSynthetic([&](SyntheticConfig &c) { c.baseURL = config.baseURL; });
        store->scrapeProviderModels(SyntheticBackend::custom);
        QTRY_VERIFY(store->isScanningProviderModels().isEmpty());
        QCOMPARE(store->providerModelError().value(SyntheticBackend::custom),
                 u"Provider returned HTTP 500."_s);
        QCOMPARE(store->providerModels().value(SyntheticBackend::custom), ids);
    }

    void fetchForAnotherBackendLeavesTheSettings()
    {
        LoopbackHttpServer server;
        server.body = R"({"data":[{"id":"local/model"}]})";
        StoreFixture fixture;
        auto store = fixture.launch();
        SyntheticConfig config;
        config.backend = SyntheticBackend::custom;
        // The form's backend is custom, yet the lmstudio fetch below uses this base URL too: its
        // list comes from this server.
        config.baseURL = QString::fromLatin1(server.base()) + u"/v1"_s;
        // Left empty on purpose: a fallback applied for the wrong backend would fill it, and the
        // comparison of the whole config below would then fail. Only a fetch for the form's own
        // backend may touch the form.
        config.model.clear();
        store->setSynthetic(config);
        store->scrapeProviderModels(SyntheticBackend::lmstudio);
        QTRY_VERIFY(store->isScanningProviderModels().isEmpty());
        QCOMPARE(store->providerModels().value(SyntheticBackend::lmstudio),
                 QStringList{u"local/model"_s});
        QCOMPARE(store->synthetic(), config);
        QVERIFY(!server.requests.at(0).headers.contains("authorization"));

        QSignalSpy scanning(store.get(), &AppStore::isScanningProviderModelsChanged);
        // For mlx the returned future is already finished, the flag does not change and no request
        // goes out, so the server's count stays at 1.
        QVERIFY(store->scrapeProviderModels(SyntheticBackend::mlx).isFinished());
        QCOMPARE(scanning.size(), 0);
        QCOMPARE(server.requests.size(), 1);
    }

    void modelFallback_data()
    {
        QTest::addColumn<SyntheticBackend>("backend");
        QTest::addColumn<SyntheticKind>("kind");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("teacher");
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QString>("expectedModel");
        QTest::addColumn<QString>("expectedTeacher");

        // The spaces around the first id show that the fallback trims what it puts in.
        const QStringList list{u"  first/id "_s, u"second/id"_s};
        QTest::newRow("sft blank model") << SyntheticBackend::openai << SyntheticKind::sft << u" "_s
                                         << u"t"_s << list << u"first/id"_s << u"t"_s;
        QTest::newRow("sft model kept") << SyntheticBackend::openai << SyntheticKind::sft << u"m"_s
                                        << u""_s << list << u"m"_s << u""_s;
        // The kind decides which field is filled: dpo takes the teacher model and leaves the model
        // empty, sft the other way round.
        QTest::newRow("dpo blank teacher") << SyntheticBackend::ollama << SyntheticKind::dpo
                                           << u""_s << u""_s << list << u""_s << u"first/id"_s;
        QTest::newRow("dpo teacher kept") << SyntheticBackend::ollama << SyntheticKind::dpo << u""_s
                                          << u"t"_s << list << u""_s << u"t"_s;
        // Only the first id is considered; when it is blank, "second" is not tried in its place.
        QTest::newRow("first id blank")
                << SyntheticBackend::custom << SyntheticKind::sft << u""_s << u""_s
                << QStringList{u" "_s, u"second"_s} << u""_s << u""_s;
        QTest::newRow("no ids") << SyntheticBackend::custom << SyntheticKind::sft << u""_s << u""_s
                                << QStringList() << u""_s << u""_s;
        QTest::newRow("mlx never") << SyntheticBackend::mlx << SyntheticKind::sft << u""_s << u""_s
                                   << list << u""_s << u""_s;
    }

    void modelFallback()
    {
        QFETCH(SyntheticBackend, backend);
        QFETCH(SyntheticKind, kind);
        QFETCH(QString, model);
        QFETCH(QString, teacher);
        QFETCH(QStringList, models);
        SyntheticConfig config;
        config.backend = backend;
        config.kind = kind;
        config.model = model;
        config.teacherModel = teacher;
        AppStore::applySyntheticModelFallback(config, models);
        QTEST(config.model, "expectedModel");
        QTEST(config.teacherModel, "expectedTeacher");
    }

    void localRunOutputs()
    {
        StoreFixture fixture;
        const QString root = fixture.root() + u"/runs"_s;
        const QDateTime now = QDateTime::currentDateTime();
        makeFolder(root + u"/older/adapters"_s);
        makeFolder(root + u"/newer/generated-data"_s);
        makeFile(root + u"/newer/adapters"_s); // a file named adapters counts too
        makeFolder(root + u"/.hidden/adapters"_s);
        makeFolder(root + u"/nothing"_s);
        makeFile(root + u"/plain-file"_s);
        // Set after the folders are filled, since adding an entry to a folder moves its modified
        // time to now. One and two days back put "newer" first in the lists.
        setModified(root + u"/older"_s, now.addDays(-2));
        setModified(root + u"/newer"_s, now.addDays(-1));
        // A link in the output folder is no run folder, wherever it points.
        makeFolder(fixture.root() + u"/elsewhere/adapters"_s);
        makeFolder(fixture.root() + u"/elsewhere/generated-data"_s);
        // The target holds both subfolders, so a link that was followed would show up in both
        // lists.
        QVERIFY(QFile::link(fixture.root() + u"/elsewhere"_s, root + u"/linked"_s));
        auto store = fixture.launch();
        store->setOutputRoot(root);
        QFuture<void> refreshed = store->refreshLocalRunOutputs();
        QTRY_VERIFY(refreshed.isFinished());
        QCOMPARE(store->trainingRunOutputs(),
                 (QList<LocalRunOutput>{{u"newer"_s, root + u"/newer/adapters"_s},
                                        {u"older"_s, root + u"/older/adapters"_s}}));
        QCOMPARE(store->syntheticRunOutputs(),
                 (QList<LocalRunOutput>{{u"newer"_s, root + u"/newer/generated-data"_s}}));

        store->setOutputRoot(root + u"/missing"_s);
        store->refreshLocalRunOutputs();
        QTRY_VERIFY(store->trainingRunOutputs().isEmpty());
        // Only the training list is waited for, so both lists must be replaced in the same step
        // for this check to hold.
        QVERIFY(store->syntheticRunOutputs().isEmpty());
    }

    void blankOutputRootListsTheDefaultFolder()
    {
        StoreFixture fixture;
        makeFolder(fixture.home() + u"/.tessarine/runs/r1/adapters"_s);
        auto store = fixture.launch();
        // An empty root stands for the default, .tessarine/runs under the temporary home, which is
        // where the run was put.
        store->setOutputRoot(QString());
        store->refreshLocalRunOutputs();
        QTRY_COMPARE(store->trainingRunOutputs().size(), 1);
        QCOMPARE(store->trainingRunOutputs().at(0).name, u"r1"_s);
    }
};

QTEST_GUILESS_MAIN(TestAppStoreCaches)
#include "tst_appstorecaches.moc"
