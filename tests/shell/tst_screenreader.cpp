// What a screen reader is told as it goes (run by with-screen-reader.sh, where Qt sends the
// accessibility events an AT-SPI client gets): each step of the tour, the item a list is entered
// on, the memory card's figure, a progress bar's share.

#include "controls/accessiblesource.h"
#include "model/trainingmetricio.h"
#include "runs/runsview.h"
#include "shell/livememorycard.h"
#include "shell/onboardingtourview.h"
#include "shell/screenhost.h"
#include "shell/sidebarview.h"
#include "shelllaunch.h"
#include "store/jobs.h"
#include "store/jobsettings.h"
#include "store/navigation.h"
#include "store/preferences.h"
#include "support/accessibleevents.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

void settle(Launch &launch)
{
    QTRY_VERIFY(!launch.window()->screens()->isTransitioning());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

// The object the screen reader's focus is on: the last one it was told of.
std::optional<AccessibleEvents::Event> lastFocus(const AccessibleEvents &told)
{
    const QList<AccessibleEvents::Event> focus = told.of(QAccessible::Focus);
    return focus.isEmpty() ? std::nullopt : std::optional(focus.last());
}

} // namespace

class TestScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(AccessibleEvents::active(), "no AT-SPI bus made it active"); }

    // Each step is read out as the first is: the focus comes to the tour's dialog, named by the
    // step's title, whether Next or Back led there. Where the dialog has the focus already
    // (Space or Return pressed on it), its new title is told last.
    void eachTourStepIsReadOut()
    {
        Launch launch(false);
        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        OnboardingTourView *tour = launch.window()->tour();
        QTRY_VERIFY(tour && tour->hasFocus());
        AccessibleEvents told;
        const QList<OnboardingStep> &steps = OnboardingStep::all();
        const auto readOut = [&](qsizetype step) {
            const std::optional<AccessibleEvents::Event> focus = lastFocus(told);
            return focus && focus->object == tour && focus->role == QAccessible::Dialog
                   && focus->name == steps.at(step).title;
        };
        auto *next = tour->findChild<QPushButton *>(u"tour.next"_s);
        for (qsizetype step = 1; step < steps.size(); ++step) {
            next->setFocus(Qt::TabFocusReason);
            told.clear();
            QTest::keyClick(next, Qt::Key_Space);
            QTRY_VERIFY2(readOut(step), qPrintable(u"step "_s + QString::number(step + 1)));
        }
        auto *back = tour->findChild<QPushButton *>(u"tour.back"_s);
        back->setFocus(Qt::TabFocusReason);
        told.clear();
        QTest::keyClick(back, Qt::Key_Space);
        QTRY_VERIFY(readOut(steps.size() - 2));
        QTRY_VERIFY(tour->hasFocus());
        told.clear();
        QTest::keyClick(tour, Qt::Key_Space);
        QTRY_VERIFY(!told.of(QAccessible::NameChanged, tour).isEmpty());
        QCOMPARE(told.of(QAccessible::NameChanged, tour).last().name, steps.last().title);
        QList<QAccessible::Event> toldOfTour;
        for (const AccessibleEvents::Event &event : std::as_const(told.events)) {
            if (event.object == tour
                && (event.type == QAccessible::NameChanged
                    || event.type == QAccessible::DescriptionChanged))
                toldOfTour << event.type;
        }
        QCOMPARE(toldOfTour, (QList<QAccessible::Event>{QAccessible::DescriptionChanged,
                                                        QAccessible::NameChanged}));
    }

    // Tab into a list names the item it lands on, the first time and the next, after Qt has
    // named the list.
    void enteringAListNamesItsItem()
    {
        Launch launch;
        makeTrainingRun(launch.fixture.root() + u"/runs/run-a"_s, TrainingConfig());
        QCOMPARE(refreshedRuns(launch.store()).size(), 1);
        launch.navigation().setSelection(SidebarSection::runs);
        settle(launch);
        auto *grid = launch.window()->findChild<QAbstractItemView *>(u"runs.grid"_s);
        QVERIFY(grid);
        QTRY_COMPARE(grid->model()->rowCount(), 1);
        QAbstractItemView *sections = launch.window()->sidebar()->list();
        AccessibleEvents told;
        for (QAbstractItemView *list : {sections, grid}) {
            for (int entry = 1; entry <= 2; ++entry) {
                launch.toolbar()->setFocus(Qt::OtherFocusReason);
                told.clear();
                list->setFocus(Qt::TabFocusReason);
                QVERIFY(list->currentIndex().isValid());
                const QString item = list->currentIndex().data(Qt::AccessibleTextRole).toString();
                const QString name = item.isEmpty() ? list->currentIndex().data().toString() : item;
                const auto named = [&] {
                    const std::optional<AccessibleEvents::Event> focus = lastFocus(told);
                    return focus && focus->object == list && focus->child >= 0
                           && focus->name == name;
                };
                QTRY_VERIFY2(named(), qPrintable(list->objectName() + u", entry "_s
                                                 + QString::number(entry)));
            }
        }
    }

    // The card with the focus says the figure in use as part of its name. The screen reader is
    // told of each new figure while the card has no focus, and of one it has not heard as the
    // focus comes to it, before the focus itself; never each second while it stays there.
    void theMemoryCardSaysItsFigure()
    {
        Launch launch;
        LiveMemoryCard *card = launch.window()->sidebar()->memoryCard();
        const auto sample = [](double ratio) {
            constexpr quint64 gib = quint64(1) << 30;
            return LiveMemoryMonitor::Snapshot{u"AMD Ryzen 7 7840U"_s, quint64(ratio * 10 * gib),
                                               10 * gib, QDateTime::currentDateTime()};
        };
        // The live monitor's own samples would come between.
        launch.window()->sidebar()->memoryMonitor()->blockSignals(true);
        card->clearFocus();
        AccessibleEvents told;
        card->setSnapshot(sample(0.6));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
        QCOMPARE(iface->text(QAccessible::Name), u"Live memory, 6.0 GB"_s);
        QCOMPARE(told.of(QAccessible::NameChanged, card).size(), 1);
        QCOMPARE(told.of(QAccessible::NameChanged, card).first().name, u"Live memory, 6.0 GB"_s);

        card->setFocus(Qt::TabFocusReason);
        QVERIFY(card->hasFocus());
        told.clear();
        card->setSnapshot(sample(0.7));
        card->setSnapshot(sample(0.8));
        QVERIFY(told.of(QAccessible::NameChanged, card).isEmpty());
        QCOMPARE(iface->text(QAccessible::Name), u"Live memory, 8.0 GB"_s);

        launch.toolbar()->setFocus(Qt::OtherFocusReason);
        told.clear();
        card->setFocus(Qt::TabFocusReason);
        qsizetype named = -1;
        qsizetype focused = -1;
        for (qsizetype i = 0; i < told.events.size(); ++i) {
            const AccessibleEvents::Event &event = told.events.at(i);
            if (event.object != card)
                continue;
            if (event.type == QAccessible::NameChanged && named < 0)
                named = i;
            if (event.type == QAccessible::Focus && focused < 0)
                focused = i;
        }
        QVERIFY2(named >= 0, "told the figure it has not heard");
        QCOMPARE(told.events.at(named).name, u"Live memory, 8.0 GB"_s);
        QVERIFY2(focused > named, "the new name comes before the focus");
        launch.window()->sidebar()->memoryMonitor()->blockSignals(false);
    }

    // A progress bar's share is its value (read as "45 percent"), told as it changes by a
    // whole percent.
    void aProgressBarsShareIsItsValue()
    {
        Launch launch;
        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        QWidget *track = launch.window()->sidebar()->findChild<QWidget *>(u"progress.track"_s);
        QVERIFY(track);
        AccessibleEvents told;
        TrainingConfig config = launch.store().jobSettings()->training();
        config.iters = 20;
        launch.store().jobSettings()->setTraining(config);
        launch.store().jobs()->startTraining();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(track);
        QCOMPARE(iface->role(), QAccessible::ProgressBar);
        QAccessibleValueInterface *value = iface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toDouble(), 0.0);
        QCOMPARE(value->maximumValue().toDouble(), 100.0);
        QTRY_VERIFY_WITH_TIMEOUT(value->currentValue().toDouble() > 0, 30000);
        QTRY_VERIFY(!told.of(QAccessible::ValueChanged, track).isEmpty());
        QCOMPARE(iface->text(QAccessible::Value),
                 QString::number(value->currentValue().toInt()) + u'%');
        launch.store().jobs()->stop(JobKind::training);
    }
};

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
