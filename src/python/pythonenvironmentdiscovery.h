#pragma once

#include "python/pythonenvironment.h"
#include "python/pythonhost.h"

#include <QFuture>
#include <QList>

namespace tessarine::PythonEnvironmentDiscovery {

// Finds the interpreters of the machine and probes each for its version, off the main thread:
// the login shell's search path, the fixed paths, Homebrew, pyenv, uv, conda, the environments
// this application made and the venvs of the home folder, in that order, one child at a time.
// Candidates that do not answer are dropped and the first environment of each canonical id wins.
// Never fails; the result keeps discovery order. A stop request through the host ends the child
// under way and the scan with it.
QFuture<QList<PythonEnvironment>> scan(const PythonHost &host);

// Whether `import velotune` succeeds in the interpreter (exit status 0 within the probe limit),
// with `packagePath` first on PYTHONPATH as every job has it; none: the interpreter alone.
QFuture<bool> runActivationCheck(const QString &executable, const PythonHost &host,
                                 const QString &packagePath = {});

// The blocking forms of the above, for worker threads.
QList<PythonEnvironment> scanNow(const PythonHost &host);
bool activationCheckNow(const QString &executable, const PythonHost &host,
                        const QString &packagePath = {});

// The kind a path's location tells: by text only, following no links; never `venv`.
PythonEnvironment::Kind inferKind(const QString &path, const PythonHost &host);

// The rules of the scan that a scan on another machine (run there as a script) shares:
// The shell query that prints uv's folder of interpreters, when uv is installed.
QString uvQuery();
// Folders named so hold a virtual environment; the walk for them goes this deep below each of
// its roots (the home folder, Desktop, Documents) and never into the folders named here, nor
// into hidden ones but .venv and .env.
QStringList venvFolderNames();
constexpr int venvWalkDepth = 2;
QStringList skippedFolderNames();
// The hint of an interpreter's label that its path gives: the folder above "bin", or its own.
QString hintFromPath(const QString &path);

} // namespace tessarine::PythonEnvironmentDiscovery
