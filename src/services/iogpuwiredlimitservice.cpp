/*
 * Builds a single sysctl command that sets the wired limit, runs it through pkexec and turns the
 * way it ended into text or an error. apply() fixes the program and its arguments on the calling
 * thread, then gives the runner to runBlockingTask, and interpret() translates what the runner
 * brings back. Since the runner is a parameter, a substitute can take the place of runCommand
 * without changing the rest of the path.
 */
#include "services/iogpuwiredlimitservice.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "python/blockingtask.h"
#include "python/processrunner.h"

#include <QProcess>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::IOGPUWiredLimitService {

CommandOutcome runCommand(const QString &programPath, const QStringList &argumentList)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(programPath, argumentList);
    // -1 switches off QProcess's default 30-second limit, here and in the wait for the end below.
    if (!process.waitForStarted(-1))
        return {ProcessOutcome::failedToStart(process.errorString()), {}};
    // The child then reads end of file instead of waiting for input.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const QByteArray output = process.readAll();
    return {ProcessOutcome::finished(process.exitStatus() == QProcess::CrashExit,
                                     process.exitCode()),
            output};
}

QString limitFile()
{
    return QStringLiteral("/proc/sys/iogpu/wired_limit_mb");
}

qint64 clampedLimitMB(qint64 limitMB)
{
    // 500 becomes 1024 and 2000000 becomes 1048576.
    return std::clamp(limitMB, minimumLimitMB, maximumLimitMB);
}

QString program()
{
    return u"/usr/bin/pkexec"_s;
}

QStringList arguments(qint64 limitMB)
{
    // Only digits of the clamped number reach the command, so nothing typed can change it.
    return {u"/usr/sbin/sysctl"_s, u"-w"_s,
            u"iogpu.wired_limit_mb="_s + NumberText::integer(clampedLimitMB(limitMB))};
}

Expected<QString, IOGPUWiredLimitError> interpret(const CommandOutcome &outcome)
{
    if (outcome.ended.kind() == ProcessOutcome::Kind::failedToStart)
        return IOGPUWiredLimitError{IOGPUWiredLimitError::Kind::couldNotStart,
                                    outcome.ended.startError()};
    QString text = ProcessRunner::decodeUtf8(outcome.output).trimmed();
    if (outcome.ended.succeeded())
        return text;
    // A failure without output still needs a message to show.
    if (text.isEmpty())
        text = u"administrator approval was cancelled or sysctl failed"_s;
    return IOGPUWiredLimitError{IOGPUWiredLimitError::Kind::failed, text};
}

QFuture<Expected<QString, IOGPUWiredLimitError>> apply(qint64 limitMB, CommandRunner runner)
{
    const QString programPath = program();
    const QStringList argumentList = arguments(limitMB);
    // The command waits for the user's approval: its thread goes back to the pool meanwhile.
    return runBlockingTask([runner = std::move(runner), programPath, argumentList] {
        return interpret(runner(programPath, argumentList));
    });
}

} // namespace tessarine::IOGPUWiredLimitService
