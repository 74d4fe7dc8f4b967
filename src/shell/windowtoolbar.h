#pragma once

#include <QWidget>

class QPushButton;
class QToolButton;

namespace tessarine {

class FittedLabel;
class Jobs;
class Navigation;
class RunView;

// The window's toolbar above the detail column: the sidebar's show/hide button at the leading
// edge and, on the Train screen only, the training job's Stop and Run/Pause/Resume buttons at the
// trailing edge. objectNames: "toolbar.sidebar", "toolbar.stop", "toolbar.playback".
class WindowToolbar : public QWidget
{
    Q_OBJECT

public:
    WindowToolbar(Navigation &navigation, Jobs &jobs, QWidget *parent = nullptr);

    QPushButton *stopButton() const { return m_stop; }
    QPushButton *playbackButton() const { return m_playback; }
    QToolButton *sidebarButton() const { return m_sidebar; }

private:
    void refresh();

    Navigation &m_navigation;
    Jobs &m_jobs;
    RunView &m_training;
    QToolButton *m_sidebar;
    FittedLabel *m_connection;
    QPushButton *m_stop;
    QPushButton *m_playback;
};

} // namespace tessarine
