#pragma once

class QWidget;

namespace tessarine::FocusParking {

// Enables or disables `control` without the keyboard's focus leaving its place. Qt hands the
// focus of a control being disabled to the next one in the chain, and a scroll area scrolls to
// that one: the form would move, and the next key or click would land on another control. The
// focus waits on the control's parent instead, where nothing moves, and goes back to the control
// when it is enabled again.
void setEnabled(QWidget *control, bool enabled);

} // namespace tessarine::FocusParking
