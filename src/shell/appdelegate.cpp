#include "shell/appdelegate.h"

#include "model/backgroundpool.h"
#include "services/jobcompletionnotifier.h"
#include "store/whenfinished.h"

#include <QTimer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

namespace tessarine {

AppDelegate::AppDelegate(JobCompletionNotifier &notifier, QObject *parent)
    : QObject(parent)
    , m_notifier(notifier)
{}

AppDelegate::~AppDelegate()
{
    m_availability.waitForFinished();
}

void AppDelegate::applicationDidFinishLaunching(QWidget *mainWindow)
{
    mainWindow->show();
    mainWindow->raise();
    mainWindow->activateWindow();
    requestNotificationAuthorizationOnLaunch();
}

void AppDelegate::requestNotificationAuthorizationOnLaunch()
{
    QTimer::singleShot(notificationCheckDelay, this, [this] {
        // Whether a notification service is there is asked of the bus daemon, which answers
        // over the bus: that wait belongs on a worker thread, not in the window's event loop.
        JobCompletionNotifier *notifier = &m_notifier;
        m_availability = QtConcurrent::run(backgroundPool(),
                                           [notifier] { return notifier->isAvailable(); });
        whenFinished(m_availability, this, [this](bool available) {
            if (!available)
                return;
            m_notifier.requestAuthorizationIfNeeded(this, [this](bool allowed) {
                emit notificationCheckAnswered(allowed);
            });
        });
    });
}

} // namespace tessarine
