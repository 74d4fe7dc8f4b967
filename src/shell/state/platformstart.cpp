#include "shell/state/platformstart.h"

#include "model/coreguard.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tessarine::PlatformStart {

namespace {

void addOnce(QStringList &list, const QString &name)
{
    if (!list.contains(name))
        list << name;
}

bool isWayland(const QString &plugin)
{
    return plugin.startsWith(u"wayland"_s);
}

QString quoted(const QString &text)
{
    return u"\""_s + text + u"\""_s;
}

} // namespace

void read(Failure &failure, const QString &message)
{
    // Qt 6's texts: 'Could not find the Qt platform plugin "name" in "path"', 'Could not load
    // the Qt platform plugin "name" in "path" even though it was found.', and the final message's
    // 'Available platform plugins are: a, b, c.'
    static const QRegularExpression notFound(
            u"Could not find the Qt platform plugin \"([^\"]*)\""_s);
    static const QRegularExpression notLoaded(
            u"Could not load the Qt platform plugin \"([^\"]*)\".*even though it was found"_s,
            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression available(u"Available platform plugins are: ([^\\n]*)\\."_s);
    if (const auto match = notFound.match(message); match.hasMatch())
        addOnce(failure.missing, match.captured(1));
    else if (const auto loaded = notLoaded.match(message); loaded.hasMatch())
        addOnce(failure.unreachable, loaded.captured(1));
    if (const auto match = available.match(message); match.hasMatch()) {
        for (const QString &name : match.captured(1).split(u',', Qt::SkipEmptyParts))
            addOnce(failure.available, name.trimmed());
    }
}

QString explanation(const Failure &failure, const QString &display, const QString &waylandDisplay)
{
    QStringList lines{u"Tessarine cannot open its window."_s};
    for (const QString &plugin : failure.missing) {
        if (isWayland(plugin)) {
            lines << u"Qt's Wayland support (the platform plugin %1) is not installed. Install "
                     "the package qt6-wayland (sudo apt install qt6-wayland), or start Tessarine "
                     "through XWayland: QT_QPA_PLATFORM=xcb tessarine"_s.arg(quoted(plugin));
        } else if (plugin == u"xcb"_s) {
            lines << u"Qt's X11 support (the platform plugin \"xcb\") is not installed: install "
                     "the package libqt6gui6 again."_s;
        } else {
            QString line = u"There is no Qt platform plugin %1 (named by QT_QPA_PLATFORM or "
                           "-platform)."_s.arg(quoted(plugin));
            if (!failure.available.isEmpty())
                line += u" Name one of: "_s + failure.available.join(u", "_s) + u"."_s;
            lines << line;
        }
    }
    for (const QString &plugin : failure.unreachable) {
        if (plugin == u"xcb"_s) {
            lines << (display.isEmpty() ? u"No X display to show it on: DISPLAY is not set."_s
                                        : u"The X display %1 (DISPLAY) did not answer."_s.arg(
                                                quoted(display)));
        } else if (isWayland(plugin)) {
            lines << (waylandDisplay.isEmpty()
                              ? u"No Wayland compositor answered (WAYLAND_DISPLAY is not set)."_s
                              : u"The Wayland compositor %1 (WAYLAND_DISPLAY) did not answer."_s.arg(
                                      quoted(waylandDisplay)));
        } else {
            lines << u"The Qt platform plugin %1 is installed but could not start."_s.arg(
                    quoted(plugin));
        }
    }
    if (!failure.unreachable.isEmpty())
        lines << u"Start Tessarine from a desktop session (Wayland or X11)."_s;
    return lines.join(u'\n') + u'\n';
}

} // namespace tessarine::PlatformStart
