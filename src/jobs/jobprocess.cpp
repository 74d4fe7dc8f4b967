#include "jobs/jobprocess.h"

#include "jobs/parentdeathwatch.h"
#include "model/coreguard.h"

#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <limits>
#include <unistd.h>

namespace tessarine {

namespace {
Q_LOGGING_CATEGORY(lcJobs, "org.tessarine.Tessarine.jobs")
}

JobProcess::JobProcess(std::chrono::milliseconds stopGrace, QObject *parent)
    : JobHandle(parent)
    , m_process(new QProcess(this))
{
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardInputFile(QProcess::nullDevice());
    // Runs in the child between fork and exec: a group of its own, so that one signal to the
    // group reaches the job's worker processes too; and the job ends with the application
    // even when the application dies without ending it.
    const int grace = int(std::clamp<qint64>(stopGrace.count(), 0, std::numeric_limits<int>::max()));
    m_process->setChildProcessModifier([application = ::getpid(), grace] {
        ::setpgid(0, 0);
        ParentDeathWatch::arm(application, grace);
    });
    connect(m_process, &QProcess::readyReadStandardOutput, this, &JobProcess::readAvailable);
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
}

std::optional<QString> JobProcess::start(const JobLaunch &launch)
{
    m_process->setProgram(launch.program);
    m_process->setArguments(launch.arguments);
    m_process->setWorkingDirectory(launch.workingDirectory);
    m_process->setProcessEnvironment(launch.environment);
    m_process->start(QIODevice::ReadOnly);
    // Exec either happens or fails at once; the wait only collects that answer, and is bounded
    // so that an interpreter on a hung file system cannot freeze the window for good.
    if (!m_process->waitForStarted(30000)) {
        const QString error = m_process->errorString();
        m_process->disconnect(this);
        if (m_process->state() != QProcess::NotRunning)
            m_process->kill();
        return error;
    }
    m_started = true;
    m_processId = m_process->processId();
    return std::nullopt;
}

std::optional<QString> JobProcess::signalGroup(int signalNumber) const
{
    if (!m_started || m_processId <= 0)
        return QStringLiteral("The process is not running.");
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
        return QStringLiteral("The process has already ended.");
    return signalGroup(SIGSTOP);
}

std::optional<QString> JobProcess::resume()
{
    if (m_ended)
        return QStringLiteral("The process has already ended.");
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

void JobProcess::readAvailable()
{
    const QByteArray bytes = m_process->readAllStandardOutput();
    if (!bytes.isEmpty())
        emit outputRead(bytes);
}

void JobProcess::onFinished(int exitCode, QProcess::ExitStatus status)
{
    // Whatever the pipe still holds belongs before the end.
    readAvailable();
    m_ended = true;
    if (m_killTimer)
        m_killTimer->stop();
    emit ended(ProcessOutcome::finished(status == QProcess::CrashExit, exitCode));
}

} // namespace tessarine
