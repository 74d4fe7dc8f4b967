#pragma once

#include <QObject>
#include <QPointer>

class QPainter;
class QRectF;
class QStyle;
class QStyleOption;
class QWidget;

namespace tessarine {

class FocusRingFrame;

// Shows where the keyboard's focus is on the controls that show nothing of it themselves
// (buttons, pop-up menus, the drawn segments, switches and pickers, the read-only console, scroll
// areas): an accent ring over the control's edge. As on the desktop, it shows only once the focus
// has moved by the keyboard (Tab, a shortcut) in that window, so a click leaves no ring. Text
// fields, spin boxes, item views and the menu bar show their focus their own way and get none. A control the
// keyboard reaches is brought into view in the scroll areas around it. One for the application,
// following its focus in every window.
class FocusRing : public QObject
{
    Q_OBJECT

public:
    explicit FocusRing(QObject *parent = nullptr);
    ~FocusRing() override;

    // The control the ring is on now, if any.
    QWidget *ringed() const;

    // Whether the focus in `widget`'s window last moved by the keyboard.
    static bool movedByKeyboard(const QWidget *widget);
    // Whether an item drawn with `option` holds the keyboard's focus and should show it.
    static bool showsOn(const QStyleOption &option);
    // The ring around `rect`, in the corners of `radius`, for what draws its own; `flush` as
    // flushProperty says.
    static void paint(QPainter &painter, const QRectF &rect, double radius, bool flush = false);

    // The dynamic property a control sets to the radius of its corners when they are not the
    // controls' usual 6 pixels, so that the ring follows them.
    static constexpr const char *radiusProperty = "focusRingRadius";
    // The dynamic property a control sets to true while it draws its own edge in the accent (a
    // selected card): the ring then meets that edge, without the dark line that otherwise keeps
    // it apart from the control.
    static constexpr const char *flushProperty = "focusRingFlush";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void bringIntoView(QWidget *widget);
    void follow(QWidget *widget);

    QPointer<FocusRingFrame> m_frame;
    // The frame's; outlives frames that go with their parents.
    QStyle *m_style = nullptr;
};

} // namespace tessarine
