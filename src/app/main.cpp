#include "shell/tessarineapp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessarine"));
    QApplication::setApplicationName(QStringLiteral("Tessarine"));
    QApplication::setApplicationVersion(QStringLiteral(TESSARINE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.tessarine.Tessarine"));

    // The one store is made before any window and lives until the event loop has ended.
    tessarine::TessarineApp tessarine(tessarine::AppStoreDependencies::forApplication());
    tessarine.launch();
    return app.exec();
}
