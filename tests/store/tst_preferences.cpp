// The persisted preferences with their clamps, the output folder, the GPU limit and the
// notification switch.
#include "services/commandoutcome.h"
#include "store/storekeys.h"
#include "storefixture.h"

#include <QSemaphore>
#include <QSignalSpy>

using namespace tessarine;
using namespace Qt::StringLiterals;

// Exercises Preferences inside a store launched by StoreFixture, looking at each assignment from
// three sides: the value read back, the change signal and what reached the settings. For the
// output folder the typed text is kept apart from the folder in use, which falls back to
// .tessarine/runs under the fixture's home when the text is blank or refused. The GPU limit tests
// swap the system command for a lambda, put in place before launch(), so that no real limit is
// touched. Work that finishes later is waited for with QTRY macros, which keep the event loop
// turning.
class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    // Each row goes to one of two setters, picked by the percent column. The percentage is kept
    // within 10 to 98 and the limit within 1024 to 1048576, both ends included: 5 becomes 10, and
    // 1048577 becomes 1048576.
    void assignmentsAreClampedAndSavedOnce_data()
    {
        QTest::addColumn<bool>("percent");
        QTest::addColumn<qint64>("assigned");
        QTest::addColumn<qint64>("kept");
        QTest::newRow("percent 5") << true << qint64(5) << qint64(10);
        QTest::newRow("percent 120") << true << qint64(120) << qint64(98);
        QTest::newRow("percent 10") << true << qint64(10) << qint64(10);
        QTest::newRow("percent 78") << true << qint64(78) << qint64(78);
        QTest::newRow("percent 98") << true << qint64(98) << qint64(98);
        QTest::newRow("limit 0") << false << qint64(0) << qint64(1024);
        QTest::newRow("limit negative") << false << qint64(-5) << qint64(1024);
        QTest::newRow("limit 1048577") << false << qint64(1048577) << qint64(1048576);
        // This is also the limit a fresh store sends in gpuLimitReportsTheValueSent, so the row
        // assigns the value already held: it is saved, but no signal is expected.
        QTest::newRow("limit 21504") << false << qint64(21504) << qint64(21504);
    }

    void assignmentsAreClampedAndSavedOnce()
    {
        QFETCH(bool, percent);
        QFETCH(qint64, assigned);
        QFETCH(qint64, kept);
        StoreFixture fixture;
        auto store = fixture.launch();
        QSignalSpy percentChanged(store->preferences(),
                                  &Preferences::resourceGuardMemoryPercentChanged);
        QSignalSpy limitChanged(store->preferences(), &Preferences::iogpuWiredLimitMBChanged);
        // Read before the setter runs, because the expected number of signals depends on whether
        // the clamped value differs from this one.
        const qint64 before = percent ? store->preferences()->resourceGuardMemoryPercent()
                                      : store->preferences()->iogpuWiredLimitMB();
        if (percent)
            store->preferences()->setResourceGuardMemoryPercent(int(assigned));
        else
            store->preferences()->setIOGPUWiredLimitMB(assigned);
        const QString key = percent ? DefaultsKey::resourceGuardMemoryPercent
                                    : DefaultsKey::iogpuWiredLimitMB;
        QCOMPARE(percent ? store->preferences()->resourceGuardMemoryPercent()
                         : store->preferences()->iogpuWiredLimitMB(),
                 kept);
        // The key is written even when the value stays the same, and no other key may be touched.
        // What is stored is the clamped value, not the assigned one.
        QCOMPARE(fixture.settings().writtenKeys(), QStringList{key});
        QCOMPARE(fixture.settings().integer(key), kept);
        // The comparison uses the clamped value: a limit of -5 is kept as 1024, which differs from
        // the starting 21504, so one signal is due.
        QCOMPARE((percent ? percentChanged : limitChanged).size(), kept == before ? 0 : 1);
    }

    // Assigning the same folder announces nothing but still saves it; empty text is kept.
    void outputRootIsSavedAtEveryAssignment()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        Preferences *preferences = store->preferences();
        QSignalSpy outputRoot(preferences, &Preferences::outputRootChanged);
        preferences->setOutputRoot(preferences->outputRoot());
        QCOMPARE(outputRoot.size(), 0);
        QCOMPARE(fixture.settings().writtenKeys(), QStringList{DefaultsKey::outputRoot});
        preferences->setOutputRoot(QString());
        QCOMPARE(outputRoot.size(), 1);
        // An optional that holds an empty string, not an empty optional: the key must be present
        // in the settings with empty text, which differs from never having been saved.
        QCOMPARE(fixture.settings().string(DefaultsKey::outputRoot), std::optional(QString()));
    }

    // The typed column goes to the setter and the used column is the folder expected to be in
    // effect. Text of nothing but spaces and line breaks counts as empty.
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
        store->preferences()->setOutputRoot(typed);
        // Dropping the first character removes the tilde and keeps the slash after it: with a home
        // of /h, "~/runs" becomes "/h/runs" and "~" alone becomes "/h".
        if (used.startsWith(u'~'))
            used = fixture.home() + used.mid(1);
        QCOMPARE(store->preferences()->effectiveOutputRoot(), used);
    }

    // An output folder that is not a full path would be taken inside whatever folder the
    // application was started from, and one with control characters is no folder anyone meant:
    // both are refused with a line that says so, and the default folder is used meanwhile. The
    // typed text is kept, so that it can be corrected.
    void refusedOutputRootUsesTheDefault_data()
    {
        // The refusal column selects the message the test expects; an empty one means that the
        // text is accepted.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // "relative", "control", "bidi" or empty
        QTest::newRow("plain name") << u"runs"_s << u"relative"_s;
        QTest::newRow("dot") << u"./runs"_s << u"relative"_s;
        QTest::newRow("dot dot") << u"../runs"_s << u"relative"_s;
        // Starting with a tilde is not enough: a tilde followed by a name that matches no account
        // gives no full path, so it gets the same refusal as a plain name.
        QTest::newRow("unknown user") << u"~no-such-user-4711/runs"_s << u"relative"_s;
        QTest::newRow("tab inside") << u"/data/a\tb"_s << u"control"_s;
        QTest::newRow("line break inside") << u"/data/a\nb"_s << u"control"_s;
        QTest::newRow("bell") << u"/data/\u0007runs"_s << u"control"_s;
        QTest::newRow("delete") << u"/data/runs\u007f"_s << u"control"_s;
        // U+0085 lies outside ASCII, so a check for characters below 0x20 and for 0x7F alone would
        // let it through.
        QTest::newRow("next line") << u"~/ru\u0085ns"_s << u"control"_s;
        // This text breaks two rules, and the message about control characters takes precedence
        // over the one about relative paths.
        QTest::newRow("relative with control") << u"runs\u001b"_s << u"control"_s;
        // A name that reads other than it is, as environment names may not hold.
        QTest::newRow("right-to-left override") << u"/data/runs\u202Etxt.exe"_s << u"bidi"_s;
        QTest::newRow("left-to-right embedding") << u"~/\u202Aruns"_s << u"bidi"_s;
        QTest::newRow("first strong isolate") << u"/data/\u2068runs\u2069"_s << u"bidi"_s;
        // Letters written from right to left are ordinary text. Only the invisible formatting
        // characters that reorder text are refused, so such a folder name stays usable.
        QTest::newRow("right-to-left letters") << u"/data/\u05D0\u05D1"_s << QString();
        QTest::newRow("absolute") << u"/data/runs"_s << QString();
        QTest::newRow("under home") << u"~/runs"_s << QString();
        // A tab and a line break at the ends do not lead to a refusal, while the same characters
        // inside the path do.
        QTest::newRow("blanks around") << u" \t/data/runs\n"_s << QString();
        // Blank text falls back to the default folder without any message, unlike refused text.
        QTest::newRow("blank") << u" "_s << QString();
    }

    // Assigns the typed text, checks that it is announced and saved whatever the verdict, then
    // splits: accepted rows must have no status line, refused rows must use the default folder and
    // say why.
    void refusedOutputRootUsesTheDefault()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        StoreFixture fixture;
        auto store = fixture.launch();
        Preferences *preferences = store->preferences();
        QSignalSpy changed(preferences, &Preferences::outputRootChanged);
        preferences->setOutputRoot(typed);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(preferences->outputRoot(), typed);
        // The settings receive the text exactly as typed, with its blanks or control characters,
        // so a later launch has to judge it again.
        QCOMPARE(fixture.settings().string(DefaultsKey::outputRoot), std::optional(typed));
        const QString fallback = fixture.home() + u"/.tessarine/runs"_s;
        if (refusal.isEmpty()) {
            QCOMPARE(preferences->outputRootStatus(), QString());
            QCOMPARE(preferences->shownOutputRoot(), typed);
            // The rows differ in the folder they lead to, so only a full path is asked for here;
            // blankOutputRootFallsBackToTheDefault checks exact folders.
            QVERIFY(preferences->effectiveOutputRoot().startsWith(u'/'));
            return;
        }
        QCOMPARE(preferences->effectiveOutputRoot(), fallback);
        // The shown form keeps the tilde while the effective one is expanded, so the two are
        // compared with different spellings of the same folder.
        QCOMPARE(preferences->shownOutputRoot(), u"~/.tessarine/runs"_s);
        const QString expected
                = refusal == u"relative"
                          ? u"The run output folder must be a full path that starts with / or ~. "
                            "Until it is, the default folder is used: "_s
                  : refusal == u"bidi"
                          ? u"The run output folder must not hold bidirectional text controls "
                            "(such as U+202E), which make a name read differently from what it "
                            "is. Until it is corrected, the default folder is used: "_s
                          : u"The run output folder must not hold control characters such as "
                            "tabs or line breaks. Until it is corrected, the default folder is "
                            "used: "_s;
        // The status is the fixed sentence followed directly by the expanded default folder, not
        // by its tilde form.
        QCOMPARE(preferences->outputRootStatus(), expected + fallback);
    }

    // A refused folder saved by an earlier version, or by hand, is refused at launch too: the
    // listing reads the default folder, not one below the current directory.
    void refusedOutputRootAtLaunch()
    {
        StoreFixture fixture;
        const QString fallback = fixture.home() + u"/.tessarine/runs"_s;
        // The run is laid in the default folder before launch, so the listing can find it only if
        // the saved relative name has been passed over.
        makeTrainingRun(fallback + u"/r1"_s, TrainingConfig());
        // Written straight to the settings, past setOutputRoot(), so the text is first met when
        // the store reads it at launch.
        fixture.settings().setString(DefaultsKey::outputRoot, u"runs"_s);
        auto store = fixture.launch();
        QCOMPARE(store->preferences()->outputRoot(), u"runs"_s);
        QVERIFY(!store->preferences()->outputRootStatus().isEmpty());
        QCOMPARE(store->preferences()->effectiveOutputRoot(), fallback);
        const QList<PersistedRun> found = refreshedRuns(*store);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.at(0).folderURL, QUrl::fromLocalFile(fallback + u"/r1"_s));
    }

    // Holds the command open with a semaphore that starts at zero, changes the limit meanwhile,
    // and then checks that the command and the status both name the limit held when apply was
    // called, 21504, and not the later 4096.
    void gpuLimitReportsTheValueSent()
    {
        StoreFixture fixture;
        QSemaphore release;
        QStringList seenArguments;
        fixture.gpuCommandRunner = [&](const QString &, const QStringList &arguments) {
            seenArguments = arguments;
            // Blocks until the test calls release(). The command therefore must not run inside the
            // applyIOGPUWiredLimit() call itself, or the test would never get as far as releasing
            // it.
            release.acquire();
            // Success with blank output makes Preferences compose its own "Applied" line;
            // gpuLimitOutcomes covers output that has words in it.
            return exitedCommand(0, "  \n");
        };
        auto store = fixture.launch();
        QFuture<void> applied = store->preferences()->applyIOGPUWiredLimit();
        // The busy flag and the waiting text must already be set when the call returns, before the
        // event loop has run.
        QVERIFY(store->preferences()->isApplyingIOGPUWiredLimit());
        QCOMPARE(store->preferences()->iogpuWiredLimitStatus(),
                 u"Waiting for administrator approval..."_s);
        // The user moves the field while the prompt is open.
        store->preferences()->setIOGPUWiredLimitMB(4096);
        release.release();
        QTRY_VERIFY(!store->preferences()->isApplyingIOGPUWiredLimit());
        QVERIFY(applied.isFinished());
        QCOMPARE(store->preferences()->iogpuWiredLimitStatus(),
                 u"Applied iogpu.wired_limit_mb=21504."_s);
        // Read only after the command has ended, since the lambda fills the list. Joining the
        // arguments leaves open which of them carries the setting.
        QVERIFY(seenArguments.join(u' ').contains(u"iogpu.wired_limit_mb=21504"_s));
    }

    // With exit code 0 the tool's output becomes the status, without its trailing line break. With
    // another code the output follows a fixed "Could not apply" prefix.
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
        QSignalSpy busy(store->preferences(), &Preferences::isApplyingIOGPUWiredLimitChanged);
        store->preferences()->applyIOGPUWiredLimit();
        // The flag changes once when the command starts and once when it ends, so the second
        // signal marks the end. The spy has to exist before the call to catch the first.
        QTRY_COMPARE(busy.size(), 2);
        QCOMPARE(store->preferences()->iogpuWiredLimitStatus(), status);
        QVERIFY(!store->preferences()->isApplyingIOGPUWiredLimit());
    }

    void notificationsNeedANotificationService()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        QSignalSpy status(store->preferences(), &Preferences::completionNotificationsStatusChanged);
        store->preferences()->setCompletionNotificationsEnabled(false);
        // Notifications are off already, so switching them off changes no status.
        QCOMPARE(status.size(), 0);
        store->preferences()->setCompletionNotificationsEnabled(true);
        // The request to switch on does not stick: the value reads false again and the status
        // gives the reason. No event loop runs between the call and these checks, so the answer
        // has to be there on return.
        QCOMPARE(store->preferences()->completionNotificationsEnabled(), false);
        QCOMPARE(store->preferences()->completionNotificationsStatus(),
                 u"Notifications are only available when a desktop notification service is "
                 "running."_s);
        QVERIFY(!store->preferences()->isUpdatingCompletionNotifications());
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
