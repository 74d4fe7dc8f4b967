// On a screen of 900 x 600, every window the application opens fits it, so that nothing is out of
// reach below the screen's edge.

#include "runs/rundetailsheet.h"
#include "runs/runsview.h"
#include "shell/settingswindow.h"
#include "shelllaunch.h"
#include "store/preferences.h"
#include "store/runhistory.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

bool fitsTheScreen(const QWidget *window)
{
    return window->screen()->availableGeometry().size().expandedTo(window->frameGeometry().size())
           == window->screen()->availableGeometry().size();
}

QString sizeOf(const QWidget *window)
{
    return u"%1 is %2x%3"_s.arg(window->objectName())
            .arg(window->frameGeometry().width())
            .arg(window->frameGeometry().height());
}

} // namespace

class TestSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    // The window opens where it was left, within the screen of today: a window left larger than
    // this screen opens as large as it, at its corner.
    void windowOpensWhereItWasLeft_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QRect>("opened");
        QTest::newRow("left larger than the screen")
                << u"300,200,1400,900,1400,900,0"_s << QRect(0, 0, 900, 600);
        QTest::newRow("left at its least size")
                << u"10,0,880,600,880,600,0"_s << QRect(10, 0, 880, 600);
        QTest::newRow("never saved") << QString() << QRect(0, 0, 900, 600);
    }

    void windowOpensWhereItWasLeft()
    {
        QFETCH(QString, saved);
        QFETCH(QRect, opened);
        Launch launch(Launch::Unlaunched{{}, QSize(), saved});
        launch.show();
        QCOMPARE(launch.window()->frameGeometry(), opened);
    }

    // A run's sheet is no larger than the window it is over, smaller than the screen.
    void sheetFitsTheWindow()
    {
        Launch launch(Launch::Unlaunched{{}, QSize(880, 600)});
        launch.show();
        makeTrainingRun(launch.fixture.root() + u"/runs/run-a"_s, TrainingConfig());
        const QList<PersistedRun> runs = refreshedRuns(launch.store());
        launch.navigation().setSelection(SidebarSection::runs);
        auto *view = launch.window()->findChild<RunsView *>();
        view->openRun(runs.first());
        RunDetailSheet *sheet = view->sheet();
        QVERIFY(sheet && QTest::qWaitForWindowExposed(sheet));
        QTRY_VERIFY_WITH_TIMEOUT(sheet->hasSamples(), 30000);
        QCoreApplication::processEvents();
        QCOMPARE(launch.window()->size(), QSize(880, 600));
        QVERIFY2(sheet->width() <= 880 && sheet->height() <= 600, qPrintable(sizeOf(sheet)));
        sheet->reject();
    }

    void everyWindowFitsTheScreen()
    {
        QCOMPARE(QApplication::primaryScreen()->availableGeometry().size(), QSize(900, 600));
        Launch launch(Launch::Unlaunched{{}, QSize()});
        launch.show();
        QVERIFY2(fitsTheScreen(launch.window()), qPrintable(sizeOf(launch.window())));

        launch.commands()->settingsAction()->trigger();
        SettingsWindow *settings = launch.app->settingsWindow();
        QVERIFY(settings && QTest::qWaitForWindowExposed(settings));
        QVERIFY2(fitsTheScreen(settings), qPrintable(sizeOf(settings)));
        saveGrab(settings, u"smallscreen-settings"_s);
        settings->close();

        makeTrainingRun(launch.fixture.root() + u"/runs/run-a"_s, TrainingConfig());
        const QList<PersistedRun> runs = refreshedRuns(launch.store());
        QCOMPARE(runs.size(), 1);
        launch.navigation().setSelection(SidebarSection::runs);
        auto *view = launch.window()->findChild<RunsView *>();
        QVERIFY(view);
        view->openRun(runs.first());
        RunDetailSheet *sheet = view->sheet();
        QVERIFY(sheet && QTest::qWaitForWindowExposed(sheet));
        QTRY_VERIFY_WITH_TIMEOUT(sheet->hasSamples(), 30000);
        // The cards made for the samples show on the next turn of the event loop.
        QCoreApplication::processEvents();
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY2(fitsTheScreen(sheet), qPrintable(sizeOf(sheet)));
        const auto *done = sheet->findChild<QPushButton *>(u"sheet.done"_s);
        QVERIFY(sheet->rect().contains(QRect(done->mapTo(sheet, QPoint(0, 0)), done->size())));
        saveGrab(sheet, u"smallscreen-sheet"_s);
    }
};

int main(int argc, char **argv)
{
    // A screen of the offscreen platform of the size a small laptop's or a projector's is.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TESSARINE_SMALL_SCREEN);
    QApplication app(argc, argv);
    TestSmallScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
