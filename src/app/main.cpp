#include "shell/contentview.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessarine"));
    QApplication::setApplicationName(QStringLiteral("Tessarine"));
    QApplication::setApplicationVersion(QStringLiteral(TESSARINE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.tessarine.Tessarine"));

    tessarine::ContentView window;
    window.show();
    return app.exec();
}
