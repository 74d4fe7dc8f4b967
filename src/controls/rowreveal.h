#pragma once

#include <QObject>

class QPropertyAnimation;
class QWidget;

namespace tessarine {

// A row of a form that comes and goes with a setting: shown or hidden at once, or, when
// animated, growing from no height to its own or shrinking to none with an ease-in-out curve, so
// that the rows below glide rather than jump. It belongs to its row, and a row has one: two would
// each animate it.
class RowReveal : public QObject
{
public:
    static constexpr int durationMs = 200;

    explicit RowReveal(QWidget *row);

    // Shows or hides the row. Animated only when asked and the row's window is on screen (a
    // form being built or a hidden screen changes at once); a new call takes over from a running
    // animation, and a call that changes nothing does nothing. The row is hidden (isHidden())
    // once it has shrunk.
    void setShown(bool shown, bool animated);

    // Whether the row is shown or growing: as the last call asked while it animates, as the row
    // is otherwise (hidden by other means, it is hidden here too).
    bool isShownOrGrowing() const;

private:
    QWidget *m_row;
    // While the row grows or shrinks, towards m_shown.
    QPropertyAnimation *m_animation = nullptr;
    bool m_shown = false;
};

} // namespace tessarine
