// The store as the application makes it: every part's first state, the saved preferences each
// part loads, and the three refreshes of start-up.
#include "store/storekeys.h"
#include "storefixture.h"

#include <QSignalSpy>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The property each key loads into, as a QVariant for the table below.
QVariant loadedValue(const AppStore &store, const QString &key)
{
    if (key == DefaultsKey::outputRoot)
        return store.preferences()->outputRoot();
    if (key == DefaultsKey::selectedPythonPath)
        return store.pythonSetup()->pythonExecutable();
    if (key == DefaultsKey::customPythonPath)
        return store.pythonSetup()->customPythonPath();
    if (key == DefaultsKey::customModelPaths)
        return store.modelCatalog()->customModelPaths();
    if (key == DefaultsKey::customDatasetPaths)
        return store.modelCatalog()->customDatasetPaths();
    if (key == DefaultsKey::customSystemPrompts)
        return store.modelCatalog()->customSystemPrompts();
    if (key == DefaultsKey::decorativeAnimationsEnabled)
        return store.preferences()->decorativeAnimationsEnabled();
    if (key == DefaultsKey::completionNotificationsEnabled)
        return store.preferences()->completionNotificationsEnabled();
    if (key == DefaultsKey::resourceGuardMemoryPercent)
        return store.preferences()->resourceGuardMemoryPercent();
    if (key == DefaultsKey::iogpuWiredLimitMB)
        return store.preferences()->iogpuWiredLimitMB();
    // The key says the tour is done while the property says it is to be shown, so the value is
    // negated: a stored true must read back as true here.
    if (key == DefaultsKey::onboardingCompleted)
        return !store.navigation()->showsOnboarding();
    if (key == DefaultsKey::packagePath)
        return store.pythonSetup()->packagePath();
    if (key == DefaultsKey::workingDirectory)
        return store.pythonSetup()->workingDirectory();
    // A key not handled above gives an invalid QVariant. storedSettingsLoad turns an invalid
    // expectation into a path before comparing, so a key left out here makes its row fail instead
    // of matching by accident.
    return {};
}

} // namespace

class TestAppStore : public QObject
{
    Q_OBJECT

private slots:
    void firstLaunchWithNothingStored()
    {
        // Declared before the store and so destroyed after it: the temporary folders and the
        // settings are still there while the store shuts down.
        StoreFixture fixture;
        auto store = fixture.launch();
        // The three start-up refreshes begin once the event loop runs.
        QSignalSpy scanningPythons(store->pythonSetup(), &PythonSetup::isScanningPythonsChanged);
        QSignalSpy scanningCache(store->modelCatalog(), &ModelCatalog::isScanningHFCacheChanged);
        QSignalSpy refreshingRuns(store->runHistory(),
                                  &RunHistory::isRefreshingPersistedRunsChanged);
        // From launch() to settleSecrets() nothing runs the event loop, so these checks see what
        // making the store alone set up, before a start-up refresh could change it.
        QCOMPARE(store->navigation()->selection(), SidebarSection::train);
        QCOMPARE(store->navigation()->columnVisibility(), ColumnVisibility::all);
        QCOMPARE(store->jobSettings()->training(), TrainingConfig());
        QCOMPARE(store->jobSettings()->synthetic(), SyntheticConfig());
        QCOMPARE(store->jobSettings()->hfUpload(), HFUploadConfig());
        QVERIFY(store->navigation()->showsOnboarding());
        QCOMPARE(store->pythonSetup()->pythonExecutable(), u"/usr/bin/python3"_s);
        QCOMPARE(store->pythonSetup()->customPythonPath(), QString());
        QCOMPARE(store->preferences()->outputRoot(), fixture.home() + u"/.tessarine/runs"_s);
        QCOMPARE(store->pythonSetup()->packagePath(), fixture.projectRoot() + u"/vendor/velotune"_s);
        QCOMPARE(store->pythonSetup()->workingDirectory(), fixture.projectRoot());
        QCOMPARE(store->preferences()->decorativeAnimationsEnabled(), true);
        QCOMPARE(store->preferences()->completionNotificationsEnabled(), false);
        QCOMPARE(store->preferences()->resourceGuardMemoryPercent(), 78);
        QCOMPARE(store->preferences()->iogpuWiredLimitMB(), qint64(21504));
        QVERIFY(store->jobs()->runs().isEmpty());
        // A flag whose read is still pending cannot be told from one whose read found nothing, so
        // the reads asked at start-up are waited for before the flags are checked.
        settleSecrets(*store);
        QCOMPARE(store->credentials()->huggingFaceTokenIsSet(), false);
        QCOMPARE(store->credentials()->syntheticProviderKeyIsSet().size(), 7);
        // The fallback passed to value() is true, so a backend without an entry fails the check
        // instead of passing as not set.
        for (SyntheticBackend backend : allCases<SyntheticBackend>())
            QCOMPARE(store->credentials()->syntheticProviderKeyIsSet().value(backend, true), false);
        // Each flag changes twice in a refresh, on at its start and off at its end, so a count of
        // 2 means it has finished. Only after all three waits does the check of the written keys
        // cover the whole start-up.
        QTRY_COMPARE_WITH_TIMEOUT(scanningPythons.size(), 2, 30000);
        QTRY_COMPARE(scanningCache.size(), 2);
        QTRY_COMPARE(refreshingRuns.size(), 2);
        // Nothing of the whole start-up is written back when nothing was stored.
        QCOMPARE(fixture.settings().writtenKeys(), QStringList());
    }

    // A returning user finds the training form as it was left, the synthetic form beside it;
    // back at the defaults, the next launch starts from them.
    void trainingFormOutlastsTheStore()
    {
        // One fixture serves all three launches, since the settings they share live in it. Each
        // inner block destroys its store before the next one is made.
        StoreFixture fixture;
        TrainingConfig typed;
        typed.model = u"org/my-model"_s;
        typed.data = fixture.home() + u"/data"_s;
        typed.iters = 300;
        typed.trainMode = TrainMode::orpo;
        typed.learningRate = 2e-4;
        {
            auto store = fixture.launch();
            // No event loop runs between these edits and the end of the block, so they must have
            // reached the settings by the time the store is gone. A save put off to a timer would
            // need the destructor to carry it out.
            store->jobSettings()->setTraining(typed);
            store->jobSettings()->editSynthetic(
                    [](SyntheticConfig &c) { c.systemPrompt = u"Be brief."_s; });
        }
        {
            auto store = fixture.launch();
            // The whole config is compared, so the fields left at their defaults must survive the
            // trip too, not just the five set above.
            QCOMPARE(store->jobSettings()->training(), typed);
            QCOMPARE(store->jobSettings()->synthetic().systemPrompt, u"Be brief."_s);
            store->jobSettings()->resetTraining();
        }
        auto store = fixture.launch();
        QCOMPARE(store->jobSettings()->training(), TrainingConfig());
        QCOMPARE(store->jobSettings()->synthetic().systemPrompt, u"Be brief."_s);
    }

    // Qt Test calls this to build the table, then runs storedSettingsLoad for each row. `loaded`
    // is what loadedValue must give; left invalid, it stands for the default output root, which
    // contains the temporary home and is not known until the row's fixture exists.
    void storedSettingsLoad_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("loaded");
        QTest::addColumn<QVariant>("writtenBack"); // invalid: nothing written at start-up

        const QVariant none;
        // A loaded output root is written back even when unchanged. The two switches, the
        // percentage and the limit below behave alike, while the Python, list, tour and folder
        // rows write nothing.
        QTest::newRow("output root") << DefaultsKey::outputRoot << QVariant(u"/data/runs"_s)
                                     << QVariant(u"/data/runs"_s) << QVariant(u"/data/runs"_s);
        QTest::newRow("empty output root ignored")
                << DefaultsKey::outputRoot << QVariant(QString()) << QVariant() << none;
        QTest::newRow("python") << DefaultsKey::selectedPythonPath << QVariant(u"/opt/py"_s)
                                << QVariant(u"/opt/py"_s) << none;
        QTest::newRow("empty python ignored")
                << DefaultsKey::selectedPythonPath << QVariant(QString())
                << QVariant(u"/usr/bin/python3"_s) << none;
        QTest::newRow("empty custom python loads")
                << DefaultsKey::customPythonPath << QVariant(QString()) << QVariant(QString())
                << none;
        // Only empty entries are dropped: " /x " keeps its spaces, unlike the prompts below, which
        // are trimmed.
        QTest::newRow("models without empty entries")
                << DefaultsKey::customModelPaths
                << QVariant(QStringList{u"b/m"_s, QString(), u" /x "_s})
                << QVariant(QStringList{u"b/m"_s, u" /x "_s}) << none;
        // One element that is not a string discards the whole list, so the valid "a/b" is lost
        // along with the 3.
        QTest::newRow("models with a number ignored whole")
                << DefaultsKey::customModelPaths << QVariant(QVariantList{u"a/b"_s, 3})
                << QVariant(QStringList()) << none;
        QTest::newRow("datasets") << DefaultsKey::customDatasetPaths
                                  << QVariant(QStringList{u"o/d"_s})
                                  << QVariant(QStringList{u"o/d"_s}) << none;
        QTest::newRow("prompts trimmed, blanks dropped")
                << DefaultsKey::customSystemPrompts
                << QVariant(QStringList{u"  Be brief. "_s, u" \n "_s, u"Be kind."_s})
                << QVariant(QStringList{u"Be brief."_s, u"Be kind."_s}) << none;
        QTest::newRow("animations off") << DefaultsKey::decorativeAnimationsEnabled
                                        << QVariant(false) << QVariant(false) << QVariant(false);
        QTest::newRow("notifications on") << DefaultsKey::completionNotificationsEnabled
                                          << QVariant(true) << QVariant(true) << QVariant(true);
        // The range is 10 to 98, as this row and the next show. A number outside it moves to the
        // nearer bound, and that bound replaces the stored number in the settings.
        QTest::newRow("percent 5 clamps to 10")
                << DefaultsKey::resourceGuardMemoryPercent << QVariant(5) << QVariant(10)
                << QVariant(qint64(10));
        QTest::newRow("percent 120 clamps to 98")
                << DefaultsKey::resourceGuardMemoryPercent << QVariant(120) << QVariant(98)
                << QVariant(qint64(98));
        QTest::newRow("limit 512 clamps to 1024")
                << DefaultsKey::iogpuWiredLimitMB << QVariant(512) << QVariant(qint64(1024))
                << QVariant(qint64(1024));
        QTest::newRow("limit 2000000 clamps")
                << DefaultsKey::iogpuWiredLimitMB << QVariant(2000000) << QVariant(qint64(1048576))
                << QVariant(qint64(1048576));
        QTest::newRow("tour completed")
                << DefaultsKey::onboardingCompleted << QVariant(true) << QVariant(true) << none;
        // The folders set in Settings win over the project root's; "<project>" stands for it.
        QTest::newRow("package folder") << DefaultsKey::packagePath << QVariant(u" ~/velotune "_s)
                                        << QVariant(u"<home>/velotune"_s) << none;
        QTest::newRow("empty package folder: the project's")
                << DefaultsKey::packagePath << QVariant(QString())
                << QVariant(u"<project>/vendor/velotune"_s) << none;
        QTest::newRow("working directory")
                << DefaultsKey::workingDirectory << QVariant(u"/data/project"_s)
                << QVariant(u"/data/project"_s) << none;
        QTest::newRow("working directory as a number ignored")
                << DefaultsKey::workingDirectory << QVariant(QVariantList{1})
                << QVariant(u"<project>"_s) << none;
    }

    void storedSettingsLoad()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, loaded);
        QFETCH(QVariant, writtenBack);
        StoreFixture fixture;
        // Planted before the launch, because the store loads its settings while it is being made.
        // Planting does not count as a write: the rows that expect none compare writtenKeys() with
        // an empty list.
        fixture.settings().plant(key, stored);
        auto store = fixture.launch();
        if (!loaded.isValid())
            loaded = QString(fixture.home() + u"/.tessarine/runs"_s);
        else if (loaded.typeId() == QMetaType::QString)
            loaded = loaded.toString()
                             .replace(u"<project>"_s, fixture.projectRoot())
                             .replace(u"<home>"_s, fixture.home());
        QCOMPARE(loadedValue(*store, key), loaded);
        if (writtenBack.isValid()) {
            // writtenKeys() has one entry per write, so this rules out a second write of the key
            // as well as a write of another one.
            QCOMPARE(fixture.settings().writtenKeys(), QStringList{key});
            QCOMPARE(fixture.settings().value(key), writtenBack);
        } else {
            QCOMPARE(fixture.settings().writtenKeys(), QStringList());
        }
    }
};

// The guiless main makes a QCoreApplication, which gives the waits above their event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestAppStore)
#include "tst_appstore.moc"
