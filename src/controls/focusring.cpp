#include "controls/focusring.h"

#include "controls/glassstyle.h"
#include "controls/theme.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollArea>
#include <QStyleOption>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

constexpr double defaultRadius = 6;
// How far the ring reaches out of the control's edge.
constexpr double ringReach = 3;

// Whether `widget` shows by itself that it holds the focus.
bool showsOwnFocus(const QWidget *widget)
{
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QAbstractItemView *>(widget)
        || qobject_cast<const QMenuBar *>(widget))
        return true;
    // Editable text gets the accent border of the text fields; read-only text has none.
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    return false;
}

} // namespace

// The frame's own style: room for the ring outside the control's edge, and the frame above the
// control, not under it, where the control's own paint would hide the ring's inner part.
class RingStyle : public QProxyStyle
{
public:
    RingStyle()
        : QProxyStyle(u"Fusion"_s)
    {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return int(std::ceil(ringReach)) + 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        // The base style masks the control's own rectangle out of the frame, and with it the
        // ring's rounded corners and its inner line.
        if (hint == SH_FocusFrame_Mask)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// QFocusFrame keeps itself over its control as the control moves, resizes, hides and changes
// parent, on top of the control's siblings and clear of the pointer; it only draws its ring here.
class FocusRingFrame : public QFocusFrame
{
public:
    using QFocusFrame::QFocusFrame;

    // QFocusFrame hides itself when its control lies outside the parent's view as it takes the
    // focus, and then only follows the control's moves, hidden, when a scroll area brings the
    // control into view; it watches the control and its parents up to its own.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool result = QFocusFrame::eventFilter(watched, event);
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            showWhereSeen();
        else if (event->type() == QEvent::DynamicPropertyChange && watched == widget())
            update();
        return result;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QWidget *control = widget();
        if (!control)
            return;
        const int marginX = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
        const int marginY = style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this);
        const QVariant radius = control->property(FocusRing::radiusProperty);
        QRectF ring = QRectF(rect()).adjusted(marginX, marginY, -marginX, -marginY);
        // A control that fills its parent (a scroll area, say), or that its parents cut off, has
        // its ring drawn just inside what of it can be seen.
        QRect room = parentWidget()->rect();
        for (const QWidget *parent = control->parentWidget(); parent && parent != parentWidget();
             parent = parent->parentWidget())
            room &= QRect(parent->mapTo(parentWidget(), QPoint()), parent->size());
        ring = ring.intersected(QRectF(room.translated(-pos()))
                                        .adjusted(ringReach, ringReach, -ringReach, -ringReach));
        // Only the frame's margin lies in view.
        if (ring.isEmpty())
            return;
        QPainter painter(this);
        FocusRing::paint(painter, ring, radius.isValid() ? radius.toDouble() : defaultRadius,
                         control->property(FocusRing::flushProperty).toBool());
    }

private:
    void showWhereSeen()
    {
        if (isHidden() && widget() && widget()->isVisible()
            && parentWidget()->rect().intersects(geometry()))
            show();
    }
};

FocusRing::FocusRing(QObject *parent)
    : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { follow(now); });
    qApp->installEventFilter(this);
}

FocusRing::~FocusRing()
{
    delete m_frame;
    delete m_style;
}

QWidget *FocusRing::ringed() const
{
    return m_frame ? m_frame->widget() : nullptr;
}

bool FocusRing::movedByKeyboard(const QWidget *widget)
{
    return widget && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

bool FocusRing::showsOn(const QStyleOption &option)
{
    return option.state.testFlag(QStyle::State_HasFocus)
           && option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

void FocusRing::paint(QPainter &painter, const QRectF &rect, double radius, bool flush)
{
    // A corner radius past half the shorter side is a capsule's: QPainter would take it as an
    // ellipse across the whole width instead.
    const auto outline = [&painter](const QRectF &line, double lineRadius) {
        const double round = std::min(lineRadius, std::min(line.width(), line.height()) / 2);
        painter.drawRoundedRect(line, round, round);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    if (flush) {
        // Against the control's own outline, the glass's corners, which a circle's arc would
        // leave a seam along.
        painter.setPen(QPen(Theme::color(Theme::Color::accent, 0.85), 2));
        const QRectF line = rect.adjusted(-1, -1, 1, 1);
        painter.drawPath(
                GlassStyle::roundedRect(line, std::min(radius + 1,
                                                       std::min(line.width(), line.height()) / 2)));
        painter.restore();
        return;
    }
    // A dark line at the control's edge keeps the ring apart from a control filled in the accent.
    painter.setPen(QPen(Theme::color(Theme::Color::windowBase, 0.9), 1));
    outline(rect.adjusted(-0.5, -0.5, 0.5, 0.5), radius + 0.5);
    painter.setPen(QPen(Theme::color(Theme::Color::accent, 0.85), 2));
    outline(rect.adjusted(-2, -2, 2, 2), radius + 2);
    painter.restore();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    // Qt marks a window whose focus moved by the Tab key but leaves the mark through later clicks.
    // The Tab reasons alone do not tell: Qt gives them too when it moves the focus off a control
    // being hidden or disabled, after a click as well.
    if (event->type() == QEvent::FocusIn) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        QWidget *window = widget->window();
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::MouseFocusReason:
            window->setAttribute(Qt::WA_KeyboardFocusChange, false);
            break;
        case Qt::ShortcutFocusReason:
            window->setAttribute(Qt::WA_KeyboardFocusChange, true);
            bringIntoView(widget);
            break;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            if (window->testAttribute(Qt::WA_KeyboardFocusChange))
                bringIntoView(widget);
            break;
        default: // the window active again, a menu closed: as it was
            break;
        }
        follow(widget);
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A click where the focus already is, or where nothing takes it.
        auto *widget = qobject_cast<QWidget *>(watched);
        QWidget *window = widget ? widget->window() : nullptr;
        if (!window || !window->testAttribute(Qt::WA_KeyboardFocusChange))
            return false;
        window->setAttribute(Qt::WA_KeyboardFocusChange, false);
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != window)
            return false;
        follow(focus);
        // What draws its own ring (the sidebar's rows) draws it no more.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(focus))
            area->viewport()->update();
        else
            focus->update();
    }
    return false;
}

void FocusRing::bringIntoView(QWidget *widget)
{
    // A scroll area scrolls to a control only when the focus moves within it; Tab from outside
    // (Shift+Tab from below a form, say) would leave the control it reaches out of view.
    for (QWidget *parent = widget->parentWidget(); parent && !parent->isWindow();
         parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(parent); area && area->widget())
            area->ensureWidgetVisible(widget);
    }
}

void FocusRing::follow(QWidget *widget)
{
    // What Tab cannot reach (a section that holds the focus while its button is disabled, the
    // tour's overlay) is no control to ring.
    const bool ringed = widget && widget->focusPolicy() & Qt::TabFocus && !showsOwnFocus(widget)
                        && movedByKeyboard(widget);
    if (!ringed) {
        if (m_frame)
            m_frame->setWidget(nullptr);
        return;
    }
    // The frame lives in the control's window, or the viewport of the scroll area around it, so it
    // goes when they do.
    if (!m_frame) {
        m_frame = new FocusRingFrame;
        if (!m_style)
            m_style = new RingStyle;
        m_frame->setStyle(m_style);
    }
    m_frame->setWidget(widget);
    m_frame->update();
}

} // namespace tessarine
