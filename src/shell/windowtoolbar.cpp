/*
 * Builds the row of controls above the detail column and keeps it in step with the navigation and
 * the training job. The constructor makes the widgets, lays them out and connects them. A click
 * only calls into Navigation or Jobs; the widgets change when a signal from one of these, or from
 * the training job's RunView, leads back to refresh(). Because refresh() reads all its state
 * afresh, it does not matter which signal came or in what order. The toolbar holds plain
 * references to these parts, so they must outlive it.
 */
#include "shell/windowtoolbar.h"

#include "controls/fittedlabel.h"
#include "controls/focusparking.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "shell/jobcontrols.h"
#include "store/jobs.h"
#include "store/navigation.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// The dark ink of the prominent button, on the accent colour.
const QColor prominentInk(0x1a, 0x10, 0x0a);

} // namespace

// The training view is taken from `jobs` once and followed for the toolbar's whole life. The
// playback button starts with no text or icon: the refresh() at the end gives it both.
WindowToolbar::WindowToolbar(Navigation &navigation, Jobs &jobs, QWidget *parent)
    : QWidget(parent)
    , m_navigation(navigation)
    , m_jobs(jobs)
    , m_training(jobs.view(JobKind::training))
    , m_sidebar(new QToolButton(this))
    , m_connection(new FittedLabel(QString(), 1.0, this))
    , m_stop(new QPushButton(tr("Stop"), this))
    , m_playback(new QPushButton(this))
{
    setObjectName(u"toolbar"_s);
    setFixedHeight(52);

    m_sidebar->setObjectName(u"toolbar.sidebar"_s);
    m_sidebar->setIcon(Symbols::icon(u"sidebar.left"_s, Theme::color(Theme::Color::secondary)));
    m_sidebar->setIconSize(QSize(18, 18));
    m_sidebar->setFixedSize(30, 28);
    m_sidebar->setCursor(Qt::PointingHandCursor);

    m_stop->setObjectName(u"toolbar.stop"_s);
    m_stop->setIcon(Symbols::icon(u"stop.fill"_s, Theme::color(Theme::Color::primary),
                                  Theme::color(Theme::Color::quaternary)));
    m_playback->setObjectName(u"toolbar.playback"_s);
    // The style sheet gives a default button the prominent accent look.
    m_playback->setDefault(true);
    // Reached with Tab but not focused by a click, so pressing one of them leaves the keyboard
    // where it was.
    for (QPushButton *button : {m_stop, m_playback}) {
        button->setIconSize(QSize(12, 12));
        button->setMinimumHeight(28);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::TabFocus);
    }

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 18, 8);
    row->setSpacing(8);
    row->addWidget(m_sidebar);
    // Takes up the spare width, which pushes everything added after it to the trailing edge.
    row->addStretch(1);
    // A job on another machine whose connection is lost says so here, whatever the screen.
    // One line, cut where the toolbar is narrow: the whole text is its tool tip and what a
    // screen reader reads.
    m_connection->setObjectName(u"toolbar.connection"_s);
    m_connection->setMaximumWidth(720);
    m_connection->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QPalette palette = m_connection->palette();
    palette.setColor(QPalette::WindowText, Theme::color(Theme::Color::secondary));
    m_connection->setPalette(palette);
    m_connection->hide();
    row->addWidget(m_connection);
    row->addWidget(m_stop);
    row->addWidget(m_playback);

    // Any visibility other than `all` goes to `all`, so one click is enough to bring the sidebar
    // back. The tool tip follows through columnVisibilityChanged.
    connect(m_sidebar, &QToolButton::clicked, this, [this] {
        m_navigation.setColumnVisibility(m_navigation.columnVisibility() == ColumnVisibility::all
                                                 ? ColumnVisibility::detailOnly
                                                 : ColumnVisibility::all);
    });
    connect(m_stop, &QPushButton::clicked, this, [this] { m_jobs.stop(JobKind::training); });
    // The click does not say which action the title showed: choosing between them is left to Jobs.
    connect(m_playback, &QPushButton::clicked, this,
            [this] { m_jobs.toggleTrainingPlayback(samePressInterval()); });

    connect(&m_navigation, &Navigation::selectionChanged, this, &WindowToolbar::refresh);
    connect(&m_navigation, &Navigation::columnVisibilityChanged, this, &WindowToolbar::refresh);
    connect(&m_training, &RunView::runningChanged, this, &WindowToolbar::refresh);
    connect(&m_training, &RunView::pausedChanged, this, &WindowToolbar::refresh);
    connect(&m_training, &RunView::connectionChanged, this, &WindowToolbar::refresh);
    // The signal comes for every kind of job, but only a training start changes what is shown
    // here.
    connect(&m_jobs, &Jobs::startingChanged, this, [this](JobKind kind) {
        if (kind == JobKind::training)
            refresh();
    });
    // The signals report only later changes, so the state at construction has to be read once
    // here.
    refresh();
}

void WindowToolbar::refresh()
{
    const JobControls controls = jobControls(m_navigation.selection(), m_training.isRunning(),
                                             m_training.isPaused(),
                                             m_jobs.isStarting(JobKind::training));
    // Shown only while the job runs, so a text still held after its end does not stay up. It does
    // not depend on the selected screen, unlike the two buttons below.
    const QString connection = m_training.isRunning() ? m_training.connectionText() : QString();
    m_connection->setText(connection);
    m_connection->setToolTip(connection);
    m_connection->setVisible(!connection.isEmpty());
    m_stop->setVisible(controls.toolbarShown);
    m_playback->setVisible(controls.toolbarShown);
    FocusParking::setEnabled(m_stop, controls.stopEnabled);
    FocusParking::setEnabled(m_playback, controls.playbackEnabled);
    m_playback->setText(controls.playbackTitle);
    // The second colour is the same ink at alpha 150 of 255, about 59 percent opaque.
    m_playback->setIcon(Symbols::icon(controls.playbackSymbol, prominentInk,
                                      QColor(prominentInk.red(), prominentInk.green(),
                                             prominentInk.blue(), 150)));
    // The text names what a click would do, not the present state: with `all` it reads "Hide
    // Sidebar".
    const bool sidebarShown = m_navigation.columnVisibility() == ColumnVisibility::all;
    const QString sidebarAction = sidebarShown ? tr("Hide Sidebar") : tr("Show Sidebar");
    m_sidebar->setToolTip(sidebarAction);
    // The symbol alone says nothing to a screen reader.
    if (m_sidebar->accessibleName() != sidebarAction)
        m_sidebar->setAccessibleName(sidebarAction);
}

} // namespace tessarine
