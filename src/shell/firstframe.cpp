#include "shell/firstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tessarine {

void FirstFrame::then(QWidget *window, QObject *context, std::function<void()> work)
{
    new FirstFrame(window, context, std::move(work));
}

FirstFrame::FirstFrame(QWidget *window, QObject *context, std::function<void()> work)
    : QObject(context)
    , m_window(window)
    , m_work(std::move(work))
{
    // The whole application is watched: the widgets of a window paint in its place, and one
    // that covers the window (the background) keeps the window itself from being painted.
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return false;
    if (m_window) {
        if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        // The frame that this paint belongs to is flushed before the event loop turns again.
        QTimer::singleShot(0, parent(), std::move(m_work));
    }
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
    return false;
}

} // namespace tessarine
