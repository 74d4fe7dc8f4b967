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
    QPoint position; // of the outer frame
    QSize content;
    bool maximized = false;

    bool operator==(const Placement &) const = default;
};

// The saved frame fitted into `workArea`: no larger than it (the content never below
// `minimumContent`, which the window cannot go under anyway) and moved, not shrunk, until it lies
// within it.
Placement restored(const Frame &saved, const QRect &workArea, const QSize &minimumContent);

} // namespace tessarine::WindowPlacement
