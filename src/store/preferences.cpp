/*
 * Keeps the user's preferences in memory over the SettingsStore: the constructor loads the saved
 * values, mostly through their setters, and a setter updates its field, signals a difference and
 * writes the value back. The output folder is kept as typed and judged whenever it is used, so a
 * refused path stays in the field while jobs go to the default folder. Turning notifications on
 * and applying the GPU limit end in a callback: a busy flag and a status text are set first, and
 * the callback clears the flag and replaces the text.
 */
#include "store/preferences.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/outsidetext.h"
#include "model/userpath.h"
#include "services/jobcompletionnotifier.h"
#include "store/notifyingset.h"
#include "store/settingsstore.h"
#include "store/storekeys.h"
#include "store/whenfinished.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

// The initializers run in the order of the fields' declarations: m_home must stay declared before
// m_outputRoot, since defaultOutputRoot() reads it.
Preferences::Preferences(SettingsStore &settings, JobCompletionNotifier &notifier,
                         const QString &home,
                         IOGPUWiredLimitService::CommandRunner gpuCommandRunner,
                         const QString &gpuLimitFile, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_notifier(notifier)
    , m_home(home)
    , m_gpuCommandRunner(std::move(gpuCommandRunner))
    , m_outputRoot(defaultOutputRoot())
    // A file of the kernel's own: looking at it never waits on a disk.
    , m_hasIOGPUWiredLimit(QFileInfo::exists(gpuLimitFile))
{
    // Every signal this part declares is followed by changed(), so that a value added here
    // reaches the views that show them all without a list of signals to keep.
    const QMetaMethod changedSignal = QMetaMethod::fromSignal(&Preferences::changed);
    // Starting at methodOffset() leaves out what QObject declares, such as destroyed(). changed()
    // itself is skipped below, as relaying it to itself would never end.
    for (int i = staticMetaObject.methodOffset(); i < staticMetaObject.methodCount(); ++i) {
        const QMetaMethod method = staticMetaObject.method(i);
        if (method.methodType() == QMetaMethod::Signal && method != changedSignal)
            connect(this, method, this, changedSignal);
    }
    loadSettings();
}

void Preferences::loadSettings()
{
    // Each loaded value goes through its setter, which writes it back (clamped, for the two
    // numbers): a value saved out of range is mended at launch.
    if (const auto root = m_settings.string(DefaultsKey::outputRoot); root && !root->isEmpty())
        setOutputRoot(*root);
    // contains() tells a key that was never saved from a stored false; without a key the field
    // keeps its default, here true.
    if (m_settings.contains(DefaultsKey::decorativeAnimationsEnabled)) {
        setDecorativeAnimationsEnabled(m_settings.boolean(DefaultsKey::decorativeAnimationsEnabled));
    }
    // Read as stored: an unknown code (from a later version) follows the system until it is
    // chosen again, and is not rewritten.
    m_interfaceLanguage = m_settings.string(DefaultsKey::interfaceLanguage).value_or(QString());
    // Goes to the inner setter, not setCompletionNotificationsEnabled(), so that a launch neither
    // asks for permission nor shows a status text.
    if (m_settings.contains(DefaultsKey::completionNotificationsEnabled)) {
        setCompletionNotificationsEnabledValue(
                m_settings.boolean(DefaultsKey::completionNotificationsEnabled));
    }
    // Clamped while still 64 bits wide, before the setter's int parameter can narrow it:
    // 4294967346 becomes 98, where narrowing first would make it 50.
    if (m_settings.contains(DefaultsKey::resourceGuardMemoryPercent)) {
        setResourceGuardMemoryPercent(clampedResourceGuardMemoryPercent(
                m_settings.integer(DefaultsKey::resourceGuardMemoryPercent)));
    }
    if (m_settings.contains(DefaultsKey::iogpuWiredLimitMB))
        setIOGPUWiredLimitMB(m_settings.integer(DefaultsKey::iogpuWiredLimitMB));
}

void Preferences::setOutputRoot(const QString &path)
{
    setAndNotify(this, m_outputRoot, path, &Preferences::outputRootChanged);
    // Written even when nothing differed, so choosing the default folder by hand saves it too. The
    // field is written rather than `path`: if a slot of outputRootChanged sets the root again, the
    // newer value is the one that stays saved.
    m_settings.setString(DefaultsKey::outputRoot, m_outputRoot);
}

void Preferences::setInterfaceLanguage(const QString &code)
{
    // An equal code is not written again, unlike in the other setters, and a new one is saved
    // before its signal goes out.
    if (code == m_interfaceLanguage)
        return;
    m_interfaceLanguage = code;
    m_settings.setString(DefaultsKey::interfaceLanguage, code);
    emit interfaceLanguageChanged();
}

QString Preferences::defaultOutputRoot() const
{
    return m_home + u"/.tessarine/runs"_s;
}

QString Preferences::effectiveOutputRoot() const
{
    const QString root = m_outputRoot.trimmed();
    // A blank folder would otherwise mean the process's current directory.
    if (root.isEmpty() || !outputRootStatus().isEmpty())
        return defaultOutputRoot();
    return UserPath::absolute(root, m_home);
}

QString Preferences::outputRootStatus() const
{
    const QString root = m_outputRoot.trimmed();
    if (root.isEmpty())
        return {};
    // The ends were trimmed above, so a line break after "/data/runs" is accepted, while a tab
    // inside the path is refused.
    if (std::any_of(root.cbegin(), root.cend(),
                    [](QChar c) { return c.category() == QChar::Other_Control; })) {
        return u"The run output folder must not hold control characters such as tabs or line "
               "breaks. Until it is corrected, the default folder is used: "_s
               + defaultOutputRoot();
    }
    // As in environment names: a folder that reads other than it is, in every listing and
    // command that shows it.
    if (OutsideText::holdsBidiControl(root)) {
        return u"The run output folder must not hold bidirectional text controls (such as "
               "U+202E), which make a name read differently from what it is. Until it is "
               "corrected, the default folder is used: "_s
               + defaultOutputRoot();
    }
    // "~user" of a user that does not exist stays as typed, and so is relative too.
    if (!QDir::isAbsolutePath(UserPath::expandTilde(root, m_home))) {
        // "runs/new" ends up here, as it has no leading slash even after expansion; "~/new"
        // becomes a path in the home folder and passes.
        return u"The run output folder must be a full path that starts with / or ~. Until it "
               "is, the default folder is used: "_s
               + defaultOutputRoot();
    }
    return {};
}

QString Preferences::shownOutputRoot() const
{
    return UserPath::abbreviated(outputRootStatus().isEmpty() ? m_outputRoot : defaultOutputRoot(),
                                 m_home);
}

void Preferences::setDecorativeAnimationsEnabled(bool enabled)
{
    setAndNotify(this, m_decorativeAnimationsEnabled, enabled,
                 &Preferences::decorativeAnimationsEnabledChanged);
    m_settings.setBool(DefaultsKey::decorativeAnimationsEnabled, m_decorativeAnimationsEnabled);
}

// The part that stores and signals the value, without asking the notifier; loading and the
// outcomes of a request share it.
void Preferences::setCompletionNotificationsEnabledValue(bool enabled)
{
    setAndNotify(this, m_completionNotificationsEnabled, enabled,
                 &Preferences::completionNotificationsEnabledChanged);
    m_settings.setBool(DefaultsKey::completionNotificationsEnabled,
                       m_completionNotificationsEnabled);
}

void Preferences::setCompletionNotificationsStatus(const QString &status)
{
    setAndNotify(this, m_completionNotificationsStatus, status,
                 &Preferences::completionNotificationsStatusChanged);
}

void Preferences::setIsUpdatingCompletionNotifications(bool updating)
{
    setAndNotify(this, m_isUpdatingCompletionNotifications, updating,
                 &Preferences::isUpdatingCompletionNotificationsChanged);
}

void Preferences::setCompletionNotificationsEnabled(bool wanted)
{
    if (wanted == m_completionNotificationsEnabled)
        return;
    if (!wanted) {
        setCompletionNotificationsEnabledValue(false);
        setCompletionNotificationsStatus(tr("Job completion notifications are off."));
        return;
    }
    if (!m_notifier.isAvailable()) {
        // The field is already false here, since `wanted` is true and differs from it: this emits
        // nothing and only writes false to the settings.
        setCompletionNotificationsEnabledValue(false);
        setCompletionNotificationsStatus(tr("Notifications are only available when a desktop "
                                            "notification service is running."));
        return;
    }
    // Set before the request is made: if the answer came during the call, setting the flag
    // afterwards would leave it on. The enabled value stays false until the answer grants it.
    setIsUpdatingCompletionNotifications(true);
    setCompletionNotificationsStatus(tr("Requesting notification permission..."));
    m_notifier.requestAuthorizationIfNeeded(this, [this](bool granted) {
        setIsUpdatingCompletionNotifications(false);
        setCompletionNotificationsEnabledValue(granted);
        setCompletionNotificationsStatus(
                granted ? tr("Job completion notifications are on.")
                        : tr("The desktop did not grant notification permission. "
                             "Enable notifications for Tessarine in the "
                             "desktop's notification settings, then try again."));
    });
}

int Preferences::clampedResourceGuardMemoryPercent(qint64 percent)
{
    // 5 becomes 10 and 120 becomes 98; the result fits an int, so the cast loses nothing.
    return int(std::clamp<qint64>(percent, 10, 98));
}

void Preferences::setResourceGuardMemoryPercent(int percent)
{
    // Compared after clamping: with 98 in the field, setting 120 changes nothing and emits
    // nothing.
    setAndNotify(this, m_resourceGuardMemoryPercent, clampedResourceGuardMemoryPercent(percent),
                 &Preferences::resourceGuardMemoryPercentChanged);
    m_settings.setInteger(DefaultsKey::resourceGuardMemoryPercent, m_resourceGuardMemoryPercent);
}

void Preferences::setIOGPUWiredLimitMB(qint64 limitMB)
{
    setAndNotify(this, m_iogpuWiredLimitMB, IOGPUWiredLimitService::clampedLimitMB(limitMB),
                 &Preferences::iogpuWiredLimitMBChanged);
    // Saves the field, and so the clamped limit rather than the number passed in.
    m_settings.setInteger(DefaultsKey::iogpuWiredLimitMB, m_iogpuWiredLimitMB);
}

// Status texts are not written to the settings; they last for this run only.
void Preferences::setIOGPUWiredLimitStatus(const QString &status)
{
    setAndNotify(this, m_iogpuWiredLimitStatus, status, &Preferences::iogpuWiredLimitStatusChanged);
}

void Preferences::setIsApplyingIOGPUWiredLimit(bool applying)
{
    setAndNotify(this, m_isApplyingIOGPUWiredLimit, applying,
                 &Preferences::isApplyingIOGPUWiredLimitChanged);
}

QFuture<void> Preferences::applyIOGPUWiredLimit()
{
    // Without the kernel's file there is nothing to set: the future is finished at once, and the
    // status and busy flag stay as they were.
    if (!m_hasIOGPUWiredLimit)
        return QtFuture::makeReadyFuture();
    setIsApplyingIOGPUWiredLimit(true);
    setIOGPUWiredLimitStatus(tr("Waiting for administrator approval..."));
    // The success text names the value sent, not whatever the field holds when the answer comes.
    const qint64 limitMB = m_iogpuWiredLimitMB;
    return whenFinished(IOGPUWiredLimitService::apply(limitMB, m_gpuCommandRunner), this,
                        [this, limitMB](const Expected<QString, IOGPUWiredLimitError> &result) {
                            // Three outcomes: an error gives its message, an empty text gives the
                            // success line with the value sent, and any other text is shown as the
                            // service returned it.
                            if (!result)
                                setIOGPUWiredLimitStatus(tr("Could not apply "
                                                            "iogpu.wired_limit_mb: %1")
                                                                 .arg(result.error().message));
                            else if (result.value().isEmpty())
                                setIOGPUWiredLimitStatus(tr("Applied iogpu.wired_limit_mb=%1.")
                                                                 .arg(NumberText::integer(limitMB)));
                            else
                                setIOGPUWiredLimitStatus(result.value());
                            // Cleared after the status is set, so a slot of
                            // isApplyingIOGPUWiredLimitChanged already finds the final text.
                            setIsApplyingIOGPUWiredLimit(false);
                        });
}

} // namespace tessarine
