#pragma once

#include "shell/screens.h"

#include <QMainWindow>
#include <QPointer>

#include <optional>

class QSplitter;
class QTimer;

namespace tessarine {

class JobSettings;
class Jobs;
class Machines;
class Navigation;
class OnboardingTourView;
class Preferences;
class ScreenHost;
class SidebarView;
class TessarineAnimatedBackground;
class WindowToolbar;

// The main window: over the decorative background (while the animations are on), the sidebar
// and the selected screen side by side with the toolbar above the screen, and over everything
// the first-launch tour while the navigation asks for it (the background holds still under it:
// every frame of it would repaint the whole dimmed window), and rests while a job works (the
// job wants the machine more than the window wants its decoration). Its screens change with a
// cross-fade and the sidebar's progress glides only while the animations are on. It holds no state of its own: the
// selection, the sidebar's visibility and the tour follow the navigation, and the job buttons
// the training job. The menu bar is filled by whoever makes the window.
class ContentView : public QMainWindow
{
    Q_OBJECT

public:
    // The parts of the store the window binds to.
    struct Parts
    {
        Navigation &navigation;
        Jobs &jobs;
        JobSettings &jobSettings;
        Preferences &preferences;
        Machines &machines;
    };

    ContentView(Parts parts, ScreenFactory screens, QWidget *parent = nullptr);
    ~ContentView() override;

    SidebarView *sidebar() const { return m_sidebar; }
    ScreenHost *screens() const { return m_screens; }
    WindowToolbar *toolbar() const { return m_toolbar; }
    QSplitter *split() const { return m_split; }
    // The tour while it shows (also while it fades out), else null.
    OnboardingTourView *tour() const;
    // The animated background while the animations are on, else null.
    QWidget *background() const;

    // Where the menu that holds the "Settings…" command sits in the window, when there is one.
    std::optional<QRectF> settingsMenuRect() const;

    // Saves where the window is and how large, for the next launch to open it there again.
    void saveFrame();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether a job works now (running, not paused).
    bool jobWorks() const;
    void followJobs();
    void followBackground();
    void followColumnVisibility();
    void followOnboarding();
    void placeLayers();
    void restoreFrame();

    Parts m_parts;
    QSplitter *m_split;
    SidebarView *m_sidebar;
    WindowToolbar *m_toolbar;
    ScreenHost *m_screens;
    QPointer<TessarineAnimatedBackground> m_background;
    QPointer<OnboardingTourView> m_tour;
    // Wakes the background a moment after the last job stopped working (see followJobs).
    QTimer *m_backgroundWake = nullptr;
};

} // namespace tessarine
