// Renders the SVG logo to the PNG sizes of the hicolor icon theme, at build time, with the same
// SVG renderer the application draws its logo with: no other tool for the build to need.
// Usage: tessarine-iconrender <logo.svg> <folder> <name.png> <size>...
// writes <folder>/<size>x<size>/apps/<name.png> for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    // No display is needed to draw into an image, and a build has none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: tessarine-iconrender <logo.svg> <folder> <name.png> <size>...\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "tessarine-iconrender: %s is not an SVG image it can draw\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QByteArray(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 4096) {
            std::fprintf(stderr, "tessarine-iconrender: %s is not a size\n", argv[i]);
            return 2;
        }
        const QString sizeName = QString::number(size);
        const QString apps = folder + u'/' + sizeName + u'x' + sizeName + u"/apps"_s;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }
        const QString path = apps + u'/' + name;
        if (!QDir().mkpath(apps) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "tessarine-iconrender: could not write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
