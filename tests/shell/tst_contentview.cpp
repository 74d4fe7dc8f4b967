#include "shell/contentview.h"
#include "support/grabs.h"

#include "controls/background/animatedbackground.h"
#include "controls/chartcard.h"
#include "controls/multilinechart.h"
#include "controls/wrappedlabel.h"
#include "jobs/pythonjobrunner.h"
#include "model/trainingconfig.h"
#include "model/trainingmetricio.h"
#include "monitoring/runprogressbar.h"
#include "runs/rundetailsheet.h"
#include "runs/runsview.h"
#include "services/livememorymonitor.h"
#include "shell/livememorycard.h"
#include "shell/menucommands.h"
#include "shell/onboardingtourview.h"
#include "shell/screenhost.h"
#include "shell/settingswindow.h"
#include "shell/sidebarview.h"
#include "shell/state/windowplacement.h"
#include "shell/tessarineapp.h"
#include "shell/windowtoolbar.h"
#include "shelllaunch.h"
#include "store/jobs.h"
#include "store/jobsshutdown.h"
#include "store/runview.h"
#include "store/storekeys.h"
#include "support/eventloop.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyleHints>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int Timeout = 20000;

// A scroll area over a glass card whose content fills itself hides the card's rim and corners
// behind an opaque square: QScrollArea::setWidget turns that filling on.
bool glassShowsThrough(QWidget *screen)
{
    for (QScrollArea *area : screen->findChildren<QScrollArea *>()) {
        if (!area->viewport()->autoFillBackground() && area->widget()
            && area->widget()->autoFillBackground()) {
            qWarning() << "filled content in" << area->objectName() << "on" << screen->objectName();
            return false;
        }
    }
    return true;
}

// The paint events a widget receives, and the largest share of its area one of them covered.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }

    int count = 0;
    double largestShare = 0;
    QRegion painted;

    void reset()
    {
        count = 0;
        largestShare = 0;
        painted = {};
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint) {
            const QRegion region = static_cast<QPaintEvent *>(event)->region();
            qint64 area = 0;
            for (const QRect &rect : region)
                area += qint64(rect.width()) * rect.height();
            ++count;
            largestShare = std::max(largestShare,
                                    double(area) / (m_widget->width() * m_widget->height()));
            painted += region;
        }
        return false;
    }

private:
    QWidget *m_widget;
};

// Paint events of every widget of a window except those of one layer and its children.
class BeneathPaintWatch : public QObject
{
public:
    BeneathPaintWatch(QWidget *window, QWidget *layer)
        : m_window(window)
        , m_layer(layer)
    {
        qApp->installEventFilter(this);
    }

    QStringList painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == m_window
            && widget != m_layer && !m_layer->isAncestorOf(widget))
            painted << QString::fromLatin1(widget->metaObject()->className()) + u' '
                               + widget->objectName();
        return false;
    }

private:
    QWidget *m_window;
    QWidget *m_layer;
};

// Where two grabs differ by more than a step of rounding, outside `skip`.
QRect pixelsApart(const QImage &first, const QImage &second, const QRegion &skip)
{
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size())
        return a.rect();
    QRect apart;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = lineA[x];
            const QRgb pb = lineB[x];
            const int most = std::max({std::abs(qRed(pa) - qRed(pb)),
                                       std::abs(qGreen(pa) - qGreen(pb)),
                                       std::abs(qBlue(pa) - qBlue(pb))});
            if (most > 2 && !skip.contains(QPoint(x, y)))
                apart |= QRect(x, y, 1, 1);
        }
    }
    return apart;
}

// What the window shows at `point` (window coordinates) beneath the tour: the deepest widget
// there and the nearest named one that holds it.
QString beneathAt(QWidget *window, QWidget *tour, QPoint point)
{
    const QObjectList &stack = window->children();
    for (auto child = stack.crbegin(); child != stack.crend(); ++child) {
        auto *widget = qobject_cast<QWidget *>(*child);
        if (!widget || widget == tour || widget->isWindow() || !widget->isVisible()
            || !widget->geometry().contains(point))
            continue;
        QWidget *deepest = widget->childAt(widget->mapFrom(window, point));
        if (!deepest)
            deepest = widget;
        QString text = QString::fromLatin1(deepest->metaObject()->className());
        if (!deepest->objectName().isEmpty())
            text += u" "_s + deepest->objectName();
        for (QWidget *holder = deepest->parentWidget(); holder && holder != window;
             holder = holder->parentWidget()) {
            if (!holder->objectName().isEmpty()) {
                text += u" in "_s + holder->objectName();
                break;
            }
        }
        return text;
    }
    return u"nothing"_s;
}

// Where the tour's still image of the window differs from the window drawn live, and what lies
// there; empty when they look alike. The breath's band stands at another point of the breath
// in the two, and the memory card's reading of the machine moves on meanwhile: both aside. The
// breath is on again on return, also after a difference, so that one failure makes no other.
QString stillApartFromLive(QWidget *window, OnboardingTourView *tour, const QString &name)
{
    if (!tour->paintsStillBeneath())
        return u"the tour holds no still image of the window"_s;
    const QImage still = window->grab().toImage();
    auto *memory = window->findChild<LiveMemoryCard *>();
    if (!memory)
        return u"the window has no memory card"_s;
    const QRegion band = tour->breathRegion()
                         + QRect(memory->mapTo(window, QPoint()), memory->size());
    tour->setBreathing(false);
    const bool drawnLive = !tour->paintsStillBeneath();
    const QImage live = window->grab().toImage();
    tour->setBreathing(true);
    if (!drawnLive)
        return u"the still image stayed with the breath off"_s;
    const QString stillFile = grabPath(u"shell-tour-still-"_s + name);
    const QString liveFile = grabPath(u"shell-tour-live-"_s + name);
    still.save(stillFile);
    live.save(liveFile);
    const QRect apart = pixelsApart(still, live, band);
    if (apart.isEmpty())
        return {};
    return u"the still image differs from the window drawn live at %1,%2 %3x%4, over %5 (%6, %7)"_s
            .arg(apart.x())
            .arg(apart.y())
            .arg(apart.width())
            .arg(apart.height())
            .arg(beneathAt(window, tour, apart.center()), stillFile, liveFile);
}

} // namespace

class TestContentView : public QObject
{
    Q_OBJECT

private slots:
    void fontsRender()
    {
        // Without font files Qt still reports families and draws boxes; this catches that.
        QVERIFY2(QFontMetrics(QApplication::font()).inFontUcs4('A'), "install fonts-dejavu-core");
    }

    // The window icon comes after the first frame, which does not show it.
    void windowFrame()
    {
        QApplication::setWindowIcon(QIcon());
        Launch launch{Launch::Unlaunched{}};
        QVERIFY(QApplication::windowIcon().isNull());
        launch.show();
        ContentView *window = launch.window();
        QCOMPARE(window->windowTitle(), u"Train \u2014 Tessarine"_s);
        QCOMPARE(window->minimumSize(), QSize(880, 600));
        QVERIFY(window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::windowIcon().isNull(), Timeout);
        QCOMPARE(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        QVERIFY(window->sidebar()->width() >= 200 && window->sidebar()->width() <= 320);
        QVERIFY(window->screens()->width() >= 640);
    }

    // Every row and the About button show their screen, grabbed for a person to look at;
    // choosing the shown screen again keeps the very same screen.
    void everySectionShowsItsScreen()
    {
        Launch launch;
        QListWidget *list = launch.window()->sidebar()->list();
        QCOMPARE(list->count(), 6);
        const QList<SidebarSection> rows{SidebarSection::train,     SidebarSection::metrics,
                                         SidebarSection::synthetic, SidebarSection::upload,
                                         SidebarSection::guide,     SidebarSection::runs};
        for (int row = 0; row < rows.size(); ++row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            QCOMPARE(launch.navigation().selection(), rows.at(row));
            QWidget *screen = launch.window()->screens()->currentScreen();
            QCOMPARE(screen->objectName(), u"screen."_s + rawValue(rows.at(row)));
            QCOMPARE(launch.window()->windowTitle(), title(rows.at(row)) + u" \u2014 Tessarine"_s);
            QTRY_VERIFY(!launch.window()->screens()->isTransitioning());
            QVERIFY(glassShowsThrough(screen));
            saveGrab(launch.window(), u"shell-"_s + rawValue(rows.at(row)));
        }
        QCOMPARE(list->item(0)->text(), u"Train"_s);
        QCOMPARE(list->item(5)->text(), u"Runs"_s);

        auto *about = launch.window()->findChild<QAbstractButton *>(u"sidebar.about"_s);
        QTest::mouseClick(about, Qt::LeftButton);
        QCOMPARE(launch.navigation().selection(), SidebarSection::about);
        QCOMPARE(launch.window()->screens()->currentScreen()->objectName(), u"screen.about"_s);
        QCOMPARE(launch.window()->windowTitle(), u"About \u2014 Tessarine"_s);
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(about->property("highlighted").toBool());
        QTRY_VERIFY(!launch.window()->screens()->isTransitioning());
        QVERIFY(glassShowsThrough(launch.window()->screens()->currentScreen()));
        saveGrab(launch.window(), u"shell-about"_s);

        QWidget *aboutScreen = launch.window()->screens()->currentScreen();
        launch.navigation().setSelection(SidebarSection::about);
        QCOMPARE(launch.window()->screens()->currentScreen(), aboutScreen);

        // A selection made elsewhere (the tour, a resumed run) moves the highlight too.
        launch.navigation().setSelection(SidebarSection::runs);
        QCOMPARE(list->currentRow(), 5);
        QVERIFY(!about->property("highlighted").toBool());
    }

    // Screens in the smallest window and a large one, for a person to look at: Live Metrics of
    // a running policy-gradient job with the RLHF card's read-out open, the guide, Upload with a
    // chosen folder, About, and the Settings window as tall as the main one.
    void screensAtTheSmallestAndALargeWindow()
    {
        // As the application's main gives it.
        QCoreApplication::setApplicationVersion(u"0.1.0"_s);
        const auto noVersion = qScopeGuard([] { QCoreApplication::setApplicationVersion({}); });
        for (const QSize size : {QSize(900, 600), QSize(1400, 900)}) {
            const QString suffix = u"-%1x%2"_s.arg(size.width()).arg(size.height());
            Launch launch(Launch::Unlaunched{{}, size});
            TrainingConfig config = launch.store().jobSettings()->training();
            config.trainMode = TrainMode::rlhfReinforce;
            launch.store().jobSettings()->setTraining(config);
            launch.show();
            launch.store().jobs()->startTraining();
            QTRY_VERIFY_WITH_TIMEOUT(launch.training().metrics().size() >= 12, Timeout);
            launch.store().jobs()->pause(JobKind::training);
            QTRY_VERIFY_WITH_TIMEOUT(launch.training().isPaused(), Timeout);

            launch.navigation().setSelection(SidebarSection::metrics);
            QTRY_VERIFY(!launch.window()->screens()->isTransitioning());
            QWidget *screen = launch.window()->screens()->currentScreen();
            ChartCard *rlhf = nullptr;
            QTRY_VERIFY((rlhf = screen->findChild<ChartCard *>(u"metrics.group.rlhf"_s)));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            screen->findChild<QScrollArea *>()->ensureWidgetVisible(rlhf, 0, 0);
            auto *chart = qobject_cast<MultiLineChart *>(rlhf->content());
            QTRY_VERIFY(!chart->showsPlaceholder());
            chart->hoverAt(QPointF(chart->width() * 0.6, 20));
            saveGrab(launch.window(), u"walk-metrics"_s + suffix);

            launch.navigation().setSelection(SidebarSection::guide);
            QTRY_VERIFY(!launch.window()->screens()->isTransitioning());
            saveGrab(launch.window(), u"walk-guide"_s + suffix);

            HFUploadConfig upload = launch.store().jobSettings()->hfUpload();
            upload.localModelPath = launch.training().lastRunFolder() + u"/adapters"_s;
            launch.store().jobSettings()->setHFUpload(upload);
            launch.navigation().setSelection(SidebarSection::upload);
            QTRY_VERIFY(!launch.window()->screens()->isTransitioning());
            saveGrab(launch.window(), u"walk-upload"_s + suffix);

            launch.navigation().setSelection(SidebarSection::about);
            QTRY_VERIFY(!launch.window()->screens()->isTransitioning());
            saveGrab(launch.window(), u"walk-about"_s + suffix);

            launch.commands()->settingsAction()->trigger();
            SettingsWindow *settings = launch.app->settingsWindow();
            QVERIFY(QTest::qWaitForWindowExposed(settings));
            settings->resize(settings->width(), size.height());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            saveGrab(settings, u"walk-settings"_s + suffix);
            settings->close();

            launch.store().jobs()->stop(JobKind::training);
            QTRY_VERIFY_WITH_TIMEOUT(!launch.training().isRunning(), Timeout);
        }
    }

    // A stand-in training run driven from the toolbar on the Train screen and from the menu
    // commands elsewhere: start, pause, resume, stop.
    void toolbarAndMenuDriveTheTrainingJob()
    {
        Launch launch;
        // A quick machine reaches the first step within a double-click interval of the start,
        // where a Pause counts as the start's second click: this test is about what each press
        // does, not about that guard.
        QStyleHints *hints = QGuiApplication::styleHints();
        const int interval = hints->mouseDoubleClickInterval();
        const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(interval); });
        hints->setMouseDoubleClickInterval(0);
        WindowToolbar *toolbar = launch.toolbar();
        MenuCommands *commands = launch.commands();
        QPushButton *playback = toolbar->playbackButton();
        QPushButton *stop = toolbar->stopButton();

        QVERIFY(playback->isVisible() && stop->isVisible());
        QCOMPARE(playback->text(), u"Run"_s);
        QVERIFY(playback->isEnabled());
        QVERIFY(!stop->isEnabled());
        QCOMPARE(commands->playbackAction()->text(), u"Start Job"_s);
        QVERIFY(!commands->stopAction()->isEnabled());

        QTest::mouseClick(playback, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().isRunning(), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().progressCurrent() > 0, Timeout);
        QCOMPARE(playback->text(), u"Pause"_s);
        QVERIFY(stop->isEnabled());
        QCOMPARE(commands->playbackAction()->text(), u"Pause Job"_s);
        QVERIFY(launch.window()->findChild<QWidget *>(u"sidebar.progress"_s)->isVisible());
        saveGrab(launch.window(), u"shell-train-running"_s);

        // Elsewhere the toolbar has no job buttons, yet the menu still pauses the training job.
        launch.navigation().setSelection(SidebarSection::runs);
        QVERIFY(!playback->isVisible() && !stop->isVisible());
        QVERIFY(commands->playbackAction()->isEnabled());
        QTest::keyClick(launch.window(), Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().isPaused(), Timeout);
        QCOMPARE(commands->playbackAction()->text(), u"Resume Job"_s);

        launch.navigation().setSelection(SidebarSection::train);
        QCOMPARE(playback->text(), u"Resume"_s);
        QTest::mouseClick(playback, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!launch.training().isPaused(), Timeout);
        QCOMPARE(playback->text(), u"Pause"_s);

        QTest::mouseClick(stop, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!launch.training().isRunning(), Timeout);
        QCOMPARE(playback->text(), u"Run"_s);
        QVERIFY(!stop->isEnabled());
        QVERIFY(!commands->stopAction()->isEnabled());
        QCOMPARE(launch.store().jobs()->runs().value(0).status, u"Stopped"_s);
    }

    // A double click on Run starts the job and nothing else: its second click lands on the Pause
    // that took Run's place once the job was under way, and is not a Pause; nor is Ctrl+Return
    // pressed twice. A click after the double-click interval pauses.
    void doubleClickOnRunOnlyStarts()
    {
        Launch launch;
        QStyleHints *hints = QGuiApplication::styleHints();
        const int interval = hints->mouseDoubleClickInterval();
        const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(interval); });
        // Long enough for a loaded machine to start the trainer within it.
        hints->setMouseDoubleClickInterval(600000);
        QPushButton *playback = launch.toolbar()->playbackButton();
        QTest::mouseClick(playback, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().isRunning(), Timeout);
        QCOMPARE(playback->text(), u"Pause"_s);
        QTest::mouseClick(playback, Qt::LeftButton);
        QTest::keyClick(launch.window(), Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(launch.window(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!launch.training().isPaused());
        const qint64 reached = launch.training().progressCurrent().value_or(0);
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().progressCurrent().value_or(0) > reached, Timeout);
        QCOMPARE(playback->text(), u"Pause"_s);
        QCOMPARE(launch.store().jobs()->runs().value(0).status, u"Running"_s);

        hints->setMouseDoubleClickInterval(0);
        QTest::mouseClick(playback, Qt::LeftButton);
        QVERIFY(launch.training().isPaused());
        QTest::mouseClick(launch.toolbar()->stopButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!launch.training().isRunning(), Timeout);
    }

    // Ctrl+Return never starts a training job from a screen that is not Train; Ctrl+. is
    // inert while no training job runs.
    void startIsTheTrainScreensAlone()
    {
        Launch launch;
        // A start makes the training busy at once, before it reads its secrets or starts the job.
        QSignalSpy starts(launch.store().jobs(), &Jobs::trainingBusyChanged);
        for (const SidebarSection section :
             {SidebarSection::synthetic, SidebarSection::upload, SidebarSection::metrics,
              SidebarSection::runs, SidebarSection::guide, SidebarSection::about}) {
            launch.navigation().setSelection(section);
            QVERIFY(!launch.commands()->playbackAction()->isEnabled());
            QTest::keyClick(launch.window(), Qt::Key_Return, Qt::ControlModifier);
            QTest::keyClick(launch.window(), Qt::Key_Period, Qt::ControlModifier);
        }
        QVERIFY(starts.isEmpty());
        QVERIFY(!launch.training().isRunning());
        QVERIFY(launch.store().jobs()->runs().isEmpty());

        launch.navigation().setSelection(SidebarSection::train);
        QTest::keyClick(launch.window(), Qt::Key_Return, Qt::ControlModifier);
        // So a start from the other screens would have shown above.
        QVERIFY(!starts.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().isRunning(), Timeout);
        QTest::keyClick(launch.window(), Qt::Key_Period, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!launch.training().isRunning(), Timeout);
    }

    // Which secrets are set, the interpreters and the runs on disk are looked for, and the Train
    // form's sections below its first screenful built, only once the window's first frame is on
    // screen: the secret service's library and bus threads, the login shells, the reading threads
    // and those sections would cost that frame a third of its time and more.
    void workTheFirstFrameDoesNotShowWaitsForIt()
    {
        Launch launch(Launch::Unlaunched{"hf_stored"});
        QSignalSpy interpreters(launch.store().pythonSetup(),
                                &PythonSetup::isScanningPythonsChanged);
        QSignalSpy runs(launch.store().runHistory(), &RunHistory::isRefreshingPersistedRunsChanged);
        QSignalSpy cache(launch.store().modelCatalog(), &ModelCatalog::isScanningHFCacheChanged);
        // However long the window waits to be shown, none of that work starts: a while of it.
        QVERIFY(EventLoop::watchNothingHappenFor(200ms));
        QVERIFY(!launch.store().credentials()->huggingFaceTokenIsSet());
        QCOMPARE(interpreters.count(), 0);
        QCOMPARE(runs.count(), 0);
        // The model cache's footer is on the first frame.
        QVERIFY(cache.count() > 0);
        // The Train form's first screenful is there; the sections below it are not.
        QVERIFY(launch.window()->findChild<QWidget *>(u"train.section.modelData"_s));
        QVERIFY(!launch.window()->findChild<QWidget *>(u"train.section.core"_s));

        launch.show();
        QTRY_VERIFY_WITH_TIMEOUT(launch.store().credentials()->huggingFaceTokenIsSet(), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(interpreters.count() > 0, Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(runs.count() > 0, Timeout);
    }

    // The footer's memory card: collapsed at first, inside the sidebar, its estimate following
    // the training configuration at once, and its expanded state kept across new samples.
    void sidebarMemoryCard()
    {
        Launch launch;
        SidebarView *sidebar = launch.window()->sidebar();
        LiveMemoryCard *card = sidebar->memoryCard();
        QVERIFY(card->isVisible());
        QVERIFY(!card->isExpanded());
        QVERIFY(sidebar->rect().contains(
                card->geometry().translated(card->parentWidget()->mapTo(sidebar, QPoint(0, 0)))));
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(card->isExpanded());

        const QString before = card->view().peak;
        TrainingConfig training = launch.store().jobSettings()->training();
        training.batchSize *= 16;
        launch.store().jobSettings()->setTraining(training);
        QVERIFY(card->view().peak != before);
        sidebar->memoryMonitor()->refresh();
        QVERIFY(card->isExpanded());
        saveGrab(launch.window(), u"shell-memory-expanded"_s);
    }

    void sidebarFollowsTheColumnVisibility()
    {
        Launch launch;
        QWidget *sidebar = launch.window()->sidebar();
        QTest::mouseClick(launch.toolbar()->sidebarButton(), Qt::LeftButton);
        QCOMPARE(launch.navigation().columnVisibility(), ColumnVisibility::detailOnly);
        QVERIFY(!sidebar->isVisible());
        launch.navigation().setColumnVisibility(ColumnVisibility::all);
        QVERIFY(sidebar->isVisible());
        QTRY_VERIFY(sidebar->width() >= 200);
    }

    void backgroundFollowsTheSetting()
    {
        Launch launch;
        QVERIFY(launch.window()->background());
        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        QVERIFY(!launch.window()->background());
        launch.store().preferences()->setDecorativeAnimationsEnabled(true);
        QVERIFY(launch.window()->background());
    }

    // The animations switch has every decorative motion: the screens' cross-fade and the
    // progress bar's glide go with it.
    void animationsSwitchHasEveryMotion()
    {
        Launch launch;
        RunProgressBar *progress = launch.window()->sidebar()->progressBar();
        QVERIFY(progress->isAnimated());
        launch.navigation().setSelection(SidebarSection::runs);
        QVERIFY(launch.window()->screens()->isTransitioning());
        QTRY_VERIFY_WITH_TIMEOUT(!launch.window()->screens()->isTransitioning(), Timeout);

        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        QVERIFY(!progress->isAnimated());
        launch.navigation().setSelection(SidebarSection::metrics);
        QVERIFY(!launch.window()->screens()->isTransitioning());
        QCOMPARE(launch.window()->screens()->currentSection(), SidebarSection::metrics);

        launch.store().preferences()->setDecorativeAnimationsEnabled(true);
        QVERIFY(progress->isAnimated());
    }

    // A job wants the machine: while one works the background rests on its frame, and goes on
    // from it (not from where the clock got meanwhile) a moment after the job is paused or has
    // ended.
    void backgroundRestsWhileAJobWorks()
    {
        Launch launch;
        auto *background = qobject_cast<TessarineAnimatedBackground *>(
                launch.window()->background());
        QVERIFY(background);
        QTRY_VERIFY(background->isAnimating());
        QTRY_VERIFY(background->hasFrame());

        launch.store().jobs()->toggleTrainingPlayback();
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().isRunning(), Timeout);
        QVERIFY(background->isResting());
        QVERIFY(!background->isAnimating());
        const double still = background->sceneTime();
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().progressCurrent() > 2, Timeout);
        QCOMPARE(background->sceneTime(), still);

        // It goes on a moment later, not on the turns that show the pause or the end: as the
        // window hears of either, it still rests.
        QList<bool> restingAsTold;
        QObject listening; // gone before the list, so the window's teardown tells it nothing
        RunView &view = launch.store().jobs()->view(JobKind::training);
        const auto tell = [&] { restingAsTold.append(background->isResting()); };
        connect(&view, &RunView::pausedChanged, &listening, tell);
        connect(&view, &RunView::runningChanged, &listening, tell);
        launch.training().pause();
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().isPaused(), Timeout);
        QCOMPARE(restingAsTold, QList<bool>{true});
        QTRY_VERIFY(!background->isResting());
        QVERIFY(background->isAnimating());
        background->advanceFrame();
        // A frame's time on, at most, from where it stood.
        QVERIFY2(background->sceneTime() - still < 1.0,
                 qPrintable(QString::number(background->sceneTime() - still)));

        launch.training().resume();
        QTRY_VERIFY_WITH_TIMEOUT(!launch.training().isPaused(), Timeout);
        QVERIFY(background->isResting());
        launch.training().stop();
        QTRY_VERIFY_WITH_TIMEOUT(!launch.training().isRunning(), Timeout);
        QCOMPARE(restingAsTold.last(), true);
        QVERIFY(!restingAsTold.contains(false));
        QTRY_VERIFY(background->isAnimating());
    }

    // Minimised while a job works on Live Metrics, the window draws nothing and nothing of it
    // ticks (the progress bar, the memory card's sampling, the background); shown again it
    // shows the job as it stands.
    void minimisedWindowDrawsNothingDuringAJob()
    {
        Launch launch;
        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        launch.navigation().setSelection(SidebarSection::metrics);
        launch.store().jobs()->toggleTrainingPlayback();
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().progressCurrent() > 2, Timeout);
        RunProgressBar *progress = launch.window()->sidebar()->progressBar();
        QTRY_VERIFY(progress->isTicking());
        LiveMemoryMonitor *memory = launch.window()->sidebar()->memoryMonitor();
        QVERIFY(!memory->isPaused());
        launch.store().preferences()->setDecorativeAnimationsEnabled(true);
        auto *background = qobject_cast<TessarineAnimatedBackground *>(
                launch.window()->background());

        launch.window()->windowHandle()->showMinimized();
        QTRY_VERIFY(!progress->isFollowing());
        QVERIFY(EventLoop::postedEventsDelivered(3));
        BeneathPaintWatch paints(launch.window(), background);
        const qint64 from = launch.training().progressCurrent().value_or(0);
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().progressCurrent() > from + 20, Timeout);
        QVERIFY(EventLoop::postedEventsDelivered(3));
        QVERIFY2(paints.painted.isEmpty(), qPrintable(paints.painted.join(u", "_s)));
        QVERIFY(!progress->isTicking());
        QVERIFY(memory->isPaused());
        QVERIFY(!background->isAnimating());

        launch.window()->windowHandle()->showNormal();
        QTRY_VERIFY(progress->isFollowing());
        QVERIFY(!memory->isPaused());
        // Its count moves on at most four times a second.
        QTRY_VERIFY2(progress->view().count.section(u' ', 0, 0).toLongLong() > from + 20,
                     qPrintable(progress->view().count));
        launch.training().stop();
        QTRY_VERIFY_WITH_TIMEOUT(!launch.training().isRunning(), Timeout);
    }

    void settingsOpensItsWindow()
    {
        Launch launch;
        QVERIFY(!launch.app->settingsWindow());
        QAction *settings = launch.commands()->settingsAction();
        QCOMPARE(settings->text(), u"Settings…"_s);
        QCOMPARE(settings->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
        QTest::keyClick(launch.window(), Qt::Key_Comma, Qt::ControlModifier);
        SettingsWindow *window = launch.app->settingsWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->width(), 560);
        QVERIFY(glassShowsThrough(window));
        saveGrab(window, u"shell-settings"_s);
        // A second request shows the same window.
        settings->trigger();
        QCOMPARE(launch.app->settingsWindow(), window);

        // It closes like a preferences window: Escape, and Ctrl+W, from a field inside it too.
        for (const QKeyCombination keys :
             {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
            settings->trigger();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QLineEdit *field = nullptr;
            for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
                if (!field && edit->isVisible() && edit->isEnabled())
                    field = edit;
            }
            QVERIFY(field);
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
            QTest::keyClick(field, keys.key(), keys.keyboardModifiers());
            QTRY_VERIFY(!window->isVisible());
        }
    }

    void quitEndsTheEventLoop()
    {
        Launch launch;
        QSignalSpy quitting(launch.commands(), &MenuCommands::quitRequested);
        QCOMPARE(launch.commands()->quitAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QTest::keyClick(launch.window(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(quitting.size(), 1);
    }

    // Quitting, or closing the window, while training runs asks first. Cancel (Escape) leaves
    // the job running; "Stop and Quit" stops it and lets the application end once the job has
    // ended and every sample it printed is in metrics.json.
    // When a sheet or a question over the main window closes, the main window has the keyboard
    // again, with the focus where it was: its shortcuts work at once.
    void focusReturnsAfterASheet()
    {
        Launch launch;
        ContentView *window = launch.window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QListWidget *list = window->sidebar()->list();
        list->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), list);

        auto *sheet = new QMessageBox(QMessageBox::Warning, u"Sheet"_s, u"A question"_s,
                                      QMessageBox::Cancel, window);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTRY_COMPARE(QApplication::focusWidget(), list);

        // A run's sheet, and its Delete, which closes it and asks: after each the main window.
        makeTrainingRun(launch.fixture.root() + u"/runs/a-run"_s, TrainingConfig());
        refreshedRuns(launch.store());
        launch.navigation().setSelection(SidebarSection::runs);
        auto *runs = window->findChild<RunsView *>();
        QTRY_VERIFY(runs && runs->isVisible());
        list->setFocus();
        runs->openRun(launch.store().runHistory()->persistedRuns().at(0));
        QVERIFY(QTest::qWaitForWindowActive(runs->sheet()));
        runs->sheet()->findChild<QPushButton *>(u"sheet.done"_s)->click();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTRY_COMPARE(QApplication::focusWidget(), list);
        runs->openRun(launch.store().runHistory()->persistedRuns().at(0));
        QVERIFY(QTest::qWaitForWindowActive(runs->sheet()));
        runs->sheet()->findChild<QPushButton *>(u"sheet.delete"_s)->click();
        QMessageBox *confirmation = nullptr;
        QTRY_VERIFY((confirmation = runs->findChild<QMessageBox *>(u"runs.confirmDelete"_s))
                    && confirmation->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(confirmation));
        QTest::keyClick(confirmation, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTRY_COMPARE(QApplication::focusWidget(), list);
    }

    void quittingDuringAJobAsksFirst()
    {
        Launch launch(true, 0.01);
        launch.store().jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().metrics().size() >= 5, Timeout);
        QSignalSpy finished(launch.app->shutdown(), &JobsShutdown::finished);
        const auto question = [&]() -> QMessageBox * {
            QMessageBox *box = nullptr;
            const bool shown = QTest::qWaitFor(
                    [&] {
                        box = launch.window()->findChild<QMessageBox *>(u"shell.confirmQuit"_s);
                        return box && box->isVisible();
                    },
                    Timeout);
            return shown ? box : nullptr;
        };

        QTest::keyClick(launch.window(), Qt::Key_Q, Qt::ControlModifier);
        QPointer<QMessageBox> box = question();
        QVERIFY(box);
        QCOMPARE(box->text(), u"A job is running. Stop it and quit?"_s);
        saveGrab(box, u"shell-confirm-quit"_s);
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY(!box);
        // The question goes once its answer is handled: a quit would be under way by now.
        QVERIFY(!launch.app->shutdown()->isUnderway());
        QVERIFY(launch.training().isRunning());
        QVERIFY(finished.isEmpty());

        launch.window()->close();
        QVERIFY(launch.window()->isVisible());
        box = question();
        QVERIFY(box);
        auto *quit = box->findChild<QPushButton *>(u"shell.confirmQuit.quit"_s);
        QCOMPARE(quit->text(), u"Stop and Quit"_s);
        quit->click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, Timeout);
        QVERIFY(!launch.training().isRunning());
        // On a heavily loaded machine the quit may reach its bound (five seconds) with the last
        // write still under way: it lands all the same, and what still waits for its write goes
        // to the file as the runner goes with the application.
        QTRY_COMPARE_WITH_TIMEOUT(TrainingMetricIO::read(launch.training().lastRunFolder()
                                                         + u"/metrics.json"_s)
                                          .size(),
                                  launch.training().metrics().size(), Timeout);
    }

    // Samples whose metrics.json could not be written (a folder in its place fails every write,
    // as a full disk does): the quit question says which, and once the job is stopped and the
    // last try has failed too, a second question asks whether to lose them, Keep Open by
    // default. Kept open, the application goes on trying; once the file can be written, quitting
    // no longer asks.
    void quittingWithUnwrittenSamplesAsksTwice()
    {
        Launch launch(true, 0.01);
        launch.store().jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().metrics().size() >= 5, Timeout);
        const QString folder = launch.training().lastRunFolder();
        const QString path = folder + u"/metrics.json"_s;
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path));
        QTRY_VERIFY_WITH_TIMEOUT(!launch.training().unwrittenSamples().isEmpty(), Timeout);
        QSignalSpy finished(launch.app->shutdown(), &JobsShutdown::finished);
        const auto question = [&](const QString &name) -> QMessageBox * {
            QMessageBox *box = nullptr;
            const bool shown = QTest::qWaitFor(
                    [&] {
                        box = launch.window()->findChild<QMessageBox *>(name);
                        return box && box->isVisible();
                    },
                    Timeout);
            return shown ? box : nullptr;
        };

        QTest::keyClick(launch.window(), Qt::Key_Q, Qt::ControlModifier);
        QPointer<QMessageBox> box = question(u"shell.confirmQuit"_s);
        QVERIFY(box);
        QVERIFY2(box->text().contains(u" of the run in "_s + folder
                                      + u" are not in its metrics.json ("_s),
                 qPrintable(box->text()));
        saveGrab(box, u"shell-confirm-quit-unwritten"_s);
        box->findChild<QPushButton *>(u"shell.confirmQuit.quit"_s)->click();

        QPointer<QMessageBox> loss = question(u"shell.confirmLoss"_s);
        QVERIFY(loss);
        QVERIFY(!launch.training().isRunning());
        QVERIFY2(loss->text().contains(u"If Tessarine quits now, they are lost."_s),
                 qPrintable(loss->text()));
        auto *lose = loss->findChild<QPushButton *>(u"shell.confirmLoss.quit"_s);
        QCOMPARE(lose->text(), u"Quit and Lose Them"_s);
        QCOMPARE(loss->defaultButton(), loss->findChild<QPushButton *>(u"shell.confirmLoss.keep"_s));
        saveGrab(loss, u"shell-confirm-loss"_s);
        QTest::keyClick(loss, Qt::Key_Escape);
        QTRY_VERIFY(!loss);
        QVERIFY(finished.isEmpty());
        QVERIFY(launch.window()->isVisible());

        // Quit again once the file can be written: the question, unless a try in the
        // background was quicker, and the try quitting makes writes them.
        QVERIFY(QDir(path).removeRecursively());
        QTest::keyClick(launch.window(), Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1
                                         || ((box = launch.window()->findChild<QMessageBox *>(
                                                      u"shell.confirmQuit"_s))
                                             && box->isVisible()),
                                 Timeout);
        if (box) {
            QCOMPARE(box->findChild<QPushButton *>(u"shell.confirmQuit.quit"_s)->text(), u"Quit"_s);
            box->findChild<QPushButton *>(u"shell.confirmQuit.quit"_s)->click();
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, Timeout);
        QCOMPARE(TrainingMetricIO::read(path).size(), launch.training().metrics().size());
    }

    // The job ends by itself while the question is up: the question no longer speaks of
    // stopping it, and its button quits.
    void quitQuestionFollowsTheJob()
    {
        Launch launch(true, 0.01);
        TrainingConfig training = launch.store().jobSettings()->training();
        training.iters = 300;
        launch.store().jobSettings()->setTraining(training);
        launch.store().jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().metrics().size() >= 5, Timeout);
        QSignalSpy finished(launch.app->shutdown(), &JobsShutdown::finished);

        QTest::keyClick(launch.window(), Qt::Key_Q, Qt::ControlModifier);
        QPointer<QMessageBox> box = launch.window()->findChild<QMessageBox *>(
                u"shell.confirmQuit"_s);
        QVERIFY(box);
        auto *quit = box->findChild<QPushButton *>(u"shell.confirmQuit.quit"_s);
        QCOMPARE(box->text(), u"A job is running. Stop it and quit?"_s);
        QCOMPARE(quit->text(), u"Stop and Quit"_s);

        QTRY_COMPARE_WITH_TIMEOUT(launch.store().jobs()->runs().value(0).status, u"Finished"_s,
                                  Timeout);
        QCOMPARE(box->text(), u"No job is running now. Quit Tessarine?"_s);
        QCOMPARE(quit->text(), u"Quit"_s);
        QVERIFY(finished.isEmpty());
        quit->click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, Timeout);
    }

    // Quitting keeps where the window is and how large, for the next launch to open it there.
    void quittingWithoutAJobDoesNotAsk()
    {
        Launch launch;
        launch.window()->resize(1000, 700);
        launch.window()->move(40, 30);
        QSignalSpy finished(launch.app->shutdown(), &JobsShutdown::finished);
        QTest::keyClick(launch.window(), Qt::Key_Q, Qt::ControlModifier);
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!launch.window()->findChild<QMessageBox *>(u"shell.confirmQuit"_s));
        const std::optional<WindowPlacement::Frame> saved = WindowPlacement::fromText(
                launch.fixture.settings().string(DefaultsKey::mainWindowFrame).value_or(QString()));
        QVERIFY(saved);
        QCOMPARE(saved->content, QSize(1000, 700));
        QCOMPARE(saved->outer, launch.window()->frameGeometry());
        QVERIFY(!saved->maximized);
    }

    // The tour on a first launch: each step selects its screen with the sidebar shown; Back,
    // Next, Return and Finish; completion is stored.
    void tourWalksItsSteps()
    {
        Launch launch(false);
        QVERIFY(launch.navigation().showsOnboarding());
        OnboardingTourView *tour = launch.window()->tour();
        QVERIFY(tour);
        QTRY_VERIFY(tour->isVisible());
        QCOMPARE(launch.navigation().selection(), SidebarSection::train);
        auto *back = tour->findChild<QPushButton *>(u"tour.back"_s);
        auto *next = tour->findChild<QPushButton *>(u"tour.next"_s);
        QVERIFY(!back->isEnabled());
        QCOMPARE(next->text(), u"Next"_s);
        // Grabbed once the tour has faded in, its frame has glided to the step and the step's
        // screen has faded in.
        const auto settled = [&] {
            return !tour->graphicsEffect() && tour->shownSpotlight() == tour->spotlight()
                   && !launch.window()->screens()->isTransitioning();
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), Timeout);
        saveGrab(launch.window(), u"shell-tour-1"_s);

        const QList<SidebarSection> sections{SidebarSection::train, SidebarSection::metrics,
                                             SidebarSection::synthetic, SidebarSection::about};
        for (const SidebarSection section : sections) {
            QTest::keyClick(tour, Qt::Key_Return);
            QCOMPARE(launch.navigation().selection(), section);
        }
        QCOMPARE(next->text(), u"Finish"_s);
        QVERIFY(back->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(settled(), Timeout);
        saveGrab(launch.window(), u"shell-tour-5"_s);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(launch.navigation().selection(), SidebarSection::synthetic);
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(!launch.navigation().showsOnboarding());
        QCOMPARE(launch.navigation().selection(), SidebarSection::about);
        QVERIFY(launch.fixture.settings().boolean(u"onboardingCompleted"_s));
        QTRY_VERIFY(!launch.window()->tour());
    }

    // The step card is as tall as its texts at every window size: no word of a step is cut.
    void tourCardFitsItsText()
    {
        Launch launch(false);
        OnboardingTourView *tour = launch.window()->tour();
        QTRY_VERIFY(tour->isVisible());
        auto *message = tour->findChild<WrappedLabel *>(u"tour.message"_s);
        auto *title = tour->findChild<QLabel *>(u"tour.title"_s);
        for (const QSize size : {QSize(900, 600), QSize(1180, 760), QSize(1400, 900)}) {
            launch.window()->resize(size);
            for (int step = 0; step < 5; ++step) {
                // The frame's glide; stepping back goes through the screens, and a slow machine
                // may still be fading one in. Then the card's layout for the step's texts.
                QTRY_VERIFY_WITH_TIMEOUT(tour->shownSpotlight() == tour->spotlight()
                                                 && !launch.window()->screens()->isTransitioning(),
                                         Timeout);
                QVERIFY(EventLoop::postedEventsDelivered(3));
                QVERIFY2(message->height() >= message->heightForWidth(message->width()),
                         qPrintable(message->text()));
                QVERIFY2(title->height() >= title->heightForWidth(title->width()),
                         qPrintable(title->text()));
                // The frame and its tint never cross the card: the card keeps clear of the
                // sidebar's frame, and a frame over the screen ends above the card.
                const QRect card = tour->findChild<QWidget *>(u"tour.card"_s)->geometry();
                QVERIFY2(!tour->spotlight().intersects(QRectF(card)),
                         qPrintable(u"step %1 at %2x%3"_s.arg(step + 1)
                                            .arg(size.width())
                                            .arg(size.height())));
                saveGrab(launch.window(),
                         u"shell-tour-%1-%2x%3"_s.arg(step + 1).arg(size.width()).arg(size.height()));
                if (step < 4)
                    tour->findChild<QPushButton *>(u"tour.next"_s)->click();
            }
            for (int step = 4; step > 0; --step)
                tour->findChild<QPushButton *>(u"tour.back"_s)->click();
        }
    }

    void tourSkippedAndReplayed_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("Skip tour") << u"tour.skip"_s;
        QTest::newRow("close symbol") << u"tour.close"_s;
        QTest::newRow("Escape") << QString();
    }

    void tourSkippedAndReplayed()
    {
        QFETCH(QString, control);
        Launch launch;
        QVERIFY(!launch.window()->tour());
        launch.navigation().setColumnVisibility(ColumnVisibility::detailOnly);
        launch.navigation().replayOnboarding();
        OnboardingTourView *tour = launch.window()->tour();
        QTRY_VERIFY(tour->isVisible());
        QCOMPARE(launch.navigation().columnVisibility(), ColumnVisibility::all);
        QTest::keyClick(tour, Qt::Key_Return);
        QTest::keyClick(tour, Qt::Key_Return);
        QCOMPARE(launch.navigation().selection(), SidebarSection::metrics);
        if (control.isEmpty())
            QTest::keyClick(tour, Qt::Key_Escape);
        else
            QTest::mouseClick(tour->findChild<QAbstractButton *>(control), Qt::LeftButton);
        QVERIFY(!launch.navigation().showsOnboarding());
        QCOMPARE(launch.navigation().selection(), SidebarSection::metrics);
        QVERIFY(launch.fixture.settings().boolean(u"onboardingCompleted"_s));

        // A replay is a fresh tour, from its first step.
        launch.navigation().replayOnboarding();
        OnboardingTourView *again = launch.window()->tour();
        QVERIFY(again && again != tour);
        QCOMPARE(again->tour().stepIndex(), 0);
        QCOMPARE(launch.navigation().selection(), SidebarSection::train);
    }

    // The highlight breathes only with the decorative animations on, and then repaints its own
    // band a modest number of times a second, never the whole dimmed window.
    void tourBreathesWithTheAnimationsOnly()
    {
        Launch launch(false);
        OnboardingTourView *tour = launch.window()->tour();
        QTRY_VERIFY(tour->isVisible());
        QVERIFY(tour->isBreathing());
        QTRY_VERIFY(!tour->graphicsEffect());
        // The backdrop holds still under the tour: each of its frames would repaint the whole
        // dimmed window.
        auto *background = qobject_cast<TessarineAnimatedBackground *>(
                launch.window()->background());
        QVERIFY(background && !background->isAnimating());
        // Its one frame, drawn once its tables are made, is the window's first look, not a breath.
        QTRY_VERIFY_WITH_TIMEOUT(background->hasFrame(), Timeout);
        QVERIFY(EventLoop::postedEventsDelivered());

        // A few breaths, at no more than 30 repaints a second.
        PaintWatch watch(tour);
        QElapsedTimer watched;
        watched.start();
        QTRY_VERIFY_WITH_TIMEOUT(watch.count >= 5, Timeout);
        const double perSecond = watch.count * 1000.0
                                 / double(std::max<qint64>(watched.elapsed(), 1));
        QVERIFY2(perSecond <= 30,
                 qPrintable(u"%1 in %2 ms"_s.arg(watch.count).arg(watched.elapsed())));
        QVERIFY2(watch.largestShare < 0.25, qPrintable(QString::number(watch.largestShare)));
        QVERIFY(watch.painted.intersects(tour->breathRegion()));

        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        QVERIFY(!tour->isBreathing());
        // The frame put back in the middle of a breath, and the window without its background.
        QVERIFY(EventLoop::postedEventsDelivered());
        watch.reset();
        // A while without a breath: what is watched is that nothing comes.
        QVERIFY(EventLoop::watchNothingHappenFor(600ms));
        QVERIFY(!watch.painted.intersects(tour->breathRegion()));

        launch.store().preferences()->setDecorativeAnimationsEnabled(true);
        QVERIFY(tour->isBreathing());
        background = qobject_cast<TessarineAnimatedBackground *>(launch.window()->background());
        QVERIFY(background && !background->isAnimating());
        QTest::keyClick(tour, Qt::Key_Return);
        QVERIFY(tour->isBreathing());

        launch.navigation().completeOnboarding();
        QVERIFY(background->isAnimating());
    }

    // While the highlight breathes, the window beneath is drawn from a still image of it: no
    // widget beneath repaints with the breath, and the window looks as it does drawn live. Each
    // step's screen is taken anew once it has settled.
    // A run started and stopped under the tour (Ctrl+Return, Ctrl+.) shows through its still
    // image of the window once the window has settled.
    void tourShowsARunBeneath()
    {
        Launch launch(false);
        OnboardingTourView *tour = launch.window()->tour();
        QTRY_VERIFY(tour->isVisible());
        QTRY_VERIFY(tour->paintsStillBeneath());
        launch.commands()->playbackAction()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().isRunning(), Timeout);
        QVERIFY(!tour->paintsStillBeneath());
        QCOMPARE(launch.toolbar()->playbackButton()->text(), u"Pause"_s);
        QTRY_VERIFY(tour->paintsStillBeneath());
        launch.commands()->stopAction()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!launch.training().isRunning(), Timeout);
        QVERIFY(!tour->paintsStillBeneath());
        QTRY_VERIFY(tour->paintsStillBeneath());
    }

    void tourBreathesOverAStillWindow()
    {
        Launch launch(false);
        OnboardingTourView *tour = launch.window()->tour();
        QTRY_VERIFY(tour->isVisible());
        QTRY_VERIFY(tour->paintsStillBeneath());
        {
            // Watched over a dozen breaths, a second's worth.
            BeneathPaintWatch beneath(launch.window(), tour);
            PaintWatch breaths(tour);
            QTRY_VERIFY_WITH_TIMEOUT(breaths.count >= 12, Timeout);
            QVERIFY2(beneath.painted.isEmpty(), qPrintable(beneath.painted.join(u", "_s)));
        }

        QString apart = stillApartFromLive(launch.window(), tour, u"1"_s);
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
        QTRY_VERIFY(tour->paintsStillBeneath());

        QTest::keyClick(tour, Qt::Key_Return);
        // The new step's screen shows live until it has settled.
        QVERIFY(!tour->paintsStillBeneath());
        QTRY_VERIFY(tour->paintsStillBeneath());
        apart = stillApartFromLive(launch.window(), tour, u"2"_s);
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
        QTRY_VERIFY(tour->paintsStillBeneath());

        launch.window()->resize(1300, 820);
        QTRY_COMPARE(tour->size(), launch.window()->size());
        QTRY_VERIFY(tour->paintsStillBeneath());
        apart = stillApartFromLive(launch.window(), tour, u"resized"_s);
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
        QTRY_VERIFY(tour->paintsStillBeneath());

        // A resize in the middle of the next screen's cross-fade: the image waits for the fade
        // instead of holding both screens half-faded.
        QTest::keyClick(tour, Qt::Key_Return);
        QVERIFY(launch.window()->screens()->isTransitioning());
        launch.window()->resize(1240, 800);
        QTRY_VERIFY(tour->paintsStillBeneath());
        QVERIFY(!launch.window()->screens()->isTransitioning());
        apart = stillApartFromLive(launch.window(), tour, u"stepped-and-resized"_s);
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
    }

    // Work that answers late (a scan's results) changes what the window shows after the still
    // image was taken: the image is taken anew once the window has settled, not at the next step.
    void tourStillImageFollowsLateChangesBeneath()
    {
        Launch launch(false);
        OnboardingTourView *tour = launch.window()->tour();
        QTRY_VERIFY(tour->isVisible());
        QTRY_VERIFY(tour->paintsStillBeneath());
        auto *section = launch.window()->findChild<QWidget *>(u"train.section.modeStrip"_s);
        QVERIFY(section && section->isVisible());

        section->hide();
        QVERIFY(!tour->paintsStillBeneath());
        QTRY_VERIFY(tour->paintsStillBeneath());
        QString apart = stillApartFromLive(launch.window(), tour, u"section-gone"_s);
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
        QTRY_VERIFY(tour->paintsStillBeneath());

        section->show();
        QVERIFY(!tour->paintsStillBeneath());
        QTRY_VERIFY(tour->paintsStillBeneath());
        apart = stillApartFromLive(launch.window(), tour, u"section-back"_s);
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
    }

    // A first frame that comes after the tour has faded in, as on a loaded machine: the still
    // image waits for the work the window leaves for after that frame (the Train form's lower
    // sections, and the scroll bar they bring), instead of holding the window without it until
    // the next step.
    void tourStillImageWaitsForTheFirstFrame()
    {
        Launch launch(Launch::Unlaunched{}, false);
        OnboardingTourView *tour = launch.window()->tour();
        QTRY_VERIFY_WITH_TIMEOUT(!tour->graphicsEffect(), Timeout);
        launch.show();
        QTRY_VERIFY(tour->paintsStillBeneath());
        const QString apart = stillApartFromLive(launch.window(), tour, u"first-frame"_s);
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
    }

    // With the background on, its frames come without repainting the widgets above it: they
    // are laid over the scene as one kept layer, which looks as the window painted live does.
    void backgroundFramesLeaveTheWidgetsAbove()
    {
        Launch launch;
        auto *background = qobject_cast<TessarineAnimatedBackground *>(
                launch.window()->background());
        QVERIFY(background);
        QTRY_VERIFY(background->isAnimating());
        QTRY_VERIFY(background->composedLastFrame() && !background->isFillingLayer());
        {
            // The sidebar's list shows nothing that changes meanwhile (the memory card and a
            // picker's scan repaint themselves, as they change). Frames drawn one after another,
            // each with what it asked for done, besides those of the timer.
            PaintWatch watch(launch.window()->sidebar()->list()->viewport());
            for (int frame = 0; frame < 12; ++frame) {
                background->advanceFrame();
                QVERIFY(background->composedLastFrame());
                QVERIFY(EventLoop::postedEventsDelivered());
            }
            QCOMPARE(watch.count, 0);
        }

        // A widget above that changes is drawn anew into the layer, and a later frame shows it:
        // a whole screen, and then one label of it.
        launch.navigation().setSelection(SidebarSection::runs);
        // On a busy machine the screens' cross-fade outlasts its nominal time.
        QTRY_VERIFY_WITH_TIMEOUT(!launch.window()->screens()->isTransitioning(), Timeout);
        // Laid out, its labels where they show.
        QVERIFY(EventLoop::postedEventsDelivered(3));
        QLabel *label = nullptr;
        for (QLabel *candidate : launch.window()->screens()->findChildren<QLabel *>()) {
            if (candidate->isVisible() && !candidate->text().isEmpty()
                && candidate->mapTo(launch.window(), QPoint()).x() > 300) {
                label = candidate;
                break;
            }
        }
        QVERIFY(label);
        PaintWatch repainted(label);
        label->setText(label->text() + u" (changed)"_s);
        // The window repaints the label; the next frame draws it into the layer.
        QTRY_VERIFY(repainted.count > 0);
        background->advanceFrame();
        QVERIFY(background->composedLastFrame());
        // The window's buffer now holds the last frame laid under the layer, and whatever the
        // window repaints by itself from now on (the memory card's figure).
        background->setHeld(true);
        QCoreApplication::sendPostedEvents();
        const QImage composed
                = QGuiApplication::primaryScreen()->grabWindow(launch.window()->winId()).toImage();
        const QImage live = launch.window()->grab().toImage();
        composed.save(grabPath(u"shell-background-composed"_s));
        live.save(grabPath(u"shell-background-live"_s));
        const QRect apart = pixelsApart(composed, live, {});
        QVERIFY2(apart.isEmpty(), qPrintable(u"%1 %2 %3x%4"_s.arg(apart.x())
                                                     .arg(apart.y())
                                                     .arg(apart.width())
                                                     .arg(apart.height())));

        // Held, a frame drawn on demand goes through a repaint.
        background->advanceFrame();
        QVERIFY(!background->composedLastFrame());
    }

    // A tour that starts with the animations off holds its frame still from the start.
    void tourStillWithoutAnimations()
    {
        Launch launch(false);
        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        launch.navigation().completeOnboarding();
        QTRY_VERIFY(!launch.window()->tour());
        launch.navigation().replayOnboarding();
        OnboardingTourView *tour = launch.window()->tour();
        QTRY_VERIFY(tour->isVisible());
        QVERIFY(!tour->isBreathing());
        // It comes and goes without fading; a step moves its frame and the screen at once.
        QVERIFY(!tour->graphicsEffect());
        auto *next = tour->findChild<QPushButton *>(u"tour.next"_s);
        next->click();
        QCOMPARE(tour->shownSpotlight(), tour->spotlight());
        next->click();
        QCOMPARE(launch.navigation().selection(), SidebarSection::metrics);
        QCOMPARE(tour->shownSpotlight(), tour->spotlight());
        QVERIFY(!launch.window()->screens()->isTransitioning());
        QPointer<OnboardingTourView> leaving = tour;
        launch.navigation().completeOnboarding();
        QVERIFY(leaving && !leaving->graphicsEffect());
        QTRY_VERIFY(!leaving);
    }

    // Clicks that miss the card stop at the tour; the window behind does not react.
    void tourTakesStrayClicks()
    {
        Launch launch(false);
        OnboardingTourView *tour = launch.window()->tour();
        QTRY_VERIFY(tour->isVisible());
        QListWidget *list = launch.window()->sidebar()->list();
        const QPoint runsRow = list->viewport()->mapTo(launch.window(),
                                                       list->visualItemRect(list->item(5)).center());
        QTest::mouseClick(launch.window()->childAt(runsRow), Qt::LeftButton, {},
                          launch.window()->childAt(runsRow)->mapFrom(launch.window(), runsRow));
        QCOMPARE(launch.navigation().selection(), SidebarSection::train);
    }
};

QTEST_MAIN(TestContentView)
#include "tst_contentview.moc"
