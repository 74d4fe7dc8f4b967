#include "jobs/jobprocess.h"

#include "jobs/outputdrain.h"
#include "jobs/parentdeathwatch.h"
#include "model/coreguard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace tessarine {

namespace {
Q_LOGGING_CATEGORY(lcJobs, "org.tessarine.Tessarine.jobs")

// The watcher program: beside the application, where an installed one has it, or where the
// build put it (tests run from folders of their own). Looked for once.
const QByteArray &watcherProgram()
{
    static const QByteArray program = [] {
        const QString folder = QCoreApplication::applicationDirPath();
        const QStringList candidates{folder + u"/tessarine-jobwatcher",
                                     folder + u'/' + QStringLiteral(TESSARINE_JOBWATCHER_INSTALLED),
                                     QStringLiteral(TESSARINE_JOBWATCHER_PATH)};
        for (const QString &candidate : candidates) {
            const QFileInfo file(candidate);
            if (file.isFile() && file.isExecutable())
                return QFile::encodeName(file.absoluteFilePath());
        }
        qCWarning(lcJobs) << "tessarine-jobwatcher was not found: a job will not be ended "
                             "with its workers if the application crashes";
        return QByteArray();
    }();
    return program;
}
} // namespace

JobProcess::JobProcess(std::chrono::milliseconds stopGrace, QObject *parent)
    : JobHandle(parent)
    , m_process(new QProcess(this))
    , m_stopGrace(stopGrace)
{
    // The child's output goes to a pipe of the job's own (see start()): Qt's channels stay unused.
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    m_process->setStandardInputFile(QProcess::nullDevice());
    connect(m_process, &QProcess::finished, this, &JobProcess::onFinished);
}

JobProcess::~JobProcess()
{
    // The owner is going away with the job still running: end the whole group, so that no
    // worker is left behind, giving the job a moment to act on SIGTERM first.
    if (m_started && !m_ended) {
        m_process->disconnect(this);
        signalGroup(SIGTERM);
        signalGroup(SIGCONT);
        if (!m_process->waitForFinished(1000)) {
            signalGroup(SIGKILL);
            // Bounded: a process stuck in the kernel must not hang the application's exit.
            m_process->waitForFinished(5000);
        }
    }
    // The pipe stays open until the job has had its chance to end: writing into a closed one
    // would end it by SIGPIPE instead. The reading thread ends before anything else goes.
    m_drain.reset();
}

std::optional<QString> JobProcess::start(const JobLaunch &launch)
{
    // Standard output and standard error both write into one pipe, read by the drain. Both ends
    // close on exec, so that no other child keeps the pipe open; the child's copies are made
    // after the fork, after Qt has set up its standard descriptors.
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return qt_error_string(errno);
    const int readEnd = pipeEnds[0];
    const int writeEnd = pipeEnds[1];
    // Runs in the child between fork and exec: a group of its own, so that one signal to the
    // group reaches the job's worker processes too; and the job ends with the application
    // even when the application dies without ending it.
    const int grace = int(
            std::clamp<qint64>(m_stopGrace.count(), 0, std::numeric_limits<int>::max()));
    const QByteArray &program = watcherProgram();
    m_process->setChildProcessModifier([application = ::getpid(), grace, writeEnd, program] {
        ::dup2(writeEnd, STDOUT_FILENO);
        ::dup2(writeEnd, STDERR_FILENO);
        ::setpgid(0, 0);
        ParentDeathWatch::arm(application, program.isEmpty() ? nullptr : program.constData(), grace);
    });
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    // Newer Qt forks where a modifier is set unless told otherwise: a fork would copy the
    // application's whole memory. The modifier makes system calls only.
    m_process->setUnixProcessParameters(QProcess::UnixProcessFlag::UseVFork);
#endif
    m_process->setProgram(launch.program);
    m_process->setArguments(launch.arguments);
    m_process->setWorkingDirectory(launch.workingDirectory);
    m_process->setProcessEnvironment(launch.environment);
    m_process->start(QIODevice::ReadOnly);
    // Exec either happens or fails at once; the wait only collects that answer, and is bounded
    // so that an interpreter on a hung file system cannot freeze the window for good.
    const bool started = m_process->waitForStarted(30000);
    // The child has its copies: the pipe ends once every writer of the job has closed it.
    ::close(writeEnd);
    if (!started) {
        ::close(readEnd);
        const QString error = m_process->errorString();
        m_process->disconnect(this);
        if (m_process->state() != QProcess::NotRunning)
            m_process->kill();
        return error;
    }
    m_drain = std::make_unique<OutputDrain>(readEnd, [this] { postDeliver(); });
    m_started = true;
    m_processId = m_process->processId();
    return std::nullopt;
}

std::optional<QString> JobProcess::signalGroup(int signalNumber) const
{
    if (!m_started || m_processId <= 0)
        return QCoreApplication::translate("JobProcess", "The process is not running.");
    if (::kill(-static_cast<pid_t>(m_processId), signalNumber) != 0)
        return qt_error_string(errno);
    return std::nullopt;
}

void JobProcess::endingSignal(int signalNumber) const
{
    // A job that left its process group is still reached through its own process.
    if (const auto error = signalGroup(signalNumber)) {
        qCDebug(lcJobs) << "Signal" << signalNumber << "to job group" << m_processId
                        << "failed:" << *error;
        ::kill(static_cast<pid_t>(m_processId), signalNumber);
    }
}

std::optional<QString> JobProcess::pause()
{
    if (m_ended)
        return QCoreApplication::translate("JobProcess", "The process has already ended.");
    return signalGroup(SIGSTOP);
}

std::optional<QString> JobProcess::resume()
{
    if (m_ended)
        return QCoreApplication::translate("JobProcess", "The process has already ended.");
    return signalGroup(SIGCONT);
}

void JobProcess::terminate(std::chrono::milliseconds grace)
{
    if (!m_started || m_ended)
        return;
    // A stopped process keeps SIGTERM pending until it may continue, so wake it after asking.
    endingSignal(SIGTERM);
    endingSignal(SIGCONT);
    if (!m_killTimer) {
        m_killTimer = new QTimer(this);
        m_killTimer->setSingleShot(true);
        connect(m_killTimer, &QTimer::timeout, this, [this] {
            if (m_ended)
                return;
            qCInfo(lcJobs) << "Job" << m_processId << "ignored SIGTERM; sending SIGKILL";
            endingSignal(SIGKILL);
        });
    }
    m_killTimer->start(grace);
}

void JobProcess::kill()
{
    if (!m_started || m_ended)
        return;
    if (m_killTimer)
        m_killTimer->stop();
    endingSignal(SIGKILL);
}

// Called on the drain's thread, and on the owner's.
void JobProcess::postDeliver()
{
    // One delivery waits at a time: the drain's cue and a delivery that ran out of time may
    // both ask for one.
    if (!m_deliveryPosted.exchange(true))
        QMetaObject::invokeMethod(this, &JobProcess::deliver, Qt::QueuedConnection);
}

// Slices until the budget is spent, then the next pass of the event loop: a backlog of output is
// parsed in pieces between the window's other work. The end comes after the last slice.
//
// Each slice is sized to what the owner can take in the time left, at the pace it took the
// slices before: the budget is checked only between slices, and on a loaded machine a full slice
// can cost several times its usual time (fresh memory faulted in, caches lost to other work).
// A slow slice shrinks the next ones at once; fast ones let them grow back by degrees.
void JobProcess::deliver()
{
    m_deliveryPosted = false;
    if (!m_drain)
        return;
    const QDeadlineTimer deadline(DeliveryBudget, Qt::PreciseTimer);
    QElapsedTimer sliceTime;
    for (bool first = true;; first = false) {
        if (!first && deadline.hasExpired()) {
            postDeliver();
            return;
        }
        if (m_chunkAt >= m_chunk.size()) {
            if (!m_chunk.isNull())
                m_drain->giveBack(std::exchange(m_chunk, QByteArray()));
            std::optional<QByteArray> chunk = m_drain->take();
            if (!chunk)
                break;
            m_chunk = std::move(*chunk);
            m_chunkAt = 0;
        }
        const double fits = double(std::max<qint64>(deadline.remainingTimeNSecs(), 0))
                            * m_bytesPerNanosecond;
        const qsizetype size = std::min(qsizetype(std::clamp(fits, double(SmallestSlice),
                                                             double(SliceSize))),
                                        m_chunk.size() - m_chunkAt);
        const QByteArray slice = size == m_chunk.size() ? m_chunk : m_chunk.mid(m_chunkAt, size);
        m_chunkAt += size;
        sliceTime.start();
        emit outputRead(slice);
        // A slice of a few bytes (the end of a chunk) says little about the owner's pace.
        if (size >= SmallestSlice) {
            const double pace = double(size)
                                / double(std::max<qint64>(sliceTime.nsecsElapsed(), 1));
            m_bytesPerNanosecond = pace < m_bytesPerNanosecond
                                           ? pace
                                           : m_bytesPerNanosecond
                                                     + (pace - m_bytesPerNanosecond) / 4;
        }
    }
    if (m_outcome && m_drain->isDone())
        emit ended(*std::exchange(m_outcome, std::nullopt));
}

void JobProcess::onFinished(int exitCode, QProcess::ExitStatus status)
{
    m_ended = true;
    if (m_killTimer)
        m_killTimer->stop();
    m_outcome = ProcessOutcome::finished(status == QProcess::CrashExit, exitCode);
    // Whatever the pipe holds now belongs before the end; what workers the job left behind
    // write later is no longer the job's.
    m_drain->finish();
    deliver();
}

} // namespace tessarine
