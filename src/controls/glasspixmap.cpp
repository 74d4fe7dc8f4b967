#include "controls/glasspixmap.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tessarine {

namespace {

// The glass as it lies in `part` (device pixels) of the whole card's pixels.
QPixmap paintedPart(const QRect &part, QSize size, double ratio, const GlassStyle::Glass &look)
{
    QPixmap pixmap(part.size());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The whole card's transform moved by whole pixels, so that every pixel of the part is
    // computed as the same pixel of the whole card is.
    painter.setTransform(QTransform(ratio, 0, 0, ratio, -part.x(), -part.y()));
    GlassStyle::paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), look);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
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
    const auto add = [&](const QRect &part) {
        if (!part.isEmpty())
            m_pieces.push_back({part.topLeft(), paintedPart(part, size, ratio, look)});
    };
    // Beyond the corners' reach and the rim's width (and a pixel of smoothing) each row of the
    // glass is one colour from the left strip to the right strip.
    const double reach = GlassStyle::cornerExtent(QSizeF(size), look.cornerRadius);
    const int margin = int(std::ceil(GlassStyle::rimWidth * ratio)) + 1;
    const int top = std::min(height, int(std::ceil(reach * ratio)) + margin);
    const int bottom = std::max(top, int(std::floor((size.height() - reach) * ratio)) - margin);
    const int left = std::min(width, margin);
    const int right = std::max(left, int(std::floor((size.width() - GlassStyle::rimWidth) * ratio))
                                             - margin);
    if (bottom <= top || right <= left) {
        add(QRect(0, 0, width, height));
        return;
    }
    add(QRect(0, 0, width, top));
    add(QRect(0, bottom, width, height - bottom));
    add(QRect(0, top, left, bottom - top));
    add(QRect(right, top, width - right, bottom - top));
    m_fillArea = QRect(left, top, right - left, bottom - top);
    m_fill = paintedPart(QRect(left, top, std::min(fillTileWidth, right - left), bottom - top),
                         size, ratio, look);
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
