#pragma once

#include <QSize>

class QWidget;

namespace tessarine::ScreenRoom {

// `wanted` cut down to what a window opened over `near` can have on its screen: the screen's
// work area, less the frame the window manager draws around `near`'s window. A sheet that asks
// for more than a small screen has would put its lower part, and the buttons there, out of reach.
QSize fitted(QSize wanted, const QWidget *near);

// `wanted` cut down to what a sheet over `near`'s window can have: no larger than that window,
// which it belongs to (a sheet larger than a small window stands out of it on every side), nor
// than the screen's room (fitted()).
QSize fittedToWindow(QSize wanted, const QWidget *near);
// The rule of fittedToWindow: `wanted` within `window` (when it is valid) and within `screenRoom`.
QSize boundedBy(QSize wanted, QSize window, QSize screenRoom);

} // namespace tessarine::ScreenRoom
