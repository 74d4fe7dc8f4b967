#include "training/focuschain.h"

#include <QList>
#include <QWidget>

namespace tessarine::FocusChain {

namespace {

bool takesTab(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

} // namespace

bool placeBefore(QWidget *made, QWidget *below)
{
    QList<QWidget *> moved;
    for (QWidget *widget = made->nextInFocusChain(); widget != made;
         widget = widget->nextInFocusChain()) {
        if (made->isAncestorOf(widget) && takesTab(widget))
            moved.append(widget);
    }
    // Controls move in the chain, their containers stay: `below` begins where its first control is.
    QWidget *window = made->window();
    QWidget *first = window->nextInFocusChain();
    while (first != window && !(takesTab(first) && below->isAncestorOf(first)))
        first = first->nextInFocusChain();
    if (first == window)
        return false;
    QWidget *before = first->previousInFocusChain();
    while (before != first && (!takesTab(before) || made->isAncestorOf(before)))
        before = before->previousInFocusChain();
    if (before == first)
        return true;
    for (QWidget *widget : moved) {
        QWidget::setTabOrder(before, widget);
        before = widget;
    }
    return true;
}

} // namespace tessarine::FocusChain
