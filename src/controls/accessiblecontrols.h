#pragma once

class QAccessibleInterface;
class QWidget;

namespace tessarine::AccessibleControls {

// What a screen reader is told of Qt's own controls where Qt's interface would do or say less
// than the control does for the pointer and the keyboard: buttons (every action a click, as the
// pointer's, where Qt toggles a checkable button without one), menus (the chosen item as the
// menu's text, which Orca reads as its value; an item picked through the list's selection is
// picked as Return picks it) and text fields (an edit goes through the field's own editing, as
// typed text does, where Qt sets the text as the application would). Nothing for any other
// widget.
QAccessibleInterface *interfaceFor(QWidget *widget);

} // namespace tessarine::AccessibleControls
