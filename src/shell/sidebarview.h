#pragma once

#include <QWidget>

#include <memory>

class QAbstractButton;
class QListWidget;
class QVBoxLayout;

namespace tessarine {

class JobSettings;
class LiveMemoryCard;
class LiveMemoryMonitor;
class Machines;
class Navigation;
class OnScreenWatch;
class RunView;
class RunProgressBar;
class SidebarAboutButton;

// The sidebar column: one glass panel with the brand header, the list of screens and, at its
// foot, the live memory card with the estimate for the training configuration being edited, the
// training job's progress while a training run has set it up, the About button and the credit
// line. The sidebar owns the memory monitor; each sample, and each change of the training
// configuration, refreshes the card and estimates anew; it samples only while the sidebar can be
// seen (not while its window is minimised or hidden). While a training job runs on another
// machine the card shows that machine's memory, read over its connection (Machines), under its
// name; while Train's "Run on" names a machine, the estimate weighs against that machine's
// memory as its check found it. Choosing a row or About sets the navigation's selection; the selection,
// wherever it is set, moves the highlight. objectNames: "sidebar.list", "sidebar.about",
// "sidebar.memory", "sidebar.progress", "sidebar.credit".
class SidebarView : public QWidget
{
    Q_OBJECT

public:
    SidebarView(Navigation &navigation, JobSettings &jobSettings, RunView &training,
                Machines &machines, QWidget *parent = nullptr);
    ~SidebarView() override;

    QListWidget *list() const { return m_list; }
    QAbstractButton *aboutButton() const;
    // Gives the focus to what stands for the screen shown: its row of the list, or About.
    void focusShownSection(Qt::FocusReason reason);
    LiveMemoryCard *memoryCard() const { return m_memory; }
    LiveMemoryMonitor *memoryMonitor() const { return m_monitor; }
    RunProgressBar *progressBar() const { return m_progress; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followSelection();
    void choose(int row);
    void followProgress();
    void followEstimate();
    void followMemory();

    Navigation &m_navigation;
    JobSettings &m_jobSettings;
    RunView &m_training;
    Machines &m_machines;
    QListWidget *m_list;
    LiveMemoryMonitor *m_monitor;
    LiveMemoryCard *m_memory;
    RunProgressBar *m_progress;
    SidebarAboutButton *m_about;
    std::unique_ptr<OnScreenWatch> m_screen;
};

} // namespace tessarine
