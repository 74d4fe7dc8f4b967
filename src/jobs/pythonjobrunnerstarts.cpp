// How a PythonJobRunner starts a described job, and takes back what it made when the job does
// not start.

#include "jobs/jobprocess.h"
#include "jobs/pythonjobrunner.h"
#include "jobs/runfolders.h"
#include "model/atomicfile.h"
#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/runfilenames.h"
#include "model/runfoldernamer.h"
#include "model/specfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// The jobs' working directory must be a folder: the process is started in it.
bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// A folder a job may write in: writable for this process as the kernel will judge its writes
// (the effective and file-system user, not the real one), and not the system's, which root could
// write but should not.
bool isWritableFolder(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (::faccessat(AT_FDCWD, encoded.constData(), W_OK, AT_EACCESS) != 0)
        return false;
    const QString real = QFileInfo(path).canonicalFilePath() + u'/';
    const bool system = (real.startsWith(u"/usr/"_s) && !real.startsWith(u"/usr/local/"_s))
                        || real.startsWith(u"/etc/"_s);
    return !system;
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
            return QCoreApplication::translate("JobFootprint", "%1 (%2)",
                                               "why, then the file's path")
                    .arg(cause, QDir::toNativeSeparators(path));
        };
        const QFileInfo earlier(path);
        if (earlier.isDir())
            return because(QCoreApplication::translate("JobFootprint",
                                                       "A folder of that name is in its place"));
        if (earlier.exists()) {
            // Never opened for a read unless it is a regular file: a named pipe of its name
            // would hold the start, and the window with it, until something wrote to it.
            const auto read = SpecFiles::read(path);
            if (!read) {
                const FileReadError &error = read.error();
                switch (error.kind) {
                case FileReadError::Kind::tooLarge:
                    // Too big to be a spec file of ours: it is not put back, and not replaced
                    // either.
                    return because(QCoreApplication::translate("JobFootprint",
                                                               "A file too large to be a settings "
                                                               "file is in its place"));
                case FileReadError::Kind::notAFile: {
                    // "a named pipe" begins the sentence.
                    QString what = error.detail;
                    what[0] = what[0].toUpper();
                    return because(QCoreApplication::translate("JobFootprint", "%1 is in its place",
                                                               "%1 is what is there, such as a "
                                                               "named pipe")
                                           .arg(what));
                }
                case FileReadError::Kind::absent:
                    break; // gone since the look: there is nothing to put back
                case FileReadError::Kind::denied:
                case FileReadError::Kind::failed:
                    return because(error.detail);
                }
            } else {
                m_earlierSpec = *read;
            }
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
    // Before the samples go: those of the job before that are not on the disk yet stay with the
    // keeper until they are.
    m_files->begin(m_metrics);
    clearMetrics();
    setLastSpecPath(QString());
    setLastRunFolder(QString());
    m_parser.reset();
    m_decoder.reset();
    m_longLine.reset();
    setStartedAt(std::nullopt);
    setLastEnding(std::nullopt);
    setProgress(JobProgress());
    setConnectionText(QString());
    m_machineRun.reset();
    m_outputBytes = 0;
    m_outputLineEnd = 0;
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
    if (description.mirror)
        return startMirrored(description, std::move(onCompletion));
    for (const JobLaunch::Requirement &requirement : description.requirements) {
        if (!isFolder(requirement.folder)
            || (requirement.written && !isWritableFolder(requirement.folder)))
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
        m_followLock.reset();
        if (description.mirror && m_machineRun) {
            m_machineRun.reset();
            QFile::remove(QDir(description.mirror->folder).filePath(MachineRunRecord::filename()));
        }
        footprint.undo();
        setLastSpecPath(QString());
        setLastRunFolder(QString());
        return error;
    };
    // A job on another machine makes its folders there; here its mirror holds its files.
    const auto &mirror = description.mirror;
    if (!mirror) {
        for (const QString &folder : description.foldersToMake) {
            if (!footprint.makeFolder(folder))
                return failed(
                        JobStartError::system(tr("Could not create the folder %1.").arg(folder)));
        }
    }
    QString specPath;
    if (const auto &spec = description.spec) {
        specPath = mirror ? QDir(mirror->folder).filePath(QFileInfo(spec->path).fileName())
                          : spec->path;
        const QString fileName = QFileInfo(spec->path).fileName();
        // A configuration the file cannot hold says which setting it is.
        if (!spec->bytes)
            return failed(JobStartError::configNotWritten(fileName, spec->bytes.error().message()));
        if (const auto failure = footprint.writeSpec(specPath, *spec->bytes))
            return failed(JobStartError::configNotWritten(fileName, *failure));
    }
    if (mirror) {
        MachineRunRecord record;
        record.machineId = mirror->machineId;
        record.machine = mirror->machine;
        record.remoteFolder = description.runFolder;
        record.samples = 0;
        record.following = true;
        if (const auto held = lockFollowing(mirror->folder, mirror->machine))
            return failed(JobStartError::system(*held));
        m_machineRun = record;
        if (const auto failure = record.write(mirror->folder))
            return failed(JobStartError::configNotWritten(MachineRunRecord::filename(), *failure));
    }
    setLastSpecPath(specPath);
    setLastRunFolder(mirror ? mirror->folder : description.runFolder);
    const ProgressPlan &plan = description.progress;
    setProgress(JobProgress::configured(plan.total, plan.label, plan.initial, plan.totalFromOutput,
                                        plan.trainingSteps));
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
    std::optional<QString> refusal;
    JobHandle *process = newHandle(description.mirror, refusal);
    if (!process)
        return JobStartError::system(refusal.value_or(QString()));
    m_process = process;
    setCurrentCommand(description.displayCommand);
    appendSystemLine(tr("Launching %1", "%1 is a command").arg(description.displayCommand));
    // The files the run keeps are here: in the mirror folder for a job on another machine.
    const QString runFolder = m_lastRunFolder;
    connectHandle(process,
                  JobEnd{description.endLineSubject, runFolder, description.recordsFolder,
                         m_lastSpecPath},
                  onCompletion);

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
    if (!runFolder.isEmpty())
        m_files->keepOutcome(RunOutcome::started(started, m_progress.current, m_progress.total));
    setRunning(true);
    setPaused(false);
    setStartedAt(started);
    return description.displayCommand;
}

JobHandle *PythonJobRunner::newHandle(const std::optional<JobLaunch::Mirror> &mirror,
                                      std::optional<QString> &refusal)
{
    if (!mirror) {
        return m_options.launcher ? m_options.launcher(this)
                                  : new JobProcess(m_options.stopGracePeriod, this);
    }
    JobHandle *handle = m_machineLauncher ? m_machineLauncher(mirror->machineId, this) : nullptr;
    if (!handle)
        refusal = tr("The machine %1 is no longer set up.").arg(mirror->machine);
    return handle;
}

void PythonJobRunner::connectHandle(JobHandle *process, const JobEnd &end,
                                    const Completion &onCompletion)
{
    const quint64 serial = m_jobSerial;
    connect(process, &JobHandle::outputRead, this, [this, serial](const QByteArray &bytes) {
        // Output of a process the runner has moved on from is not this job's.
        if (serial == m_jobSerial)
            consumeOutput(bytes);
    });
    connect(process, &JobHandle::connectionChanged, this, [this, process, serial] {
        if (serial == m_jobSerial && m_process == process)
            setConnectionText(process->connectionText());
    });
    connect(process, &JobHandle::startedThere, this, [this, process, serial] {
        if (serial != m_jobSerial || !m_machineRun || !process->processGroup())
            return;
        m_machineRun->processGroup = process->processGroup();
        writeMachineRecord();
    });
    connect(process, &JobHandle::ended, this,
            [this, process, serial, end, onCompletion](const ProcessOutcome &outcome) {
                onProcessEnded(process, serial, outcome, end, onCompletion);
            });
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
                                                           .filePath(RunFileNames::outcome()));
    };
    if (!current) {
        if (mayTakeBack)
            m_files->after(takeBack, nullptr);
        if (onCompletion)
            onCompletion(outcome);
        announceIfSettled();
        return;
    }
    setConnectionText(QString());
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
    // A job started before the end is announced takes the runner's record and lock: the ending
    // job's record and lock are the ones it had, so that its end is recorded and its lock let go
    // all the same.
    auto folderGone = std::make_shared<bool>(false);
    const auto written = [this, serial, outcome, onCompletion, writesLeft, folderGone,
                          machineRun = m_machineRun, folder = m_lastRunFolder,
                          lock = std::exchange(m_followLock, nullptr)] {
        if (--*writesLeft > 0)
            return;
        const auto announce = [this, serial, outcome, onCompletion, lock] {
            if (lock)
                lock->unlock();
            if (serial == m_jobSerial)
                emit jobEnded(outcome);
            if (onCompletion)
                onCompletion(outcome);
            --m_endingJobs;
            announceIfSettled();
        };
        // Its end is on the disk: a later launch has nothing more to follow, and its record says
        // so before the end is announced (whoever acts on the end may quit at once).
        const bool same = serial == m_jobSerial;
        std::optional<MachineRunRecord> record = same ? m_machineRun : machineRun;
        if (same && m_machineRun)
            m_machineRun->following = false;
        if (record && record->following && !folder.isEmpty() && !*folderGone
            && (!same || !m_lastRunFolder.isEmpty())) {
            record->following = false;
            m_files->keepFile(folder, MachineRunRecord::filename(), record->encoded(),
                              [announce](bool) { announce(); });
            return;
        }
        announce();
    };
    m_files->finish(written);
    std::optional<RunOutcome> ended;
    if (m_files->outcome())
        ended = endedOutcome();
    const auto record = [this, serial, folder = end.runFolder, ended, written,
                         folderGone](bool takenBack) {
        *folderGone = takenBack;
        // A folder taken back has no record to keep. A job that began meanwhile has the
        // keeper's files: the end goes to this job's own folder all the same.
        if (!ended || takenBack)
            written();
        else if (serial == m_jobSerial)
            m_files->keepOutcome(*ended, written);
        else
            m_files->writeEarlierOutcome(folder, *ended, written);
    };
    if (!mayTakeBack) {
        record(false);
        return;
    }
    m_files->after(takeBack, [this, serial, folder = end.runFolder, record](bool takenBack) {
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
