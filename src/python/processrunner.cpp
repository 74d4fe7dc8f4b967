#include "python/processrunner.h"

#include "model/coreguard.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace tessarine::ProcessRunner {

namespace {

int toMsecs(std::chrono::milliseconds duration)
{
    return int(std::clamp<qint64>(duration.count(), 0, std::numeric_limits<int>::max()));
}

int remainingMsecs(const QDeadlineTimer &deadline)
{
    return toMsecs(std::chrono::milliseconds(deadline.remainingTime()));
}

// The child made itself a group leader; signalling the group reaches whatever it started too.
// Right after the fork the group may not exist yet, so fall back to the child alone.
void signalGroup(qint64 pid, int signal)
{
    if (pid <= 0)
        return;
    if (::kill(-pid_t(pid), signal) != 0)
        ::kill(pid_t(pid), signal);
}

} // namespace

QString decodeUtf8(const QByteArray &bytes)
{
    // Stateless: a character cut off at the end is an error too, not held back for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

ShellResult run(const QString &executable, const QStringList &arguments,
                const QProcessEnvironment &environment, const ProcessLimits &limits)
{
    if (limits.stop.stop_requested())
        return {};
    const QDeadlineTimer deadline(limits.timeout);
    QProcess process;
    process.setProgram(executable.isEmpty() ? executable : QFileInfo(executable).absoluteFilePath());
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    // An exec failure comes back at once through Qt's start-up pipe.
    if (!process.waitForStarted(remainingMsecs(deadline))) {
        const QString reason = process.errorString();
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(toMsecs(limits.killGrace));
        }
        return {ProcessOutcome::failedToStart(reason), {}, {}};
    }

    const qint64 pid = process.processId();
    bool limitPassed = false;
    {
        // Runs at once when the stop came while the child was starting; only while it runs.
        const std::stop_callback killOnStop(limits.stop, [pid] { signalGroup(pid, SIGKILL); });
        // waitForFinished returns when the child itself has been reaped, whether or not a
        // descendant still holds the pipes; Qt then drains what is buffered and closes its ends.
        if (!process.waitForFinished(remainingMsecs(deadline))) {
            limitPassed = true;
            signalGroup(pid, SIGTERM);
            if (!process.waitForFinished(toMsecs(limits.killGrace))) {
                signalGroup(pid, SIGKILL);
                process.waitForFinished(toMsecs(limits.killGrace));
            }
        }
    }
    if (process.state() != QProcess::NotRunning)
        return {ProcessOutcome::timedOut(), {}, {}};

    const ProcessOutcome ended = ProcessOutcome::finished(process.exitStatus()
                                                                  == QProcess::CrashExit,
                                                          process.exitCode());
    return {limitPassed ? ProcessOutcome::timedOut(ended.status()) : ended,
            decodeUtf8(process.readAllStandardOutput()),
            decodeUtf8(process.readAllStandardError())};
}

} // namespace tessarine::ProcessRunner
