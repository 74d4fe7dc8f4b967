#include "jobs/joblaunches.h"

#include "jobs/jobenvironment.h"
#include "jobs/packageupdatescript.h"
#include "jobs/syntheticjob.h"
#include "model/coreguard.h"
#include "model/numbertext.h"

#include <QDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::JobLaunches {

namespace {

std::optional<QByteArray> bytesOf(const Expected<QByteArray, DataError> &produced)
{
    return produced ? std::optional(*produced) : std::nullopt;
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
    launch.displayCommand = (QStringList{launch.program} + launch.arguments).join(u' ');
    return launch;
}

} // namespace

QString memoryLimitFraction(qint64 percent)
{
    return NumberText::fixed(double(std::clamp<qint64>(percent, 10, 98)) / 100.0, 2);
}

JobLaunch training(const TrainingConfig &config, const Inputs &inputs,
                   qint64 resourceGuardMemoryPercent, const QString &runFolder)
{
    const QDir folder(runFolder);
    const QString adapters = folder.filePath(u"adapters"_s);
    const QString specPath = folder.filePath(u"run_spec.json"_s);
    JobLaunch launch = pythonJob(inputs, {u"Backend/training_runner.py"_s, u"--spec"_s, specPath},
                                 {{u"TESSARINE_MEMORY_LIMIT_FRACTION"_s,
                                   memoryLimitFraction(resourceGuardMemoryPercent)}});
    launch.displayCommand = u"Custom "_s + title(config.trainMode) + u" pipeline"_s;
    launch.runFolder = runFolder;
    launch.foldersToMake = {adapters};
    launch.spec = JobLaunch::SpecFile{specPath, bytesOf(config.runSpecData(adapters))};
    launch.progress = {std::max<qint64>(config.iters, 0), u"Training"_s, 0};
    launch.notes = {u"Run folder: "_s + runFolder};
    return launch;
}

JobLaunch synthetic(const SyntheticConfig &config, const Inputs &inputs,
                    const std::optional<QString> &savedSyntheticAPIKey,
                    const SyntheticFolders &folders)
{
    QMap<QString, QString> extra;
    QString key = config.apiKey.trimmed();
    if (key.isEmpty())
        key = savedSyntheticAPIKey.value_or(QString()).trimmed();
    if (!key.isEmpty())
        extra.insert(u"SYNTHETIC_OPENAI_API_KEY"_s, key);
    JobLaunch launch = pythonJob(inputs,
                                 SyntheticJob::arguments(config, folders.outputDir, folders.resumed),
                                 extra);
    launch.runFolder = folders.runFolder;
    if (!folders.resumed) {
        launch.foldersToMake = {folders.outputDir};
        launch.recordsFolder = folders.outputDir;
    }
    launch.spec = JobLaunch::SpecFile{QDir(folders.runFolder).filePath(u"synthetic_spec.json"_s),
                                      bytesOf(config.runSpecData(folders.outputDir))};
    launch.progress = {std::max<qint64>(config.numSamples, 0), u"Synthetic generation"_s,
                       folders.existingRecords};
    if (folders.existingRecords > 0) {
        launch.notes.append(u"Continuing synthetic progress from "_s
                            + NumberText::integer(folders.existingRecords)
                            + u" existing records."_s);
    }
    launch.notes.append(u"Run folder: "_s + folders.runFolder);
    return launch;
}

JobLaunch hfUpload(const HFUploadConfig &config, HFUploadTarget target, const Inputs &inputs,
                   const QString &runFolder)
{
    const QString specPath = QDir(runFolder).filePath(u"hf_upload_spec.json"_s);
    JobLaunch launch = pythonJob(inputs, {u"Backend/hf_upload.py"_s, u"--spec"_s, specPath}, {});
    launch.displayCommand = u"Upload "_s + title(target) + u" to Hugging Face"_s;
    launch.runFolder = runFolder;
    launch.spec = JobLaunch::SpecFile{specPath, config.runSpecData(target)};
    launch.progress = {std::nullopt, u"Upload"_s, 0};
    launch.notes = {u"Upload spec: "_s + specPath};
    return launch;
}

JobLaunch packageUpdate(const Inputs &inputs, const QString &loginShell, bool forceReinstall)
{
    JobLaunch launch;
    // The user's own login shell gives the user's PATH (uv, git).
    launch.program = loginShell;
    launch.arguments = {u"-lc"_s, PackageUpdateScript::build(inputs.pythonExecutable,
                                                             inputs.packagePath, forceReinstall)};
    launch.workingDirectory = inputs.workingDirectory;
    launch.environment = JobEnvironment::build(inputs.environment, inputs.packagePath, std::nullopt);
    launch.displayCommand = PackageUpdateScript::displayCommand(forceReinstall);
    launch.progress = {std::nullopt, PackageUpdateScript::progressLabel(forceReinstall), 0};
    launch.endLineSubject = u"Package update"_s;
    return launch;
}

} // namespace tessarine::JobLaunches
