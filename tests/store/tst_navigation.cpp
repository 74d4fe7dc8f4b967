// Which screen is shown, the sidebar, and the first-launch tour that shows until completed once.
#include "store/memorysettingsstore.h"
#include "store/navigation.h"
#include "store/storekeys.h"

#include <QSignalSpy>
#include <QTest>

using namespace tessarine;

// Drives Navigation over an in-memory settings store and checks which changes are announced and
// which are saved. The selected section and the column visibility live only in the object, so the
// list of written keys stays empty when they change. Completing the tour is the one action here
// that is stored, and a second Navigation over the same store stands for the next launch.
class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    void startsOnTheTrainingScreen()
    {
        MemorySettingsStore settings;
        Navigation navigation(settings);
        QCOMPARE(navigation.selection(), SidebarSection::train);
        QCOMPARE(navigation.columnVisibility(), ColumnVisibility::all);
        QVERIFY(navigation.showsOnboarding());
        // Starting up only reads: showing the tour must not by itself store anything about it.
        QCOMPARE(settings.writtenKeys(), QStringList());
    }

    void selectionAnnouncesOnlyARealChange()
    {
        MemorySettingsStore settings;
        Navigation navigation(settings);
        QSignalSpy selection(&navigation, &Navigation::selectionChanged);
        QSignalSpy columns(&navigation, &Navigation::columnVisibilityChanged);
        // The selection already is train at the start, so this assignment is no change and must
        // stay silent.
        navigation.setSelection(SidebarSection::train);
        QCOMPARE(selection.size(), 0);
        navigation.setSelection(SidebarSection::runs);
        QCOMPARE(selection.size(), 1);
        navigation.setColumnVisibility(ColumnVisibility::detailOnly);
        navigation.setColumnVisibility(ColumnVisibility::detailOnly);
        QCOMPARE(columns.size(), 1);
        QCOMPARE(settings.writtenKeys(), QStringList());
    }

    void onboardingCompletesForGood()
    {
        MemorySettingsStore settings;
        {
            // The inner scope destroys this object before the next one is built, so the second can
            // learn of the completed tour only from the settings.
            Navigation navigation(settings);
            QVERIFY(navigation.showsOnboarding());
            QSignalSpy shows(&navigation, &Navigation::showsOnboardingChanged);
            navigation.completeOnboarding();
            QVERIFY(!navigation.showsOnboarding());
            QCOMPARE(shows.size(), 1);
            QCOMPARE(settings.boolean(DefaultsKey::onboardingCompleted), true);
            // Replaying shows the tour again in this object but leaves the stored flag true, which
            // is why the relaunched object below does not show it.
            navigation.replayOnboarding();
            QVERIFY(navigation.showsOnboarding());
            QCOMPARE(settings.boolean(DefaultsKey::onboardingCompleted), true);
        }
        Navigation relaunched(settings);
        QVERIFY(!relaunched.showsOnboarding());
    }
};

QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
