#include "shell/appicon.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>

using namespace Qt::StringLiterals;

// The logo lives in this static library: register it before the first look-up.
static void initShellResources()
{
    [[maybe_unused]] static const bool done = [] {
        Q_INIT_RESOURCE(shell);
        return true;
    }();
}

namespace tessarine::AppIcon {

QString resourcePath()
{
    initShellResources();
    return u":/shell/tessarine.svg"_s;
}

QStringList developmentRoots(const QString &applicationDir, const QString &currentDir)
{
    return {QDir::cleanPath(currentDir), QDir::cleanPath(applicationDir + u"/.."_s)};
}

QStringList candidatePaths(const QStringList &developmentRoots)
{
    QStringList paths{resourcePath()};
    for (const QString &root : developmentRoots)
        paths.append(root + u"/Sources/Media/logo.png"_s);
    return paths;
}

std::optional<QImage> firstImage(const QStringList &candidates)
{
    for (const QString &path : candidates) {
        QImageReader reader(path);
        // Vector logos are drawn large enough for any icon size the window asks for.
        if (reader.format() == "svg")
            reader.setScaledSize(QSize(256, 256));
        QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return std::nullopt;
}

std::optional<QImage> bundledImage()
{
    return firstImage(candidatePaths(
            developmentRoots(QCoreApplication::applicationDirPath(), QDir::currentPath())));
}

} // namespace tessarine::AppIcon
