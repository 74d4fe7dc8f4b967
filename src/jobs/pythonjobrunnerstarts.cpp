// How a PythonJobRunner starts a described job, and takes back what it made when the job does
// not start.

#include "jobs/jobprocess.h"
#include "jobs/pythonjobrunner.h"
#include "jobs/runfolders.h"
#include "jobs/runoutcomewriter.h"
#include "model/atomicfile.h"
#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/runfoldernamer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// The jobs' working directory must be a folder: the process is started in it.
bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// What a start has put on disk so far, taken away again when the job does not start after all:
// a refused or failed start leaves no run folder behind, and a continued generation's folder
// gets its earlier spec file back.
class StartFootprint
{
public:
    // A run folder that this start made (empty: none).
    explicit StartFootprint(QString madeRunFolder)
        : m_runFolder(std::move(madeRunFolder))
    {}

    // Makes the folder with its missing parents, noting each one this start made.
    bool makeFolder(const QString &folder)
    {
        QStringList missing;
        for (QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
             !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
             path = QFileInfo(path).path()) {
            missing.prepend(path);
            if (QFileInfo(path).isRoot())
                break;
        }
        if (!QDir().mkpath(folder))
            return false;
        m_folders += missing;
        return true;
    }

    // Writes the job's settings file, keeping the bytes of the one it replaces. On failure, why
    // (the file system's own words, such as "No space left on device") and where.
    std::optional<QString> writeSpec(const QString &path, const QByteArray &bytes)
    {
        const auto because = [&path](const QString &cause) -> QString {
            return cause + u" ("_s + QDir::toNativeSeparators(path) + u')';
        };
        QFile earlier(path);
        if (earlier.exists()) {
            if (QFileInfo(path).isDir())
                return because(
                        QCoreApplication::translate("PythonJobRunner",
                                                    "A folder of that name is in its place"));
            // Too big to be a spec file of ours: it is not put back, and not replaced either.
            if (earlier.size() > 16 * 1024 * 1024)
                return because(QCoreApplication::translate(
                        "PythonJobRunner",
                        "A file too large to be a settings file is in its place"));
            if (!earlier.open(QIODevice::ReadOnly))
                return because(earlier.errorString());
            m_earlierSpec = earlier.readAll();
        }
        if (const auto written = AtomicFile::write(path, bytes); !written)
            return because(written.error().message());
        m_specPath = path;
        return std::nullopt;
    }

    // Takes back what was made, newest first. Only empty folders are removed, so nothing that
    // anything else put there in the meantime goes with them.
    void undo()
    {
        if (!m_specPath.isEmpty()) {
            if (m_earlierSpec)
                (void) AtomicFile::write(m_specPath, *m_earlierSpec);
            else
                QFile::remove(m_specPath);
        }
        for (auto folder = m_folders.crbegin(); folder != m_folders.crend(); ++folder)
            QDir().rmdir(*folder);
        if (!m_runFolder.isEmpty())
            QDir().rmdir(m_runFolder);
    }

private:
    QString m_runFolder;
    QStringList m_folders; // parents before children
    QString m_specPath;
    std::optional<QByteArray> m_earlierSpec;
};

} // namespace

void PythonJobRunner::prepareRun()
{
    // From here on, output and the end of any earlier process are no longer this job's.
    ++m_jobSerial;
    clearLog();
    clearMetrics();
    setLastSpecPath(QString());
    setLastRunFolder(QString());
    m_metricsFlushTimer->stop();
    m_metricsSchedule.reset();
    m_metricsWriteFailure.reset();
    m_outcomeWriteFailure.reset();
    m_outcome.reset();
    m_parser.reset();
    m_decoder.reset();
    m_longLine.reset();
    setStartedAt(std::nullopt);
    setLastEnding(std::nullopt);
    setProgress(JobProgress());
}

PythonJobRunner::StartResult PythonJobRunner::start(const Plan &plan, Completion onCompletion)
{
    // The one place a start asks whether a job runs: nothing is planned, checked or cleared then.
    if (m_running)
        return JobStartError::from(RunnerError::alreadyRunning);
    const Expected<JobLaunch, JobStartError> launch = plan();
    if (!launch)
        return launch.error();
    return startDescribed(*launch, std::move(onCompletion));
}

PythonJobRunner::StartResult PythonJobRunner::start(const JobLaunch &description,
                                                    Completion onCompletion)
{
    return start([&description]() -> Expected<JobLaunch, JobStartError> { return description; },
                 std::move(onCompletion));
}

PythonJobRunner::StartResult PythonJobRunner::startDescribed(const JobLaunch &description,
                                                             Completion onCompletion)
{
    prepareRun();
    m_secretMask = SecretMask(description.secrets);
    m_secretWatch = SecretOutputWatch(m_secretMask);
    for (const JobLaunch::Requirement &requirement : description.requirements) {
        if (!isFolder(requirement.folder))
            return requirement.otherwise;
    }
    if (description.refusal)
        return *description.refusal;
    if (!description.outputRoot.isEmpty() && !QDir().mkpath(description.outputRoot))
        return JobStartError::from(RunnerError::invalidOutputRoot);
    QString madeRunFolder;
    if (description.makesRunFolder) {
        if (!QDir().mkpath(description.runFolder))
            return JobStartError::from(RunnerError::invalidOutputRoot);
        madeRunFolder = description.runFolder;
    }
    return startPrepared(description, std::move(onCompletion), madeRunFolder);
}

PythonJobRunner::StartResult PythonJobRunner::startPrepared(const JobLaunch &description,
                                                            Completion onCompletion,
                                                            const QString &madeRunFolder)
{
    StartFootprint footprint(madeRunFolder);
    const auto failed = [&](JobStartError error) -> StartResult {
        footprint.undo();
        setLastSpecPath(QString());
        setLastRunFolder(QString());
        return error;
    };
    for (const QString &folder : description.foldersToMake) {
        if (!footprint.makeFolder(folder))
            return failed(JobStartError::system(tr("Could not create the folder %1.").arg(folder)));
    }
    if (const auto &spec = description.spec) {
        const QString fileName = QFileInfo(spec->path).fileName();
        // A configuration the file cannot hold says which setting it is.
        if (!spec->bytes)
            return failed(JobStartError::configNotWritten(fileName, spec->bytes.error().message()));
        if (const auto failure = footprint.writeSpec(spec->path, *spec->bytes))
            return failed(JobStartError::configNotWritten(fileName, *failure));
    }
    setLastSpecPath(description.spec ? description.spec->path : QString());
    setLastRunFolder(description.runFolder);
    const ProgressPlan &plan = description.progress;
    setProgress(JobProgress::configured(plan.total, plan.label, plan.initial, plan.totalFromOutput));
    for (const QString &note : description.notes)
        appendSystemLine(note);
    StartResult started = startProcess(description, std::move(onCompletion));
    if (!started)
        return failed(started.error());
    return started;
}

PythonJobRunner::StartResult PythonJobRunner::startProcess(const JobLaunch &description,
                                                           Completion onCompletion)
{
    JobHandle *process = m_options.launcher ? m_options.launcher(this)
                                            : new JobProcess(m_options.stopGracePeriod, this);
    m_process = process;
    setCurrentCommand(description.displayCommand);
    appendSystemLine(tr("Launching %1").arg(description.displayCommand));

    const quint64 serial = m_jobSerial;
    connect(process, &JobHandle::outputRead, this, [this, serial](const QByteArray &bytes) {
        // Output of a process the runner has moved on from is not this job's.
        if (serial == m_jobSerial)
            consumeOutput(bytes);
    });
    connect(process, &JobHandle::ended, this,
            [this, process, serial,
             end = JobEnd{description.endLineSubject, description.runFolder,
                          description.recordsFolder,
                          description.spec ? description.spec->path : QString()},
             onCompletion](const ProcessOutcome &outcome) {
                onProcessEnded(process, serial, outcome, end, onCompletion);
            });

    if (const auto error = process->start(description)) {
        // A process that never started is never signalled and never reports an end.
        m_process = nullptr;
        process->deleteLater();
        return JobStartError::system(*error);
    }
    m_liveProcesses.append(process);
    const QDateTime started = m_options.clock();
    // From now on the run folder says the job runs, until its end is written: a record that
    // still says so once no process runs it tells of a job cut short with the application.
    // Asked for before the start is announced, which lists the run folders again.
    if (!description.runFolder.isEmpty()) {
        m_outcome = RunOutcome::started(started, m_progress.current, m_progress.total);
        writeOutcome(description.runFolder, *m_outcome);
    }
    setRunning(true);
    setPaused(false);
    setStartedAt(started);
    return description.displayCommand;
}

void PythonJobRunner::onProcessEnded(JobHandle *process, quint64 serial,
                                     const ProcessOutcome &outcome, const JobEnd &end,
                                     const Completion &onCompletion)
{
    process->deleteLater();
    m_liveProcesses.removeAll(process);
    const bool current = serial == m_jobSerial;
    if (current) {
        finishOutput(); // the unfinished last line of the output comes before the end line
        // Nothing of the job's own is logged after its output: its secrets are let go.
        m_secretMask = SecretMask();
        m_secretWatch = SecretOutputWatch();
    }
    // A generation that failed before its first record leaves nothing to continue or upload:
    // its folder goes before anyone hears of the end and lists the run folders again. A job that
    // reported samples has a metrics file to write there, and keeps it. It goes on the record
    // writer's queue, after the record a stop has just asked for: a record half written would
    // read as a file of the user's and keep the folder.
    const bool mayTakeBack = !outcome.succeeded() && !end.recordsFolder.isEmpty()
                             && (!current || m_metrics.isEmpty());
    const auto takeBack = [end] {
        return RunFolders::takeBackEmptyGeneration(end.runFolder, end.recordsFolder, end.specFile,
                                                   QDir(end.runFolder)
                                                           .filePath(RunOutcome::filename()));
    };
    if (!current) {
        if (mayTakeBack)
            m_outcomeWriter->after(takeBack, nullptr);
        if (onCompletion)
            onCompletion(outcome);
        announceIfSettled();
        return;
    }
    // stop() lets go of the process it ends: one still held ended on its own.
    if (m_process == process)
        setLastEnding(JobEnding::ended(outcome));
    setRunning(false);
    setPaused(false);
    finishProgressIfPossible();
    appendSystemLine(processEndLine(end.lineSubject, outcome, m_process != process));
    if (m_process == process)
        m_process = nullptr;
    // The end is announced once the files hold every sample and how the job ended: whoever acts
    // on it (a notification, the run history) finds the run complete.
    ++m_endingJobs;
    auto writesLeft = std::make_shared<int>(2);
    const auto written = [this, serial, outcome, onCompletion, writesLeft] {
        if (--*writesLeft > 0)
            return;
        if (serial == m_jobSerial)
            emit jobEnded(outcome);
        if (onCompletion)
            onCompletion(outcome);
        --m_endingJobs;
        announceIfSettled();
    };
    flushMetricsNow(written);
    std::optional<RunOutcome> ended;
    if (m_outcome) {
        m_outcome = endedOutcome();
        ended = m_outcome;
    }
    const auto record = [this, folder = end.runFolder, ended, written](bool takenBack) {
        // A folder taken back has no record to keep.
        if (ended && !takenBack)
            writeOutcome(folder, *ended, written);
        else
            written();
    };
    if (!mayTakeBack) {
        record(false);
        return;
    }
    m_outcomeWriter->after(takeBack, [this, serial, folder = end.runFolder, record](bool takenBack) {
        if (takenBack && serial == m_jobSerial) {
            appendSystemLine(
                    tr("No record was written, so the run folder was removed: %1").arg(folder));
            // The screens name the last run's folder, and open it: there is none now.
            setLastSpecPath(QString());
            setLastRunFolder(QString());
        }
        record(takenBack);
    });
}

} // namespace tessarine
