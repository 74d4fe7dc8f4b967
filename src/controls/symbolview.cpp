/*
 * Shows one tinted symbol in a fixed square. The pixmap is fetched at paint time, so the setters
 * only store a value and ask for a repaint.
 */
#include "controls/symbolview.h"

#include "controls/symbols.h"

#include <QPainter>

namespace tessarine {

SymbolView::SymbolView(const QString &symbol, int pixelSize, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_pixelSize(pixelSize)
    , m_color(color)
{
    setFixedSize(pixelSize, pixelSize);
}

QAccessible::Role SymbolView::accessibleRole() const
{
    return accessibleName().isEmpty() ? QAccessible::Whitespace : QAccessible::Graphic;
}

void SymbolView::setSymbol(const QString &symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    update();
}

void SymbolView::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void SymbolView::setPixelSize(int pixelSize)
{
    m_pixelSize = pixelSize;
    setFixedSize(pixelSize, pixelSize);
    update();
}

void SymbolView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The stored colour is left untouched while disabled, so it shows again once the widget is
    // enabled.
    const QColor shown = isEnabled() ? m_color : Theme::color(Theme::Color::quaternary);
    const QPixmap image = Symbols::pixmap(m_symbol, shown, m_pixelSize, devicePixelRatioF());
    // The floating-point centre is exact: a 14-pixel square gives 7 - 7 = 0, where QRect::center()
    // would round down to 6 and shift the image.
    painter.drawPixmap(QRectF(rect()).center() - QPointF(m_pixelSize / 2.0, m_pixelSize / 2.0),
                       image);
}

} // namespace tessarine
