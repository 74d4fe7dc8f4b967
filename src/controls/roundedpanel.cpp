/*
 * Fills a widget's whole area with a rounded, borderless shape, looking the theme colour up at
 * each paint rather than keeping it from construction.
 */
#include "controls/roundedpanel.h"

#include "controls/theme.h"

#include <QPainter>

namespace tessarine {

RoundedPanel::RoundedPanel(double opacity, QWidget *parent)
    : QWidget(parent)
    , m_opacity(opacity)
{}

void RoundedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::color(Theme::Color::quaternary, m_opacity));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

} // namespace tessarine
