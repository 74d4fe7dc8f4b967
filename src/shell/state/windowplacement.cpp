#include "shell/state/windowplacement.h"

#include "model/coreguard.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::WindowPlacement {

namespace {

// A frame the window manager draws is a few pixels of border and a title bar, never this much:
// anything larger was not measured from a shown window.
constexpr int largestFrameExtra = 200;

// Where the window system places windows, the area it reports is the whole screen: its panels
// (a top bar, a dock, a taskbar) take up to this much of it, unknown to the window. A window that
// leaves less room than this beside it would reach under a panel or past the screen's edge once
// placed below a top bar.
constexpr int panelRoom = 64;

int clampedStart(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QString toText(const Frame &frame)
{
    return u"%1,%2,%3,%4,%5,%6,%7"_s.arg(frame.outer.x())
            .arg(frame.outer.y())
            .arg(frame.outer.width())
            .arg(frame.outer.height())
            .arg(frame.content.width())
            .arg(frame.content.height())
            .arg(frame.maximized ? 1 : 0);
}

std::optional<Frame> fromText(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 7)
        return std::nullopt;
    int numbers[7];
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    Frame frame{QRect(numbers[0], numbers[1], numbers[2], numbers[3]),
                QSize(numbers[4], numbers[5]), numbers[6] == 1};
    if (frame.content.width() <= 0 || frame.content.height() <= 0 || frame.outer.width() <= 0
        || frame.outer.height() <= 0 || (numbers[6] != 0 && numbers[6] != 1))
        return std::nullopt;
    return frame;
}

Placement restored(const Frame &saved, const QRect &workArea, const QSize &minimumContent,
                   Positioning positioning)
{
    const auto frameExtra = [](int outer, int content) {
        const int extra = outer - content;
        return extra < 0 || extra > largestFrameExtra ? 0 : extra;
    };
    const QSize extra(frameExtra(saved.outer.width(), saved.content.width()),
                      frameExtra(saved.outer.height(), saved.content.height()));
    QSize content = saved.content;
    if (workArea.isValid())
        content = content.boundedTo(workArea.size() - extra);
    content = content.expandedTo(minimumContent);
    const QSize outer = content + extra;
    if (positioning == Positioning::byWindowSystem) {
        if (workArea.isValid()
            && (outer.width() > workArea.width() - panelRoom
                || outer.height() > workArea.height() - panelRoom))
            return {std::nullopt, std::nullopt, true};
        return {std::nullopt, content, saved.maximized};
    }
    QPoint position = saved.outer.topLeft();
    if (workArea.isValid()) {
        position = QPoint(clampedStart(position.x(), outer.width(), workArea.x(), workArea.width()),
                          clampedStart(position.y(), outer.height(), workArea.y(),
                                       workArea.height()));
    }
    return {position, content, saved.maximized};
}

} // namespace tessarine::WindowPlacement
