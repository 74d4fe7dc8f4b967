// The four kinds of job a PythonJobRunner starts, and the launch they share.

#include "jobs/jobenvironment.h"
#include "jobs/packageupdatescript.h"
#include "jobs/pythonjobrunner.h"
#include "jobs/runfolders.h"
#include "jobs/syntheticjob.h"
#include "model/atomicfile.h"
#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/runfoldernamer.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace tessarine {

QString PythonJobRunner::resourceGuardMemoryFractionString(qint64 percent)
{
    return NumberText::fixed(double(std::clamp<qint64>(percent, 10, 98)) / 100.0, 2);
}

void PythonJobRunner::prepareRun()
{
    // From here on, output and the end of any earlier process are no longer this job's.
    ++m_jobSerial;
    clearLog();
    emit logLinesChanged();
    clearMetrics();
    emit metricsChanged();
    setLastSpecPath(QString());
    setLastRunFolder(QString());
    m_metricsFlushTimer->stop();
    m_metricsSchedule.reset();
    m_parser.reset();
    m_decoder.reset();
    setStartedAt(std::nullopt);
    setProgress(JobProgress());
}

PythonJobRunner::StartResult PythonJobRunner::startTraining(
        const TrainingConfig &config, const QString &pythonExecutable, const QString &packagePath,
        const QString &workingDirectory, const QString &outputRoot,
        qint64 resourceGuardMemoryPercent, const std::optional<QString> &huggingFaceToken,
        Completion onCompletion)
{
    if (m_running)
        return JobStartError::from(RunnerError::alreadyRunning);
    prepareRun();
    if (!RunFolders::occupied(workingDirectory))
        return JobStartError::from(RunnerError::invalidWorkingDirectory);

    const QDateTime now = m_options.clock();
    const auto runFolder = RunFolders::make(outputRoot, config.resolvedRunFolderName(now));
    if (!runFolder)
        return JobStartError::from(runFolder.error());
    const QString adapters = QDir(*runFolder).filePath(u"adapters"_s);
    if (!QDir().mkpath(adapters))
        return JobStartError::system(u"Could not create the folder "_s + adapters + u'.');

    const QString specPath = QDir(*runFolder).filePath(u"run_spec.json"_s);
    const auto spec = config.runSpecData(QFileInfo(adapters).absoluteFilePath());
    if (!spec || !AtomicFile::write(specPath, *spec))
        return JobStartError::from(RunnerError::cannotWriteConfig);
    setLastSpecPath(specPath);
    setLastRunFolder(*runFolder);

    configureProgress(std::max<qint64>(config.iters, 0), u"Training"_s, 0);
    appendSystemLine(u"Run folder: "_s + *runFolder);
    const QStringList arguments{u"Backend/training_runner.py"_s, u"--spec"_s, specPath};
    const QString display = u"Custom "_s + title(config.trainMode) + u" pipeline"_s;
    const QMap<QString, QString> extra{
            {u"TESSARINE_MEMORY_LIMIT_FRACTION"_s,
             resourceGuardMemoryFractionString(resourceGuardMemoryPercent)}};
    return launch(pythonExecutable, arguments, packagePath, workingDirectory, display,
                  huggingFaceToken, extra, std::move(onCompletion));
}

PythonJobRunner::StartResult PythonJobRunner::startSynthetic(
        const SyntheticConfig &config, const QString &pythonExecutable, const QString &packagePath,
        const QString &workingDirectory, const QString &outputRoot,
        const std::optional<QString> &huggingFaceToken,
        const std::optional<QString> &savedSyntheticAPIKey, Completion onCompletion)
{
    if (m_running)
        return JobStartError::from(RunnerError::alreadyRunning);
    prepareRun();

    const QString resumePath = config.resumeOutputDir.trimmed();
    const bool resumed = !resumePath.isEmpty();
    const QDateTime now = m_options.clock();
    QString runFolder;
    QString outputDir;
    if (!resumed) {
        const auto made = RunFolders::make(outputRoot, config.resolvedRunFolderName(now));
        if (!made)
            return JobStartError::from(made.error());
        runFolder = *made;
        outputDir = QDir(runFolder).filePath(u"generated-data"_s);
        if (!QDir().mkpath(outputDir))
            return JobStartError::system(u"Could not create the folder "_s + outputDir + u'.');
    } else {
        // Only a folder can be continued: a regular file there is refused like a missing path.
        const QString expanded = QDir::cleanPath(resumePath);
        if (!QFileInfo(expanded).isDir())
            return JobStartError::from(RunnerError::invalidSyntheticResumeOutput);
        outputDir = QFileInfo(expanded).absoluteFilePath();
        runFolder = QFileInfo(outputDir).absolutePath();
    }

    const QString specPath = QDir(runFolder).filePath(u"synthetic_spec.json"_s);
    const auto spec = config.runSpecData(outputDir);
    if (!spec || !AtomicFile::write(specPath, *spec))
        return JobStartError::from(RunnerError::cannotWriteConfig);
    setLastSpecPath(specPath);
    setLastRunFolder(runFolder);

    const qint64 base = resumed ? SyntheticJob::countJSONLRecords(
                                QDir(outputDir).filePath(u"output_full.jsonl"_s))
                                : 0;
    configureProgress(std::max<qint64>(config.numSamples, 0), u"Synthetic generation"_s, base);
    if (base > 0)
        appendSystemLine(u"Continuing synthetic progress from "_s + NumberText::integer(base)
                         + u" existing records."_s);
    appendSystemLine(u"Run folder: "_s + runFolder);

    QMap<QString, QString> extra;
    QString key = config.apiKey.trimmed();
    if (key.isEmpty())
        key = savedSyntheticAPIKey.value_or(QString()).trimmed();
    if (!key.isEmpty())
        extra.insert(u"SYNTHETIC_OPENAI_API_KEY"_s, key);
    return launch(pythonExecutable, SyntheticJob::arguments(config, outputDir, resumed),
                  packagePath, workingDirectory, std::nullopt, huggingFaceToken, extra,
                  std::move(onCompletion));
}

PythonJobRunner::StartResult PythonJobRunner::startHFUpload(
        const HFUploadConfig &config, HFUploadTarget target, const QString &pythonExecutable,
        const QString &packagePath, const QString &workingDirectory, const QString &outputRoot,
        const std::optional<QString> &huggingFaceToken, Completion onCompletion)
{
    if (m_running)
        return JobStartError::from(RunnerError::alreadyRunning);
    prepareRun();

    const QString folderName = RunFolderNamer::makeName({u"hf-upload"_s}, m_options.clock());
    const auto runFolder = RunFolders::make(outputRoot, folderName);
    if (!runFolder)
        return JobStartError::from(runFolder.error());
    const QString specPath = QDir(*runFolder).filePath(u"hf_upload_spec.json"_s);
    if (!AtomicFile::write(specPath, config.runSpecData(target)))
        return JobStartError::from(RunnerError::cannotWriteConfig);
    setLastSpecPath(specPath);
    setLastRunFolder(*runFolder);

    configureProgress(std::nullopt, u"Upload"_s, 0);
    appendSystemLine(u"Upload spec: "_s + specPath);
    const QStringList arguments{u"Backend/hf_upload.py"_s, u"--spec"_s, specPath};
    const QString display = u"Upload "_s + title(target) + u" to Hugging Face"_s;
    return launch(pythonExecutable, arguments, packagePath, workingDirectory, display,
                  huggingFaceToken, {}, std::move(onCompletion));
}

PythonJobRunner::StartResult PythonJobRunner::startPackageUpdate(const QString &pythonExecutable,
                                                                 const QString &packagePath,
                                                                 const QString &workingDirectory,
                                                                 bool forceReinstall,
                                                                 Completion onCompletion)
{
    if (m_running)
        return JobStartError::from(RunnerError::alreadyRunning);
    prepareRun();
    if (!RunFolders::occupied(workingDirectory))
        return JobStartError::from(RunnerError::invalidWorkingDirectory);
    if (!RunFolders::occupied(packagePath))
        return JobStartError::from(RunnerError::invalidPackagePath);

    configureProgress(std::nullopt, PackageUpdateScript::progressLabel(forceReinstall), 0);
    const QString script = PackageUpdateScript::build(pythonExecutable, packagePath, forceReinstall);
    // The user's own login shell gives the user's PATH (uv, git); no token reaches the script.
    const JobProcess::Command command{m_options.loginShell,
                                      {u"-lc"_s, script},
                                      workingDirectory,
                                      JobEnvironment::build(m_options.environment(), packagePath,
                                                            std::nullopt)};
    return startProcess(command, PackageUpdateScript::displayCommand(forceReinstall),
                        u"Package update exited with status "_s, std::move(onCompletion));
}

PythonJobRunner::StartResult PythonJobRunner::launch(
        const QString &pythonExecutable, const QStringList &arguments, const QString &packagePath,
        const QString &workingDirectory, const std::optional<QString> &displayCommand,
        const std::optional<QString> &huggingFaceToken,
        const QMap<QString, QString> &extraEnvironment, Completion onCompletion)
{
    const JobProcess::Command command{pythonExecutable, arguments, workingDirectory,
                                      JobEnvironment::build(m_options.environment(), packagePath,
                                                            huggingFaceToken, extraEnvironment)};
    const QString text = displayCommand.value_or(
            (QStringList{pythonExecutable} + arguments).join(u' '));
    return startProcess(command, text, u"Job exited with status "_s, std::move(onCompletion));
}

PythonJobRunner::StartResult PythonJobRunner::startProcess(const JobProcess::Command &command,
                                                           const QString &commandText,
                                                           const QString &endLinePrefix,
                                                           Completion onCompletion)
{
    auto *process = new JobProcess(m_jobSerial, m_options.stopGracePeriod, this);
    m_process = process;
    setCurrentCommand(commandText);
    appendSystemLine(u"Launching "_s + commandText);

    connect(process, &JobProcess::outputRead, this, [this, process](const QByteArray &bytes) {
        // Output of a process the runner has moved on from is not this job's.
        if (process->serial() == m_jobSerial)
            consumeOutput(bytes);
    });
    connect(process, &JobProcess::ended, this,
            [this, process, endLinePrefix, onCompletion](const ProcessOutcome &outcome) {
                onProcessEnded(process, outcome, endLinePrefix, onCompletion);
            });

    if (const auto error = process->start(command)) {
        // A process that never started is never signalled and never reports an end.
        m_process = nullptr;
        process->deleteLater();
        return JobStartError::system(*error);
    }
    setRunning(true);
    setPaused(false);
    setStartedAt(m_options.clock());
    return commandText;
}

void PythonJobRunner::onProcessEnded(JobProcess *process, const ProcessOutcome &outcome,
                                     const QString &endLinePrefix, const Completion &onCompletion)
{
    process->deleteLater();
    if (process->serial() == m_jobSerial) {
        // The unfinished last line of the output comes before the end line.
        finishOutput();
        setRunning(false);
        setPaused(false);
        finishProgressIfPossible();
        appendSystemLine(endLinePrefix + NumberText::integer(qint64(outcome.status())) + u'.');
        if (m_process == process)
            m_process = nullptr;
        flushMetricsNow();
        emit jobEnded(outcome);
    }
    if (onCompletion)
        onCompletion(outcome);
}

} // namespace tessarine
