#pragma once

#include "controls/glassstyle.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <vector>

class QPainter;

namespace tessarine {

// The glass of one card at one size, pixel ratio and look, drawn once and kept in pieces that
// together give exactly the pixels of the whole: bands across the top and the bottom that hold
// the corners, strips down the sides that hold the rim between them, and a tile of the fill
// between the strips, which changes only from row to row. A card's glass thus takes a few rows
// and columns of pixels instead of its whole area.
class GlassPixmap
{
public:
    GlassPixmap() = default;
    // `size` in device-independent pixels.
    GlassPixmap(QSize size, double ratio, const GlassStyle::Glass &look);

    bool isNull() const { return m_pieces.empty(); }
    QSize size() const { return m_size; }
    double ratio() const { return m_ratio; }
    const GlassStyle::Glass &look() const { return m_look; }
    // The memory the pieces take, in bytes.
    qint64 bytes() const;

    // Draws the glass with its top-left corner at the painter's origin; the painter's clip
    // limits what is drawn.
    void draw(QPainter &painter) const;

    // Fill tiles are at most this wide (device pixels): wide enough that drawing them is a plain
    // copy of runs of pixels.
    static constexpr int fillTileWidth = 32;

private:
    struct Piece
    {
        QPoint at; // device pixels
        QPixmap pixmap;
    };

    QSize m_size;
    double m_ratio = 1;
    GlassStyle::Glass m_look;
    std::vector<Piece> m_pieces;
    QPixmap m_fill;
    QRect m_fillArea; // device pixels
};

} // namespace tessarine
