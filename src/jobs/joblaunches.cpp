/*
 * Prepares job launches as plain data for the runner: program, environment, paths, requirements
 * and texts. The disk is at most looked at, and nothing is made here. pythonJob() lays the base
 * for the Python jobs, and its callers then replace the fields that differ, so later assignments
 * win. Jobs on this computer that need a new folder go through inNewRunFolder(), which picks a
 * free path before the spec and the arguments are built around it. The variants for another
 * machine put that machine's paths in the launch and name a mirror folder here for what the
 * screens read.
 */
#include "jobs/joblaunches.h"

#include "jobs/jobenvironment.h"
#include "jobs/packageupdatescript.h"
#include "jobs/runfolders.h"
#include "jobs/syntheticjob.h"
#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/runfilenames.h"
#include "model/runfoldernamer.h"
#include "model/uploadfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::JobLaunches {

namespace {

struct JobLaunchText
{
    Q_DECLARE_TR_FUNCTIONS(JobLaunch)
};

// Where a synthetic job finds the provider's key: its environment, never its command line.
QString providerKeyVariable()
{
    // syntheticIn() stores the key under this name and pythonJob() looks it up there to list it as
    // a secret, so both have to use the same name.
    return u"SYNTHETIC_OPENAI_API_KEY"_s;
}

// The interpreter with `arguments`, as every Python job but the package update runs.
JobLaunch pythonJob(const Inputs &inputs, QStringList arguments,
                    const QMap<QString, QString> &extraEnvironment)
{
    JobLaunch launch;
    launch.program = inputs.pythonExecutable;
    launch.arguments = std::move(arguments);
    launch.workingDirectory = inputs.workingDirectory;
    launch.environment = JobEnvironment::build(inputs.environment, inputs.packagePath,
                                               inputs.huggingFaceToken, extraEnvironment);
    // This text is shown with the arguments in it, so a secret must not be among them; secrets go
    // in through the environment or JobLaunch::inputSecret.
    launch.displayCommand = (QStringList{launch.program} + launch.arguments).join(u' ');
    if (inputs.huggingFaceToken)
        launch.secrets.append(*inputs.huggingFaceToken);
    // Taken from the same map that fills the environment, so a key the job is handed is also
    // listed for masking in its output.
    if (const QString key = extraEnvironment.value(providerKeyVariable()); !key.isEmpty())
        launch.secrets.append(key);
    return launch;
}

// Of the environment here, what a job on another machine is given: the stand-in programs'
// settings ("TESSARINE_STANDIN_*"); the account's own variables are the machine's.
QProcessEnvironment standInSettings(const QProcessEnvironment &environment)
{
    // Starts empty, not as a copy: a PATH or HOME of this computer would be wrong on the other
    // machine. JobEnvironment::build() later adds its own variables to the result.
    QProcessEnvironment passed;
    for (const QString &name : environment.keys()) {
        if (name.startsWith(u"TESSARINE_STANDIN_"_s))
            passed.insert(name, environment.value(name));
    }
    return passed;
}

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
    // The path is chosen here, but the folder is not made yet; `build` can put it into the spec
    // and the arguments because the runner makes that very path later.
    JobLaunch launch = build(RunFolders::uniquePath(root, folderName));
    launch.requirements.prepend(workingDirectory(context));
    launch.outputRoot = root;
    launch.makesRunFolder = true;
    return launch;
}

// Where a synthetic-data job writes: a fresh run folder with its generated-data folder, or the
// output folder of an earlier generation being continued (and its parent as the run folder).
struct SyntheticFolders
{
    QString runFolder;
    QString outputDir;
    bool resumed = false;
    qint64 existingRecords = 0; // what the continued generation has already written
};

JobLaunch syntheticIn(const SyntheticConfig &config, const Inputs &inputs,
                      const std::optional<QString> &savedSyntheticAPIKey,
                      const SyntheticFolders &folders)
{
    QMap<QString, QString> extra;
    QString key = config.apiKey.trimmed();
    // The key of this configuration comes first, and the saved one stands in for a blank one; a
    // key of spaces counts as blank. With neither, this code sets no variable, and one inherited
    // from the environment stays.
    if (key.isEmpty())
        key = savedSyntheticAPIKey.value_or(QString()).trimmed();
    if (!key.isEmpty())
        extra.insert(providerKeyVariable(), key);
    JobLaunch launch = pythonJob(inputs,
                                 SyntheticJob::arguments(config, folders.outputDir, folders.resumed),
                                 extra);
    launch.runFolder = folders.runFolder;
    // A continued folder belongs to an earlier generation and may hold its records. Leaving
    // recordsFolder empty keeps it out of the runner's taking back of run folders that got no
    // record.
    if (!folders.resumed) {
        launch.foldersToMake = {folders.outputDir};
        launch.recordsFolder = folders.outputDir;
    }
    launch.spec = JobLaunch::SpecFile{QDir(folders.runFolder).filePath(RunFileNames::syntheticSpec()),
                                      config.runSpecData(folders.outputDir)};
    // The total is the whole number of samples, not what is left: 100 samples with 40 already
    // written start at 40 of 100. A negative number becomes 0, which means no count.
    launch.progress = {std::max<qint64>(config.numSamples, 0),
                       JobLaunchText::tr("Synthetic generation"), folders.existingRecords};
    if (folders.existingRecords > 0) {
        launch.notes.append(
                JobLaunchText::tr("Continuing synthetic progress from %n existing record(s).",
                                  nullptr, int(folders.existingRecords)));
    }
    launch.notes.append(JobLaunchText::tr("Run folder: %1").arg(folders.runFolder));
    return launch;
}

} // namespace

QString memoryLimitFraction(qint64 percent)
{
    // Percentages outside 10 to 98 are pulled to the nearer end: 5 gives 0.10, 85 gives 0.85 and
    // 120 gives 0.98.
    return NumberText::fixed(double(std::clamp<qint64>(percent, 10, 98)) / 100.0, 2);
}

JobLaunch training(const TrainingConfig &config, qint64 resourceGuardMemoryPercent,
                   const Context &context)
{
    const auto build = [&](const QString &runFolder) {
        const QDir folder(runFolder);
        const QString adapters = folder.filePath(u"adapters"_s);
        const QString specPath = folder.filePath(RunFileNames::trainingSpec());
        // The script's path is relative to the working directory. The spec path has to be the one
        // in launch.spec below, or the trainer would look for a file that was not written.
        JobLaunch launch = pythonJob(context.inputs,
                                     {u"Backend/training_runner.py"_s, u"--spec"_s, specPath},
                                     {{u"TESSARINE_MEMORY_LIMIT_FRACTION"_s,
                                       memoryLimitFraction(resourceGuardMemoryPercent)}});
        launch.displayCommand = JobLaunchText::tr("Custom %1 pipeline").arg(title(config.trainMode));
        launch.runFolder = runFolder;
        launch.foldersToMake = {adapters};
        launch.spec = JobLaunch::SpecFile{specPath, config.runSpecData(adapters)};
        // By epochs, Iterations is not used at all: the trainer says what it will run.
        if (config.epochs > 0)
            launch.progress = {std::nullopt, JobLaunchText::tr("Training", "a job's progress"), 0,
                               true, true};
        else
            launch.progress = {std::max<qint64>(config.iters, 0),
                               JobLaunchText::tr("Training", "a job's progress"), 0, false, true};
        launch.notes = {JobLaunchText::tr("Run folder: %1").arg(runFolder)};
        return launch;
    };
    return inNewRunFolder(context, config.resolvedRunFolderName(context.now), build);
}

JobLaunch trainingOnMachine(const TrainingConfig &config, qint64 resourceGuardMemoryPercent,
                            const Context &context, const MachinePlace &place)
{
    // The name is kept free here, where the mirror goes; a folder of that name on the machine
    // refuses the start there, with words.
    const QString mirror = RunFolders::uniquePath(QFileInfo(context.outputRoot).absoluteFilePath(),
                                                  config.resolvedRunFolderName(context.now));
    // The last part of the mirror's path is reused, so both folders carry one name, also where
    // uniquePath() had to alter it: a mirror "/out/run-2" gives "run-2" below the machine's output
    // folder.
    const QString runFolder = QDir::cleanPath(place.outputFolder + u'/'
                                              + QFileInfo(mirror).fileName());
    Inputs inputs{place.pythonExecutable, QDir(place.pythonSide).filePath(u"vendor/velotune"_s),
                  place.pythonSide, standInSettings(context.inputs.environment),
                  context.inputs.huggingFaceToken};
    Context there = context;
    there.inputs = inputs;
    // The environment, secrets, progress and makesRunFolder stay as training() sets them. Its run
    // paths are built from this computer's output folder, so every field holding one is
    // overwritten below; a path added to training() needs the same here.
    JobLaunch launch = training(config, resourceGuardMemoryPercent, there);
    // training() placed the run by this computer's disk: the machine's folders take its place.
    const QString adapters = QDir(runFolder).filePath(u"adapters"_s);
    const QString specPath = QDir(runFolder).filePath(u"run_spec.json"_s);
    launch.arguments = {u"Backend/training_runner.py"_s, u"--spec"_s, specPath};
    launch.runFolder = runFolder;
    launch.outputRoot = place.outputFolder;
    launch.foldersToMake = {adapters};
    launch.spec = JobLaunch::SpecFile{specPath, config.runSpecData(adapters)};
    launch.requirements = {
            {place.pythonSide, JobStartError::missingWorkingDirectory(place.pythonSide)}};
    launch.displayCommand = JobLaunchText::tr("%1 on %2", "a job's command, then its machine")
                                    .arg(launch.displayCommand, place.machine);
    // Assigned, not appended: the note from training() names a folder that is not used.
    launch.notes = {JobLaunchText::tr("Run folder on %1: %2", "%1 is a machine")
                            .arg(place.machine, runFolder),
                    JobLaunchText::tr("Its files here: %1").arg(mirror)};
    launch.mirror = JobLaunch::Mirror{mirror, place.machineId, place.machine};
    return launch;
}

JobLaunch synthetic(const SyntheticConfig &config,
                    const std::optional<QString> &savedSyntheticAPIKey, const Context &context)
{
    const QString resumePath = config.resumeOutputDir.trimmed();
    if (resumePath.isEmpty()) {
        return inNewRunFolder(context, config.resolvedRunFolderName(context.now),
                              [&](const QString &runFolder) {
                                  SyntheticFolders folders;
                                  folders.runFolder = runFolder;
                                  folders.outputDir = QDir(runFolder).filePath(u"generated-data"_s);
                                  return syntheticIn(config, context.inputs, savedSyntheticAPIKey,
                                                     folders);
                              });
    }
    // Only a folder can be continued: a regular file there is refused like a missing path.
    const QString cleaned = QDir::cleanPath(resumePath);
    SyntheticFolders folders;
    folders.resumed = true;
    folders.outputDir = QFileInfo(cleaned).absoluteFilePath();
    // The parent of the generation's folder, so "/out/run1/generated-data" gives "/out/run1"; the
    // spec's path is placed in it.
    folders.runFolder = QFileInfo(folders.outputDir).absolutePath();
    // A conflict is looked for just in a folder that is there, and records are counted just when
    // there is no conflict. Otherwise existingRecords stays 0, but the launch is still built,
    // because it carries the refusal to the runner.
    const bool continuable = QFileInfo(cleaned).isDir();
    const auto conflict = continuable
                                  ? SyntheticJob::continuationConflict(config, folders.runFolder)
                                  : std::nullopt;
    if (continuable && !conflict) {
        folders.existingRecords = SyntheticJob::countJSONLRecords(
                QDir(folders.outputDir).filePath(u"output_full.jsonl"_s));
    }
    JobLaunch launch = syntheticIn(config, context.inputs, savedSyntheticAPIKey, folders);
    // The order decides the words: a missing folder is refused through these requirements, while a
    // conflict goes into `refusal`, which is given after them. outputRoot and makesRunFolder keep
    // their defaults, so the earlier run folder is not treated as new.
    launch.requirements = {workingDirectory(context),
                           {cleaned,
                            JobStartError::from(RunnerError::invalidSyntheticResumeOutput)}};
    if (conflict)
        launch.refusal = JobStartError::system(*conflict);
    return launch;
}

JobLaunch syntheticOnMachine(const SyntheticConfig &config,
                             const std::optional<QString> &savedSyntheticAPIKey,
                             const Context &context, const MachinePlace &place)
{
    const QString mirror = RunFolders::uniquePath(QFileInfo(context.outputRoot).absoluteFilePath(),
                                                  config.resolvedRunFolderName(context.now));
    // `resumed` keeps its default of false, so syntheticIn() lists the output folder as one to
    // make, and the progress starts at 0.
    SyntheticFolders folders;
    folders.runFolder = QDir::cleanPath(place.outputFolder + u'/' + QFileInfo(mirror).fileName());
    folders.outputDir = QDir(folders.runFolder).filePath(u"generated-data"_s);
    const Inputs inputs{place.pythonExecutable,
                        QDir(place.pythonSide).filePath(u"vendor/velotune"_s), place.pythonSide,
                        standInSettings(context.inputs.environment),
                        context.inputs.huggingFaceToken};
    JobLaunch launch = syntheticIn(config, inputs, savedSyntheticAPIKey, folders);
    // syntheticIn() leaves these fields to its caller; synthetic() gets them for a new run from
    // inNewRunFolder(), which would place the run on this computer's disk.
    launch.outputRoot = place.outputFolder;
    launch.makesRunFolder = true;
    // The records are there: nothing here is taken back by their absence.
    launch.recordsFolder.clear();
    launch.requirements = {
            {place.pythonSide, JobStartError::missingWorkingDirectory(place.pythonSide)}};
    launch.displayCommand = JobLaunchText::tr("%1 on %2", "a job's command, then its machine")
                                    .arg(launch.displayCommand, place.machine);
    launch.notes = {JobLaunchText::tr("Run folder on %1: %2", "%1 is a machine")
                            .arg(place.machine, folders.runFolder),
                    JobLaunchText::tr("Its files here: %1").arg(mirror)};
    launch.mirror = JobLaunch::Mirror{mirror, place.machineId, place.machine};
    return launch;
}

Expected<JobLaunch, JobStartError> hfUpload(const HFUploadConfig &config, HFUploadTarget target,
                                            const Context &context)
{
    auto checked = UploadFolder::checkedConfig(config, target, context.home);
    // A failed check ends here without a launch, so its message reaches the caller in place of a
    // job.
    if (!checked)
        return JobStartError::system(checked.error().message);
    const auto build = [&](const QString &runFolder) {
        const QString specPath = QDir(runFolder).filePath(RunFileNames::hfUploadSpec());
        JobLaunch launch = pythonJob(context.inputs,
                                     {u"Backend/hf_upload.py"_s, u"--spec"_s, specPath}, {});
        launch.displayCommand = JobLaunchText::tr("Upload %1 to Hugging Face").arg(title(target));
        launch.runFolder = runFolder;
        launch.spec = JobLaunch::SpecFile{specPath, checked->runSpecData(target)};
        launch.progress = {std::nullopt, JobLaunchText::tr("Upload", "a job's progress"), 0};
        launch.notes = {JobLaunchText::tr("Upload spec: %1").arg(specPath)};
        return launch;
    };
    return inNewRunFolder(context, RunFolderNamer::makeName({u"hf-upload"_s}, context.now), build);
}

JobLaunch hfUploadOnMachine(const HFUploadConfig &config, HFUploadTarget target,
                            const Context &context, const MachinePlace &place)
{
    const QString name = RunFolderNamer::makeName({u"hf-upload"_s}, context.now);
    const QString mirror = RunFolders::uniquePath(QFileInfo(context.outputRoot).absoluteFilePath(),
                                                  name);
    const QString runFolder = QDir::cleanPath(place.outputFolder + u'/'
                                              + QFileInfo(mirror).fileName());
    const QString specPath = QDir(runFolder).filePath(RunFileNames::hfUploadSpec());
    // The token is held back here, so JobEnvironment::build() puts no Hub variable into the job's
    // environment. It travels in inputSecret below instead, and pythonJob() does not know of it.
    Inputs inputs{place.pythonExecutable, QDir(place.pythonSide).filePath(u"vendor/velotune"_s),
                  place.pythonSide, standInSettings(context.inputs.environment), std::nullopt};
    QStringList arguments{u"Backend/hf_upload.py"_s, u"--spec"_s, specPath};
    const QString token = context.inputs.huggingFaceToken.value_or(QString()).trimmed();
    // The flag and inputSecret go together: with a blank token the script is not told to read its
    // input, and inputSecret is empty, which means none.
    if (!token.isEmpty())
        arguments.append(u"--token-on-input"_s);
    JobLaunch launch = pythonJob(inputs, arguments, {});
    launch.inputSecret = token;
    // Added by hand, since pythonJob() was given no token to list; without this the token could
    // show up in the job's output.
    if (!token.isEmpty())
        launch.secrets.append(token);
    launch.displayCommand = JobLaunchText::tr("Upload %1 to Hugging Face on %2",
                                              "%1 is what is uploaded, %2 a machine")
                                    .arg(title(target), place.machine);
    launch.runFolder = runFolder;
    launch.outputRoot = place.outputFolder;
    launch.makesRunFolder = true;
    launch.spec = JobLaunch::SpecFile{specPath, config.runSpecData(target)};
    launch.progress = {std::nullopt, u"Upload"_s, 0};
    // The folders it uploads are looked at there: a run folder gone from the machine says so.
    launch.requirements = {
            {place.pythonSide, JobStartError::missingWorkingDirectory(place.pythonSide)}};
    // Target `all` asks for both folders, `model` or `dataset` for its own: with `model` and two
    // different paths, just the model folder is required. An empty path gives no requirement.
    const bool all = target == HFUploadTarget::all;
    for (const QString &folder : {config.localModelPath, config.localDatasetPath}) {
        const bool wanted = folder == config.localModelPath ? target == HFUploadTarget::model
                                                            : target == HFUploadTarget::dataset;
        if (folder.isEmpty() || !(wanted || all))
            continue;
        launch.requirements.append(
                {folder, JobStartError::system(JobLaunchText::tr("The folder %1 is not on %2 any "
                                                                 "more.",
                                                                 "%2 is a machine")
                                                       .arg(folder, place.machine))});
    }
    launch.notes = {JobLaunchText::tr("Upload on %1, from the run's folder there: %2",
                                      "%1 is a machine")
                            .arg(place.machine, runFolder),
                    JobLaunchText::tr("Its files here: %1").arg(mirror)};
    launch.mirror = JobLaunch::Mirror{mirror, place.machineId, place.machine};
    return launch;
}

JobLaunch packageUpdate(bool forceReinstall, const Context &context)
{
    const Inputs &inputs = context.inputs;
    // Not made by pythonJob(), because the program is a shell that runs a script; the
    // interpreter's path goes into that script instead.
    JobLaunch launch;
    // The user's own login shell gives the user's PATH (uv, git).
    launch.program = context.loginShell;
    // -l makes it a login shell, which reads the profile where PATH is set, and -c runs the script
    // text that follows.
    launch.arguments = {u"-lc"_s, PackageUpdateScript::build(inputs.pythonExecutable,
                                                             inputs.packagePath, forceReinstall)};
    launch.workingDirectory = inputs.workingDirectory;
    // With no token given, the Hub variables are removed even if the application has them, so the
    // update runs without them and `secrets` can stay empty.
    launch.environment = JobEnvironment::build(inputs.environment, inputs.packagePath, std::nullopt);
    launch.displayCommand = PackageUpdateScript::displayCommand(forceReinstall);
    launch.progress = {std::nullopt, PackageUpdateScript::progressLabel(forceReinstall), 0};
    launch.endLineSubject = JobLaunchText::tr("Package update", "the subject of: %1 finished.");
    // The update pulls the checkout and installs it in place: it writes in the package folder.
    launch.requirements = {workingDirectory(context),
                           {inputs.packagePath,
                            JobStartError::missingPackagePath(inputs.packagePath)},
                           {inputs.packagePath,
                            JobStartError::unwritablePackagePath(inputs.packagePath), true}};
    // Requirements are checked in order, so a package folder that is not there gets its own
    // refusal before the question whether it may be written in. No run folder, output folder or
    // spec is set, because this job has none.
    return launch;
}

} // namespace tessarine::JobLaunches
