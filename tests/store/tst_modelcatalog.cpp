// The lists behind the pickers: the Hugging Face cache, the user's models, datasets and prompts.
#include "services/filetime.h"
#include "store/storekeys.h"
#include "storefixture.h"

#include <QSemaphore>
#include <QSignalSpy>

#include <atomic>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Creates missing parents too. The time is set after the folder exists, and an invalid date, the
// default, leaves the time the file system gave it.
void makeFolder(const QString &path, const QDateTime &modified = {})
{
    QDir().mkpath(path);
    if (modified.isValid())
        setModified(path, modified);
}

} // namespace

// Tests that need folders or saved settings lay them out before launch(), so the store finds them
// as it starts. The overlap test builds a ModelCatalog directly, with a scan function it can hold
// back.
class TestModelCatalog : public QObject
{
    Q_OBJECT

private slots:
    void startupListsTheHuggingFaceCache()
    {
        StoreFixture fixture;
        const QDateTime old = QDateTime::currentDateTime().addDays(-3);
        makeFolder(fixture.cacheRoot() + u"/models--org--older"_s, old);
        // Two days old against three. The newer folder is created second but must be listed first,
        // so the order comes from the modification time.
        makeFolder(fixture.cacheRoot() + u"/models--org--newer"_s, old.addDays(1));
        makeFolder(fixture.cacheRoot() + u"/datasets--team--data"_s);
        auto store = fixture.launch();
        // Connected only after launch() has returned. Catching both changes, busy and idle again,
        // therefore needs the startup scan to begin later, from the event loop.
        QSignalSpy scanning(store->modelCatalog(), &ModelCatalog::isScanningHFCacheChanged);
        QTRY_COMPARE(scanning.size(), 2);
        QCOMPARE(store->modelCatalog()->cachedModels().size(), 2);
        // The folder name gives both kind and id: "models--org--newer" is the model "org/newer",
        // while a "datasets--" folder goes to the other list.
        QCOMPARE(store->modelCatalog()->cachedModels().at(0).hfID, u"org/newer"_s);
        QCOMPARE(store->modelCatalog()->cachedModels().at(1).hfID, u"org/older"_s);
        QCOMPARE(store->modelCatalog()->cachedDatasets().size(), 1);
        QCOMPARE(store->modelCatalog()->cachedDatasets().at(0).hfID, u"team/data"_s);

        // A second scan that finds the same announces no list change.
        QSignalSpy models(store->modelCatalog(), &ModelCatalog::cachedModelsChanged);
        QFuture<void> refreshed = store->modelCatalog()->refreshHFCache();
        QTRY_VERIFY(refreshed.isFinished());
        // Checked as soon as the future has finished, so the busy state must be over by then.
        QVERIFY(!store->modelCatalog()->isScanningHFCache());
        QCOMPARE(models.size(), 0);
    }

    void addCustomHFAsset_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("dataset");
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QStringList>("datasets");

        // The test body plants this entry before launch, so the expected model lists begin with
        // it.
        const QStringList listed{u"mine/listed"_s};
        QTest::newRow("cache form") << u"owner--name"_s << false
                                    << (listed + QStringList{u"owner/name"_s}) << QStringList();
        // Without a slash in the text, each "--" becomes one: "a--b--c" gives "a/b/c".
        QTest::newRow("cache form, three parts")
                << u"a--b--c"_s << false << (listed + QStringList{u"a/b/c"_s}) << QStringList();
        // A slash shows that the id is already in its final form, so it is only trimmed and
        // "na--me" keeps its dashes.
        QTest::newRow("slash keeps dashes")
                << u" owner/na--me\n"_s << false << (listed + QStringList{u"owner/na--me"_s})
                << QStringList();
        // Neither a slash nor "--", so it cannot be read as owner and name and is dropped.
        QTest::newRow("single word") << u"word"_s << false << listed << QStringList();
        QTest::newRow("blank") << u"  "_s << false << listed << QStringList();
        QTest::newRow("already cached") << u"org/cached"_s << false << listed << QStringList();
        // The duplicate check has to come after the conversion: "mine--listed" only matches the
        // planted "mine/listed" once it is converted.
        QTest::newRow("already listed") << u"mine--listed"_s << false << listed << QStringList();
        // The same id is refused as a model because it is cached as one. Kinds are kept apart, so
        // as a dataset it is new.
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
        // Planting is not counted as a write, so writtenKeys() later shows only what the catalog
        // itself saved.
        fixture.settings().plant(DefaultsKey::customModelPaths, QStringList{u"mine/listed"_s});
        auto store = fixture.launch();
        // The cache has to be read before anything is added; otherwise the "already cached" row
        // would find an empty list and be accepted.
        QTRY_COMPARE(store->modelCatalog()->cachedModels().size(), 1);
        const HFCachedAsset::Kind kind = dataset ? HFCachedAsset::Kind::dataset
                                                 : HFCachedAsset::Kind::model;
        store->modelCatalog()->addCustomHFAsset(typed, kind);
        QCOMPARE(store->modelCatalog()->customModelPaths(), models);
        QCOMPARE(store->modelCatalog()->customDatasetPaths(), datasets);
        // Worked out from the expected lists: the planted model alone makes one, so a second model
        // or any dataset means the entry was taken. For "word" there is one model and no dataset,
        // so no write is expected.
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
        QSignalSpy models(store->modelCatalog(), &ModelCatalog::customModelPathsChanged);
        // Only the surrounding blanks go; the "~" is stored as typed and not expanded.
        store->modelCatalog()->addCustomLocalPath(u"  ~/models/x \n"_s, HFCachedAsset::Kind::model);
        QCOMPARE(store->modelCatalog()->customModelPaths(), QStringList{u"~/models/x"_s});
        // A duplicate changes nothing, so there is neither a second write nor a second signal.
        store->modelCatalog()->addCustomLocalPath(u"~/models/x"_s, HFCachedAsset::Kind::model);
        QCOMPARE(fixture.settings().writtenKeys(), QStringList{DefaultsKey::customModelPaths});
        QCOMPARE(models.size(), 1);

        // Removing compares exactly, and writes the list even when nothing went.
        store->modelCatalog()->removeCustomPath(u" ~/models/x"_s, HFCachedAsset::Kind::model);
        QCOMPARE(store->modelCatalog()->customModelPaths(), QStringList{u"~/models/x"_s});
        // writtenKeys() logs each write, so the same key now appears twice: once for the add and
        // once for the removal that matched nothing.
        QCOMPARE(fixture.settings().writtenKeys().size(), 2);
        store->modelCatalog()->removeCustomPath(u"~/models/x"_s, HFCachedAsset::Kind::model);
        QCOMPARE(store->modelCatalog()->customModelPaths(), QStringList());
        QCOMPARE(fixture.settings().stringList(DefaultsKey::customModelPaths),
                 std::optional(QStringList()));

        // Starts the log afresh, so that the counts below cover the prompts alone.
        fixture.settings().clearWrites();
        // Of these three adds only the first is kept and written: the second is blank after
        // trimming, and the third equals the trimmed first.
        store->modelCatalog()->addCustomSystemPrompt(u"  Be brief.\n"_s);
        store->modelCatalog()->addCustomSystemPrompt(u" \n "_s);
        store->modelCatalog()->addCustomSystemPrompt(u"Be brief."_s);
        QCOMPARE(store->modelCatalog()->customSystemPrompts(), QStringList{u"Be brief."_s});
        QCOMPARE(fixture.settings().writtenKeys(), QStringList{DefaultsKey::customSystemPrompts});
        // The trailing space stops the match, so the prompt stays, yet the list is written again
        // and the count rises to 2.
        store->modelCatalog()->removeCustomSystemPrompt(u"Be brief. "_s);
        QCOMPARE(store->modelCatalog()->customSystemPrompts(), QStringList{u"Be brief."_s});
        QCOMPARE(fixture.settings().writtenKeys().size(), 2);
        store->modelCatalog()->removeCustomSystemPrompt(u"Be brief."_s);
        QVERIFY(store->modelCatalog()->customSystemPrompts().isEmpty());
    }

    // What a local path names, looked at off the window's thread, "~" from the store's home.
    void probeLocalPath_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<LocalAssetPath::Found>("found");
        QTest::newRow("model folder") << u"~/models/qwen"_s << LocalAssetPath::Found::modelFolder;
        QTest::newRow("model folder, spaces around")
                << u"  ~/models/qwen \n"_s << LocalAssetPath::Found::modelFolder;
        QTest::newRow("folder without config.json")
                << u"~/models/empty"_s << LocalAssetPath::Found::folder;
        QTest::newRow("a file") << u"~/models/qwen/config.json"_s << LocalAssetPath::Found::file;
        // A folder named config.json does not make its parent a model.
        QTest::newRow("config.json a folder") << u"~/models/odd"_s << LocalAssetPath::Found::folder;
        QTest::newRow("nothing there") << u"~/models/gone"_s << LocalAssetPath::Found::nothing;
    }

    void probeLocalPath()
    {
        QFETCH(QString, typed);
        QFETCH(LocalAssetPath::Found, found);
        StoreFixture fixture;
        const QString models = fixture.home() + u"/models"_s;
        makeFolder(models + u"/qwen"_s);
        QFile config(models + u"/qwen/config.json"_s);
        // The file is left empty, so a folder counts as a model by the presence of config.json,
        // not by its content.
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.close();
        makeFolder(models + u"/empty"_s);
        // Makes config.json itself a folder, for the row that expects its parent to be a plain
        // folder.
        makeFolder(models + u"/odd/config.json"_s);
        auto store = fixture.launch();
        QFuture<LocalAssetPath::Found> probe = store->modelCatalog()->probeLocalPath(typed);
        QTRY_VERIFY(probe.isFinished());
        QCOMPARE(probe.result(), found);
    }

    // Re-scan pressed again and again while a scan runs: one scan, and the busy state lasts
    // until it has ended (not until the first of several overlapping scans ends).
    void rescanDuringAScanStartsNone()
    {
        // The settings, the semaphore and the counter are declared before the catalog, so they are
        // destroyed after it. The scan function uses the last two by reference.
        MemorySettingsStore settings;
        // Starts with no permits, so a scan blocks in acquire() until the test releases it. That
        // keeps the scan running for as long as the test needs.
        QSemaphore release;
        // Atomic because the scan blocks while the test carries on, so the two run on different
        // threads.
        std::atomic<int> scans = 0;
        const HFCachedAsset found{u"org/found"_s, HFCachedAsset::Kind::model,
                                  QDateTime::currentDateTime()};
        ModelCatalog catalog(settings, u"/nowhere"_s, [&](const QString &) {
            // Counted before blocking, so the test can tell that a scan has begun while it is
            // still held.
            ++scans;
            release.acquire();
            return HFCacheScanner::ScanResult{{{found.hfID, found.kind, found.modifiedAt}}, {}};
        });
        QSignalSpy busy(&catalog, &ModelCatalog::isScanningHFCacheChanged);
        QFuture<void> first = catalog.refreshHFCache();
        // Asked for before the first scan is known to have started; the third call comes while it
        // is surely running. Both must join it.
        QFuture<void> second = catalog.refreshHFCache();
        // The first scan under way.
        QTRY_COMPARE(scans.load(), 1);
        QFuture<void> third = catalog.refreshHFCache();
        QVERIFY(catalog.isScanningHFCache());
        QVERIFY(!second.isFinished() && !third.isFinished());
        // One permit lets just one scan through. A second scan started by mistake would stay
        // blocked.
        release.release();
        QTRY_VERIFY(first.isFinished());
        // Checked without another wait: calls that joined the scan finish together with the first.
        QVERIFY(second.isFinished());
        QVERIFY(third.isFinished());
        QVERIFY(!catalog.isScanningHFCache());
        QCOMPARE(scans.load(), 1);
        // Three calls but two changes, busy once and idle once.
        QCOMPARE(busy.size(), 2);
        QCOMPARE(catalog.cachedModels(), QList<HFCachedAsset>{found});

        // Once it has ended, the next press scans again.
        release.release();
        QFuture<void> later = catalog.refreshHFCache();
        // Still busy although the scan may already be done, since its end is only taken in once
        // the event loop runs.
        QVERIFY(catalog.isScanningHFCache());
        QTRY_VERIFY(later.isFinished());
        QCOMPARE(scans.load(), 2);
        QCOMPARE(busy.size(), 4);
    }
};

QTEST_GUILESS_MAIN(TestModelCatalog)
#include "tst_modelcatalog.moc"
