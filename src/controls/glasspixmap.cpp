#include "controls/glasspixmap.h"

#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>

namespace tessarine {

namespace {

// Glass only: a piece must never queue behind the application's background work (a listing, a
// long read of samples) while the painting thread waits for it.
Q_GLOBAL_STATIC(QThreadPool, glassPainters)

// The glass as it lies in `part` (device pixels) of the whole card's pixels. On an image, so that
// any thread can paint it.
QImage paintedPart(const QRect &part, QSize size, double ratio, const GlassStyle::Glass &look)
{
    QImage image(part.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The whole card's transform moved by whole pixels, so that every pixel of the part is
    // computed as the same pixel of the whole card is.
    painter.setTransform(QTransform(ratio, 0, 0, ratio, -part.x(), -part.y()));
    GlassStyle::paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), look);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

GlassPixmap::GlassPixmap(QSize size, double ratio, const GlassStyle::Glass &look)
    : m_size(size)
    , m_ratio(ratio)
    , m_look(look)
{
    const int width = int(std::ceil(size.width() * ratio));
    const int height = int(std::ceil(size.height() * ratio));
    if (width <= 0 || height <= 0)
        return;
    // Beyond the corners' reach and the rim's width (and a pixel of smoothing) each row of the
    // glass is one colour from the left strip to the right strip.
    const double reach = GlassStyle::cornerExtent(QSizeF(size), look.cornerRadius);
    const int margin = int(std::ceil(GlassStyle::rimWidth * ratio)) + 1;
    const int top = std::min(height, int(std::ceil(reach * ratio)) + margin);
    const int bottom = std::max(top, int(std::floor((size.height() - reach) * ratio)) - margin);
    const int left = std::min(width, margin);
    const int right = std::max(left, int(std::floor((size.width() - GlassStyle::rimWidth) * ratio))
                                             - margin);
    QList<QRect> parts;
    if (bottom <= top || right <= left) {
        parts = {QRect(0, 0, width, height)};
    } else {
        m_fillArea = QRect(left, top, right - left, bottom - top);
        // The fill's tile first.
        parts = {QRect(left, top, std::min(fillTileWidth, right - left), bottom - top),
                 QRect(0, 0, width, top), QRect(0, bottom, width, height - bottom),
                 QRect(0, top, left, bottom - top), QRect(right, top, width - right, bottom - top)};
    }
    parts.removeIf([](const QRect &part) { return part.isEmpty(); });
    // Each piece strokes and fills the whole outline, clipped to its own pixels: the window's
    // cards come to their first frame together, and at a new size all at once, so the pieces
    // are painted side by side, this thread painting the first.
    const auto paint = [&](const QRect &part) { return paintedPart(part, size, ratio, look); };
    QFuture<QImage> others;
    if (parts.size() > 1)
        others = QtConcurrent::mapped(glassPainters(), parts.mid(1), paint);
    QList<QImage> images{paint(parts.first())};
    if (parts.size() > 1)
        images.append(others.results());
    qsizetype next = 0;
    if (!m_fillArea.isEmpty())
        m_fill = QPixmap::fromImage(std::move(images[next++]));
    for (; next < parts.size(); ++next)
        m_pieces.push_back({parts[next].topLeft(), QPixmap::fromImage(std::move(images[next]))});
}

qint64 GlassPixmap::bytes() const
{
    qint64 total = qint64(m_fill.width()) * m_fill.height() * 4;
    for (const Piece &piece : m_pieces)
        total += qint64(piece.pixmap.width()) * piece.pixmap.height() * 4;
    return total;
}

void GlassPixmap::draw(QPainter &painter) const
{
    for (const Piece &piece : m_pieces)
        painter.drawPixmap(QPointF(piece.at) / m_ratio, piece.pixmap);
    if (!m_fill.isNull()) {
        painter.drawTiledPixmap(QRectF(QPointF(m_fillArea.topLeft()) / m_ratio,
                                       QSizeF(m_fillArea.size()) / m_ratio),
                                m_fill);
    }
}

} // namespace tessarine
