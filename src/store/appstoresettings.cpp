// Start-up from the saved preferences, onboarding and the GPU limit.
#include "store/appstore.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/userpath.h"
#include "services/jobcompletionnotifier.h"
#include "store/settingsstore.h"
#include "store/storekeys.h"
#include "store/whenfinished.h"

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// The list is taken by value, so the caller's copy keeps its empty entries. Order and duplicates
// stay as they were.
QStringList withoutEmpty(QStringList list)
{
    list.removeIf([](const QString &text) { return text.isEmpty(); });
    return list;
}

} // namespace

// Applies each saved preference over the value its field already has. A missing key leaves that
// value alone, which is why nearly every read is guarded; the onboarding flag at the end is the
// exception.
void AppStore::loadSettings()
{
    SettingsStore &settings = *m_settings;
    // An empty saved root counts as no root, so it cannot replace the current one.
    if (const auto root = settings.string(DefaultsKey::outputRoot); root && !root->isEmpty())
        setOutputRoot(*root);
    if (const auto python = settings.string(DefaultsKey::selectedPythonPath);
        python && !python->isEmpty())
        setPythonExecutable(UserPath::expandTilde(*python, m_machine.home));
    // No test for emptiness here, unlike the two paths above: a saved empty text is applied too.
    if (const auto custom = settings.string(DefaultsKey::customPythonPath))
        setCustomPythonPath(*custom);
    if (const auto models = settings.stringList(DefaultsKey::customModelPaths))
        assign(m_customModelPaths, withoutEmpty(*models), &AppStore::customModelPathsChanged);
    if (const auto datasets = settings.stringList(DefaultsKey::customDatasetPaths)) {
        assign(m_customDatasetPaths, withoutEmpty(*datasets), &AppStore::customDatasetPathsChanged);
    }
    // Trimming comes before the empty entries are dropped. The list " a ", "   ", "b" becomes "a",
    // "", "b" and then "a", "b"; in the other order the blank prompt would survive as an empty
    // one.
    if (auto prompts = settings.stringList(DefaultsKey::customSystemPrompts)) {
        for (QString &prompt : *prompts)
            prompt = prompt.trimmed();
        assign(m_customSystemPrompts, withoutEmpty(*prompts), &AppStore::customSystemPromptsChanged);
    }
    // Asking contains() first tells a saved false from a key that was never written.
    if (settings.contains(DefaultsKey::decorativeAnimationsEnabled))
        setDecorativeAnimationsEnabled(settings.boolean(DefaultsKey::decorativeAnimationsEnabled));
    if (settings.contains(DefaultsKey::completionNotificationsEnabled)) {
        // The plain value setter, not setCompletionNotificationsEnabled(): start-up must not ask
        // the desktop for permission or put up a status text.
        setCompletionNotificationsEnabledValue(
                settings.boolean(DefaultsKey::completionNotificationsEnabled));
    }
    if (settings.contains(DefaultsKey::resourceGuardMemoryPercent)) {
        // The saved number is clamped before use, since the settings may hold one outside the
        // accepted range.
        setResourceGuardMemoryPercent(clampedResourceGuardMemoryPercent(
                settings.integer(DefaultsKey::resourceGuardMemoryPercent)));
    }
    if (settings.contains(DefaultsKey::iogpuWiredLimitMB))
        setIOGPUWiredLimitMB(settings.integer(DefaultsKey::iogpuWiredLimitMB));
    // The flag is stored as "completed" and shown inverted. With no contains() guard, a first
    // start depends on what boolean() gives for a missing key.
    setShowsOnboarding(!settings.boolean(DefaultsKey::onboardingCompleted));
}

// Hides the onboarding and stores that it is done, which is what loadSettings() reads at the next
// start.
void AppStore::completeOnboarding()
{
    setShowsOnboarding(false);
    m_settings->setBool(DefaultsKey::onboardingCompleted, true);
}

// The stored onboardingCompleted flag is not touched here, so a replay does not undo an earlier
// completion.
void AppStore::replayOnboarding()
{
    setShowsOnboarding(true);
}

// Raises the busy flag, hands the limit to the service and reports through the status text. The
// flag comes down in the callback, after success and failure alike.
QFuture<void> AppStore::applyIOGPUWiredLimit()
{
    // Set before the service is called, so that the callback's values are the last ones written
    // however soon the answer comes.
    assign(m_isApplyingIOGPUWiredLimit, true, &AppStore::isApplyingIOGPUWiredLimitChanged);
    assign(m_iogpuWiredLimitStatus, u"Waiting for administrator approval..."_s,
           &AppStore::iogpuWiredLimitStatusChanged);
    // The success text names the value sent, not whatever the field holds when the answer comes.
    const qint64 limitMB = m_iogpuWiredLimitMB;
    return whenFinished(IOGPUWiredLimitService::apply(limitMB, m_gpuCommandRunner), this,
                        [this, limitMB](const Expected<QString, IOGPUWiredLimitError> &result) {
                            // Three ends: an error is shown with its reason, a success without
                            // text gets a sentence of our own, such as "Applied
                            // iogpu.wired_limit_mb=512.", and a success with text is shown in the
                            // service's own words.
                            QString status;
                            if (!result)
                                status = u"Could not apply iogpu.wired_limit_mb: "_s
                                         + result.error().message;
                            else if (result.value().isEmpty())
                                status = u"Applied iogpu.wired_limit_mb="_s
                                         + NumberText::integer(limitMB) + u'.';
                            else
                                status = result.value();
                            // The status goes first, so whoever reacts to the busy flag falling
                            // already reads the final text.
                            assign(m_iogpuWiredLimitStatus, status,
                                   &AppStore::iogpuWiredLimitStatusChanged);
                            assign(m_isApplyingIOGPUWiredLimit, false,
                                   &AppStore::isApplyingIOGPUWiredLimitChanged);
                        });
}

void AppStore::setCompletionNotificationsStatus(const QString &status)
{
    assign(m_completionNotificationsStatus, status, &AppStore::completionNotificationsStatusChanged);
}

void AppStore::setIsUpdatingCompletionNotifications(bool updating)
{
    assign(m_isUpdatingCompletionNotifications, updating,
           &AppStore::isUpdatingCompletionNotificationsChanged);
}

// Switching off takes effect at once; switching on waits for the desktop's answer, and until then
// the setting stays off while the updating flag is up.
void AppStore::setCompletionNotificationsEnabled(bool wanted)
{
    // After a refused permission the field is still false, so asking for true again passes this
    // test and repeats the request.
    if (wanted == m_completionNotificationsEnabled)
        return;
    if (!wanted) {
        setCompletionNotificationsEnabledValue(false);
        setCompletionNotificationsStatus(u"Job completion notifications are off."_s);
        return;
    }
    // Without a notification service there is nobody to ask, so this path ends before the updating
    // flag is raised.
    if (!m_notifier->isAvailable()) {
        setCompletionNotificationsEnabledValue(false);
        setCompletionNotificationsStatus(
                u"Notifications are only available when a desktop notification service is running."_s);
        return;
    }
    setIsUpdatingCompletionNotifications(true);
    setCompletionNotificationsStatus(u"Requesting notification permission..."_s);
    m_notifier->requestAuthorizationIfNeeded(this, [this](bool granted) {
        // Lowers the flag raised before the request, whichever way the desktop answered. The
        // answer itself becomes the setting, so a refusal leaves it off.
        setIsUpdatingCompletionNotifications(false);
        setCompletionNotificationsEnabledValue(granted);
        setCompletionNotificationsStatus(
                granted ? u"Job completion notifications are on."_s
                        : u"The desktop did not grant notification permission. Enable "
                          "notifications for Tessarine in the desktop's notification settings, "
                          "then try again."_s);
    });
}

} // namespace tessarine
