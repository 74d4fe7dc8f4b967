#include "controls/glassstyle.h"

#include "controls/accessiblesource.h"

#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

namespace tessarine::GlassStyle {

double cornerExtent(const QSizeF &size, double radius)
{
    const double half = std::min(size.width(), size.height()) / 2;
    const double r = std::clamp(radius, 0.0, half);
    // A continuous corner starts 1.28 r from the corner point; a capsule's ends are round.
    return r >= half ? r : std::min(1.28 * r, half);
}

QPainterPath roundedRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    const double half = std::min(rect.width(), rect.height()) / 2;
    const double r = std::clamp(radius, 0.0, half);
    if (r <= 0) {
        path.addRect(rect);
        return path;
    }
    if (r >= half) {
        path.addRoundedRect(rect, r, r);
        return path;
    }
    // The corner's curvature grows from the edge, the way a continuous corner does; k and c are
    // kept within half of each side.
    const double k = cornerExtent(rect.size(), r);
    const double c = k * 0.2;
    const double l = rect.left(), t = rect.top(), rt = rect.right(), b = rect.bottom();
    path.moveTo(l + k, t);
    path.lineTo(rt - k, t);
    path.cubicTo(rt - c, t, rt, t + c, rt, t + k);
    path.lineTo(rt, b - k);
    path.cubicTo(rt, b - c, rt - c, b, rt - k, b);
    path.lineTo(l + k, b);
    path.cubicTo(l + c, b, l, b - c, l, b - k);
    path.lineTo(l, t + k);
    path.cubicTo(l, t + c, l + c, t, l + k, t);
    path.closeSubpath();
    return path;
}

void paintRim(QPainter &painter, const QPainterPath &shape, const QRectF &rect)
{
    QLinearGradient rim(rect.topLeft(), rect.bottomRight());
    rim.setColorAt(0.0, QColor(255, 255, 255, int(0.42 * 255)));
    rim.setColorAt(0.5, QColor(255, 255, 255, int(0.12 * 255)));
    rim.setColorAt(1.0, QColor(255, 255, 255, int(0.28 * 255)));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    // Stroked inside the outline: twice the width, clipped to the shape.
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setPen(QPen(QBrush(rim), 2 * rimWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
}

void paint(QPainter &painter, const QRectF &rect, const Glass &glass)
{
    const QPainterPath shape = roundedRect(rect, glass.cornerRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A dark tint keeps text legible over the bright parts of the background; the light sheen
    // above it is what reads as glass.
    painter.setBrush(QColor(18, 12, 10, 120));
    painter.drawPath(shape);
    QLinearGradient sheen(rect.topLeft(), rect.bottomLeft());
    int top = 26, bottom = 10;
    if (glass.interactive && glass.pressed) {
        top = 18;
        bottom = 8;
    } else if (glass.interactive && glass.hovered) {
        top = 40;
        bottom = 20;
    }
    sheen.setColorAt(0.0, QColor(255, 255, 255, top));
    sheen.setColorAt(1.0, QColor(255, 255, 255, bottom));
    painter.setBrush(sheen);
    painter.drawPath(shape);
    painter.restore();
    paintRim(painter, shape, rect);
}

void fill(QPainter &painter, const QRectF &rect, double radius, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(roundedRect(rect, radius));
    painter.restore();
}

void clearScrollArea(QScrollArea *area, const QString &name)
{
    // Before the name: a listening screen reader asks for the area's interface at once.
    Accessibility::install();
    area->setAccessibleName(name);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
}

void setClearContent(QScrollArea *area, QWidget *content)
{
    area->setWidget(content);
    content->setAutoFillBackground(false);
}

} // namespace tessarine::GlassStyle
