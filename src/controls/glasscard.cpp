#include "controls/glasscard.h"

#include "controls/focusring.h"
#include "controls/glassstyle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tessarine {

GlassCard::GlassCard(QWidget *parent)
    : GlassCard(16, false, parent)
{}

GlassCard::GlassCard(double cornerRadius, bool interactive, QWidget *parent)
    : QWidget(parent)
    , m_cornerRadius(cornerRadius)
{
    setProperty(FocusRing::radiusProperty, cornerRadius);
    setInteractive(interactive);
}

void GlassCard::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    setProperty(FocusRing::radiusProperty, radius);
    update();
}

void GlassCard::setInteractive(bool interactive)
{
    m_interactive = interactive;
    setAttribute(Qt::WA_Hover, interactive);
    setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Reached by Tab like a button; a click leaves the focus where it was.
    setFocusPolicy(interactive ? Qt::TabFocus : Qt::NoFocus);
    update();
}

QAccessible::Role GlassCard::accessibleRole() const
{
    return isClickable() ? QAccessible::Button : QAccessible::Client;
}

QString GlassCard::accessibleText(QAccessible::Text text) const
{
    return text == QAccessible::Name && isClickable() ? Accessibility::shownText(this) : QString();
}

bool GlassCard::pressAccessibly()
{
    if (!isClickable())
        return false;
    emit clicked();
    return true;
}

void GlassCard::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter on the keypad carries the keypad's modifier; a held key presses once.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (!event->isAutoRepeat())
            emit clicked();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GlassCard::paintEvent(QPaintEvent *event)
{
    const double ratio = devicePixelRatioF();
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    const GlassStyle::Glass look{m_cornerRadius, m_interactive, m_hovered, m_pressed};
    // A card that holds a long list inside a scroll area can be tens of thousands of pixels
    // tall: it paints only the exposed part each time instead of keeping pieces as tall as it.
    if (qint64(pixels.width()) * pixels.height() > maxCachedPixels) {
        m_glass = GlassPixmap();
        QPainter painter(this);
        painter.setClipRect(event->rect());
        GlassStyle::paint(painter, QRectF(rect()), look);
        return;
    }
    if (m_glass.size() != size() || m_glass.ratio() != ratio || m_glass.look() != look)
        m_glass = GlassPixmap(size(), ratio, look);
    // The paint event's region clips the drawing to the exposed part.
    QPainter painter(this);
    m_glass.draw(painter);
}

void GlassCard::hideEvent(QHideEvent *event)
{
    m_glass = GlassPixmap();
    QWidget::hideEvent(event);
}

void GlassCard::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void GlassCard::leaveEvent(QEvent *event)
{
    m_hovered = false;
    m_pressed = false;
    update();
    QWidget::leaveEvent(event);
}

void GlassCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void GlassCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        update();
        if (rect().contains(event->position().toPoint()))
            emit clicked();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

FormBlock::FormBlock(QWidget *parent)
    : GlassCard(12, false, parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(16, 16, 16, 16);
    m_layout->setSpacing(10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void FormBlock::addWidget(QWidget *widget)
{
    m_layout->addWidget(widget);
}

} // namespace tessarine
