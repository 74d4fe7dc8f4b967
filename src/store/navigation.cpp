/*
 * Holds which screen, sidebar state and tour the main window shows, passing changes through
 * setAndNotify, so that setting a value it already has emits nothing; only the completed tour and
 * the window's frame reach the settings.
 */
#include "store/navigation.h"

#include "model/coreguard.h"
#include "store/notifyingset.h"
#include "store/settingsstore.h"
#include "store/storekeys.h"

namespace tessarine {

Navigation::Navigation(SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    // The setting is the opposite of the field: a stored true leaves the field at its initial
    // false.
    setShowsOnboarding(!m_settings.boolean(DefaultsKey::onboardingCompleted));
}

void Navigation::setSelection(SidebarSection section)
{
    setAndNotify(this, m_selection, section, &Navigation::selectionChanged);
}

void Navigation::setColumnVisibility(ColumnVisibility visibility)
{
    setAndNotify(this, m_columnVisibility, visibility, &Navigation::columnVisibilityChanged);
}

void Navigation::setShowsOnboarding(bool shows)
{
    setAndNotify(this, m_showsOnboarding, shows, &Navigation::showsOnboardingChanged);
}

void Navigation::completeOnboarding()
{
    setShowsOnboarding(false);
    m_settings.setBool(DefaultsKey::onboardingCompleted, true);
}

void Navigation::replayOnboarding()
{
    // The stored flag is left as it is, which is what limits the replay to this run.
    setShowsOnboarding(true);
}

QString Navigation::windowFrame() const
{
    return m_settings.string(DefaultsKey::mainWindowFrame).value_or(QString());
}

void Navigation::saveWindowFrame(const QString &frame)
{
    m_settings.setString(DefaultsKey::mainWindowFrame, frame);
}

} // namespace tessarine
