#pragma once

class QAccessibleInterface;
class QWidget;

namespace tessarine::AccessibleControls {

// What a screen reader is told of Qt's own controls where Qt's interface would do or say less
// than the control does for the pointer and the keyboard: buttons (every action a click, as the
// pointer's, where Qt toggles a checkable button without one) and menus (the chosen item as the
// menu's text, which Orca reads as its value). Nothing for any other widget.
QAccessibleInterface *interfaceFor(QWidget *widget);

} // namespace tessarine::AccessibleControls
