#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

// The glass card look: a translucent, rounded surface with a light rim, painted with QPainter so
// that any widget (card, tile, chart, pill) can carry it.
class QScrollArea;

namespace tessarine::GlassStyle {

// A rounded rectangle with continuous corners: each corner eases out of its straight edges
// instead of meeting them as a circular arc. A radius of half the shorter side or more gives a
// capsule with fully round ends.
QPainterPath roundedRect(const QRectF &rect, double radius);
// How far each corner of roundedRect() reaches along the edges that meet there: past it the edges
// are straight.
double cornerExtent(const QSizeF &size, double radius);

struct Glass
{
    double cornerRadius = 16;
    bool interactive = false;
    // The pointer is over an interactive glass (it lightens).
    bool hovered = false;
    // The pointer is pressed on an interactive glass.
    bool pressed = false;

    bool operator==(const Glass &) const = default;
};

// Fills `rect` with the glass surface and lays the rim over it.
void paint(QPainter &painter, const QRectF &rect, const Glass &glass);

// The rim alone: the outline stroked inside the shape, rimWidth wide, with a white gradient from
// the top-leading to the bottom-trailing corner, screen-blended.
constexpr double rimWidth = 0.8;
void paintRim(QPainter &painter, const QPainterPath &shape, const QRectF &rect);

// A flat rounded fill (track, menu label, editor background) in `color`.
void fill(QPainter &painter, const QRectF &rect, double radius, const QColor &color);

// A scroll area that lets the glass behind it show: no frame, no fill, the widget as wide as the
// view and no horizontal scrolling. Tab stops at it, to scroll what it shows by the keyboard:
// `name` says to a screen reader what it scrolls.
void clearScrollArea(QScrollArea *area, const QString &name);
// Puts `content` into the area without the fill that QScrollArea::setWidget turns on, so that the
// glass behind shows through it too.
void setClearContent(QScrollArea *area, QWidget *content);

} // namespace tessarine::GlassStyle
