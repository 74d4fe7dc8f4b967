#include "shell/appicon.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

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

namespace {

// Vector logos are drawn large enough for any icon size the window asks for. They are drawn
// here rather than read through Qt's image formats: reading loads the SVG format plugin and,
// while it probes, every other format plugin, before the first frame that shows the logo.
QImage drawnVector(const QString &path)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QImage image(QSize(256, 256), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

std::optional<QImage> firstImage(const QStringList &candidates)
{
    for (const QString &path : candidates) {
        QImage image = path.endsWith(u".svg"_s, Qt::CaseInsensitive) ? drawnVector(path)
                                                                     : QImageReader(path).read();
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
