#pragma once

#include "model/sidebarsection.h"

#include <functional>

class QWidget;

namespace tessarine {

class AppStore;

// Makes the screen of a section for the detail column, a new one each time it is asked.
using ScreenFactory = std::function<QWidget *(SidebarSection section, QWidget *parent)>;
// Makes the content of the Settings window.
using SettingsFactory = std::function<QWidget *(QWidget *parent)>;

// The application's screens, each given the parts of the store it binds to: one line each.
ScreenFactory applicationScreens(AppStore &store);
SettingsFactory applicationSettings(AppStore &store);

} // namespace tessarine
