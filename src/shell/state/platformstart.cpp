/*
 * Turns Qt's log messages about platform plugins into advice printed for the user. read() takes
 * one message at a time and collects plugin names in a Failure that the caller keeps between
 * calls; explanation() then builds its lines from that Failure and the two display variables.
 * Every message of the start has to go through read() first, because the installed plugins listed
 * in one message complete the advice about a plugin named in another.
 */
#include "shell/state/platformstart.h"

#include "model/coreguard.h"

#include <QCoreApplication>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tessarine::PlatformStart {

namespace {

struct PlatformStartText
{
    // Gives this plain struct a tr() whose lookup context is "PlatformStart"; translations are
    // found under that string, so changing it would lose them.
    Q_DECLARE_TR_FUNCTIONS(PlatformStart)
};

// Keeps the order of first mention, so a plugin named in several messages still gets a single line
// in explanation().
void addOnce(QStringList &list, const QString &name)
{
    if (!list.contains(name))
        list << name;
}

// Matches by prefix, so a variant such as "wayland-egl" gets the same advice as "wayland".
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
    // The dot has to match line breaks too, or a message wrapped between the plugin's name and
    // "even though it was found" would be missed.
    static const QRegularExpression notLoaded(
            u"Could not load the Qt platform plugin \"([^\"]*)\".*even though it was found"_s,
            QRegularExpression::DotMatchesEverythingOption);
    // The greedy group stops at the last full stop on the line, which keeps that stop out of the
    // last name: "are: xcb, wayland." captures "xcb, wayland".
    static const QRegularExpression available(u"Available platform plugins are: ([^\\n]*)\\."_s);
    // One message adds at most one name here, to either missing or unreachable; a message that
    // matches nothing leaves the failure unchanged.
    if (const auto match = notFound.match(message); match.hasMatch())
        addOnce(failure.missing, match.captured(1));
    else if (const auto loaded = notLoaded.match(message); loaded.hasMatch())
        addOnce(failure.unreachable, loaded.captured(1));
    // Tested apart from the two patterns above, since one message can hold both a plugin's failure
    // and the list of installed ones.
    if (const auto match = available.match(message); match.hasMatch()) {
        // Splitting at the comma leaves a space before each later name, hence the trimming.
        for (const QString &name : match.captured(1).split(u',', Qt::SkipEmptyParts))
            addOnce(failure.available, name.trimmed());
    }
}

QString explanation(const Failure &failure, const QString &display, const QString &waylandDisplay)
{
    // With "wayland" missing, "xcb" unreachable and no DISPLAY, the result has four lines: this
    // one, the package to install, the unset DISPLAY and the closing hint. With both lists empty,
    // only this line remains.
    QStringList lines{PlatformStartText::tr("Tessarine cannot open its window.")};
    for (const QString &plugin : failure.missing) {
        if (isWayland(plugin)) {
            lines << PlatformStartText::tr("Qt's Wayland support (the platform plugin %1) is not "
                                           "installed. Install the package qt6-wayland (sudo apt "
                                           "install qt6-wayland), or start Tessarine through "
                                           "XWayland: QT_QPA_PLATFORM=xcb tessarine")
                             .arg(quoted(plugin));
        } else if (plugin == u"xcb"_s) {
            lines << PlatformStartText::tr("Qt's X11 support (the platform plugin \"xcb\") is not "
                                           "installed: install the package libqt6gui6 again.");
        } else {
            QString line = PlatformStartText::tr("There is no Qt platform plugin %1 (named by "
                                                 "QT_QPA_PLATFORM or -platform).")
                                   .arg(quoted(plugin));
            // Without a list of installed plugins the suggestion is dropped, so that it does not
            // end in an empty choice.
            if (!failure.available.isEmpty())
                line += u' '
                        + PlatformStartText::tr("Name one of: %1.")
                                  .arg(failure.available.join(u", "_s));
            lines << line;
        }
    }
    for (const QString &plugin : failure.unreachable) {
        if (plugin == u"xcb"_s) {
            lines << (display.isEmpty()
                              ? PlatformStartText::tr("No X display to show it on: DISPLAY is not "
                                                      "set.")
                              : PlatformStartText::tr("The X display %1 (DISPLAY) did not answer.")
                                        .arg(quoted(display)));
        } else if (isWayland(plugin)) {
            lines << (waylandDisplay.isEmpty()
                              ? PlatformStartText::tr("No Wayland compositor answered "
                                                      "(WAYLAND_DISPLAY is not set).")
                              : PlatformStartText::tr("The Wayland compositor %1 (WAYLAND_DISPLAY) "
                                                      "did not answer.")
                                        .arg(quoted(waylandDisplay)));
        } else {
            lines << PlatformStartText::tr("The Qt platform plugin %1 is installed but could not "
                                           "start.")
                             .arg(quoted(plugin));
        }
    }
    // Added only when an installed plugin failed to start; a missing plugin needs the remedies
    // given above instead.
    if (!failure.unreachable.isEmpty())
        lines << PlatformStartText::tr("Start Tessarine from a desktop session (Wayland or X11).");
    return lines.join(u'\n') + u'\n';
}

} // namespace tessarine::PlatformStart
