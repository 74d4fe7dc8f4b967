#include "controls/wheelguard.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace tessarine::WheelGuard {

namespace {

class Filter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || static_cast<QWidget *>(watched)->hasFocus())
            return false;
        // Kept from the control but left unaccepted, the event goes on to its parents.
        event->ignore();
        return true;
    }
};

} // namespace

void guard(QWidget *control)
{
    // Wheel focus would hand the control the focus before the wheel reaches it.
    if (control->focusPolicy() == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new Filter(control));
}

} // namespace tessarine::WheelGuard
