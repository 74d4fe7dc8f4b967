#pragma once

#include <QObject>

class QAction;
class QMenuBar;
class QWidget;

namespace tessarine {

class Jobs;
class Navigation;
class RunView;

// The application's menu commands: the training job's Start/Pause/Resume (Ctrl+Return) and Stop
// (Ctrl+.), which work on every screen within their rules, "Settings…" (Ctrl+,) and Quit
// (Ctrl+Q). objectNames: "menu.file", "menu.playback", "menu.stop", "menu.settings",
// "menu.quit".
class MenuCommands : public QObject
{
    Q_OBJECT

public:
    MenuCommands(Navigation &navigation, Jobs &jobs, QObject *parent = nullptr);

    QAction *playbackAction() const { return m_playback; }
    QAction *stopAction() const { return m_stop; }
    QAction *settingsAction() const { return m_settings; }
    QAction *quitAction() const { return m_quit; }

    // Puts the File menu with every command into the menu bar; F10 opens and closes it.
    void populate(QMenuBar *menuBar);
    // Makes the shortcuts of Settings and Quit work in another window too.
    void addWindowShortcuts(QWidget *window);

signals:
    void settingsRequested();
    void quitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    Navigation &m_navigation;
    Jobs &m_jobs;
    RunView &m_training;
    QAction *m_playback;
    QAction *m_stop;
    QAction *m_settings;
    QAction *m_quit;
};

} // namespace tessarine
