#include "shell/contentview.h"
#include "store/appstore.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessarine"));
    QApplication::setApplicationName(QStringLiteral("Tessarine"));
    QApplication::setApplicationVersion(QStringLiteral(TESSARINE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.tessarine.Tessarine"));

    // The one store, made before any window: it reads the settings, notes the stored secrets and
    // starts the interpreter, cache and run-folder scans.
    tessarine::AppStore store(tessarine::AppStoreDependencies::forApplication());

    tessarine::ContentView window;
    window.show();
    return app.exec();
}
