#pragma once

#include <QString>
#include <QStringList>

// Why the application could not open a window, in words a user can act on. Qt ends a start whose
// window-system ("platform") plugins all failed with an abort and a line for its own developers;
// its log lines before that say, for each plugin it tried, whether the plugin is not installed
// or is installed and found no display to connect to.
namespace tessarine::PlatformStart {

// What the start tried, read from Qt's log lines of that start ("qt.qpa.plugin" category text
// and the final message).
struct Failure
{
    QStringList missing;     // plugins not installed, in the order tried
    QStringList unreachable; // plugins installed that could not start (no display)
    QStringList available;   // every plugin Qt found installed

    bool operator==(const Failure &) const = default;
};

// Adds one of Qt's messages of the start to `failure`.
void read(Failure &failure, const QString &message);

// The text for the terminal: what failed, and for each plugin tried what to do about it.
// `display` and `waylandDisplay` are the values of DISPLAY and WAYLAND_DISPLAY (empty when
// unset).
QString explanation(const Failure &failure, const QString &display, const QString &waylandDisplay);

} // namespace tessarine::PlatformStart
