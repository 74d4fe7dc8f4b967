#pragma once

#include "monitoring/state/namedcolor.h"
#include "store/jobkind.h"

#include <QString>
#include <QStringView>

// What the run console shows of its job's state, as plain functions of what it reads.
namespace tessarine::RunConsoleState {

// The run state's label on the folded rail, the console's title and its status dot.
struct Look
{
    QString railLabel;
    QString title;
    NamedColor dotColor;
    double dotScale;

    bool operator==(const Look &) const = default;
};

// Idle / Run Console, Run / Live Run, Pause / Live Run; the dot is green and larger while a job
// runs, paused or not. A start on its way (reading its secrets) is Starting / Run Console, its
// dot orange: never Idle while the toolbar says "Starting…".
Look look(bool isRunning, bool isPaused, bool isStarting = false);

// The job's display command, or "Ready" before any job; "Starting…" while a start is on its way,
// in place of the command of the job before.
QString commandLine(const QString &currentCommand, bool isStarting = false);

// Whether the console shows the figures of the newest sample (Step, Loss, Speed…): always for
// training, whose figures fill as it runs; for the other jobs only once they report a sample,
// so an upload's console carries no tiles that would never fill.
bool showsFigures(JobKind kind, bool hasSamples);

// The application's own lines, which the console dims: any line that holds "[Tessarine]".
bool isMarkerLine(QStringView line);

} // namespace tessarine::RunConsoleState
