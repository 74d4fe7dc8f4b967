#include "shell/firstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace tessarine {

namespace {

// Every FirstFrame whose work has yet to run; they live on the main thread only.
QList<const FirstFrame *> &pending()
{
    static QList<const FirstFrame *> waiting;
    return waiting;
}

} // namespace

void FirstFrame::then(QWidget *window, QObject *context, std::function<void()> work)
{
    new FirstFrame(window, context, std::move(work));
}

bool FirstFrame::isPending(const QWidget *window)
{
    const QList<const FirstFrame *> &waiting = pending();
    return window && std::any_of(waiting.cbegin(), waiting.cend(), [window](const FirstFrame *f) {
               return f->m_window == window;
           });
}

FirstFrame::FirstFrame(QWidget *window, QObject *context, std::function<void()> work)
    : QObject(context)
    , m_window(window)
    , m_work(std::move(work))
{
    pending().append(this);
    // The whole application is watched: the widgets of a window paint in its place, and one
    // that covers the window (the background) keeps the window itself from being painted.
    QCoreApplication::instance()->installEventFilter(this);
}

FirstFrame::~FirstFrame()
{
    pending().removeOne(this);
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return false;
    if (m_window) {
        if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        // The frame that this paint belongs to is flushed before the event loop turns again.
        // Handed to this object, the work goes with its context as before, and counts as pending
        // until it has run.
        QTimer::singleShot(0, this, &FirstFrame::run);
        return false;
    }
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
    return false;
}

void FirstFrame::run()
{
    // No longer pending while it runs: work that asks (a layer over the window) sees it done.
    pending().removeOne(this);
    deleteLater();
    if (m_work)
        std::exchange(m_work, {})();
}

} // namespace tessarine
