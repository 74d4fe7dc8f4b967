#pragma once

#include <QString>

#include <optional>

namespace tessarine {

// The reasons for which a job runner refuses to start a job.
enum class RunnerError {
    alreadyRunning,
    invalidWorkingDirectory,
    invalidOutputRoot,
    invalidPackagePath,
    invalidSyntheticResumeOutput,
    cannotWriteConfig,
};

// The fixed English description ("A job is already running.", ...).
QString message(RunnerError error);

// Why a start failed: one of the runner's own reasons, or the file system's or the process
// facility's own description, passed on unchanged.
struct JobStartError
{
    std::optional<RunnerError> runnerError;
    QString detail; // the text, when it is not the runner's fixed one

    static JobStartError from(RunnerError error) { return {error, {}}; }
    static JobStartError system(QString description)
    {
        return {std::nullopt, std::move(description)};
    }
    // cannotWriteConfig for the config file `fileName`: the training config's fixed text for
    // "run_spec.json", a text that names the file for the others; then `reason`, when given, so
    // that a setting the file cannot hold is named to the user.
    static JobStartError configNotWritten(const QString &fileName, const QString &reason = {});
    // invalidWorkingDirectory and invalidPackagePath with the folder that is missing and the
    // setting that names it, so that the user knows what to change.
    static JobStartError missingWorkingDirectory(const QString &path);
    static JobStartError missingPackagePath(const QString &path);
    // invalidPackagePath for a package folder the update cannot write in: read-only for the
    // user, or the system's own (the installed application's copy).
    static JobStartError unwritablePackagePath(const QString &path);

    QString message() const
    {
        return runnerError && detail.isEmpty() ? tessarine::message(*runnerError) : detail;
    }
    bool operator==(const JobStartError &) const = default;
};

} // namespace tessarine
