#pragma once

class QWidget;

// Combo boxes, spin boxes and sliders take the mouse wheel whenever the pointer is over them, and
// take the focus with it: scrolling a long form changes whatever passes under the pointer. A
// guarded control takes the wheel only once it has the focus (a click or Tab into it); until
// then the wheel goes to what holds it, so that the page scrolls.
namespace tessarine::WheelGuard {

void guard(QWidget *control);

} // namespace tessarine::WheelGuard
