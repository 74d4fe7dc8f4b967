#include "shell/contentview.h"

#include "controls/background/animatedbackground.h"
#include "controls/screenroom.h"
#include "controls/theme.h"
#include "monitoring/runprogressbar.h"
#include "shell/firstframe.h"
#include "shell/onboardingtourview.h"
#include "shell/screenhost.h"
#include "shell/sidebarview.h"
#include "shell/state/windowplacement.h"
#include "shell/windowtoolbar.h"
#include "store/jobs.h"
#include "store/navigation.h"
#include "store/preferences.h"
#include "store/runview.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

constexpr int sidebarMinimum = 200;
constexpr int sidebarIdeal = 240;
constexpr int sidebarMaximum = 320;
constexpr int detailMinimum = 640;
constexpr int detailIdeal = 940;
constexpr int backgroundWakeDelayMs = 600;

// Styled before anything is built into it: a style sheet set on a built tree restyles each of
// its widgets.
QSplitter *makeSplit(QWidget *parent)
{
    auto *split = new QSplitter(Qt::Horizontal, parent);
    split->setStyleSheet(u"QSplitter::handle { background: transparent; }"_s);
    return split;
}

} // namespace

ContentView::ContentView(Parts parts, ScreenFactory screens, QWidget *parent)
    : QMainWindow(parent)
    , m_parts(parts)
    , m_split(makeSplit(this))
    , m_sidebar(new SidebarView(parts.navigation, parts.jobSettings,
                                parts.jobs.view(JobKind::training), parts.machines, m_split))
    , m_toolbar(nullptr)
    , m_screens(nullptr)
{
    setObjectName(u"mainWindow"_s);
    setWindowTitle(mainWindowTitle(parts.navigation.selection()));
    setMinimumSize(880, 600);
    resize(ScreenRoom::fitted(QSize(sidebarIdeal + detailIdeal, 760), nullptr));
    restoreFrame();

    // The menu bar lies on the background like the rest of the window.
    menuBar()->setStyleSheet(
            u"QMenuBar { background: transparent; padding: 2px 6px; }"
            "QMenuBar::item { background: transparent; padding: 4px 10px; border-radius: 5px; }"
            "QMenuBar::item:selected { background: rgba(255, 255, 255, 26); }"_s);

    auto *detail = new QWidget(m_split);
    detail->setObjectName(u"detail"_s);
    detail->setMinimumWidth(detailMinimum);
    m_toolbar = new WindowToolbar(parts.navigation, parts.jobs, detail);
    // A run started, paused or ended under the tour shows through its still image.
    RunView &training = parts.jobs.view(JobKind::training);
    for (auto changed : {&RunView::runningChanged, &RunView::pausedChanged}) {
        connect(&training, changed, this, [this] {
            if (m_tour)
                m_tour->beneathChanged();
        });
    }
    m_screens = new ScreenHost(std::move(screens), detail);
    m_screens->showSection(parts.navigation.selection(), false);
    auto *detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    detailLayout->addWidget(m_toolbar);
    detailLayout->addWidget(m_screens, 1);

    m_sidebar->setMinimumWidth(sidebarMinimum);
    m_sidebar->setMaximumWidth(sidebarMaximum);
    m_split->setObjectName(u"split"_s);
    m_split->addWidget(m_sidebar);
    m_split->addWidget(detail);
    m_split->setCollapsible(0, true);
    m_split->setCollapsible(1, false);
    m_split->setStretchFactor(0, 0);
    m_split->setStretchFactor(1, 1);
    m_split->setHandleWidth(2);
    m_split->setSizes({sidebarIdeal, detailIdeal});
    setCentralWidget(m_split);
    m_split->installEventFilter(this);
    menuBar()->installEventFilter(this);
    // The tour frames the sidebar where it is, also after its column was dragged wider.
    connect(m_split, &QSplitter::splitterMoved, this, &ContentView::placeLayers);

    Navigation &navigation = parts.navigation;
    connect(&navigation, &Navigation::selectionChanged, this, [this] {
        // The cross-fade is decoration: the animations switch has it.
        m_screens->showSection(m_parts.navigation.selection(),
                               m_parts.preferences.decorativeAnimationsEnabled());
        setWindowTitle(mainWindowTitle(m_parts.navigation.selection()));
    });
    connect(&navigation, &Navigation::columnVisibilityChanged, this,
            &ContentView::followColumnVisibility);
    connect(&navigation, &Navigation::showsOnboardingChanged, this, &ContentView::followOnboarding);
    connect(&parts.preferences, &Preferences::decorativeAnimationsEnabledChanged, this,
            &ContentView::followBackground);
    connect(m_split, &QSplitter::splitterMoved, this, [this] {
        // Dragging the sidebar shut hides it as the toolbar's button does.
        if (m_split->sizes().value(0) == 0)
            m_parts.navigation.setColumnVisibility(ColumnVisibility::detailOnly);
    });

    // A job wants the machine: the background rests while one works.
    m_backgroundWake = new QTimer(this);
    m_backgroundWake->setSingleShot(true);
    m_backgroundWake->setInterval(backgroundWakeDelayMs);
    connect(m_backgroundWake, &QTimer::timeout, this, [this] {
        if (m_background && !jobWorks())
            m_background->setResting(false);
    });
    for (const JobKind kind : allJobKinds) {
        RunView &view = parts.jobs.view(kind);
        connect(&view, &RunView::runningChanged, this, &ContentView::followJobs);
        connect(&view, &RunView::pausedChanged, this, &ContentView::followJobs);
    }

    followBackground();
    followColumnVisibility();
    followOnboarding();
}

bool ContentView::jobWorks() const
{
    return std::any_of(allJobKinds.begin(), allJobKinds.end(), [this](JobKind kind) {
        const RunView &view = m_parts.jobs.view(kind);
        return view.isRunning() && !view.isPaused();
    });
}

void ContentView::followJobs()
{
    if (jobWorks()) {
        m_backgroundWake->stop();
        if (m_background)
            m_background->setResting(true);
    } else if (m_background && m_background->isResting() && !m_backgroundWake->isActive()) {
        // The background's first frame after a rest draws the whole window into its layer: not
        // on the turns that show the job's end (its status, buttons, last figures and charts),
        // which would add up to one long stall.
        m_backgroundWake->start();
    }
}

ContentView::~ContentView() = default;

OnboardingTourView *ContentView::tour() const
{
    return m_tour;
}

QWidget *ContentView::background() const
{
    return m_background;
}

void ContentView::followBackground()
{
    const bool wanted = m_parts.preferences.decorativeAnimationsEnabled();
    if (wanted && !m_background) {
        m_background = new TessarineAnimatedBackground(this);
        m_background->setGeometry(rect());
        m_background->setHeld(m_tour != nullptr);
        m_background->setResting(jobWorks());
        m_background->lower();
        m_background->show();
    } else if (!wanted && m_background) {
        delete m_background;
    }
    if (m_tour)
        m_tour->setBreathing(wanted);
    m_sidebar->progressBar()->setAnimated(wanted);
}

void ContentView::followColumnVisibility()
{
    const bool shown = m_parts.navigation.columnVisibility() == ColumnVisibility::all;
    m_sidebar->setVisible(shown);
    if (shown && m_split->sizes().value(0) == 0) {
        const int total = m_split->width();
        m_split->setSizes({sidebarIdeal, std::max(total - sidebarIdeal, detailMinimum)});
    }
}

void ContentView::followOnboarding()
{
    const bool wanted = m_parts.navigation.showsOnboarding();
    if (wanted && !m_tour) {
        // Each showing is a fresh tour, from its first step.
        m_tour = new OnboardingTourView(m_parts.navigation, this);
        m_tour->setBreathing(m_parts.preferences.decorativeAnimationsEnabled());
        // The Train form builds its lower sections after the window's first frame.
        m_tour->setBeneathMoving(
                [this] { return m_screens->isTransitioning() || FirstFrame::isPending(this); });
        placeLayers();
        m_tour->raise();
        m_tour->show();
        m_tour->begin();
    } else if (!wanted && m_tour) {
        // The focus it held goes to what stands in the sidebar for the screen it ended on (its
        // row, or About, where the tour ends), near the start of the window's Tab chain, where
        // the keyboard shows it at once (the tour's keys mark the window as worked by the
        // keyboard, a click on it does not).
        if (m_tour->hasFocus() || m_tour->isAncestorOf(QApplication::focusWidget())
            || !focusWidget())
            m_sidebar->focusShownSection(Qt::OtherFocusReason);
        // It fades out and deletes itself; a new showing makes a new one meanwhile.
        m_tour->dismiss();
        m_tour = nullptr;
    }
    if (m_background)
        m_background->setHeld(m_tour != nullptr);
}

std::optional<QRectF> ContentView::settingsMenuRect() const
{
    const QMenuBar *bar = menuBar();
    for (QAction *action : bar->actions()) {
        const QMenu *menu = action->menu();
        if (!menu)
            continue;
        for (const QAction *item : menu->actions()) {
            if (item->objectName() == u"menu.settings"_s) {
                const QRect place = bar->actionGeometry(action);
                if (place.isEmpty())
                    return std::nullopt;
                return QRectF(place.translated(bar->geometry().topLeft()));
            }
        }
    }
    return std::nullopt;
}

void ContentView::restoreFrame()
{
    const std::optional<WindowPlacement::Frame> saved = WindowPlacement::fromText(
            m_parts.navigation.windowFrame());
    if (!saved)
        return;
    // A Wayland compositor places every window itself: the position saved there means nothing.
    const auto positioning = QGuiApplication::platformName().startsWith(u"wayland"_s)
                                     ? WindowPlacement::Positioning::byWindowSystem
                                     : WindowPlacement::Positioning::placed;
    // The screen it was left on, when that is still there and can be told.
    QScreen *screen = positioning == WindowPlacement::Positioning::placed
                              ? QGuiApplication::screenAt(saved->outer.center())
                              : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const WindowPlacement::Placement placement
            = WindowPlacement::restored(*saved, screen->availableGeometry(), minimumSize(),
                                        positioning);
    if (placement.content)
        resize(*placement.content);
    if (placement.position)
        move(*placement.position);
    if (placement.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void ContentView::saveFrame()
{
    // A maximized window keeps the place it goes back to, which is the one to open at.
    const QRect frame = frameGeometry();
    const QRect content = geometry();
    const QRect normal = isMaximized() && normalGeometry().isValid() ? normalGeometry() : content;
    const QRect outer = normal.adjusted(frame.left() - content.left(), frame.top() - content.top(),
                                        frame.right() - content.right(),
                                        frame.bottom() - content.bottom());
    m_parts.navigation.saveWindowFrame(
            WindowPlacement::toText({outer, normal.size(), isMaximized()}));
}

void ContentView::placeLayers()
{
    if (m_background)
        m_background->setGeometry(rect());
    if (m_tour) {
        m_tour->setGeometry(rect());
        std::optional<QRectF> sidebar;
        if (m_sidebar->isVisible())
            sidebar = QRectF(m_sidebar->geometry().translated(m_split->pos()));
        m_tour->setLayoutArea(QRectF(m_split->geometry()), settingsMenuRect(), sidebar);
    }
}

void ContentView::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placeLayers();
}

bool ContentView::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_split || watched == menuBar())
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeLayers();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tessarine
