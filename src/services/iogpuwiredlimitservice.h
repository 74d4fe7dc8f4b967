#pragma once

#include "model/expected.h"
#include "model/processoutcome.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>

#include <functional>

namespace tessarine {

// A failed attempt to change the GPU wired-memory limit. The message is shown as it stands.
struct IOGPUWiredLimitError
{
    enum class Kind {
        failed,       // the command ran and reported failure
        couldNotStart // the command could not be started; the message is the system's own
    };

    Kind kind = Kind::failed;
    QString message;

    bool operator==(const IOGPUWiredLimitError &) const = default;
};

namespace IOGPUWiredLimitService {

constexpr qint64 minimumLimitMB = 1024;
constexpr qint64 maximumLimitMB = 1048576;

// What running a command produced: how it ended (or why it could not be started) and its
// merged stdout and stderr.
struct CommandOutcome
{
    ProcessOutcome ended;
    QByteArray output;

    bool operator==(const CommandOutcome &) const = default;
};

// Runs a program with an argument vector (no shell) and blocks until it ends, with no time limit:
// the administrator prompt stays open until the user answers it. Called on a worker thread.
using CommandRunner
        = std::function<CommandOutcome(const QString &program, const QStringList &arguments)>;

// The real runner: QProcess with merged channels and the application's environment.
CommandOutcome runCommand(const QString &program, const QStringList &arguments);

qint64 clampedLimitMB(qint64 limitMB);

// The kernel's file of the limit. Where it is absent (every Linux kernel today) the system has no
// such limit and there is nothing to apply.
QString limitFile();

// The administrator-approved command for a limit, clamped: program and argument vector.
QString program();
QStringList arguments(qint64 limitMB);

// Sets iogpu.wired_limit_mb once, off the calling thread. The result is the command's trimmed
// output (possibly empty) on success.
QFuture<Expected<QString, IOGPUWiredLimitError>> apply(qint64 limitMB,
                                                       CommandRunner runner = runCommand);

// How an outcome reads as the operation's result; exposed for tests.
Expected<QString, IOGPUWiredLimitError> interpret(const CommandOutcome &outcome);

} // namespace IOGPUWiredLimitService

} // namespace tessarine
