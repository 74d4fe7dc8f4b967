#pragma once

#include "model/processoutcome.h"

#include <QObject>
#include <QProcess>
#include <QString>

#include <chrono>
#include <optional>

class QTimer;

namespace tessarine {

// One launch of a job's child process.
//
// The child runs in a process group of its own, with standard output and standard error merged
// into one pipe and standard input from the null device. Pause, resume and stop signal the whole
// group, so that worker processes the job starts stop and go on with it. Each launch has its own
// serial number: the runner uses it to tell the output and the end of a process it has moved on
// from apart from those of its current job.
class JobProcess : public QObject
{
    Q_OBJECT

public:
    struct Command
    {
        QString program;
        QStringList arguments;
        QString workingDirectory;
        QProcessEnvironment environment;
    };

    // `stopGrace` is how long the job has to act on SIGTERM when the application dies without
    // stopping it, before it is killed.
    explicit JobProcess(quint64 serial,
                        std::chrono::milliseconds stopGrace = std::chrono::seconds(10),
                        QObject *parent = nullptr);
    ~JobProcess() override;

    quint64 serial() const { return m_serial; }
    // Starts the command and waits until it has been executed or has failed to start. Returns
    // the facility's error text on failure; the object then never signals or reports anything.
    std::optional<QString> start(const Command &command);
    bool isStarted() const { return m_started; }
    bool hasEnded() const { return m_ended; }
    qint64 processId() const { return m_processId; }

    // SIGSTOP / SIGCONT to the group. On failure returns the system's reason and nothing changed.
    std::optional<QString> pause();
    std::optional<QString> resume();
    // SIGTERM, then SIGCONT so that a paused group can act on it; SIGKILL when the process is
    // still there after `grace`. Returns at once.
    void terminate(std::chrono::milliseconds grace);

signals:
    // Bytes as read from the pipe, in order. Every byte read before `ended` is delivered first.
    void outputRead(const QByteArray &bytes);
    // How the process ended: its exit code, or the signal that ended it.
    void ended(const tessarine::ProcessOutcome &outcome);

private:
    std::optional<QString> signalGroup(int signalNumber) const;
    void endingSignal(int signalNumber) const;
    void readAvailable();
    void onFinished(int exitCode, QProcess::ExitStatus status);

    quint64 m_serial;
    QProcess *m_process;
    QTimer *m_killTimer = nullptr;
    qint64 m_processId = 0;
    bool m_started = false;
    bool m_ended = false;
};

} // namespace tessarine
