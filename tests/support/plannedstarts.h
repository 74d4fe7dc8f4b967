#pragma once

#include "jobs/jobplans.h"
#include "jobs/pythonjobrunner.h"
#include "jobs/runfolders.h"
#include "model/runfoldernamer.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

// Each kind of job planned as the store plans it and started on `runner`, with what the store
// would read from the settings passed in. The plan's clock, inherited environment and login
// shell are the runner's own options.
namespace tessarine::PlannedStarts {

inline JobPlans::Context context(const PythonJobRunner &runner, const QString &pythonExecutable,
                                 const QString &packagePath, const QString &workingDirectory,
                                 const QString &outputRoot,
                                 const std::optional<QString> &huggingFaceToken)
{
    const PythonJobRunner::Options &options = runner.options();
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
    if (runner.isRunning())
        return JobStartError::from(RunnerError::alreadyRunning);
    return runner.start(JobPlans::training(config, resourceGuardMemoryPercent,
                                           context(runner, pythonExecutable, packagePath,
                                                   workingDirectory, outputRoot, huggingFaceToken)),
                        std::move(onCompletion));
}

inline PythonJobRunner::StartResult startSynthetic(
        PythonJobRunner &runner, const SyntheticConfig &config, const QString &pythonExecutable,
        const QString &packagePath, const QString &workingDirectory, const QString &outputRoot,
        const std::optional<QString> &huggingFaceToken,
        const std::optional<QString> &savedSyntheticAPIKey,
        PythonJobRunner::Completion onCompletion = {})
{
    if (runner.isRunning())
        return JobStartError::from(RunnerError::alreadyRunning);
    return runner.start(JobPlans::synthetic(config, savedSyntheticAPIKey,
                                            context(runner, pythonExecutable, packagePath,
                                                    workingDirectory, outputRoot, huggingFaceToken)),
                        std::move(onCompletion));
}

// Without the store's check of the upload folders: the configuration goes to the runner as given.
inline PythonJobRunner::StartResult startHFUpload(
        PythonJobRunner &runner, const HFUploadConfig &config, HFUploadTarget target,
        const QString &pythonExecutable, const QString &packagePath,
        const QString &workingDirectory, const QString &outputRoot,
        const std::optional<QString> &huggingFaceToken,
        PythonJobRunner::Completion onCompletion = {})
{
    if (runner.isRunning())
        return JobStartError::from(RunnerError::alreadyRunning);
    const JobPlans::Context planned = context(runner, pythonExecutable, packagePath,
                                              workingDirectory, outputRoot, huggingFaceToken);
    const QString root = QFileInfo(outputRoot).absoluteFilePath();
    const QString runFolder
            = RunFolders::uniquePath(root, RunFolderNamer::makeName({QStringLiteral("hf-upload")},
                                                                    planned.now));
    JobLaunch launch = JobLaunches::hfUpload(config, target, planned.inputs, runFolder);
    launch.requirements = {
            {workingDirectory, JobStartError::missingWorkingDirectory(workingDirectory)}};
    launch.outputRoot = root;
    launch.makesRunFolder = true;
    return runner.start(launch, std::move(onCompletion));
}

inline PythonJobRunner::StartResult startPackageUpdate(
        PythonJobRunner &runner, const QString &pythonExecutable, const QString &packagePath,
        const QString &workingDirectory, bool forceReinstall = false,
        PythonJobRunner::Completion onCompletion = {})
{
    if (runner.isRunning())
        return JobStartError::from(RunnerError::alreadyRunning);
    return runner.start(JobPlans::packageUpdate(forceReinstall,
                                                context(runner, pythonExecutable, packagePath,
                                                        workingDirectory, QString(), std::nullopt)),
                        std::move(onCompletion));
}

} // namespace tessarine::PlannedStarts
