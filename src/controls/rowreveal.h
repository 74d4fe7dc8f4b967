#pragma once

class QWidget;

// Rows of a form that come and go with a setting: shown or hidden at once, or, when animated,
// growing from no height to their own or shrinking to none with an ease-in-out curve, so that
// the rows below glide rather than jump.
namespace tessarine::RowReveal {

inline constexpr int durationMs = 200;

// Shows or hides `row`. Animated only when asked and the row's window is on screen (a form being
// built or a hidden screen changes at once); a new call takes over from a running animation, and
// a call that changes nothing does nothing. The row is hidden (isHidden()) once it has shrunk.
void setShown(QWidget *row, bool shown, bool animated);

// Whether the row is shown or growing, as the last call asked.
bool isShownOrGrowing(const QWidget *row);

} // namespace tessarine::RowReveal
