#include "monitoring/state/runconsolestate.h"

#include "model/coreguard.h"

using namespace Qt::StringLiterals;

namespace tessarine::RunConsoleState {

Look look(bool isRunning, bool isPaused, bool isStarting)
{
    if (isRunning)
        return {isPaused ? u"Pause"_s : u"Run"_s, u"Live Run"_s, NamedColor::green, 1.08};
    if (isStarting)
        return {u"Starting"_s, u"Run Console"_s, NamedColor::orange, 0.9};
    return {u"Idle"_s, u"Run Console"_s, NamedColor::secondary, 0.9};
}

QString commandLine(const QString &currentCommand, bool isStarting)
{
    if (isStarting)
        return u"Starting\u2026"_s;
    return currentCommand.isEmpty() ? u"Ready"_s : currentCommand;
}

bool isMarkerLine(QStringView line)
{
    return line.contains(u"[Tessarine]");
}

bool showsFigures(JobKind kind, bool hasSamples)
{
    return kind == JobKind::training || hasSamples;
}

} // namespace tessarine::RunConsoleState
