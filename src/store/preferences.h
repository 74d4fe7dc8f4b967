#pragma once

#include "services/iogpuwiredlimitservice.h"

#include <QFuture>
#include <QObject>
#include <QString>

namespace tessarine {

class JobCompletionNotifier;
class SettingsStore;

// The user's preferences: the output folder, the decorative animations, the job-completion
// notifications, the memory guard and the GPU memory limit. Each is loaded when the part is made
// and saved at every assignment; the status texts of the two actions are shown beside their
// controls.
class Preferences : public QObject
{
    Q_OBJECT

public:
    // `home` gives the default output folder and the meaning of a typed "~".
    Preferences(SettingsStore &settings, JobCompletionNotifier &notifier, const QString &home,
                IOGPUWiredLimitService::CommandRunner gpuCommandRunner, const QString &gpuLimitFile,
                QObject *parent = nullptr);

    // As the user typed it (it may begin with "~" or be empty); saved on every assignment.
    QString outputRoot() const { return m_outputRoot; }
    void setOutputRoot(const QString &path);
    // The folder jobs, listings and deletions use: outputRoot made absolute with "~" expanded, or
    // the default output folder when outputRoot is blank or refused, never the process's current
    // directory.
    QString effectiveOutputRoot() const;
    // Why outputRoot is refused, in a line for the user that says what is used instead and what
    // to do; empty when it is not. Refused: a path that is not a full path after "~" is expanded
    // (it would mean a folder inside whatever folder the application was started from), a path
    // that holds control characters, and one that holds bidirectional text controls (as
    // environment names may not). Changes with outputRoot.
    QString outputRootStatus() const;
    // The output folder as the screens name it: outputRoot as stored, or the default output
    // folder while outputRoot is refused; inside the home folder it starts with "~".
    QString shownOutputRoot() const;
    // The home folder's .tessarine/runs.
    QString defaultOutputRoot() const;

    bool decorativeAnimationsEnabled() const { return m_decorativeAnimationsEnabled; }
    void setDecorativeAnimationsEnabled(bool enabled);

    // The interface language chosen in Settings: an InterfaceLanguage code, or empty to follow the
    // system. Saved at once; the interface takes it at its next start, as the widgets take
    // their texts when they are made.
    QString interfaceLanguage() const { return m_interfaceLanguage; }
    void setInterfaceLanguage(const QString &code);

    bool completionNotificationsEnabled() const { return m_completionNotificationsEnabled; }
    bool isUpdatingCompletionNotifications() const { return m_isUpdatingCompletionNotifications; }
    QString completionNotificationsStatus() const { return m_completionNotificationsStatus; }
    // Turns job-completion notifications on (when the desktop's notification service answers)
    // or off, with the outcome in completionNotificationsStatus.
    void setCompletionNotificationsEnabled(bool wanted);

    static constexpr int defaultResourceGuardMemoryPercent = 78;
    static constexpr qint64 defaultIOGPUWiredLimitMB = 21504;

    // Always within 10...98; every assignment is clamped and saved.
    int resourceGuardMemoryPercent() const { return m_resourceGuardMemoryPercent; }
    void setResourceGuardMemoryPercent(int percent);
    static int clampedResourceGuardMemoryPercent(qint64 percent);

    // Always within 1024...1048576; every assignment is clamped and saved.
    qint64 iogpuWiredLimitMB() const { return m_iogpuWiredLimitMB; }
    void setIOGPUWiredLimitMB(qint64 limitMB);
    QString iogpuWiredLimitStatus() const { return m_iogpuWiredLimitStatus; }
    bool isApplyingIOGPUWiredLimit() const { return m_isApplyingIOGPUWiredLimit; }
    // Whether the system has the limit at all, looked at once when the store is made.
    bool hasIOGPUWiredLimit() const { return m_hasIOGPUWiredLimit; }
    // Asks for administrator approval to set the GPU limit; the outcome ends in the status.
    QFuture<void> applyIOGPUWiredLimit();

signals:
    // With each signal below, for a view that shows them all.
    void changed();

    void outputRootChanged();
    void decorativeAnimationsEnabledChanged();
    void interfaceLanguageChanged();
    void completionNotificationsEnabledChanged();
    void isUpdatingCompletionNotificationsChanged();
    void completionNotificationsStatusChanged();
    void resourceGuardMemoryPercentChanged();
    void iogpuWiredLimitMBChanged();
    void iogpuWiredLimitStatusChanged();
    void isApplyingIOGPUWiredLimitChanged();

private:
    void loadSettings();
    void setCompletionNotificationsEnabledValue(bool enabled);
    void setCompletionNotificationsStatus(const QString &status);
    void setIsUpdatingCompletionNotifications(bool updating);
    void setIOGPUWiredLimitStatus(const QString &status);
    void setIsApplyingIOGPUWiredLimit(bool applying);

    SettingsStore &m_settings;
    JobCompletionNotifier &m_notifier;
    QString m_home;
    IOGPUWiredLimitService::CommandRunner m_gpuCommandRunner;

    QString m_outputRoot;
    bool m_decorativeAnimationsEnabled = true;
    QString m_interfaceLanguage;
    bool m_completionNotificationsEnabled = false;
    bool m_isUpdatingCompletionNotifications = false;
    QString m_completionNotificationsStatus;
    int m_resourceGuardMemoryPercent = defaultResourceGuardMemoryPercent;
    qint64 m_iogpuWiredLimitMB = defaultIOGPUWiredLimitMB;
    QString m_iogpuWiredLimitStatus;
    bool m_isApplyingIOGPUWiredLimit = false;
    bool m_hasIOGPUWiredLimit = false;
};

} // namespace tessarine
