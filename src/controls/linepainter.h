#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>

#include <optional>

class QPainter;

namespace tessarine::LinePainter {

struct Style
{
    QColor color;
    double width = 1.8;
    // Drawn and gap lengths (not pen widths) of a dashed line.
    std::optional<std::pair<double, double>> dash;
    // Stroked however dense, for a vector picture (SVG), where a stroke costs nothing to draw
    // and a column of bars would make the file large.
    bool vector = false;
};

// Draws a chart line with round caps and joins (flat caps on dashes, whose gaps stay open). QPainter's stroker slows down badly on long,
// dense lines (tens of milliseconds for a thousand zigzag points), so a line with more than a
// point per four pixel columns is drawn as one bar per pixel column covering the line's span in
// it, thickened by the line width; a sparser line is stroked. Dashes of the dense form follow
// the line's length column by column. A line of one point is a dot, whole inside `area` (the
// plot, from the origin) also where its point lies on the plot's edge.
void draw(QPainter &painter, const QList<QPointF> &line, const Style &style, const QSizeF &area);

} // namespace tessarine::LinePainter
