#pragma once

#include <QSize>

class QWidget;

namespace tessarine::ScreenRoom {

// `wanted` cut down to what a window opened over `near` can have on its screen: the screen's
// work area, less the frame the window manager draws around `near`'s window. A sheet that asks
// for more than a small screen has would put its lower part, and the buttons there, out of reach.
QSize fitted(QSize wanted, const QWidget *near);

} // namespace tessarine::ScreenRoom
