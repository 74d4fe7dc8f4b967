/*
 * Parks a control's focus on its parent before disabling it, and marks the parent with that
 * control, so that enabling it can return the focus.
 */
#include "controls/focusparking.h"

#include <QVariant>
#include <QWidget>

namespace tessarine::FocusParking {

namespace {

constexpr const char *parkedProperty = "tessarine.parkedFocus";

} // namespace

void setEnabled(QWidget *control, bool enabled)
{
    QWidget *parent = control->parentWidget();
    if (!enabled && control->hasFocus() && parent) {
        parent->setProperty(parkedProperty, QVariant::fromValue<QObject *>(control));
        parent->setFocus(Qt::OtherFocusReason);
    }
    control->setEnabled(enabled);
    if (enabled && parent && parent->property(parkedProperty).value<QObject *>() == control) {
        parent->setProperty(parkedProperty, QVariant());
        // If the focus has since moved on from the parent, it stays there; the mark is cleared
        // either way.
        if (parent->hasFocus())
            control->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace tessarine::FocusParking
