#pragma once

#include "model/processoutcome.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <stop_token>

namespace tessarine {

// What one child run produced.
struct ShellResult
{
    // How the child ended; a child ended by its limit is timed out.
    ProcessOutcome outcome;
    QString standardOutput; // all of it as UTF-8; empty when the bytes are not valid UTF-8
    QString standardError;  // the same for standard error

    bool operator==(const ShellResult &) const = default;
};

// Every run has a limit: there is no way to wait for a child without end.
struct ProcessLimits
{
    std::chrono::milliseconds timeout;         // from just before the launch to SIGTERM
    std::chrono::milliseconds killGrace{1000}; // between SIGTERM and SIGKILL
    std::stop_token stop{}; // a request kills the child's group at once; none starts after it
};

namespace ProcessRunner {

// Runs a program with an argument list (no shell) to its end and captures both streams apart.
// Blocks the calling thread, so it belongs on a worker thread. Every wait is bounded: the child
// runs in a process group of its own; past the limit the group gets SIGTERM and, after the grace,
// SIGKILL. A descendant that keeps a pipe open after the child has ended does not hold the
// caller. Standard input is the null device, so a child that asks a question cannot hang. A
// relative executable is taken against the current folder, never looked up on PATH.
ShellResult run(const QString &executable, const QStringList &arguments,
                const QProcessEnvironment &environment, const ProcessLimits &limits);

// The whole text, or nothing when the bytes are not valid UTF-8.
QString decodeUtf8(const QByteArray &bytes);

} // namespace ProcessRunner

} // namespace tessarine
