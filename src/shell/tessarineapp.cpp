#include "shell/tessarineapp.h"

#include "controls/accessiblesource.h"
#include "controls/focusring.h"
#include "controls/sheetbuttons.h"
#include "controls/theme.h"
#include "services/interfacetranslations.h"
#include "shell/appdelegate.h"
#include "shell/appicon.h"
#include "shell/contentview.h"
#include "shell/firstframe.h"
#include "shell/machinequestions.h"
#include "shell/menucommands.h"
#include "shell/settingswindow.h"
#include "shell/unansweredstartquestions.h"
#include "store/jobs.h"
#include "store/jobsettings.h"
#include "store/jobsshutdown.h"
#include "store/machines.h"
#include "store/navigation.h"
#include "store/preferences.h"
#include "store/runhistory.h"
#include "store/settingsstore.h"
#include "store/storekeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine {

void TessarineApp::installInterfaceLanguage(const AppStoreDependencies &dependencies)
{
    InterfaceTranslations::install(InterfaceTranslations::startupLanguage(
            dependencies.settings->string(DefaultsKey::interfaceLanguage)));
}

TessarineApp::TessarineApp(AppStoreDependencies dependencies, QObject *parent)
    : TessarineApp(std::move(dependencies), {}, {}, parent)
{}

TessarineApp::TessarineApp(AppStoreDependencies dependencies, ScreenFactory screens,
                           SettingsFactory settings, QObject *parent)
    : QObject(parent)
    , m_notifier(dependencies.notifier)
{
    // The store exists before any window: it reads the settings and starts its scans. What the
    // first frame does not need waits for it (launch()).
    dependencies.afterFirstFrame = [this](std::function<void()> work) {
        m_afterFirstFrame.push_back(std::move(work));
    };
    m_store = std::make_unique<AppStore>(std::move(dependencies));
    AppStore &store = *m_store;
    if (!screens)
        screens = applicationScreens(store);
    m_settingsFactory = settings ? std::move(settings) : applicationSettings(store);

    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        Theme::apply(*application);
        // Before any window: a listening screen reader asks for each widget as it is made.
        Accessibility::install();
        new FocusRing(this);
    }
    m_mainWindow = std::make_unique<ContentView>(ContentView::Parts{*store.navigation(),
                                                                    *store.jobs(),
                                                                    *store.jobSettings(),
                                                                    *store.preferences(),
                                                                    *store.machines()},
                                                 std::move(screens));
    // The tour asked for from Settings shows in the main window, which Settings would cover.
    connect(store.navigation(), &Navigation::showsOnboardingChanged, this, [this] {
        if (m_store->navigation()->showsOnboarding() && m_settingsWindow)
            m_settingsWindow->close();
    });
    m_commands = new MenuCommands(*store.navigation(), *store.jobs(), this);
    m_commands->populate(m_mainWindow->menuBar());
    connect(m_commands, &MenuCommands::settingsRequested, this, &TessarineApp::openSettings);
    connect(m_commands, &MenuCommands::quitRequested, this, &TessarineApp::requestQuit);
    m_mainWindow->installEventFilter(this);
    m_delegate = new AppDelegate(*m_notifier, this);
    m_shutdown = new JobsShutdown(*store.jobs(), this);
    m_startQuestions = new UnansweredStartQuestions(*store.jobs(), m_mainWindow.get(), this);
    m_machineQuestions = new MachineQuestions(*store.machines(), m_mainWindow.get(), this);
    connect(m_shutdown, &JobsShutdown::samplesUnwritten, this, [this] {
        QGuiApplication::restoreOverrideCursor();
        askToLoseSamples();
    });
    connect(m_shutdown, &JobsShutdown::finished, this, [] {
        QGuiApplication::restoreOverrideCursor();
        // After the handling of what finished it has returned. Not quit(): that closes the
        // windows first, and closing the main window asks to quit again.
        QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                Qt::QueuedConnection);
    });
}

TessarineApp::~TessarineApp()
{
    if (m_mainWindow)
        m_mainWindow->removeEventFilter(this);
    // The delegate reads the notifier, which the store owns; the commands follow its parts.
    delete m_delegate;
    delete m_commands;
    m_settingsWindow.reset();
    m_mainWindow.reset();
}

void TessarineApp::reportMilestones(QObject *context, std::function<void(const QString &)> mark)
{
    const RunHistory *history = m_store->runHistory();
    connect(history, &RunHistory::isRefreshingPersistedRunsChanged, context, [mark, history] {
        if (!history->isRefreshingPersistedRuns())
            mark(QStringLiteral("runs_listed"));
    });
    const Jobs *jobs = m_store->jobs();
    connect(jobs, &Jobs::anyJobRunningChanged, context, [mark, jobs] {
        mark(jobs->anyJobRunning() ? QStringLiteral("job_started") : QStringLiteral("job_ended"));
    });
}

void TessarineApp::launch()
{
    // Watched before the window shows, so that no first paint can come before the watch.
    FirstFrame::then(m_mainWindow.get(), this, [this] {
        // First the store's, which starts the folder scans' threads and processes.
        for (const std::function<void()> &work : std::exchange(m_afterFirstFrame, {}))
            work();
        // The icon is an SVG: its engine is a plugin to load, and nothing inside the first frame
        // shows it.
        QGuiApplication::setWindowIcon(QIcon(AppIcon::resourcePath()));
    });
    m_delegate->applicationDidFinishLaunching(m_mainWindow.get());
}

void TessarineApp::openSettings()
{
    if (!m_settingsWindow) {
        m_settingsWindow = std::make_unique<SettingsWindow>(m_settingsFactory(nullptr));
        m_commands->addWindowShortcuts(m_settingsWindow.get());
        m_settingsWindow->installEventFilter(this);
    }
    m_settingsWindow->present();
}

} // namespace tessarine

namespace tessarine {

void TessarineApp::requestQuit()
{
    if (m_shutdown->isUnderway())
        return;
    if (m_quitQuestion) {
        m_quitQuestion->raise();
        m_quitQuestion->activateWindow();
        return;
    }
    const auto quit = [this](bool keepMachineJob) {
        // The window opens where it is now at the next launch.
        m_mainWindow->saveFrame();
        // Stopped jobs may take a few seconds to end and be written.
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        m_shutdown->begin(keepMachineJob);
    };
    if (!m_shutdown->needsConfirmation()) {
        quit(false);
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Quit Tessarine?"), QString(),
                                QMessageBox::NoButton, m_mainWindow.get());
    box->setObjectName(u"shell.confirmQuit"_s);
    box->setTextFormat(Qt::PlainText);
    QPushButton *stopAndQuit = box->addButton(QString(), QMessageBox::DestructiveRole);
    stopAndQuit->setObjectName(u"shell.confirmQuit.quit"_s);
    // Only while a job runs on another machine, which it may be left to run on.
    auto keep = std::make_shared<QPointer<QPushButton>>();
    QPushButton *cancel = box->addButton(QMessageBox::Cancel);
    cancel->setObjectName(u"shell.confirmQuit.cancel"_s);
    box->setDefaultButton(cancel);
    // A job that ends while the question is up, or one started from Settings meanwhile, and
    // samples written or failing meanwhile, change what quitting would do: the question says it.
    const auto ask = [box, stopAndQuit, keep, shutdown = m_shutdown] {
        const JobsShutdown::Confirmation asked = shutdown->confirmation();
        box->setText(asked.question);
        stopAndQuit->setText(asked.quitButton);
        if (!asked.keepButton.isEmpty()) {
            if (!*keep) {
                *keep = box->addButton(asked.keepButton, QMessageBox::AcceptRole);
                (*keep)->setObjectName(u"shell.confirmQuit.keep"_s);
            }
            (*keep)->setText(asked.keepButton);
        } else if (*keep) {
            box->removeButton(*keep);
            (*keep)->deleteLater();
            *keep = nullptr;
        }
    };
    ask();
    connect(m_shutdown, &JobsShutdown::confirmationChanged, box, ask);
    connect(box, &QDialog::finished, this, [box, stopAndQuit, keep, quit] {
        box->deleteLater();
        if (box->clickedButton() == stopAndQuit)
            quit(false);
        else if (*keep && box->clickedButton() == *keep)
            quit(true);
    });
    m_quitQuestion = box;
    returnKeyboardOnClose(box);
    box->open();
}

void TessarineApp::askToLoseSamples()
{
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Samples Not Written"), QString(),
                                QMessageBox::NoButton, m_mainWindow.get());
    box->setObjectName(u"shell.confirmLoss"_s);
    box->setTextFormat(Qt::PlainText);
    QPushButton *quit = box->addButton(QString(), QMessageBox::DestructiveRole);
    quit->setObjectName(u"shell.confirmLoss.quit"_s);
    QPushButton *keep = box->addButton(tr("Keep Open"), QMessageBox::RejectRole);
    keep->setObjectName(u"shell.confirmLoss.keep"_s);
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    // Written meanwhile, the question no longer speaks of losing them.
    const auto ask = [box, quit, shutdown = m_shutdown] {
        const JobsShutdown::Confirmation asked = shutdown->lossConfirmation();
        box->setText(asked.question);
        quit->setText(asked.quitButton);
    };
    ask();
    connect(m_shutdown, &JobsShutdown::confirmationChanged, box, ask);
    connect(box, &QDialog::finished, this, [this, box, quit] {
        box->deleteLater();
        if (box->clickedButton() == quit)
            m_shutdown->giveUpUnwritten();
    });
    m_quitQuestion = box;
    returnKeyboardOnClose(box);
    box->open();
}

bool TessarineApp::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the main window quits the application: the same question, the same wait.
    if (watched == m_mainWindow.get() && event->type() == QEvent::Close) {
        event->ignore();
        requestQuit();
        return true;
    }
    // The keyboard goes back to the main window, where it was, when Settings closes; not when
    // the window manager hides Settings (minimised, on another desktop).
    if (watched == m_settingsWindow.get() && event->type() == QEvent::Hide && !event->spontaneous()
        && m_mainWindow)
        returnKeyboardTo(m_mainWindow.get(), m_settingsWindow.get());
    return QObject::eventFilter(watched, event);
}

} // namespace tessarine
