#pragma once

#include <QStringList>
#include <QStringView>

namespace tessarine::TerminalNoiseFilter {

// True for the lines that the interpreter's multiprocessing resource tracker prints at shutdown
// (leaked-semaphore warnings and their traceback lines), which say nothing about the job.
bool shouldSuppress(QStringView line);
// The closer look alone, for a line known to hold "_t" or "ph" (AsciiScan's pair look, either
// case): without either, no line is such a line.
bool holdsNoiseText(QStringView line);

// The texts (lower case) whose presence in a line, in any case, makes it such a line.
const QStringList &noiseTexts();

} // namespace tessarine::TerminalNoiseFilter
