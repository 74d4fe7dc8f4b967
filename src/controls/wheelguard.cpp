#include "controls/wheelguard.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace tessarine::WheelGuard {

namespace {

class Filter final : public QObject
{
public:
    Filter(bool evenFocused, QObject *parent)
        : QObject(parent)
        , m_evenFocused(evenFocused)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        if (!m_evenFocused && static_cast<QWidget *>(watched)->hasFocus())
            return false;
        // Kept from the control but left unaccepted, the event goes on to its parents.
        event->ignore();
        return true;
    }

private:
    // The open menu is a window of its own and gets its wheel directly: what is kept here is
    // only the wheel over the closed control.
    bool m_evenFocused;
};

void install(QWidget *control, bool evenFocused)
{
    // Wheel focus would hand the control the focus before the wheel reaches it.
    if (control->focusPolicy() == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new Filter(evenFocused, control));
}

} // namespace

void guard(QWidget *control)
{
    install(control, false);
}

void guardChoice(QWidget *menu)
{
    install(menu, true);
}

void guardSavedValue(QWidget *field)
{
    install(field, true);
}

} // namespace tessarine::WheelGuard
