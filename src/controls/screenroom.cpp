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
        room -= window->frameGeometry().size() - window->geometry().size();
    }
    return wanted.boundedTo(room);
}

} // namespace tessarine::ScreenRoom
