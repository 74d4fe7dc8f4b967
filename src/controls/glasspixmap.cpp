#include "controls/glasspixmap.h"

#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace tessarine {

namespace {

// One piece: `part` (device pixels) of the whole card's pixels, on an image that any thread can
// paint. Made on the thread that keeps it, so that its pixels live in that thread's memory and
// not in a painting thread's.
struct PartImage
{
    QRect part;
    QImage image;
};

void paintPart(PartImage &piece, QSize size, double ratio, const GlassStyle::Glass &look)
{
    piece.image.fill(Qt::transparent);
    QPainter painter(&piece.image);
    // The whole card's transform moved by whole pixels, so that every pixel of the part is
    // computed as the same pixel of the whole card is.
    painter.setTransform(QTransform(ratio, 0, 0, ratio, -piece.part.x(), -piece.part.y()));
    GlassStyle::paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), look);
    painter.end();
    piece.image.setDevicePixelRatio(ratio);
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
    std::vector<PartImage> pieces;
    for (const QRect &part : std::as_const(parts))
        pieces.push_back({part, QImage(part.size(), QImage::Format_ARGB32_Premultiplied)});
    // Each piece strokes and fills the whole outline, clipped to its own pixels: the window's
    // cards come to their first frame together, and at a new size all at once, so the pieces
    // are painted side by side. This thread paints too, and only pool threads free at once
    // help: it never waits for one behind the application's background work (a listing, a long
    // read of samples), only for the piece a helper is painting.
    struct Sharing
    {
        std::atomic<std::size_t> taken{0};
        QSemaphore helped; // held by the helpers too: one may still be inside release()
    };
    const auto sharing = std::make_shared<Sharing>();
    const auto paintUntaken = [&] {
        for (std::size_t at; (at = sharing->taken.fetch_add(1)) < pieces.size();)
            paintPart(pieces[at], size, ratio, look);
    };
    int helpers = 0;
    while (std::size_t(helpers) + 1 < pieces.size()
           && QThreadPool::globalInstance()->tryStart([sharing, &paintUntaken] {
                  paintUntaken();
                  sharing->helped.release();
              })) {
        ++helpers;
    }
    paintUntaken();
    sharing->helped.acquire(helpers);
    auto next = pieces.begin();
    if (!m_fillArea.isEmpty())
        m_fill = QPixmap::fromImage(std::move((next++)->image));
    for (; next != pieces.end(); ++next)
        m_pieces.push_back({next->part.topLeft(), QPixmap::fromImage(std::move(next->image))});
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
