#include "controls/onscreenwatch.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace tessarine {

namespace {

bool windowShows(const QWindow *window)
{
    return window && window->visibility() != QWindow::Hidden
           && window->visibility() != QWindow::Minimized && window->isExposed();
}

} // namespace

OnScreenWatch::OnScreenWatch(QWidget *widget)
    : m_widget(widget)
{
    // Shown and hidden with the widget or any widget around it, which also makes or changes
    // the window it lies in.
    widget->installEventFilter(this);
    follow();
}

OnScreenWatch::~OnScreenWatch()
{
    m_widget->removeEventFilter(this);
    if (m_window)
        m_window->removeEventFilter(this);
}

bool OnScreenWatch::isOnScreen(const QWidget *widget)
{
    return widget->isVisible() && windowShows(widget->window()->windowHandle());
}

bool OnScreenWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::WinIdChange:
        if (watched == m_widget)
            follow();
        break;
    case QEvent::Expose:
        // The window system unmapped the window or showed it again; it comes only as an event.
        if (watched == m_window)
            follow();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void OnScreenWatch::follow()
{
    QWindow *window = m_widget->window()->windowHandle();
    if (window != m_window) {
        if (m_window) {
            m_window->removeEventFilter(this);
            disconnect(m_window, nullptr, this, nullptr);
        }
        m_window = window;
        if (window) {
            window->installEventFilter(this);
            connect(window, &QWindow::visibilityChanged, this, &OnScreenWatch::follow);
        }
    }
    const bool onScreen = isOnScreen(m_widget);
    if (onScreen != m_onScreen) {
        m_onScreen = onScreen;
        emit onScreenChanged(onScreen);
    }
}

} // namespace tessarine
