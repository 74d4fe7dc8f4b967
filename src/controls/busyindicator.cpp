/*
 * Draws a 270-degree arc that a timer turns by 30 degrees every 80 ms, a full turn in 960 ms. Show
 * and hide events start and stop the timer, so a hidden indicator asks for no repaints.
 */
#include "controls/busyindicator.h"

#include "controls/theme.h"

#include <QPainter>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace tessarine {

BusyIndicator::BusyIndicator(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    setAccessibleName(u"Working"_s);
    setFixedSize(sizeHint());
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
}

void BusyIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::color(Theme::Color::secondary), 1.6, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree and grow counter-clockwise, so the minus sign turns the
    // arc clockwise.
    painter.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -m_angle * 16, 270 * 16);
}

void BusyIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer->start();
}

void BusyIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
}

} // namespace tessarine
