/*
 * Turns a job's state into the words, dot colour and dot size the console draws. Each function
 * works from its arguments alone and keeps nothing between calls.
 */
#include "monitoring/state/runconsolestate.h"

#include "model/coreguard.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine::RunConsoleState {

namespace {

struct RunConsoleText
{
    Q_DECLARE_TR_FUNCTIONS(RunConsole)
};

} // namespace

Look look(bool isRunning, bool isPaused, bool isStarting)
{
    // Running wins over starting, so a job that runs while the start flag is still set never reads
    // Starting. A pause counts only inside this branch: without a running job it changes nothing.
    if (isRunning)
        return {isPaused ? RunConsoleText::tr("Pause", "a paused job, on the folded console")
                         : RunConsoleText::tr("Run", "a running job, on the folded console"),
                RunConsoleText::tr("Live Run"), NamedColor::green, 1.08};
    if (isStarting)
        return {RunConsoleText::tr("Starting", "a job on its way, on the folded console"),
                RunConsoleText::tr("Run Console"), NamedColor::orange, 0.9};
    return {RunConsoleText::tr("Idle", "no job, on the folded console"),
            RunConsoleText::tr("Run Console"), NamedColor::secondary, 0.9};
}

QString commandLine(const QString &currentCommand, bool isStarting)
{
    if (isStarting)
        return RunConsoleText::tr("Starting…");
    return currentCommand.isEmpty() ? RunConsoleText::tr("Ready") : currentCommand;
}

bool isMarkerLine(QStringView line)
{
    // The tag counts anywhere in the line, not just at its start, and its case matters.
    return line.contains(u"[Tessarine]");
}

bool showsFigures(JobKind kind, bool hasSamples)
{
    return kind == JobKind::training || hasSamples;
}

} // namespace tessarine::RunConsoleState
