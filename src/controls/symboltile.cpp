/*
 * Holds a symbol in the middle of a fixed square and paints the backing; a parent paints before
 * its children, so the symbol lands on top.
 */
#include "controls/symboltile.h"

#include "controls/glassstyle.h"
#include "controls/symbolview.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tessarine {

SymbolTile::SymbolTile(SymbolView *symbol, const Look &look, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
{
    setFixedSize(look.side, look.side);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(symbol, 0, Qt::AlignCenter);
}

void SymbolTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    GlassStyle::fill(painter, QRectF(rect()), m_look.radius, m_look.fill);
    if (!m_look.rim)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(*m_look.rim, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen straddles its path, so the half-pixel inset keeps the whole rim inside: with
    // a side of 42 the path runs from 0.5 to 41.5.
    painter.drawPath(
            GlassStyle::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_look.radius));
}

} // namespace tessarine
