#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimer;

namespace tessarine {

class Credentials;
class Jobs;
class Machines;
class Navigation;
class Preferences;
class PythonSetup;
class ToggleRow;
class WrappedLabel;

// The content of the Settings window: one form of ten sections (Python, outputs, the machines
// jobs can run on, the Hugging Face token, appearance, notifications, the resource guard,
// onboarding, package updates and the current package command). Every control shows a member of the store's parts and hands edits
// back to them; the window keeps no state of its own.
// objectNames: "settings.<control>", e.g. "settings.outputRoot", "settings.memoryLimit".
class SettingsView : public QWidget
{
    Q_OBJECT

public:
    struct Parts
    {
        Preferences &preferences;
        Credentials &credentials;
        PythonSetup &python;
        Jobs &jobs;
        Navigation &navigation;
        // Where a "~" in a typed interpreter path starts.
        QString home;
        // The machines jobs can run on: the Machines section shows when they are given.
        Machines *machines = nullptr;
    };

    explicit SettingsView(Parts parts, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *pythonSection();
    QWidget *outputsSection();
    QWidget *machinesSection();
    QWidget *huggingFaceSection();
    QWidget *appearanceSection();
    QWidget *notificationsSection();
    QWidget *resourceGuardSection();
    QWidget *onboardingSection();
    QWidget *packageSection();
    QWidget *commandSection();

    void showPreferences();
    void showFoldersFound();
    void showPackageJob();
    void showPackageLog();

    Parts m_parts;
    QScrollArea *m_scroll = nullptr;
    QLineEdit *m_packagePath = nullptr;
    QLineEdit *m_workingDirectory = nullptr;
    QLabel *m_packagePathMissing = nullptr;
    QLabel *m_workingDirectoryMissing = nullptr;
    QLineEdit *m_outputRoot = nullptr;
    QLabel *m_outputRootStatus = nullptr;
    ToggleRow *m_animations = nullptr;
    QComboBox *m_language = nullptr;
    QLabel *m_languageNote = nullptr;
    ToggleRow *m_notifications = nullptr;
    QLabel *m_notificationsStatus = nullptr;
    QSpinBox *m_memoryLimit = nullptr;
    QSpinBox *m_wiredLimit = nullptr;
    WrappedLabel *m_wiredLimitHelp = nullptr;
    QPushButton *m_applyLimit = nullptr;
    QLabel *m_wiredLimitStatus = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_reinstall = nullptr;
    QPlainTextEdit *m_packageLog = nullptr;
    QLabel *m_currentCommand = nullptr;
    // Log lines can arrive by the hundred a second: the box is redrawn once per interval.
    QTimer *m_logRefresh = nullptr;
};

} // namespace tessarine
