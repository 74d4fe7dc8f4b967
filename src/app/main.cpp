#include "fontwarmup.h"
#include "mainthreadprobe.h"
#include "platformstartguard.h"

#include "shell/tessarineapp.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    // Only a measuring run has one (bench/window); it starts its clock before everything else.
    const std::unique_ptr<tessarine::MainThreadProbe> probe
            = tessarine::MainThreadProbe::fromEnvironment();
    auto platformGuard = std::make_unique<tessarine::PlatformStartGuard>();
    QApplication app(argc, argv);
    platformGuard.reset();
    // After the application's own setlocale() and changes to the environment, which reading the
    // font configuration must not run beside.
    tessarine::startFontWarmUp();
    QApplication::setOrganizationName(QStringLiteral("Tessarine"));
    QApplication::setApplicationName(QStringLiteral("Tessarine"));
    QApplication::setApplicationVersion(QStringLiteral(TESSARINE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.tessarine.Tessarine"));
    if (probe)
        probe->attach();

    tessarine::AppStoreDependencies dependencies = tessarine::AppStoreDependencies::forApplication();
    tessarine::TessarineApp::installInterfaceLanguage(dependencies);
    // The one store is made before any window and lives until the event loop has ended.
    tessarine::TessarineApp tessarine(std::move(dependencies));
    if (probe) {
        tessarine.reportMilestones(probe.get(),
                                   [&probe](const QString &name) { probe->mark(name); });
    }
    tessarine.launch();
    return app.exec();
}
