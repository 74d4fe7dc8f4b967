#pragma once

class QWidget;

// Combo boxes, spin boxes and sliders take the mouse wheel whenever the pointer is over them, and
// take the focus with it: scrolling a long form changes whatever passes under the pointer. A
// guarded control takes the wheel only once it has the focus (a click or Tab into it); until
// then the wheel goes to what holds it, so that the page scrolls.
namespace tessarine::WheelGuard {

void guard(QWidget *control);

// For a menu whose choice replaces other fields (a run to continue, a backend, a run folder to
// upload): a combo box keeps the focus after its menu closes, so the next wheel over it, a user
// scrolling the page, would load another choice over what was typed. Such a menu takes the wheel
// only while it is open; the wheel over the closed menu scrolls the page, focused or not.
void guardChoice(QWidget *menu);

// For a number field whose every change is saved and acted on at once (the Settings window's): a
// wheel meant to scroll the page would change the setting while the field keeps the focus after
// a click. It never takes the wheel, as the forms' number fields (text fields) do not; its keys
// and its arrows step it.
void guardSavedValue(QWidget *field);

} // namespace tessarine::WheelGuard
