#pragma once

#include "model/expected.h"
#include "python/pythonhost.h"
#include "python/pythonprovisionererror.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

namespace tessarine::PythonEnvironmentProvisioner {

// The path of the new environment's interpreter, or why it could not be made.
using Result = Expected<QString, PythonProvisionerError>;

// Progress lines, delivered one per call in the thread of `context` (the caller's object, which
// must outlive the operation). Lines arrive in order and before the operation's result when the
// caller reads that result with a QFutureWatcher in the same thread (not with
// QFuture::then(context, ...), which runs at once when the future has already finished). Without
// a context the lines are delivered on the worker thread.
struct Log
{
    QObject *context = nullptr;
    std::function<void(const QString &line)> line;
    // Each command as it is started (the program and its arguments), delivered as the lines are.
    std::function<void(const QString &program, const QStringList &arguments)> command;
};

// The home folder + "Tessarine/envs". Creates nothing.
QString defaultVenvParent(const QString &home);

// Makes parentDir/name with the base interpreter's own venv module, off the main thread. Creates
// an environment and nothing more: no packages, no selection.
QFuture<Result> createVenv(const QString &name, const QString &basePython, const QString &parentDir,
                           const Log &log, const PythonHost &host);

// Makes a conda environment with the base interpreter's major.minor version. An empty condaBin
// means the first conda of the host's install locations.
QFuture<Result> createCondaEnv(const QString &name, const QString &basePython,
                               const QString &condaBin, const Log &log, const PythonHost &host);

// The blocking forms, for worker threads.
Result createVenvNow(const QString &name, const QString &basePython, const QString &parentDir,
                     const Log &log, const PythonHost &host);
Result createCondaEnvNow(const QString &name, const QString &basePython, const QString &condaBin,
                         const Log &log, const PythonHost &host);

// The trimmed name, or nothing when it is empty, ".", ".." or "~", holds "/", a control
// character (NUL, tab, line break) or a bidirectional control (U+202A to U+202E, U+2066 to
// U+2069), begins with "-", or is longer than a folder name can be (NAME_MAX bytes in the
// file-name encoding): such a name would leave its parent folder, be taken for the home folder,
// read other than it is, be read by conda as an option, or fail only after folders have been
// made.
std::optional<QString> checkedName(const QString &name);

// "3.12.4" gives "3.12"; fewer than two non-empty dot-separated pieces give nothing.
std::optional<QString> majorMinor(const QString &version);

// The non-empty lines of standard output, then those of standard error, untrimmed.
QStringList collectLogLines(const QString &standardOutput, const QString &standardError);

} // namespace tessarine::PythonEnvironmentProvisioner
