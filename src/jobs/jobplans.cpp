/*
 * Turns a job's settings and the shared context into a launch description by choosing its folders,
 * handing them to the matching JobLaunches builder and then adding the checks to what comes back.
 * Training, uploads and fresh generations go through one helper that picks a new run folder, while
 * a continued generation derives its folders from the path it was given and a package update has
 * no run folder. Problems take two routes: a rejected upload returns an error in place of a
 * launch, and the others travel inside the launch as requirements or a refusal.
 */
#include "jobs/jobplans.h"

#include "jobs/runfolders.h"
#include "jobs/syntheticjob.h"
#include "model/coreguard.h"
#include "model/runfoldernamer.h"
#include "model/uploadfolder.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tessarine::JobPlans {

namespace {

// The working directory is checked first by every job: the process is started in it.
JobLaunch::Requirement workingDirectory(const Context &context)
{
    const QString &folder = context.inputs.workingDirectory;
    return {folder, JobStartError::missingWorkingDirectory(folder)};
}

// A new run folder for `folderName` below the output folder, both made by the runner; `build`
// makes the launch for the folder's path.
template<typename Build>
JobLaunch inNewRunFolder(const Context &context, const QString &folderName, Build build)
{
    // Absolute, because jobs run in their own working directory and get paths inside it.
    const QString root = QFileInfo(context.outputRoot).absoluteFilePath();
    JobLaunch launch = build(RunFolders::uniquePath(root, folderName));
    // Prepended, so that requirements the builder has already set are kept and come after the
    // working directory.
    launch.requirements.prepend(workingDirectory(context));
    launch.outputRoot = root;
    launch.makesRunFolder = true;
    return launch;
}

} // namespace

JobLaunch training(const TrainingConfig &config, qint64 resourceGuardMemoryPercent,
                   const Context &context)
{
    return inNewRunFolder(context, config.resolvedRunFolderName(context.now),
                          [&](const QString &runFolder) {
                              return JobLaunches::training(config, context.inputs,
                                                           resourceGuardMemoryPercent, runFolder);
                          });
}

JobLaunch synthetic(const SyntheticConfig &config,
                    const std::optional<QString> &savedSyntheticAPIKey, const Context &context)
{
    // A path of blanks only counts as none and starts a new generation.
    const QString resumePath = config.resumeOutputDir.trimmed();
    if (resumePath.isEmpty()) {
        return inNewRunFolder(context, config.resolvedRunFolderName(context.now),
                              [&](const QString &runFolder) {
                                  JobLaunches::SyntheticFolders folders;
                                  folders.runFolder = runFolder;
                                  folders.outputDir = QDir(runFolder).filePath(u"generated-data"_s);
                                  return JobLaunches::synthetic(config, context.inputs,
                                                                savedSyntheticAPIKey, folders);
                              });
    }
    // Only a folder can be continued: a regular file there is refused like a missing path.
    const QString cleaned = QDir::cleanPath(resumePath);
    // Cleaning drops a trailing slash, which matters for the parent taken below:
    // "/out/run1/generated-data/" gives the output folder "/out/run1/generated-data" and the run
    // folder "/out/run1". With the slash left on, the parent would come out as the data folder
    // itself.
    JobLaunches::SyntheticFolders folders;
    folders.resumed = true;
    folders.outputDir = QFileInfo(cleaned).absoluteFilePath();
    folders.runFolder = QFileInfo(folders.outputDir).absolutePath();
    const bool continuable = QFileInfo(cleaned).isDir();
    const auto conflict = continuable
                                  ? SyntheticJob::continuationConflict(config, folders.runFolder)
                                  : std::nullopt;
    // Records are counted only where the continuation can go ahead; with a missing folder or a
    // conflict the file is not read.
    if (continuable && !conflict) {
        folders.existingRecords = SyntheticJob::countJSONLRecords(
                QDir(folders.outputDir).filePath(u"output_full.jsonl"_s));
    }
    JobLaunch launch = JobLaunches::synthetic(config, context.inputs, savedSyntheticAPIKey, folders);
    // Assigned rather than prepended: this list replaces whatever the builder set. The output root
    // and makesRunFolder are left as the builder had them, since the run folder belongs to the
    // earlier generation.
    launch.requirements = {workingDirectory(context),
                           {cleaned,
                            JobStartError::from(RunnerError::invalidSyntheticResumeOutput)}};
    if (conflict)
        launch.refusal = JobStartError::system(*conflict);
    return launch;
}

Expected<JobLaunch, JobStartError> hfUpload(const HFUploadConfig &config, HFUploadTarget target,
                                            const Context &context)
{
    // Checked before a run folder is picked, and the builder below gets this checked copy, not the
    // caller's config, whose folders may still hold "~".
    auto checked = UploadFolder::checkedConfig(config, target, context.home);
    if (!checked)
        return JobStartError::system(checked.error().message);
    return inNewRunFolder(context, RunFolderNamer::makeName({u"hf-upload"_s}, context.now),
                          [&](const QString &runFolder) {
                              return JobLaunches::hfUpload(*checked, target, context.inputs,
                                                           runFolder);
                          });
}

JobLaunch packageUpdate(bool forceReinstall, const Context &context)
{
    JobLaunch launch = JobLaunches::packageUpdate(context.inputs, context.loginShell,
                                                  forceReinstall);
    // The script's folder is checked second, so when both are missing the working directory is the
    // first in the list.
    launch.requirements = {workingDirectory(context),
                           {context.inputs.packagePath,
                            JobStartError::missingPackagePath(context.inputs.packagePath)}};
    return launch;
}

} // namespace tessarine::JobPlans
