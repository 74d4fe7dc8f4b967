#include "controls/symboliconengine.h"

#include "controls/symbols.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// In the order a filled icon was given them: which of two equal candidates wins depends on it.
constexpr std::array offeredPoints{12, 16, 20, 24, 32};
constexpr std::array offeredRatios{1, 2};

} // namespace

SymbolIconEngine::SymbolIconEngine(const QString &name, const QColor &color,
                                   const QColor &disabledColor)
    : m_name(name)
    , m_color(color)
    , m_disabledColor(disabledColor)
{}

const QList<SymbolIconEngine::Offer> &SymbolIconEngine::offers()
{
    static const QList<Offer> all = [] {
        QList<Offer> list;
        for (const int points : offeredPoints) {
            for (const int ratio : offeredRatios)
                list.append(Offer{points, ratio});
        }
        return list;
    }();
    return all;
}

SymbolIconEngine::Offer SymbolIconEngine::pick(const QSize &devicePixels, qreal scale)
{
    // A filled icon walks its pixmaps in order and keeps the better of the one it holds and the
    // next: of two ratios the one nearer to `scale` (the one held when both are as near), of two
    // pixmaps at one ratio the smallest that covers the request's area, else the largest.
    const qint64 wanted = qint64(devicePixels.width()) * devicePixels.height();
    const QList<Offer> &all = offers();
    Offer held = all.first();
    for (qsizetype i = 1; i < all.size(); ++i) {
        const Offer &next = all.at(i);
        if (next.ratio != held.ratio) {
            if (std::abs(next.ratio - scale) < std::abs(held.ratio - scale))
                held = next;
            continue;
        }
        const qint64 a = qint64(next.devicePixels()) * next.devicePixels();
        const qint64 b = qint64(held.devicePixels()) * held.devicePixels();
        if ((std::min(a, b) >= wanted ? std::min(a, b) : std::max(a, b)) == a)
            held = next;
    }
    return held;
}

namespace {

// The size a filled icon shows `offer` at when asked for `size`: its own, fitted inside.
QSize shownSize(const SymbolIconEngine::Offer &offer, const QSize &size)
{
    QSize shown(offer.devicePixels(), offer.devicePixels());
    if (shown.width() > size.width() || shown.height() > size.height())
        shown.scale(size, Qt::KeepAspectRatio);
    return shown;
}

} // namespace

bool SymbolIconEngine::hasOwnPixmaps(QIcon::Mode mode) const
{
    return mode == QIcon::Normal || (mode == QIcon::Disabled && m_disabledColor.isValid());
}

const QIcon &SymbolIconEngine::offered(const Offer &offer, bool disabled)
{
    const int key = (offer.points << 3) | (offer.ratio << 1) | int(disabled);
    if (const auto found = m_offered.constFind(key); found != m_offered.constEnd())
        return *found;
    QIcon icon;
    icon.addPixmap(Symbols::pixmap(m_name, disabled ? m_disabledColor : m_color, offer.points,
                                   offer.ratio),
                   disabled ? QIcon::Disabled : QIcon::Normal);
    return *m_offered.insert(key, icon);
}

QPixmap SymbolIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                                       qreal scale)
{
    const Offer offer = pick(size, scale);
    // Asked for exactly the size it will show, the one-pixmap icon scales and shades its pixmap
    // as the filled icon would have done with the same pixmap.
    const bool disabled = mode == QIcon::Disabled && hasOwnPixmaps(mode);
    return offered(offer, disabled).pixmap(shownSize(offer, size), 1.0, mode, state);
}

QPixmap SymbolIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

void SymbolIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                             QIcon::State state)
{
    const QPaintDevice *device = painter->device();
    const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
}

QSize SymbolIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    return shownSize(pick(size, 1.0), size);
}

QList<QSize> SymbolIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    QList<QSize> sizes;
    if (state != QIcon::Off || !hasOwnPixmaps(mode))
        return sizes;
    for (const Offer &offer : offers())
        sizes.append(QSize(offer.devicePixels(), offer.devicePixels()));
    return sizes;
}

QString SymbolIconEngine::key() const
{
    return u"SymbolIconEngine"_s;
}

QIconEngine *SymbolIconEngine::clone() const
{
    return new SymbolIconEngine(m_name, m_color, m_disabledColor);
}

} // namespace tessarine
