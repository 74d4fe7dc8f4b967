/*
 * Moves controls within a window's focus chain through QWidget::setTabOrder. Both public functions
 * gather the controls to move with controlsIn, search for one control to anchor them to, and let
 * chainAfter link them on behind it. When the search finds no control to measure from, they return
 * false before the chain is touched.
 */
#include "training/focuschain.h"

#include <QList>
#include <QWidget>

namespace tessarine::FocusChain {

namespace {

bool takesTab(const QWidget *widget)
{
    // A bit test, so Qt::StrongFocus and Qt::WheelFocus count too, while a click-only policy does
    // not.
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

// The controls inside `widget`, in the order Tab walks them.
QList<QWidget *> controlsIn(QWidget *widget)
{
    QList<QWidget *> controls;
    for (QWidget *next = widget->nextInFocusChain(); next != widget;
         next = next->nextInFocusChain()) {
        if (widget->isAncestorOf(next) && takesTab(next))
            controls.append(next);
    }
    return controls;
}

void chainAfter(QWidget *before, const QList<QWidget *> &moved)
{
    for (QWidget *widget : moved) {
        // Each control becomes the anchor of the next: A with X, Y gives A, X, Y.
        QWidget::setTabOrder(before, widget);
        before = widget;
    }
}

} // namespace

bool placeBefore(QWidget *made, QWidget *below)
{
    const QList<QWidget *> moved = controlsIn(made);
    // Controls move in the chain, their containers stay: `below` begins where its first control is.
    QWidget *window = made->window();
    QWidget *first = window->nextInFocusChain();
    while (first != window && !(takesTab(first) && below->isAncestorOf(first)))
        first = first->nextInFocusChain();
    if (first == window)
        return false;
    QWidget *before = first->previousInFocusChain();
    // Controls of `made` cannot anchor themselves, so the walk back skips them.
    while (before != first && (!takesTab(before) || made->isAncestorOf(before)))
        before = before->previousInFocusChain();
    if (before == first)
        return true;
    chainAfter(before, moved);
    return true;
}

bool placeAfter(QWidget *made, QWidget *above)
{
    QList<QWidget *> controls = controlsIn(above);
    if (controls.isEmpty() && takesTab(above))
        controls.append(above);
    if (controls.isEmpty())
        return false;
    chainAfter(controls.last(), controlsIn(made));
    return true;
}

} // namespace tessarine::FocusChain
