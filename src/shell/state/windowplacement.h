#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// Where the main window opens: where it was when the application last quit, kept within the
// screen's work area of today (a screen may have been unplugged or made smaller since).
namespace tessarine::WindowPlacement {

// The window as it was left.
struct Frame
{
    QRect outer;   // with the frame the window manager draws, in screen coordinates
    QSize content; // without it
    bool maximized = false;

    bool operator==(const Frame &) const = default;
};

// "x,y,width,height,contentWidth,contentHeight,maximized" ("1" or "0"), as it is saved.
QString toText(const Frame &frame);
// Nothing for a text that is not one of those, or that holds no size.
std::optional<Frame> fromText(const QString &text);

struct Placement
{
    // Of the outer frame; none where the window system places every window itself.
    std::optional<QPoint> position;
    // None: the size the window gives itself.
    std::optional<QSize> content;
    bool maximized = false;

    bool operator==(const Placement &) const = default;
};

// Whether the window system lets a window choose where it goes (X11 does), or places every
// window itself (Wayland).
enum class Positioning { placed, byWindowSystem };

// The saved frame fitted into `workArea`: no larger than it (the content never below
// `minimumContent`, which the window cannot go under anyway) and moved, not shrunk, until it lies
// within it. Where the window system places windows, a saved position means nothing and only the
// size is restored; and as the work area it reports there is the whole screen (its panels are
// not known), a frame that fills the area in width or height, or comes closer to filling it
// than the room a panel takes, would lie partly under a panel or off the screen: that window
// opens maximized instead, which the window system fits within its panels, at its own size when
// it is made normal again.
Placement restored(const Frame &saved, const QRect &workArea, const QSize &minimumContent,
                   Positioning positioning = Positioning::placed);

} // namespace tessarine::WindowPlacement
