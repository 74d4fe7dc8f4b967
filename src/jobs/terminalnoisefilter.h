#pragma once

#include <QStringView>

namespace tessarine::TerminalNoiseFilter {

// True for the lines that the interpreter's multiprocessing resource tracker prints at shutdown
// (leaked-semaphore warnings and their traceback lines), which say nothing about the job.
bool shouldSuppress(QStringView line);

} // namespace tessarine::TerminalNoiseFilter
