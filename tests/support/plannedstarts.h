/*
 * Builds a plan for a job and hands it to the runner in one call, so that a caller needs only the
 * runner, a config and the settings' values. Each starter passes the runner's start() a lambda
 * that calls the matching JobLaunches planner, with a context put together from the caller's paths
 * and token and the runner's own options. The planner's outcome goes to start() through the
 * lambda's return value, and start()'s result goes back to the caller as it is. Nothing is kept
 * here between calls.
 */
#pragma once

#include "jobs/joblaunches.h"
#include "jobs/pythonjobrunner.h"

#include <QDir>

#include <optional>

// Each kind of job planned as the store plans it and started on `runner`, with what the store
// would read from the settings passed in. The plan's clock, inherited environment and login
// shell are the runner's own options; "~" is the user's home.
namespace tessarine::PlannedStarts {

// The environment and the clock are called anew for each context, while the login shell is copied
// as a value. The starters call this inside their lambdas, so both are read when the plan is made.
inline JobLaunches::Context context(const PythonJobRunner &runner, const QString &pythonExecutable,
                                    const QString &packagePath, const QString &workingDirectory,
                                    const QString &outputRoot,
                                    const std::optional<QString> &huggingFaceToken)
{
    const PythonJobRunner::Options &options = runner.options();
    // Filled by position: the inner braces take the first five values. The three paths in it are
    // all strings, so two swapped by mistake would still compile.
    return {{pythonExecutable, packagePath, workingDirectory, options.environment(),
             huggingFaceToken},
            outputRoot,
            options.clock(),
            options.loginShell,
            QDir::homePath()};
}

inline PythonJobRunner::StartResult startTraining(
        PythonJobRunner &runner, const TrainingConfig &config, const QString &pythonExecutable,
        const QString &packagePath, const QString &workingDirectory, const QString &outputRoot,
        qint64 resourceGuardMemoryPercent, const std::optional<QString> &huggingFaceToken,
        PythonJobRunner::Completion onCompletion = {})
{
    // The lambda holds references to this function's parameters, so it is valid only until this
    // call returns: the plan must not be kept for later.
    return runner.start(
            [&]() -> Expected<JobLaunch, JobStartError> {
                return JobLaunches::training(config, resourceGuardMemoryPercent,
                                             context(runner, pythonExecutable, packagePath,
                                                     workingDirectory, outputRoot,
                                                     huggingFaceToken));
            },
            std::move(onCompletion));
}

// The token and the API key have the same type and stand side by side: swapped arguments would
// compile. The token travels in the context, the key straight to the planner.
inline PythonJobRunner::StartResult startSynthetic(
        PythonJobRunner &runner, const SyntheticConfig &config, const QString &pythonExecutable,
        const QString &packagePath, const QString &workingDirectory, const QString &outputRoot,
        const std::optional<QString> &huggingFaceToken,
        const std::optional<QString> &savedSyntheticAPIKey,
        PythonJobRunner::Completion onCompletion = {})
{
    return runner.start(
            [&]() -> Expected<JobLaunch, JobStartError> {
                return JobLaunches::synthetic(config, savedSyntheticAPIKey,
                                              context(runner, pythonExecutable, packagePath,
                                                      workingDirectory, outputRoot,
                                                      huggingFaceToken));
            },
            std::move(onCompletion));
}

inline PythonJobRunner::StartResult startHFUpload(
        PythonJobRunner &runner, const HFUploadConfig &config, HFUploadTarget target,
        const QString &pythonExecutable, const QString &packagePath,
        const QString &workingDirectory, const QString &outputRoot,
        const std::optional<QString> &huggingFaceToken,
        PythonJobRunner::Completion onCompletion = {})
{
    // No return type is stated here, so start() gets exactly the type that hfUpload() returns.
    return runner.start(
            [&] {
                return JobLaunches::hfUpload(config, target,
                                             context(runner, pythonExecutable, packagePath,
                                                     workingDirectory, outputRoot,
                                                     huggingFaceToken));
            },
            std::move(onCompletion));
}

inline PythonJobRunner::StartResult startPackageUpdate(
        PythonJobRunner &runner, const QString &pythonExecutable, const QString &packagePath,
        const QString &workingDirectory, bool forceReinstall = false,
        PythonJobRunner::Completion onCompletion = {})
{
    return runner.start(
            [&]() -> Expected<JobLaunch, JobStartError> {
                // An update takes neither an output root nor a token from the caller; std::nullopt
                // says that there is no token, which differs from one that is present but empty.
                return JobLaunches::packageUpdate(forceReinstall,
                                                  context(runner, pythonExecutable, packagePath,
                                                          workingDirectory, QString(),
                                                          std::nullopt));
            },
            std::move(onCompletion));
}

} // namespace tessarine::PlannedStarts
