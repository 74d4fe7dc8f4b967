#include "controls/linepainter.h"

#include "controls/chartgeometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tessarine::LinePainter {

static void stroke(QPainter &painter, const QList<QPointF> &line, const Style &style)
{
    // On screen a bevel at each join: at this width it differs from a round one by less than a
    // pixel's coverage, and a round join's arcs make stroking a line of a few hundred points
    // two thirds dearer again (8.0 against 4.8 million instructions for 225 points). A vector
    // export can be enlarged, and keeps the round joins.
    QPen pen(style.color, style.width, Qt::SolidLine, Qt::RoundCap,
             style.vector ? Qt::RoundJoin : Qt::BevelJoin);
    double period = 0;
    if (style.dash) {
        // Round caps would reach half a line width into each gap from both sides, and close a
        // gap of 3 to barely a pixel: a dashed line over a solid one (two measures that move
        // together) would hide it as a solid line does.
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({style.dash->first / style.width, style.dash->second / style.width});
        period = style.dash->first + style.dash->second;
    }
    // Short pieces stroke much faster than one long path; the dash offset carries the pattern
    // across the joins.
    constexpr qsizetype piece = 48;
    double travelled = 0;
    for (qsizetype start = 0; start + 1 < line.size(); start += piece) {
        const qsizetype count = std::min(piece + 1, line.size() - start);
        if (period > 0)
            pen.setDashOffset(std::fmod(travelled, period) / style.width);
        painter.setPen(pen);
        painter.drawPolyline(line.constData() + start, int(count));
        if (period > 0) {
            for (qsizetype i = start + 1; i < start + count; ++i) {
                const QPointF d = line.at(i) - line.at(i - 1);
                travelled += std::hypot(d.x(), d.y());
            }
        }
    }
}

static void bars(QPainter &painter, const QList<QPointF> &line, const Style &style, double width)
{
    const double half = style.width / 2;
    const double period = style.dash ? style.dash->first + style.dash->second : 0;
    double travelled = 0;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const ChartGeometry::ColumnSpan &span : ChartGeometry::columnSpans(line, width)) {
        const bool drawn = period <= 0 || std::fmod(travelled, period) < style.dash->first;
        travelled += span.length;
        if (!drawn)
            continue;
        painter.fillRect(QRectF(span.column + 0.5 - half, span.top - half, style.width,
                                span.bottom - span.top + style.width),
                         style.color);
    }
    painter.restore();
}

// A line of one point (a validation loss measured once so far) has no length to stroke: its
// point is shown as a dot, or the legend would give a value that the plot does not show. The dot
// is as large as the read-out's markers, so that it is seen as a point and not as a speck.
static void dot(QPainter &painter, QPointF point, const Style &style, const QSizeF &area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.color);
    const double radius = std::max(3.5, style.width * 2);
    // A point on the plot's edge (the first step, the least value) would show half a dot.
    if (area.width() > 2 * radius)
        point.setX(std::clamp(point.x(), radius, area.width() - radius));
    if (area.height() > 2 * radius)
        point.setY(std::clamp(point.y(), radius, area.height() - radius));
    painter.drawEllipse(point, radius, radius);
    painter.restore();
}

void draw(QPainter &painter, const QList<QPointF> &line, const Style &style, const QSizeF &area)
{
    const double width = area.width();
    if (line.size() == 1)
        dot(painter, line.first(), style, area);
    if (line.size() < 2)
        return;
    if (style.vector || double(line.size()) * 4 <= width)
        stroke(painter, line, style);
    else
        bars(painter, line, style, width);
}

} // namespace tessarine::LinePainter
