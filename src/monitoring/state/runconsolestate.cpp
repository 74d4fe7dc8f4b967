#include "monitoring/state/runconsolestate.h"

#include "model/coreguard.h"

using namespace Qt::StringLiterals;

namespace tessarine::RunConsoleState {

Look look(bool isRunning, bool isPaused)
{
    if (!isRunning)
        return {u"Idle"_s, u"Run Console"_s, NamedColor::secondary, 0.9};
    return {isPaused ? u"Pause"_s : u"Run"_s, u"Live Run"_s, NamedColor::green, 1.08};
}

QString commandLine(const QString &currentCommand)
{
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
