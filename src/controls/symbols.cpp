#include "controls/symbols.h"

#include "controls/symboliconengine.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

// The resource lives in this static library: register it before the first lookup.
static void initSymbolResources()
{
    [[maybe_unused]] static const bool done = [] {
        Q_INIT_RESOURCE(symbols);
        return true;
    }();
}

namespace tessarine::Symbols {

static QString resourcePath(const QString &name)
{
    return u":/symbols/"_s + name + u".svg"_s;
}

bool isKnown(const QString &name)
{
    initSymbolResources();
    return !name.isEmpty() && !name.contains(u'/') && QFile::exists(resourcePath(name));
}

// An icon's coverage at one size, drawn from its file and coloured for each request. The
// coverages of the icon last asked for are kept, and no more: a symbol asked for again in another
// colour or size right after reuses them; finished pixmaps are kept by pixmap().
static const QImage &coverage(const QString &name, int devicePixels)
{
    static QString cachedName;
    static QHash<int, QImage> cache;
    if (name != cachedName) {
        cache.clear();
        cachedName = name;
    }
    if (const auto found = cache.constFind(devicePixels); found != cache.constEnd())
        return *found;
    const QString path = isKnown(name) ? resourcePath(name) : resourcePath(u"placeholder"_s);
    QImage image(devicePixels, devicePixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Each file is read once: its sizes are drawn from the one reading.
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    std::shared_ptr<QSvgRenderer> &renderer = renderers[path];
    if (!renderer)
        renderer = std::make_shared<QSvgRenderer>(path);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer->render(&painter, QRectF(0, 0, devicePixels, devicePixels));
    painter.end();
    return *cache.insert(devicePixels, image);
}

static QImage render(const QString &name, const QColor &color, int devicePixels)
{
    QImage image = coverage(name, devicePixels).copy();
    // The icons are drawn in one colour: keep their coverage, take the requested colour.
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

QPixmap pixmap(const QString &name, const QColor &color, int pixelSize, double devicePixelRatio)
{
    static QHash<QString, QPixmap> cache;
    const int devicePixels = std::max(1, int(std::lround(pixelSize * devicePixelRatio)));
    // Keyed by the logical size too: 12 points at ratio 2 and 24 at ratio 1 have as many device
    // pixels but not the same ratio, and the one made first must not stand in for the other.
    const QString key = name + u'|' + QString::number(color.rgba(), 16) + u'|'
                        + QString::number(devicePixels) + u'|' + QString::number(pixelSize);
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    QPixmap result = QPixmap::fromImage(render(name, color, devicePixels));
    result.setDevicePixelRatio(double(devicePixels) / std::max(1, pixelSize));
    // A small bound keeps a run-away caller from growing the cache without end.
    if (cache.size() > 2048)
        cache.clear();
    cache.insert(key, result);
    return result;
}

QIcon icon(const QString &name, const QColor &color, const QColor &disabledColor)
{
    // Many buttons show the same icon in the same colours: they share one.
    static QHash<QString, QIcon> cache;
    const QString key = name + u'|' + QString::number(color.rgba(), 16) + u'|'
                        + (disabledColor.isValid() ? QString::number(disabledColor.rgba(), 16)
                                                   : QString());
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    // Drawn when a size is asked for: most buttons only ever show one or two of the sizes.
    const QIcon result(new SymbolIconEngine(name, color, disabledColor));
    if (cache.size() > 512)
        cache.clear();
    cache.insert(key, result);
    return result;
}

} // namespace tessarine::Symbols
