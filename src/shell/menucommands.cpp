/*
 * Holds one set of actions for the training job, the settings and quitting, and turns their
 * triggers into calls on the job store or into signals. Changes of the selection or of the
 * training job's state lead to refresh(), which works out the playback title and the enabled
 * states again. populate() and addWindowShortcuts() attach these same actions to widgets, so one
 * refresh shows wherever they appear. F10 is split in two: a shortcut opens the File menu, and the
 * event filter closes it.
 */
#include "shell/menucommands.h"

#include "shell/jobcontrols.h"
#include "store/jobs.h"
#include "store/navigation.h"
#include "store/runview.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace tessarine {

// The navigation, the jobs and the training view are kept as references, so they must outlive this
// object. The playback action starts without a title; the refresh() at the end gives it one.
MenuCommands::MenuCommands(Navigation &navigation, Jobs &jobs, QObject *parent)
    : QObject(parent)
    , m_navigation(navigation)
    , m_jobs(jobs)
    , m_training(jobs.view(JobKind::training))
    , m_playback(new QAction(this))
    , m_stop(new QAction(tr("Stop Job"), this))
    , m_settings(new QAction(tr("Settings…"), this))
    , m_quit(new QAction(tr("Quit"), this))
{
    m_playback->setObjectName(u"menu.playback"_s);
    // Qt tells the main Return key from the keypad's Enter, so both are bound.
    m_playback->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    // Held down, the keys would start, pause and resume the job in turn.
    m_playback->setAutoRepeat(false);
    m_stop->setObjectName(u"menu.stop"_s);
    m_stop->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Period));
    m_settings->setObjectName(u"menu.settings"_s);
    m_settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    // On macOS, Qt uses the menu roles to move Settings and Quit into the application menu.
    m_settings->setMenuRole(QAction::PreferencesRole);
    m_quit->setObjectName(u"menu.quit"_s);
    // Not QKeySequence::Quit: some platform themes have none, and Ctrl+Q is the promise.
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quit->setMenuRole(QAction::QuitRole);

    connect(m_playback, &QAction::triggered, this, [this] {
        // QAction::trigger() emits even while the action is disabled.
        if (m_playback->isEnabled())
            m_jobs.toggleTrainingPlayback(samePressInterval());
    });
    connect(m_stop, &QAction::triggered, this, [this] {
        if (m_stop->isEnabled())
            m_jobs.stop(JobKind::training);
    });
    connect(m_settings, &QAction::triggered, this, &MenuCommands::settingsRequested);
    connect(m_quit, &QAction::triggered, this, &MenuCommands::quitRequested);

    // Each value that refresh() hands to jobControls() has its signal connected here. A further
    // input would need one too, or the menu would keep showing the old state.
    connect(&m_navigation, &Navigation::selectionChanged, this, &MenuCommands::refresh);
    connect(&m_training, &RunView::runningChanged, this, &MenuCommands::refresh);
    connect(&m_training, &RunView::pausedChanged, this, &MenuCommands::refresh);
    connect(&m_jobs, &Jobs::startingChanged, this, [this](JobKind kind) {
        if (kind == JobKind::training)
            refresh();
    });
    refresh();
}

// Reads the whole state afresh instead of tracking what changed, so the order of the signals does
// not matter and an extra call does no harm.
void MenuCommands::refresh()
{
    const JobControls controls = jobControls(m_navigation.selection(), m_training.isRunning(),
                                             m_training.isPaused(),
                                             m_jobs.isStarting(JobKind::training));
    m_playback->setText(controls.commandTitle);
    m_playback->setEnabled(controls.playbackEnabled);
    m_stop->setEnabled(controls.stopEnabled);
}

// Meant for one call per menu bar: a second would add another File menu and another F10 shortcut,
// and Qt treats two equal shortcuts in one window as ambiguous. The actions still belong to this
// object; the menu only shows them.
void MenuCommands::populate(QMenuBar *menuBar)
{
    QMenu *file = menuBar->addMenu(tr("&File"));
    file->setObjectName(u"menu.file"_s);
    file->addAction(m_playback);
    file->addAction(m_stop);
    file->addSeparator();
    file->addAction(m_settings);
    file->addSeparator();
    file->addAction(m_quit);
    // F10 opens the menu bar's first menu and closes it again, as on the Linux desktops; Qt binds
    // it to nothing.
    auto *open = new QShortcut(QKeySequence(Qt::Key_F10), menuBar);
    // With the menu bar hidden, F10 does nothing. Activating the menu's own action opens it as
    // keyboard navigation would.
    connect(open, &QShortcut::activated, menuBar, [menuBar, file] {
        if (menuBar->isVisible() && !file->isVisible())
            menuBar->setActiveAction(file->menuAction());
    });
    file->installEventFilter(this);
}

bool MenuCommands::eventFilter(QObject *watched, QEvent *event)
{
    // An open menu takes the keys: the window's shortcut cannot close it.
    if (event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        // Only F10 by itself closes the menu; Shift+F10, for example, goes on to the base class.
        if (press->key() == Qt::Key_F10 && press->modifiers() == Qt::NoModifier) {
            if (auto *menu = qobject_cast<QMenu *>(watched)) {
                menu->close();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// An action's shortcut works in the windows of the widgets it was added to. Playback and Stop are
// left out, so this call does not bring their keys to the other window.
void MenuCommands::addWindowShortcuts(QWidget *window)
{
    window->addAction(m_settings);
    window->addAction(m_quit);
}

} // namespace tessarine
