/*
 * Cuts a wanted size down to the screen and, for sheets, to the window below; sizes are only ever
 * reduced, width and height separately.
 */
#include "controls/screenroom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tessarine::ScreenRoom {

QSize fitted(QSize wanted, const QWidget *near)
{
    const QScreen *screen = near ? near->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    QSize room = screen->availableSize();
    if (near) {
        const QWidget *window = near->window();
        // A work area of 1366 x 728 and a frame adding 2 x 30 leave 1364 x 698, so a wanted 900 x
        // 800 becomes 900 x 698.
        room -= window->frameGeometry().size() - window->geometry().size();
    }
    // A frame as large as the screen would leave nothing: the window manager places it then.
    if (room.width() <= 0 || room.height() <= 0)
        return wanted;
    return wanted.boundedTo(room);
}

QSize boundedBy(QSize wanted, QSize window, QSize screenRoom)
{
    QSize result = wanted.boundedTo(screenRoom);
    // A window with no size yet sets no limit.
    if (window.isValid() && !window.isEmpty())
        result = result.boundedTo(window);
    return result;
}

QSize fittedToWindow(QSize wanted, const QWidget *near)
{
    const QSize screenRoom = fitted(wanted, near);
    if (!near)
        return screenRoom;
    return boundedBy(wanted, near->window()->size(), screenRoom);
}

} // namespace tessarine::ScreenRoom
