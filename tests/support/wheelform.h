#pragma once

// The mouse wheel over a screen's form, turned as the window system turns it.

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace WheelForm {

// Turns the wheel with the pointer over the middle of `widget`: the window gets the event, and
// Qt finds the widget under the pointer, gives the focus by the focus policies and hands the
// event on to the parents while it is ignored, as it does with the window system's own events.
// A positive count turns away from the user.
inline void turn(QWidget *widget, int notches)
{
    QWidget *window = widget->window();
    const QPoint centre = widget->rect().center();
    QWheelEvent event(widget->mapTo(window, centre), widget->mapToGlobal(centre), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(window->windowHandle(), &event);
}

// What a control holds.
inline QString stateOf(QWidget *control)
{
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return QString::number(combo->currentIndex());
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        return spin->text();
    return QString::number(qobject_cast<QAbstractSlider *>(control)->value());
}

// Which way the wheel can change a control; 0 when it cannot.
inline int changeableBy(QWidget *control)
{
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->count() < 2)
            return 0;
        // Towards the user: the next item.
        return combo->currentIndex() + 1 < combo->count() ? -1 : 1;
    }
    if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        if (spin->minimum() == spin->maximum())
            return 0;
        return spin->value() < spin->maximum() ? 1 : -1;
    }
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(control)) {
        if (spin->minimum() == spin->maximum())
            return 0;
        return spin->value() < spin->maximum() ? 1 : -1;
    }
    if (qobject_cast<QAbstractSpinBox *>(control))
        return 0;
    auto *slider = qobject_cast<QAbstractSlider *>(control);
    return slider->value() < slider->maximum() ? 1 : -1;
}

inline QScrollArea *pageOf(QWidget *widget)
{
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *page = qobject_cast<QScrollArea *>(parent))
            return page;
    }
    return nullptr;
}

// Every combo box, spin box and slider that the screen shows, each scrolled into view in turn:
// the wheel over it while it has no focus scrolls its page (when the page can scroll that way)
// and leaves the control as it was; once it has the focus, the wheel changes it, and turned back
// puts it back. A menu named in `choices` (its choice replaces other fields) never changes by
// the wheel, focused or not, and the wheel scrolls the page over it; each must be found. Gives
// how many controls were checked, or -1 after a failure.
inline int checkEveryControl(QWidget *screen, const QStringList &choices = {})
{
    QStringList choicesMet;
    QList<QPointer<QWidget>> controls;
    const QList<QWidget *> all = screen->findChildren<QWidget *>();
    for (QWidget *widget : all) {
        const bool takesWheel = qobject_cast<QComboBox *>(widget)
                                || qobject_cast<QAbstractSpinBox *>(widget)
                                || (qobject_cast<QAbstractSlider *>(widget)
                                    && !qobject_cast<QScrollBar *>(widget));
        if (takesWheel && widget->isVisibleTo(screen) && widget->isEnabled())
            controls.append(widget);
    }
    screen->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(screen->window())) {
        QTest::qFail("the window did not become active", __FILE__, __LINE__);
        return -1;
    }
    int checked = 0;
    for (const QPointer<QWidget> &control : std::as_const(controls)) {
        if (!control || !control->isVisibleTo(screen))
            continue;
        const QByteArray name = control->objectName().toUtf8();
        QApplication::processEvents();
        QScrollArea *page = pageOf(control);
        if (page)
            page->ensureWidgetVisible(control, 0, 40);
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        QScrollBar *bar = page ? page->verticalScrollBar() : nullptr;
        const int scrolled = bar ? bar->value() : 0;
        const int notches = bar && bar->value() == bar->maximum() ? 1 : -1;
        const QString before = stateOf(control);
        turn(control, notches);
        if (stateOf(control) != before || control->hasFocus()) {
            QTest::qFail(QByteArray("the wheel changed the unfocused " + name).constData(),
                         __FILE__, __LINE__);
            return -1;
        }
        const bool canScroll = bar && bar->minimum() < bar->maximum();
        if (canScroll && bar->value() == scrolled) {
            QTest::qFail(QByteArray("the wheel over " + name + " did not scroll the page")
                                 .constData(),
                         __FILE__, __LINE__);
            return -1;
        }

        if (page)
            page->ensureWidgetVisible(control, 0, 40);
        control->setFocus(Qt::MouseFocusReason);
        const int way = changeableBy(control);
        if (choices.contains(control->objectName())) {
            choicesMet.append(control->objectName());
            const int focusedAt = bar ? bar->value() : 0;
            const int towards = bar && bar->value() == bar->maximum() ? 1 : -1;
            turn(control, towards);
            if (!control->hasFocus() || stateOf(control) != before) {
                QTest::qFail(QByteArray("the wheel changed the focused choice " + name).constData(),
                             __FILE__, __LINE__);
                return -1;
            }
            if (canScroll && bar->value() == focusedAt) {
                QTest::qFail(QByteArray("the wheel over the focused choice " + name
                                        + " did not scroll the page")
                                     .constData(),
                             __FILE__, __LINE__);
                return -1;
            }
        } else if (control->hasFocus() && way != 0) {
            turn(control, way);
            const bool changed = control && stateOf(control) != before;
            if (control)
                turn(control, -way);
            if (!changed || (control && stateOf(control) != before)) {
                QTest::qFail(QByteArray("the wheel did not change the focused " + name + " and back")
                                     .constData(),
                             __FILE__, __LINE__);
                return -1;
            }
        }
        if (control)
            control->clearFocus();
        ++checked;
    }
    for (const QString &choice : choices) {
        if (!choicesMet.contains(choice)) {
            QTest::qFail(QByteArray("no choice " + choice.toUtf8() + " was shown").constData(),
                         __FILE__, __LINE__);
            return -1;
        }
    }
    return checked;
}

} // namespace WheelForm
