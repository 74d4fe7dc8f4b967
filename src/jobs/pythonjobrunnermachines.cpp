// How a PythonJobRunner runs a job on another machine: the mirror folder that stands in for its
// run folder here, leaving the job to run on there when the application quits, and following it
// again at the next launch.

#include "jobs/pythonjobrunner.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/runfilenames.h"
#include "model/trainingmetricio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine {

PythonJobRunner::StartResult PythonJobRunner::startMirrored(const JobLaunch &description,
                                                            Completion onCompletion)
{
    // The requirements name the machine's folders: the machine checks them.
    if (description.refusal)
        return *description.refusal;
    const QString folder = description.mirror->folder;
    if (folder.isEmpty() || !QDir().mkpath(QFileInfo(folder).absolutePath())
        || QFileInfo::exists(folder) || !QDir().mkdir(folder))
        return JobStartError::from(RunnerError::invalidOutputRoot);
    return startPrepared(description, std::move(onCompletion), folder);
}

namespace {

// Why the job cannot be followed here: the lock's holder, in words.
QString heldElsewhere(QLockFile &lock, const QString &machine)
{
    qint64 pid = 0;
    QString host;
    QString application;
    lock.getLockInfo(&pid, &host, &application);
    // A lock of another computer (a folder on a shared disk, or a renamed one) is never judged
    // left over here, as its process cannot be looked at: the user is told how to let it go.
    if (lock.error() == QLockFile::LockFailedError && !host.isEmpty()
        && host != QSysInfo::machineHostName()) {
        return PythonJobRunner::tr("Tessarine on the computer %1 (process %2) follows the job on "
                                   "%3 already: it is not followed here as well, so that no "
                                   "sample is counted twice. If it no longer runs there, remove "
                                   "%4 and open Tessarine again.")
                .arg(host)
                .arg(pid)
                .arg(machine)
                .arg(QDir::toNativeSeparators(lock.fileName()));
    }
    if (lock.error() == QLockFile::LockFailedError) {
        return PythonJobRunner::tr("Another Tessarine (process %1) follows the job on %2 already: "
                                   "it is not followed here as well, so that no sample is "
                                   "counted twice.")
                .arg(pid)
                .arg(machine);
    }
    return PythonJobRunner::tr("The folder here of the job on %1 cannot be marked as followed: "
                               "check that it can be written.")
            .arg(machine);
}

} // namespace

std::optional<QString> PythonJobRunner::followedElsewhere(const QString &mirrorFolder,
                                                          const QString &machine)
{
    QLockFile lock(QDir(mirrorFolder).filePath(RunFileNames::followLock()));
    // Held only while its holder runs: the lock of an application that was killed is taken over.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return std::nullopt;
    return heldElsewhere(lock, machine);
}

std::optional<QString> PythonJobRunner::lockFollowing(const QString &mirrorFolder,
                                                      const QString &machine)
{
    auto lock = std::make_shared<QLockFile>(QDir(mirrorFolder).filePath(RunFileNames::followLock()));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return heldElsewhere(*lock, machine);
    m_followLock = std::move(lock);
    return std::nullopt;
}

std::optional<QString> PythonJobRunner::keepRunningThere()
{
    if (!m_running || !m_process || !m_machineRun)
        return tr("No job of this runner runs on another machine.");
    JobHandle *handle = m_process;
    m_process = nullptr;
    m_liveProcesses.removeAll(handle);
    handle->disconnect(this);
    // A paused job is to run on: it goes on before its handle lets go of the connection.
    if (m_paused) {
        (void) handle->resume();
        QTimer::singleShot(1000, handle, &QObject::deleteLater);
    } else {
        handle->deleteLater();
    }
    m_machineRun->kept = true;
    const QString machine = m_machineRun->machine;
    setRunning(false);
    setPaused(false);
    setConnectionText(QString());
    if (std::optional<RunOutcome> outcome = m_files->outcome()) {
        outcome->steps = m_progress.current;
        outcome->total = m_progress.total;
        m_files->keepOutcome(*outcome);
    }
    appendSystemLine(tr("The job goes on running on %1; Tessarine follows it again at its next "
                        "launch.",
                        "%1 is a machine")
                             .arg(machine));
    // The record names where reading goes on as far as metrics.json holds the samples: a write
    // that worked moves it on (recordReadingProgress, before this), one that failed does not,
    // and a later try that works moves it on then.
    ++m_endingJobs;
    // Another application may follow it once its record says where reading goes on.
    m_files->flush([this, serial = m_jobSerial, folder = m_lastRunFolder, kept = *m_machineRun,
                    lock = std::exchange(m_followLock, nullptr)] {
        const bool same = serial == m_jobSerial && m_machineRun;
        m_files->keepFile(folder, MachineRunRecord::filename(),
                          same ? m_machineRun->encoded() : kept.encoded(), [this, lock](bool) {
                              if (lock)
                                  lock->unlock();
                              --m_endingJobs;
                              announceIfSettled();
                          });
    });
    return std::nullopt;
}

PythonJobRunner::StartResult PythonJobRunner::follow(const QString &mirrorFolder,
                                                     Completion onCompletion,
                                                     const QStringList &secrets)
{
    if (m_running)
        return JobStartError::from(RunnerError::alreadyRunning);
    const std::optional<MachineRunRecord> record = MachineRunRecord::read(mirrorFolder);
    if (!record) {
        return JobStartError::system(
                tr("%1 holds no record of a run on another machine.", "%1 is a folder")
                        .arg(QDir::toNativeSeparators(mirrorFolder)));
    }
    // Taken before anything of the last job is cleared: a refusal leaves the console as it was.
    if (const auto held = lockFollowing(mirrorFolder, record->machine))
        return JobStartError::system(*held);
    std::optional<QString> refusal;
    JobHandle *process = newHandle(JobLaunch::Mirror{mirrorFolder, record->machineId,
                                                     record->machine},
                                   refusal);
    if (!process) {
        m_followLock.reset();
        return JobStartError::system(refusal.value_or(QString()));
    }
    prepareRun();
    m_secretMask = SecretMask(secrets);
    m_secretWatch = SecretOutputWatch(m_secretMask);

    // The samples read so far, as the earlier launch left them: reading goes on after them.
    QList<TrainingMetric> samples = TrainingMetricIO::read(
            QDir(mirrorFolder).filePath(RunFileNames::metrics()));
    // A file written after the record holds samples past its offset: they come from the log
    // again.
    if (record->samples && samples.size() > *record->samples)
        samples.resize(qsizetype(*record->samples));
    for (const TrainingMetric &sample : samples)
        m_metrics.append(sample);
    if (!m_metrics.isEmpty())
        emit samplesAppended(0, m_metrics.size());
    const std::optional<RunOutcome> earlier = RunOutcome::read(mirrorFolder);
    const std::optional<qint64> total = earlier ? earlier->total : std::nullopt;
    // A generation or an upload kept running there is followed as a training run is; which
    // settings file its folder holds tells which it is.
    const QDir mirror(mirrorFolder);
    const bool generation = QFileInfo::exists(mirror.filePath(RunFileNames::syntheticSpec()));
    const bool upload = !generation
                        && QFileInfo::exists(mirror.filePath(RunFileNames::hfUploadSpec()));
    const bool training = !generation && !upload;
    const QString label = generation
                                  ? QCoreApplication::translate("JobLaunch", "Synthetic generation")
                          : upload ? QCoreApplication::translate("JobLaunch", "Upload",
                                                                 "a job's progress")
                                   : QCoreApplication::translate("JobLaunch", "Training",
                                                                 "a job's progress");
    JobProgress progress = JobProgress::configured(total, label, 0, training && !total, training);
    if (earlier && earlier->steps)
        progress.raise(*earlier->steps);
    if (!m_metrics.isEmpty())
        progress.raise(m_metrics.at(m_metrics.size() - 1).step);
    setProgress(progress);

    m_machineRun = *record;
    m_machineRun->kept = false;
    m_machineRun->following = true;
    m_machineRun->samples = m_metrics.size();
    m_outputBytes = record->logOffset;
    m_outputLineEnd = record->logOffset;
    m_files->setMark(record->logOffset);
    const QString specPath = mirror.filePath(generation ? RunFileNames::syntheticSpec()
                                             : upload   ? RunFileNames::hfUploadSpec()
                                                        : RunFileNames::trainingSpec());
    setLastSpecPath(QFileInfo::exists(specPath) ? specPath : QString());
    setLastRunFolder(mirrorFolder);
    m_process = process;
    setCurrentCommand((generation ? tr("Synthetic data on %1", "%1 is a machine")
                       : upload   ? tr("HF upload on %1", "%1 is a machine")
                                  : tr("Training on %1", "%1 is a machine"))
                              .arg(record->machine));
    appendSystemLine(tr("Following the job on %1 again from byte %2 of its log: %3",
                        "%1 is a machine, %3 a folder there")
                             .arg(record->machine, NumberText::grouped(record->logOffset),
                                  record->remoteFolder));
    connectHandle(process, JobEnd{u"Job"_s, mirrorFolder, QString(), lastSpecPath()}, onCompletion);
    if (const auto error = process->follow(record->remoteFolder, record->logOffset)) {
        m_process = nullptr;
        process->deleteLater();
        m_machineRun.reset();
        m_followLock.reset();
        m_secretMask = SecretMask();
        m_secretWatch = SecretOutputWatch();
        return JobStartError::system(*error);
    }
    m_liveProcesses.append(process);
    // No longer kept: should this launch quit without keeping it, the next does not follow it.
    if (earlier)
        m_files->keepOutcome(*earlier);
    m_files->keepFile(mirrorFolder, MachineRunRecord::filename(), m_machineRun->encoded());
    setRunning(true);
    setPaused(false);
    setStartedAt(earlier && earlier->startedAt.isValid() ? earlier->startedAt : m_options.clock());
    return currentCommand();
}

void PythonJobRunner::recordReadingProgress()
{
    if (!m_machineRun || !m_machineRun->following)
        return;
    const std::optional<RunFilesKeeper::OnDisk> onDisk = m_files->onDisk();
    if (!onDisk
        || (onDisk->mark == m_machineRun->logOffset && m_machineRun->samples == onDisk->samples))
        return;
    m_machineRun->logOffset = onDisk->mark;
    m_machineRun->samples = onDisk->samples;
    writeMachineRecord();
}

void PythonJobRunner::writeMachineRecord()
{
    if (m_machineRun && !m_lastRunFolder.isEmpty())
        m_files->keepFile(m_lastRunFolder, MachineRunRecord::filename(), m_machineRun->encoded());
}

} // namespace tessarine
