#include "shell/tessarineapp.h"

#include "controls/theme.h"
#include "shell/appdelegate.h"
#include "shell/appicon.h"
#include "shell/contentview.h"
#include "shell/menucommands.h"
#include "shell/settingswindow.h"
#include "store/jobs.h"
#include "store/jobsettings.h"
#include "store/navigation.h"
#include "store/preferences.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

namespace tessarine {

TessarineApp::TessarineApp(AppStoreDependencies dependencies, QObject *parent)
    : TessarineApp(std::move(dependencies), {}, {}, parent)
{}

TessarineApp::TessarineApp(AppStoreDependencies dependencies, ScreenFactory screens,
                           SettingsFactory settings, QObject *parent)
    : QObject(parent)
    , m_notifier(dependencies.notifier)
{
    // The store exists before any window: it reads the settings and starts its scans.
    m_store = std::make_unique<AppStore>(std::move(dependencies));
    AppStore &store = *m_store;
    if (!screens)
        screens = applicationScreens(store);
    m_settingsFactory = settings ? std::move(settings) : applicationSettings(store);

    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        Theme::apply(*application);
    QGuiApplication::setWindowIcon(QIcon(AppIcon::resourcePath()));
    m_mainWindow = std::make_unique<ContentView>(ContentView::Parts{*store.navigation(),
                                                                    *store.jobs(),
                                                                    *store.jobSettings(),
                                                                    *store.preferences()},
                                                 std::move(screens));
    m_commands = new MenuCommands(*store.navigation(), *store.jobs(), this);
    m_commands->populate(m_mainWindow->menuBar());
    connect(m_commands, &MenuCommands::settingsRequested, this, &TessarineApp::openSettings);
    connect(m_commands, &MenuCommands::quitRequested, this, [] {
        // After the action's own handling has returned.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    });
    m_delegate = new AppDelegate(*m_notifier, this);
}

TessarineApp::~TessarineApp()
{
    // The delegate reads the notifier, which the store owns; the commands follow its parts.
    delete m_delegate;
    delete m_commands;
    m_settingsWindow.reset();
    m_mainWindow.reset();
}

void TessarineApp::launch()
{
    m_delegate->applicationDidFinishLaunching(m_mainWindow.get());
}

void TessarineApp::openSettings()
{
    if (!m_settingsWindow) {
        m_settingsWindow = std::make_unique<SettingsWindow>(m_settingsFactory(nullptr));
        m_commands->addWindowShortcuts(m_settingsWindow.get());
    }
    m_settingsWindow->present();
}

} // namespace tessarine
