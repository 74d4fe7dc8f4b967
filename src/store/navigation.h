#pragma once

#include "model/sidebarsection.h"

#include <QObject>

namespace tessarine {

class SettingsStore;

// Whether the main window's sidebar column is shown.
enum class ColumnVisibility { all, detailOnly };

// Which screen the main window shows, whether its sidebar is shown, the first-launch tour, and
// where the main window was left. Nothing here is saved except that the tour was completed and
// that last place of the window.
class Navigation : public QObject
{
    Q_OBJECT

public:
    // The tour shows until it has been completed once.
    explicit Navigation(SettingsStore &settings, QObject *parent = nullptr);

    SidebarSection selection() const { return m_selection; }
    void setSelection(SidebarSection section);
    ColumnVisibility columnVisibility() const { return m_columnVisibility; }
    void setColumnVisibility(ColumnVisibility visibility);

    bool showsOnboarding() const { return m_showsOnboarding; }
    // Hides the tour for good.
    void completeOnboarding();
    // Shows the tour again, for this run of the application only.
    void replayOnboarding();

    // The main window's place and size when the application last quit, in the text the window
    // makes of them; empty before the first quit. Saved at once.
    QString windowFrame() const;
    void saveWindowFrame(const QString &frame);

signals:
    void selectionChanged();
    void columnVisibilityChanged();
    void showsOnboardingChanged();

private:
    void setShowsOnboarding(bool shows);

    SettingsStore &m_settings;
    SidebarSection m_selection = SidebarSection::train;
    ColumnVisibility m_columnVisibility = ColumnVisibility::all;
    bool m_showsOnboarding = false;
};

} // namespace tessarine
