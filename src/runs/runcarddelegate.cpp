/*
 * Draws a row and answers its tooltip by building the card anew from the model index each time, so
 * nothing about a row is cached here. Place, size and hovered part come from the view.
 */
#include "runs/runcarddelegate.h"

#include "controls/focusring.h"
#include "runs/runcardview.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace tessarine {

RunCardDelegate::RunCardDelegate(RunCardView *view)
    : QAbstractItemDelegate(view)
    , m_view(view)
{}

void RunCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    // The view's rectangle, not `option.rect`: the item's cell also holds the gap at the card's
    // right and below it.
    const QRect rect = m_view->cardRect(index.row());
    RunCard::Part hovered = m_view->hoveredPart(index);
    // The current card shows where the keyboard is, with the look of a card under the pointer.
    if (hovered == RunCard::Part::none && option.state.testFlag(QStyle::State_HasFocus))
        hovered = RunCard::Part::card;
    RunCard::of(index).paint(*painter, rect, hovered);
    // Inside the card, where the cards beside it cannot paint over it.
    if (FocusRing::showsOn(option))
        FocusRing::paint(*painter, QRectF(rect).adjusted(3, 3, -3, -3), 7);
}

QSize RunCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return m_view->cellSize();
}

bool RunCardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *,
                                const QStyleOptionViewItem &, const QModelIndex &index)
{
    // Other kinds of help request are left unhandled.
    if (!event || event->type() != QEvent::ToolTip)
        return false;
    // Position and rectangle are both in viewport coordinates, so the card can match them
    // directly.
    const QString text = index.isValid() ? RunCard::of(index).helpAt(m_view->cardRect(index.row()),
                                                                     event->pos())
                                         : QString();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), text, m_view->viewport(),
                           m_view->cardRect(index.row()));
    // Handled even without a text, as hiding the old tooltip is an answer too.
    return true;
}

} // namespace tessarine
