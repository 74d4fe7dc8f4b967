#pragma once

#include <QFuture>
#include <QObject>

#include <chrono>

class QWidget;

namespace tessarine {

class JobCompletionNotifier;

// What the application does once it has launched: it brings its main window to the front and,
// a moment later, asks whether the desktop will take its notifications (on Linux there is no
// prompt: a notification service on the session bus counts as permission). Notifications that
// arrive while the application is in front are the desktop's to show.
class AppDelegate : public QObject
{
    Q_OBJECT

public:
    // The notifier must outlive the delegate.
    explicit AppDelegate(JobCompletionNotifier &notifier, QObject *parent = nullptr);
    // Waits for a check of the bus under way, which reads the notifier.
    ~AppDelegate() override;

    static constexpr std::chrono::milliseconds notificationCheckDelay{600};

    void applicationDidFinishLaunching(QWidget *mainWindow);

signals:
    // The launch check of notifications has been answered.
    void notificationCheckAnswered(bool allowed);

private:
    void requestNotificationAuthorizationOnLaunch();

    JobCompletionNotifier &m_notifier;
    QFuture<bool> m_availability;
};

} // namespace tessarine
