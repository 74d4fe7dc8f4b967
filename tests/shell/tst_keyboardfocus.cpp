#include "controls/focusring.h"
#include "controls/infopill.h"
#include "guide/guidecards.h"
#include "shell/screenhost.h"
#include "shell/settingswindow.h"
#include "shell/sidebarview.h"
#include "shelllaunch.h"
#include "store/navigation.h"
#include "store/preferences.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

QString describe(const QWidget *widget)
{
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += u' ' + widget->objectName();
    else if (widget->parentWidget())
        text += u" in "_s + widget->parentWidget()->objectName();
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent->objectName().startsWith(u"screen."_s)) {
            text += u" on "_s + parent->objectName();
            break;
        }
    }
    return text;
}

// The window around `widget`, with room for a ring drawn over its edge.
QImage look(QWidget *widget)
{
    QCoreApplication::processEvents();
    QWidget *window = widget->window();
    const QRect around(widget->mapTo(window, QPoint(-3, -3)), widget->size() + QSize(6, 6));
    return window->grab(around).toImage().convertToFormat(QImage::Format_RGB32);
}

// Walks the Tab chain from `start` until it comes back, with the Tab key itself, which is what
// tells a window that its focus moves by the keyboard; each control not yet seen is looked at
// holding the focus and, in the same place, without it. A control that Tab cannot leave ends
// the walk.
void walk(QWidget *start, QSet<QWidget *> &seen, QStringList &unmarked)
{
    start->setFocus(Qt::TabFocusReason);
    int stayed = 0;
    for (int step = 0; step < 400; ++step) {
        QWidget *from = QApplication::focusWidget();
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget *widget = QApplication::focusWidget();
        if (!widget || widget == start)
            break;
        // A label's links take a Tab each.
        stayed = widget == from ? stayed + 1 : 0;
        if (stayed == 10) {
            unmarked << describe(widget) + u" keeps Tab"_s;
            break;
        }
        if (seen.contains(widget))
            continue;
        seen.insert(widget);
        const QImage focused = look(widget);
        widget->clearFocus();
        if (look(widget) == focused)
            unmarked << describe(widget);
        widget->setFocus(Qt::TabFocusReason);
    }
}

// Where `widget` sits in its window with every scroll area around it scrolled to the top.
QRect unscrolled(QWidget *widget)
{
    QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent)) {
            at += QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
        }
    }
    return QRect(at, widget->size());
}

// The controls Tab reaches from `start`, in the order it reaches them.
QList<QWidget *> tabChain(QWidget *start)
{
    QList<QWidget *> chain;
    start->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < 400; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *widget = QApplication::focusWidget();
        if (!widget || widget == start)
            break;
        if (chain.isEmpty() || chain.last() != widget)
            chain << widget;
    }
    return chain;
}

// The last shown control of type T in `window` that `wanted` accepts, if any.
template<typename T, typename Wanted>
T *shownChild(QWidget *window, Wanted wanted)
{
    T *found = nullptr;
    for (T *each : window->findChildren<T *>()) {
        if (each->isVisible() && wanted(each))
            found = each;
    }
    return found;
}

// Every screen with something to show: a run on Runs; the background off, so that grabs compare.
void withARun(Launch &launch)
{
    launch.store().preferences()->setDecorativeAnimationsEnabled(false);
    makeTrainingRun(launch.fixture.root() + u"/runs/run-a"_s, TrainingConfig());
    QCOMPARE(refreshedRuns(launch.store()).size(), 1);
}

} // namespace

class TestKeyboardFocus : public QObject
{
    Q_OBJECT

private slots:
    // Whoever works the window from the keyboard sees where Tab has gone: every control it
    // reaches, on every screen, looks different while it holds the focus.
    void everyControlTabReachesShowsItsFocus()
    {
        Launch launch;
        withARun(launch);
        QListWidget *list = launch.window()->sidebar()->list();
        const QList<SidebarSection> sections{SidebarSection::train,     SidebarSection::metrics,
                                             SidebarSection::synthetic, SidebarSection::upload,
                                             SidebarSection::guide,     SidebarSection::runs,
                                             SidebarSection::about};
        QSet<QWidget *> seen;
        QStringList unmarked;
        for (SidebarSection section : sections) {
            launch.navigation().setSelection(section);
            QTRY_VERIFY(!launch.window()->screens()->isTransitioning());
            walk(list, seen, unmarked);
        }
        QVERIFY2(seen.size() > 40, qPrintable(QString::number(seen.size())));
        // The sidebar's own rows, where every walk began.
        list->setFocus(Qt::TabFocusReason);
        const QImage focused = look(list);
        list->clearFocus();
        if (look(list) == focused)
            unmarked << describe(list);

        // The Settings window.
        launch.commands()->settingsAction()->trigger();
        SettingsWindow *settings = launch.app->settingsWindow();
        QVERIFY(settings && QTest::qWaitForWindowActive(settings));
        const qsizetype inMain = seen.size();
        QVERIFY(QApplication::focusWidget());
        walk(QApplication::focusWidget(), seen, unmarked);
        QVERIFY2(seen.size() > inMain + 5, qPrintable(QString::number(seen.size() - inMain)));
        settings->close();

        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(u"\n"_s)));
    }

    // Tab reads a screen as a person does: it never goes back up to a control above the one it
    // left in the same column (a control that Tab reaches after the fields below it).
    void tabReadsEachScreenDownwards()
    {
        Launch launch;
        withARun(launch);
        QListWidget *list = launch.window()->sidebar()->list();
        QStringList backwards;
        for (SidebarSection section :
             {SidebarSection::train, SidebarSection::metrics, SidebarSection::synthetic,
              SidebarSection::upload, SidebarSection::guide, SidebarSection::runs}) {
            launch.navigation().setSelection(section);
            QTRY_VERIFY(!launch.window()->screens()->isTransitioning());
            const QList<QWidget *> chain = tabChain(list);
            QVERIFY2(chain.size() > 3, qPrintable(QString::number(chain.size())));
            for (qsizetype i = 1; i < chain.size(); ++i) {
                const QRect from = unscrolled(chain[i - 1]);
                const QRect to = unscrolled(chain[i]);
                const bool sameColumn = to.left() < from.right() && from.left() < to.right();
                if (sameColumn && to.bottom() < from.top())
                    backwards << describe(chain[i - 1]) + u" -> "_s + describe(chain[i]);
            }
        }
        QVERIFY2(backwards.isEmpty(), qPrintable(backwards.join(u"\n"_s)));
    }

    // Tab into the sidebar while About shows leaves About shown; Return or an arrow chooses.
    void theSidebarTakesTheKeyboardWithoutChoosing()
    {
        Launch launch;
        QListWidget *list = launch.window()->sidebar()->list();
        struct Case
        {
            Qt::Key key;
            SidebarSection chosen;
        };
        for (const Case &keyed : {Case{Qt::Key_Return, SidebarSection::train},
                                  Case{Qt::Key_Down, SidebarSection::metrics}}) {
            launch.navigation().setSelection(SidebarSection::about);
            list->clearFocus();
            list->setFocus(Qt::BacktabFocusReason);
            QVERIFY(list->hasFocus());
            QCOMPARE(launch.navigation().selection(), SidebarSection::about);
            QVERIFY(list->selectedItems().isEmpty());
            QTest::keyClick(list, keyed.key);
            QCOMPARE(launch.navigation().selection(), keyed.chosen);
        }
        // A click on the row the keyboard was on chooses it too.
        launch.navigation().setSelection(SidebarSection::about);
        list->clearFocus();
        list->setFocus(Qt::TabFocusReason);
        QCOMPARE(list->currentRow(), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(launch.navigation().selection(), SidebarSection::train);
    }

    // The tour is a sheet over the window: Tab and Shift+Tab go round its buttons.
    void tabStaysInTheTour()
    {
        Launch launch(false);
        QWidget *tour = launch.window()->findChild<QWidget *>(u"tour"_s);
        QVERIFY(tour && tour->isVisible());
        QTRY_VERIFY(tour->isAncestorOf(QApplication::focusWidget()) || tour->hasFocus());
        QSet<QWidget *> reached;
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            for (int step = 0; step < 8; ++step) {
                QTest::keyClick(QApplication::focusWidget(), key);
                QWidget *focus = QApplication::focusWidget();
                QVERIFY2(tour->isAncestorOf(focus), qPrintable(describe(focus)));
                reached.insert(focus);
            }
        }
        // Close, Skip tour and Next; Back waits for the second step.
        QCOMPARE(reached.size(), 3);
    }

    // Closing Settings gives the keyboard back to the main window, and the tour asked for from
    // Settings shows there, not under the Settings window.
    void settingsGivesTheKeyboardBack()
    {
        Launch launch;
        for (const bool replay : {false, true}) {
            launch.commands()->settingsAction()->trigger();
            SettingsWindow *settings = launch.app->settingsWindow();
            QVERIFY(settings && QTest::qWaitForWindowActive(settings));
            if (replay) {
                auto *button = settings->findChild<QAbstractButton *>(u"settings.replayTour"_s);
                QVERIFY(button);
                button->click();
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
            QTRY_VERIFY(!settings->isVisible());
            QTRY_COMPARE(QApplication::activeWindow(), launch.window());
            QCOMPARE(launch.navigation().showsOnboarding(), replay);
        }
    }

    // Escape closes an open pop-up, not the Settings window under it.
    void escapeClosesThePopUpFirst()
    {
        Launch launch;
        launch.commands()->settingsAction()->trigger();
        SettingsWindow *settings = launch.app->settingsWindow();
        QVERIFY(settings && QTest::qWaitForWindowActive(settings));
        QComboBox *menu = nullptr;
        for (QComboBox *combo : settings->findChildren<QComboBox *>()) {
            if (!menu && combo->isVisible() && combo->isEnabled())
                menu = combo;
        }
        QVERIFY(menu);
        menu->setFocus(Qt::TabFocusReason);
        menu->showPopup();
        QWidget *popup = menu->view()->window();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->isVisible());
        QVERIFY(settings->isVisible());
    }

    // The tour ended by its keys leaves the focus on what stands in the sidebar for the screen it
    // ended on (About after the last step, a row of the list before), showing at once; ended by
    // a click, the focus is there too, without the ring.
    void theTourHandsTheFocusOn_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("ringShown");
        QTest::addColumn<bool>("onAbout");
        QTest::newRow("Return through every step") << Qt::Key_Return << true << true;
        QTest::newRow("Space through every step") << Qt::Key_Space << true << true;
        QTest::newRow("Escape") << Qt::Key_Escape << true << false;
        QTest::newRow("Skip tour clicked") << Qt::Key_unknown << false << false;
    }

    void theTourHandsTheFocusOn()
    {
        QFETCH(Qt::Key, key);
        QFETCH(bool, ringShown);
        QFETCH(bool, onAbout);
        Launch launch(false);
        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        auto *tour = launch.window()->findChild<QWidget *>(u"tour"_s);
        QVERIFY(tour);
        QTRY_VERIFY(tour->isAncestorOf(QApplication::focusWidget()) || tour->hasFocus());
        if (key == Qt::Key_unknown) {
            auto *skip = tour->findChild<QAbstractButton *>(u"tour.skip"_s);
            QVERIFY(skip);
            QTest::mouseClick(skip, Qt::LeftButton);
        }
        for (int step = 0; step < 20 && launch.navigation().showsOnboarding(); ++step)
            QTest::keyClick(QApplication::focusWidget(), key);
        QVERIFY(!launch.navigation().showsOnboarding());
        QCOMPARE(launch.navigation().selection() == SidebarSection::about, onAbout);
        SidebarView *sidebar = launch.window()->sidebar();
        QWidget *row = onAbout ? static_cast<QWidget *>(sidebar->aboutButton()) : sidebar->list();
        QCOMPARE(QApplication::focusWidget(), row);
        // Once the tour has faded out, the row shows the focus or not.
        QTRY_VERIFY(!launch.window()->findChild<QWidget *>(u"tour"_s));
        QCOMPARE(FocusRing::movedByKeyboard(row), ringShown);
        const QImage focused = look(row);
        row->clearFocus();
        QCOMPARE(look(row) != focused, ringShown);
    }

    // F10 opens the menu bar's first menu, as on the Linux desktops, and closes it again.
    void f10OpensTheMenu()
    {
        Launch launch;
        auto *file = launch.window()->findChild<QMenu *>(u"menu.file"_s);
        QVERIFY(file);
        launch.window()->sidebar()->list()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QTRY_COMPARE(QApplication::activePopupWidget(), file);
        // Its first command is chosen from the keyboard as a mouse would.
        QTest::keyClick(file, Qt::Key_Down);
        QVERIFY(file->activeAction());
        QTest::keyClick(file, Qt::Key_F10);
        QTRY_VERIFY(!file->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
    }

    // Space opens a run's card as Return does, as it presses a button.
    void spaceOpensARunCard()
    {
        Launch launch;
        withARun(launch);
        launch.navigation().setSelection(SidebarSection::runs);
        QTRY_VERIFY(!launch.window()->screens()->isTransitioning());
        auto *grid = launch.window()->findChild<QAbstractItemView *>(u"runs.grid"_s);
        QVERIFY(grid);
        QTRY_COMPARE(grid->model()->rowCount(), 1);
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_Space);
        QTRY_VERIFY(launch.window()->findChild<QWidget *>(u"runs.sheet"_s));
        QTRY_VERIFY(launch.window()->findChild<QWidget *>(u"runs.sheet"_s)->isVisible());
    }

    // The application's windows have the ring; grabs of it on a segment and on the sidebar's
    // rows, to look at.
    void theWindowHasTheRing()
    {
        Launch launch;
        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        auto *ring = launch.app->findChild<FocusRing *>();
        QVERIFY(ring);
        auto *segment = launch.window()->findChild<QAbstractButton *>(u"train.mode.0"_s);
        QVERIFY(segment);
        // The Tab key marks the window; the segment is then given the focus straight away.
        QTest::keyClick(launch.window()->sidebar()->list(), Qt::Key_Tab);
        segment->setFocus(Qt::TabFocusReason);
        QCOMPARE(ring->ringed(), segment);
        saveGrab(launch.window(), u"focus-segment"_s);
        // A path pill, a capsule whose ring has round ends.
        auto *pill = shownChild<InfoPill>(launch.window(),
                                          [](const InfoPill *each) { return each->openPath(); });
        QVERIFY(pill);
        pill->setFocus(Qt::TabFocusReason);
        QCOMPARE(ring->ringed(), pill);
        saveGrab(launch.window(), u"focus-path-pill"_s);
        launch.window()->sidebar()->list()->setFocus(Qt::TabFocusReason);
        QCOMPARE(ring->ringed(), nullptr);
        saveGrab(launch.window(), u"focus-sidebar"_s);

        // A selected guide card, whose accent outline the ring meets.
        launch.navigation().setSelection(SidebarSection::guide);
        QTRY_VERIFY(!launch.window()->screens()->isTransitioning());
        auto *selected = shownChild<GuideCard>(launch.window(), [](const GuideCard *card) {
            return card->isSelected();
        });
        QVERIFY(selected);
        selected->setFocus(Qt::TabFocusReason);
        QCOMPARE(ring->ringed(), selected);
        saveGrab(launch.window(), u"focus-guide-card"_s);
    }
};

QTEST_MAIN(TestKeyboardFocus)
#include "tst_keyboardfocus.moc"
