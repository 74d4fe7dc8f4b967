#include "controls/scrollanchor.h"

#include <QApplication>
#include <QChildEvent>
#include <QCursor>
#include <QLayout>
#include <QMoveEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <utility>

namespace tessarine {

void settleLayouts(QWidget *root)
{
    // Depth-first order: every widget comes after the one holding it.
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (auto it = widgets.crbegin(); it != widgets.crend(); ++it) {
        if (QLayout *layout = (*it)->layout())
            layout->activate();
    }
    if (QLayout *layout = root->layout())
        layout->activate();
}

ScrollAnchor::ScrollAnchor(QScrollArea *area)
    : QObject(area)
    , m_area(area)
    , m_viewport(area->viewport())
    , m_content(area->widget())
{
    // The viewport is told of a content widget set later. The area and its viewport are asked to
    // lay out when the content's size changes, and then resize it: that moves its widgets too.
    m_area->installEventFilter(this);
    m_viewport->installEventFilter(this);
    if (m_content)
        watch(m_content);
}

// The area is not asked: events come while it is being taken apart, its content first.
QWidget *ScrollAnchor::content() const
{
    return m_content;
}

void ScrollAnchor::watch(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool ScrollAnchor::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *root = content();
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == m_area)
            break;
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
            child && !child->isWindow()) {
            if (watched == m_viewport)
                m_content = child;
            watch(child);
        }
        break;
    case QEvent::Paint:
    case QEvent::Enter:
    case QEvent::FocusIn:
        // The pointer or the keys moved on while a change waits (input handled before the
        // event loop came round to it): the change is settled where the user last saw things,
        // so that the new place is noted at once and the next change keeps it. Left for later,
        // the old place would be kept for every change that comes before the next paint.
        if (m_pending && !m_settling && event->type() != QEvent::Paint && watched != m_area
            && watched != m_viewport)
            settle();
        // What the user sees, and what the pointer or the keys are on: the place to keep.
        if (!m_pending && watched != m_area && watched != m_viewport) {
            if (event->type() == QEvent::Paint && watched == root)
                m_seen = true;
            note();
        }
        break;
    case QEvent::Hide:
        if (watched == root) {
            m_seen = false;
            m_anchor = nullptr;
        }
        break;
    case QEvent::LayoutRequest:
    case QEvent::Move:
        // Scrolling moves the content itself: what shows where is noted afresh, or, with a change
        // waiting to be settled, the place to keep it moves along. A content that grew shorter
        // than the scroll position moves too, as part of the change, and leaves the place as it
        // was.
        if (watched == root && event->type() == QEvent::Move) {
            const QScrollBar *bar = m_area->verticalScrollBar();
            const bool clamped = bar->maximum() != m_noteMaximum && bar->value() == bar->maximum();
            if (m_pending && !m_settling && !clamped) {
                const auto *move = static_cast<QMoveEvent *>(event);
                m_anchorY += move->pos().y() - move->oldPos().y();
            } else if (!m_pending && !m_settling) {
                note();
            }
            break;
        }
        // A layout that moves what is in the content, asked for or done at once (showing a
        // widget lays out the widgets holding it then and there): settled before the window's
        // next paint, which is posted at a lower priority.
        if (m_seen && m_anchor && !m_pending && !m_settling) {
            m_pending = true;
            QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (m_pending)
                            settle();
                    },
                    Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ScrollAnchor::note()
{
    QWidget *root = content();
    QWidget *viewport = m_viewport;
    if (!root || !viewport || !m_seen || !root->isVisible())
        return;
    const QPoint pointer = viewport->mapFromGlobal(QCursor::pos());
    QWidget *anchor = nullptr;
    if (viewport->rect().contains(pointer)) {
        anchor = root->childAt(root->mapFrom(viewport, pointer));
    } else if (QWidget *focus = QApplication::focusWidget(); focus && root->isAncestorOf(focus)) {
        const QRect shown(focus->mapTo(viewport, QPoint()), focus->size());
        if (viewport->rect().intersects(shown))
            anchor = focus;
    }
    // The section holding it, not the control: a status in the same row that wraps as it
    // changes would otherwise scroll the row away from under the keys typing in it.
    while (anchor && anchor->parentWidget() != root)
        anchor = anchor->parentWidget();
    m_anchor = anchor;
    m_noteMaximum = m_area->verticalScrollBar()->maximum();
    if (anchor)
        m_anchorY = anchor->mapTo(viewport, QPoint()).y();
}

void ScrollAnchor::settle()
{
    m_pending = false;
    QWidget *root = content();
    if (!m_anchor || !root || !m_anchor->isVisibleTo(root))
        return;
    m_settling = true;
    settleLayouts(root);
    // The area sizes the content and the scroll range now, not when its posted request comes.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_area, &request);
    QScrollBar *bar = m_area->verticalScrollBar();
    bar->setValue(bar->value() + m_anchor->mapTo(m_viewport, QPoint()).y() - m_anchorY);
    m_settling = false;
}

} // namespace tessarine
