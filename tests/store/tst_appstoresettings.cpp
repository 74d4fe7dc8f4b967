// Start-up from saved preferences, the persisted settings with their clamps, onboarding, the GPU
// limit and the change signals.
#include "services/commandoutcome.h"
#include "store/storekeys.h"
#include "storefixture.h"

#include <QSemaphore>
#include <QSignalSpy>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The property each key loads into, as a QVariant for the table below.
QVariant loadedValue(const AppStore &store, const QString &key)
{
    if (key == DefaultsKey::outputRoot)
        return store.outputRoot();
    if (key == DefaultsKey::selectedPythonPath)
        return store.pythonExecutable();
    if (key == DefaultsKey::customPythonPath)
        return store.customPythonPath();
    if (key == DefaultsKey::customModelPaths)
        return store.customModelPaths();
    if (key == DefaultsKey::customDatasetPaths)
        return store.customDatasetPaths();
    if (key == DefaultsKey::customSystemPrompts)
        return store.customSystemPrompts();
    if (key == DefaultsKey::decorativeAnimationsEnabled)
        return store.decorativeAnimationsEnabled();
    if (key == DefaultsKey::completionNotificationsEnabled)
        return store.completionNotificationsEnabled();
    if (key == DefaultsKey::resourceGuardMemoryPercent)
        return store.resourceGuardMemoryPercent();
    if (key == DefaultsKey::iogpuWiredLimitMB)
        return store.iogpuWiredLimitMB();
    // The stored flag and the property are opposites, so the property is negated: a stored true
    // must load as a tour that is not shown.
    if (key == DefaultsKey::onboardingCompleted)
        return !store.showsOnboarding();
    // A key missing from this list gives an invalid QVariant, which never equals the expected
    // value, so a new table row also needs a branch here.
    return {};
}

} // namespace

// Each test launches its own store on a fresh StoreFixture. The fixture's settings record which
// keys were written, so a test can tell a value that was merely loaded from one that was saved.
class TestAppStoreSettings : public QObject
{
    Q_OBJECT

private slots:
    void firstLaunchWithNothingStored()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        // The three start-up refreshes begin once the event loop runs.
        QSignalSpy scanningPythons(store.get(), &AppStore::isScanningPythonsChanged);
        QSignalSpy scanningCache(store.get(), &AppStore::isScanningHFCacheChanged);
        QSignalSpy refreshingRuns(store.get(), &AppStore::isRefreshingPersistedRunsChanged);
        // These values are read before the event loop has run, so they are what the store holds
        // straight after launch, without help from the background refreshes.
        QCOMPARE(store->selection(), SidebarSection::train);
        QCOMPARE(store->columnVisibility(), ColumnVisibility::all);
        QCOMPARE(store->training(), TrainingConfig());
        QCOMPARE(store->synthetic(), SyntheticConfig());
        QCOMPARE(store->hfUpload(), HFUploadConfig());
        QVERIFY(store->showsOnboarding());
        QCOMPARE(store->pythonExecutable(), u"/usr/bin/python3"_s);
        QCOMPARE(store->customPythonPath(), QString());
        QCOMPARE(store->outputRoot(), fixture.home() + u"/.tessarine/runs"_s);
        QCOMPARE(store->packagePath(), fixture.projectRoot() + u"/vendor/velotune"_s);
        QCOMPARE(store->workingDirectory(), fixture.projectRoot());
        QCOMPARE(store->decorativeAnimationsEnabled(), true);
        QCOMPARE(store->completionNotificationsEnabled(), false);
        QCOMPARE(store->resourceGuardMemoryPercent(), 78);
        QCOMPARE(store->iogpuWiredLimitMB(), qint64(21504));
        QVERIFY(store->runs().isEmpty());
        settleSecrets(*store);
        QCOMPARE(store->huggingFaceTokenIsSet(), false);
        // The map holds an entry for each backend even when no key is stored.
        QCOMPARE(store->syntheticProviderKeyIsSet().size(), 7);
        // The fallback is true so that a backend missing from the map fails the check instead of
        // passing as "not set".
        for (SyntheticBackend backend : allCases<SyntheticBackend>())
            QCOMPARE(store->syntheticProviderKeyIsSet().value(backend, true), false);
        // Two changes mean that a refresh went busy and then idle again. Waiting for all three
        // here matters for the last check, which would otherwise run before a late write could
        // show up. The first wait is given up to 30 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(scanningPythons.size(), 2, 30000);
        QTRY_COMPARE(scanningCache.size(), 2);
        QTRY_COMPARE(refreshingRuns.size(), 2);
        // Nothing of the whole start-up is written back when nothing was stored.
        QCOMPARE(fixture.settings().writtenKeys(), QStringList());
    }

    // Each row plants one value under one key before launch. Output root, the two switches, the
    // percentage and the GPU limit are written back at start-up even when unchanged; the Python
    // paths, the lists and the onboarding flag are only read, even when loading alters them.
    void storedSettingsLoad_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("loaded");
        QTest::addColumn<QVariant>("writtenBack"); // invalid: nothing written at start-up

        const QVariant none;
        QTest::newRow("output root") << DefaultsKey::outputRoot << QVariant(u"/data/runs"_s)
                                     << QVariant(u"/data/runs"_s) << QVariant(u"/data/runs"_s);
        // The invalid "loaded" value means the default folder. It depends on the fixture's home,
        // which does not exist yet while the table is built, so storedSettingsLoad() fills it in.
        QTest::newRow("empty output root ignored")
                << DefaultsKey::outputRoot << QVariant(QString()) << QVariant() << none;
        QTest::newRow("python") << DefaultsKey::selectedPythonPath << QVariant(u"/opt/py"_s)
                                << QVariant(u"/opt/py"_s) << none;
        QTest::newRow("empty python ignored")
                << DefaultsKey::selectedPythonPath << QVariant(QString())
                << QVariant(u"/usr/bin/python3"_s) << none;
        // Empty text is a valid custom path and loads as it is, unlike the selected Python above,
        // where empty text gives way to the default.
        QTest::newRow("empty custom python loads")
                << DefaultsKey::customPythonPath << QVariant(QString()) << QVariant(QString())
                << none;
        // Only truly empty entries are dropped: " /x " keeps its spaces, whereas system prompts
        // are trimmed.
        QTest::newRow("models without empty entries")
                << DefaultsKey::customModelPaths
                << QVariant(QStringList{u"b/m"_s, QString(), u" /x "_s})
                << QVariant(QStringList{u"b/m"_s, u" /x "_s}) << none;
        // A single entry that is not text discards the whole list, so "a/b" is lost along with the
        // 3.
        QTest::newRow("models with a number ignored whole")
                << DefaultsKey::customModelPaths << QVariant(QVariantList{u"a/b"_s, 3})
                << QVariant(QStringList()) << none;
        QTest::newRow("datasets") << DefaultsKey::customDatasetPaths
                                  << QVariant(QStringList{u"o/d"_s})
                                  << QVariant(QStringList{u"o/d"_s}) << none;
        // Trimming comes before the empty check: " \n " becomes empty and goes, while "  Be brief.
        // " stays as "Be brief.". The cleaned list is not saved back at launch.
        QTest::newRow("prompts trimmed, blanks dropped")
                << DefaultsKey::customSystemPrompts
                << QVariant(QStringList{u"  Be brief. "_s, u" \n "_s, u"Be kind."_s})
                << QVariant(QStringList{u"Be brief."_s, u"Be kind."_s}) << none;
        QTest::newRow("animations off") << DefaultsKey::decorativeAnimationsEnabled
                                        << QVariant(false) << QVariant(false) << QVariant(false);
        // A stored true is taken as it is at launch, although
        // notificationsNeedANotificationService() shows the setter falling back to false.
        QTest::newRow("notifications on") << DefaultsKey::completionNotificationsEnabled
                                          << QVariant(true) << QVariant(true) << QVariant(true);
        // The clamped value replaces the stored one in the settings too, so 5 is loaded as 10 and
        // saved as 10.
        QTest::newRow("percent 5 clamps to 10")
                << DefaultsKey::resourceGuardMemoryPercent << QVariant(5) << QVariant(10)
                << QVariant(qint64(10));
        QTest::newRow("percent 120 clamps to 98")
                << DefaultsKey::resourceGuardMemoryPercent << QVariant(120) << QVariant(98)
                << QVariant(qint64(98));
        QTest::newRow("limit 512 clamps to 1024")
                << DefaultsKey::iogpuWiredLimitMB << QVariant(512) << QVariant(qint64(1024))
                << QVariant(qint64(1024));
        // The upper bound is 1048576, or 1024 times 1024, so 2000000 is cut down to that.
        QTest::newRow("limit 2000000 clamps")
                << DefaultsKey::iogpuWiredLimitMB << QVariant(2000000) << QVariant(qint64(1048576))
                << QVariant(qint64(1048576));
        QTest::newRow("tour completed")
                << DefaultsKey::onboardingCompleted << QVariant(true) << QVariant(true) << none;
    }

    void storedSettingsLoad()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, loaded);
        QFETCH(QVariant, writtenBack);
        StoreFixture fixture;
        fixture.settings().plant(key, stored);
        auto store = fixture.launch();
        // Only now is there a fixture whose home can complete the default path.
        if (!loaded.isValid())
            loaded = QString(fixture.home() + u"/.tessarine/runs"_s);
        QCOMPARE(loadedValue(*store, key), loaded);
        if (writtenBack.isValid()) {
            // The list must hold this key alone, so loading one setting may not cause another to
            // be written.
            QCOMPARE(fixture.settings().writtenKeys(), QStringList{key});
            QCOMPARE(fixture.settings().value(key), writtenBack);
        } else {
            QCOMPARE(fixture.settings().writtenKeys(), QStringList());
        }
    }

    void assignmentsAreClampedAndSavedOnce_data()
    {
        // The flag picks the setting under test: true for the memory percentage, false for the GPU
        // limit. Both share the qint64 columns.
        QTest::addColumn<bool>("percent");
        QTest::addColumn<qint64>("assigned");
        QTest::addColumn<qint64>("kept");
        QTest::newRow("percent 5") << true << qint64(5) << qint64(10);
        QTest::newRow("percent 120") << true << qint64(120) << qint64(98);
        QTest::newRow("percent 10") << true << qint64(10) << qint64(10);
        // This row and "limit 21504" assign the start-up defaults. They are still saved, but no
        // change signal is expected.
        QTest::newRow("percent 78") << true << qint64(78) << qint64(78);
        QTest::newRow("percent 98") << true << qint64(98) << qint64(98);
        QTest::newRow("limit 0") << false << qint64(0) << qint64(1024);
        QTest::newRow("limit negative") << false << qint64(-5) << qint64(1024);
        // One above the upper bound, the smallest value that has to be cut.
        QTest::newRow("limit 1048577") << false << qint64(1048577) << qint64(1048576);
        QTest::newRow("limit 21504") << false << qint64(21504) << qint64(21504);
    }

    void assignmentsAreClampedAndSavedOnce()
    {
        QFETCH(bool, percent);
        QFETCH(qint64, assigned);
        QFETCH(qint64, kept);
        StoreFixture fixture;
        auto store = fixture.launch();
        QSignalSpy percentChanged(store.get(), &AppStore::resourceGuardMemoryPercentChanged);
        QSignalSpy limitChanged(store.get(), &AppStore::iogpuWiredLimitMBChanged);
        // The value before the assignment decides how many signals to expect, so it has to be read
        // before the setter runs.
        const qint64 before = percent ? store->resourceGuardMemoryPercent()
                                      : store->iogpuWiredLimitMB();
        if (percent)
            store->setResourceGuardMemoryPercent(int(assigned));
        else
            store->setIOGPUWiredLimitMB(assigned);
        const QString key = percent ? DefaultsKey::resourceGuardMemoryPercent
                                    : DefaultsKey::iogpuWiredLimitMB;
        QCOMPARE(percent ? store->resourceGuardMemoryPercent() : store->iogpuWiredLimitMB(), kept);
        // The write is expected even when the value stays the same, so saving does not depend on
        // the change signal.
        QCOMPARE(fixture.settings().writtenKeys(), QStringList{key});
        QCOMPARE(fixture.settings().integer(key), kept);
        // Clamping must happen before the change is announced. Assigning 120 to a percentage of 78
        // gives one signal, for 98, and not a second one for the raw value; assigning 78 gives
        // none.
        QCOMPARE((percent ? percentChanged : limitChanged).size(), kept == before ? 0 : 1);
    }

    void signalsFireOnlyOnRealChange()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        QSignalSpy selection(store.get(), &AppStore::selectionChanged);
        QSignalSpy training(store.get(), &AppStore::trainingChanged);
        QSignalSpy synthetic(store.get(), &AppStore::syntheticChanged);
        QSignalSpy outputRoot(store.get(), &AppStore::outputRootChanged);

        // Train is already the section selected at launch, so choosing it again is silent.
        store->setSelection(SidebarSection::train);
        QCOMPARE(selection.size(), 0);
        store->setSelection(SidebarSection::runs);
        QCOMPARE(selection.size(), 1);

        // An equal copy is silent because configs are compared by value. Changing iters to 77
        // makes the copy differ and gives one signal, and the synthetic config stays out of it.
        TrainingConfig config = store->training();
        store->setTraining(config);
        QCOMPARE(training.size(), 0);
        config.iters = 77;
        store->setTraining(config);
        QCOMPARE(training.size(), 1);
        QCOMPARE(synthetic.size(), 0);

        // An edit in place is announced even when it ends with the same value.
        store->editSynthetic([](SyntheticConfig &) {});
        QCOMPARE(synthetic.size(), 1);

        // Assigning the same folder announces nothing but still saves it; empty text is kept.
        store->setOutputRoot(store->outputRoot());
        QCOMPARE(outputRoot.size(), 0);
        QCOMPARE(fixture.settings().writtenKeys(), QStringList{DefaultsKey::outputRoot});
        store->setOutputRoot(QString());
        QCOMPARE(outputRoot.size(), 1);
        // The optional tells saved empty text apart from a key that was never saved. On the next
        // launch such an empty folder is ignored in favour of the default.
        QCOMPARE(fixture.settings().string(DefaultsKey::outputRoot), std::optional(QString()));
    }

    // The rows cover text that has to be replaced, text with a leading "~" that has to be
    // expanded, and an absolute path that passes through untouched.
    void blankOutputRootFallsBackToTheDefault_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("used"); // relative to the home folder when it starts with "/~"
        QTest::newRow("empty") << QString() << u"~/.tessarine/runs"_s;
        QTest::newRow("blank") << u"  \n"_s << u"~/.tessarine/runs"_s;
        QTest::newRow("home") << u"~"_s << u"~"_s;
        QTest::newRow("under home") << u"~/runs"_s << u"~/runs"_s;
        QTest::newRow("absolute") << u"/data/runs"_s << u"/data/runs"_s;
    }

    void blankOutputRootFallsBackToTheDefault()
    {
        QFETCH(QString, typed);
        QFETCH(QString, used);
        StoreFixture fixture;
        auto store = fixture.launch();
        store->setOutputRoot(typed);
        // A leading "~" in the expected value is swapped for the fixture's home, known only here.
        // "~/runs" becomes the home plus "/runs", and "~" alone becomes the home itself, since
        // mid(1) is then empty.
        if (used.startsWith(u'~'))
            used = fixture.home() + used.mid(1);
        QCOMPARE(store->effectiveOutputRoot(), used);
    }

    void onboardingCompletesForGood()
    {
        // The fixture outlives the inner block, so its settings carry over from the first store to
        // the relaunched one.
        StoreFixture fixture;
        {
            auto store = fixture.launch();
            QVERIFY(store->showsOnboarding());
            QSignalSpy shows(store.get(), &AppStore::showsOnboardingChanged);
            store->completeOnboarding();
            QVERIFY(!store->showsOnboarding());
            QCOMPARE(shows.size(), 1);
            QCOMPARE(fixture.settings().boolean(DefaultsKey::onboardingCompleted), true);
            // Replaying shows the tour again in this session but leaves the stored flag true. That
            // is why the relaunched store does not show it, even though the tour was open when the
            // first store went away.
            store->replayOnboarding();
            QVERIFY(store->showsOnboarding());
            QCOMPARE(fixture.settings().boolean(DefaultsKey::onboardingCompleted), true);
        }
        auto relaunched = fixture.launch();
        QVERIFY(!relaunched->showsOnboarding());
    }

    void gpuLimitReportsTheValueSent()
    {
        StoreFixture fixture;
        // The semaphore starts with no permits, so the runner waits in acquire() until the test
        // releases it. This holds the command open while the field is changed.
        QSemaphore release;
        QStringList seenArguments;
        fixture.gpuCommandRunner = [&](const QString &, const QStringList &arguments) {
            // The arguments are noted before the wait and read by the test only after the command
            // has finished.
            seenArguments = arguments;
            release.acquire();
            // Output of nothing but white space counts as no message, so the store words the
            // status itself.
            return exitedCommand(0, "  \n");
        };
        auto store = fixture.launch();
        QFuture<void> applied = store->applyIOGPUWiredLimit();
        // The busy flag and the waiting text are set before the call returns, so no polling is
        // needed.
        QVERIFY(store->isApplyingIOGPUWiredLimit());
        QCOMPARE(store->iogpuWiredLimitStatus(), u"Waiting for administrator approval..."_s);
        // The user moves the field while the prompt is open.
        store->setIOGPUWiredLimitMB(4096);
        release.release();
        QTRY_VERIFY(!store->isApplyingIOGPUWiredLimit());
        QVERIFY(applied.isFinished());
        // The status names 21504, the limit at the time of the request, and not the 4096 typed
        // since. The command's arguments are checked for the same number, so the report matches
        // what was sent.
        QCOMPARE(store->iogpuWiredLimitStatus(), u"Applied iogpu.wired_limit_mb=21504."_s);
        QVERIFY(seenArguments.join(u' ').contains(u"iogpu.wired_limit_mb=21504"_s));
    }

    // With exit code 0 the tool's output becomes the status, without its trailing newline. With
    // any other code tried here the output follows a "Could not apply" prefix.
    void gpuLimitOutcomes_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("status");
        QTest::newRow("tool's own words") << 0 << QByteArray("iogpu.wired_limit_mb: 0 -> 21504\n")
                                          << u"iogpu.wired_limit_mb: 0 -> 21504"_s;
        QTest::newRow("refused") << 1 << QByteArray("sysctl: cannot stat /proc/sys/iogpu")
                                 << u"Could not apply iogpu.wired_limit_mb: sysctl: cannot stat "
                                    "/proc/sys/iogpu"_s;
    }

    void gpuLimitOutcomes()
    {
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        QFETCH(QString, status);
        StoreFixture fixture;
        fixture.gpuCommandRunner = [=](const QString &, const QStringList &) {
            return exitedCommand(exitCode, output);
        };
        auto store = fixture.launch();
        // The spy has to exist before the request, or the change to busy would be missed.
        QSignalSpy busy(store.get(), &AppStore::isApplyingIOGPUWiredLimitChanged);
        store->applyIOGPUWiredLimit();
        // The second change marks the end of the request, and the status must already be final by
        // then.
        QTRY_COMPARE(busy.size(), 2);
        QCOMPARE(store->iogpuWiredLimitStatus(), status);
        QVERIFY(!store->isApplyingIOGPUWiredLimit());
    }

    void notificationsNeedANotificationService()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        QSignalSpy status(store.get(), &AppStore::completionNotificationsStatusChanged);
        // The switch is off at launch, so turning it off again must not produce a status.
        store->setCompletionNotificationsEnabled(false);
        QCOMPARE(status.size(), 0);
        // With no notification service set up by this test, the request is refused within the call
        // itself: the switch reads false, the reason is in the status and no update is left
        // pending.
        store->setCompletionNotificationsEnabled(true);
        QCOMPARE(store->completionNotificationsEnabled(), false);
        QCOMPARE(store->completionNotificationsStatus(),
                 u"Notifications are only available when a desktop notification service is "
                 "running."_s);
        QVERIFY(!store->isUpdatingCompletionNotifications());
    }
};

QTEST_GUILESS_MAIN(TestAppStoreSettings)
#include "tst_appstoresettings.moc"
