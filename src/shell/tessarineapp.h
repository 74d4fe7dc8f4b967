#pragma once

#include "shell/screens.h"
#include "store/appstore.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace tessarine {

class AppDelegate;
class ContentView;
class JobsShutdown;
class MachineQuestions;
class MenuCommands;
class SettingsWindow;
class UnansweredStartQuestions;

// The application: the one store, made first and kept for the whole run, the main window with
// the menu commands, and the Settings window, made the first time it is asked for.
class TessarineApp : public QObject
{
    Q_OBJECT

public:
    // The screens of the application's own by default; tests may give others.
    explicit TessarineApp(AppStoreDependencies dependencies, QObject *parent = nullptr);
    TessarineApp(AppStoreDependencies dependencies, ScreenFactory screens, SettingsFactory settings,
                 QObject *parent = nullptr);
    ~TessarineApp() override;

    // Before anything takes a text: the language chosen in Settings, else the system's.
    static void installInterfaceLanguage(const AppStoreDependencies &dependencies);

    AppStore &store() const { return *m_store; }
    ContentView *mainWindow() const { return m_mainWindow.get(); }
    MenuCommands *commands() const { return m_commands; }
    AppDelegate *delegate() const { return m_delegate; }
    // The Settings window once it has been opened, else null.
    SettingsWindow *settingsWindow() const { return m_settingsWindow.get(); }

    // Shows the main window in front; the launch's other work follows. The window icon, and what
    // the store left for after the first frame (AppStoreDependencies::afterFirstFrame), come once
    // that frame is on screen.
    void launch();
    // Calls `mark` with "runs_listed" whenever a listing of the runs ends, and with "job_started"
    // and "job_ended" as the first job starts and the last one ends: the moments a measuring
    // run times (bench/window).
    void reportMilestones(QObject *context, std::function<void(const QString &)> mark);
    // Shows the Settings window in front, making it the first time.
    void openSettings();
    // Quit, and closing the main window: while a job runs, asks first whether to stop it; then
    // stops every job and ends the event loop once their ends are handled and their metrics
    // written (JobsShutdown). objectName of the question: "shell.confirmQuit", its buttons
    // "shell.confirmQuit.quit" and "shell.confirmQuit.cancel". Samples whose metrics.json could
    // not be written make it ask too; when they still cannot be written once the jobs are
    // stopped, a second question asks whether to quit and lose them: "shell.confirmLoss", its
    // buttons "shell.confirmLoss.quit" and "shell.confirmLoss.keep".
    void requestQuit();
    JobsShutdown *shutdown() const { return m_shutdown; }
    // Asks whether to start a job without its secrets when the keyring did not give them.
    UnansweredStartQuestions *startQuestions() const { return m_startQuestions; }
    MachineQuestions *machineQuestions() const { return m_machineQuestions; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askToLoseSamples();

    std::unique_ptr<AppStore> m_store;
    JobCompletionNotifier *m_notifier;
    SettingsFactory m_settingsFactory;
    // Declared after the store: the windows go first, while the parts they bind to still exist.
    std::unique_ptr<ContentView> m_mainWindow;
    std::unique_ptr<SettingsWindow> m_settingsWindow;
    MenuCommands *m_commands;
    AppDelegate *m_delegate;
    JobsShutdown *m_shutdown;
    UnansweredStartQuestions *m_startQuestions;
    MachineQuestions *m_machineQuestions;
    QPointer<QWidget> m_quitQuestion;
    std::vector<std::function<void()>> m_afterFirstFrame;
};

} // namespace tessarine
