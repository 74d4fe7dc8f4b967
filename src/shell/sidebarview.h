#pragma once

#include <QWidget>

class QListWidget;
class QVBoxLayout;

namespace tessarine {

class JobSettings;
class Navigation;
class PythonJobRunner;
class RunProgressBar;
class SidebarAboutButton;

// The sidebar column: one glass panel with the brand header, the list of screens and, at its
// foot, the training job's progress while a training run has set it up, the About button and
// the credit line. Choosing a row or About sets the navigation's selection; the selection,
// wherever it is set, moves the highlight. objectNames: "sidebar.list", "sidebar.about",
// "sidebar.progress", "sidebar.credit".
class SidebarView : public QWidget
{
    Q_OBJECT

public:
    SidebarView(Navigation &navigation, JobSettings &jobSettings, PythonJobRunner &training,
                QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }

private:
    void followSelection();
    void followProgress();

    Navigation &m_navigation;
    JobSettings &m_jobSettings;
    PythonJobRunner &m_training;
    QListWidget *m_list;
    RunProgressBar *m_progress;
    SidebarAboutButton *m_about;
};

} // namespace tessarine
