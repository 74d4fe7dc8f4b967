#pragma once

#include "jobs/jobhandle.h"

#include <QProcess>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

class QTimer;

namespace tessarine {

class OutputDrain;

// One launch of a job's child process.
//
// The child runs in a process group of its own, with standard output and standard error merged
// into one pipe and standard input from the null device. The pipe is read on a thread of its own
// (OutputDrain), so that a child printing in bulk never waits on what the owner does with its
// output; the output comes on the owner's thread in slices of SmallestSlice to SliceSize bytes,
// each as large as the owner took in the time left before, as many in one pass of the event
// loop as fit in DeliveryBudget (at least one), so that a backlog is taken in between the
// window's other work however long the owner takes over a slice. Pause, resume and stop signal
// the whole group, so that worker processes the job starts stop and go on with it. When the
// application dies without ending the job, the job and its group end all the same
// (ParentDeathWatch).
class JobProcess : public JobHandle
{
    Q_OBJECT

public:
    static constexpr qsizetype SliceSize = 16 * 1024;
    static constexpr qsizetype SmallestSlice = 2 * 1024;
    static constexpr std::chrono::milliseconds DeliveryBudget{4};

    // `stopGrace` is how long the job has to act on SIGTERM when the application dies without
    // stopping it, before it is killed.
    explicit JobProcess(std::chrono::milliseconds stopGrace = std::chrono::seconds(10),
                        QObject *parent = nullptr);
    ~JobProcess() override;

    // Starts the program and waits until it has been executed or has failed to start.
    std::optional<QString> start(const JobLaunch &launch) override;
    bool isStarted() const override { return m_started; }
    bool hasEnded() const { return m_ended; }
    qint64 processId() const { return m_processId; }

    // SIGSTOP / SIGCONT to the group.
    std::optional<QString> pause() override;
    std::optional<QString> resume() override;
    // SIGTERM, then SIGCONT so that a paused group can act on it; SIGKILL when the process is
    // still there after `grace`.
    void terminate(std::chrono::milliseconds grace) override;
    // SIGKILL to the group.
    void kill() override;

private:
    std::optional<QString> signalGroup(int signalNumber) const;
    void endingSignal(int signalNumber) const;
    void deliver();
    void postDeliver();
    void onFinished(int exitCode, QProcess::ExitStatus status);

    QProcess *m_process;
    std::chrono::milliseconds m_stopGrace;
    std::unique_ptr<OutputDrain> m_drain;
    // The chunk taken from the drain that is being handed on, and how much of it has been.
    QByteArray m_chunk;
    qsizetype m_chunkAt = 0;
    // How fast the owner has taken its slices of late; a full slice in a quarter of the budget
    // to begin with.
    double m_bytesPerNanosecond = double(SliceSize) / (1e6 * DeliveryBudget.count() / 4);
    std::atomic<bool> m_deliveryPosted = false;
    std::optional<ProcessOutcome> m_outcome; // the end, announced once the output is delivered
    QTimer *m_killTimer = nullptr;
    qint64 m_processId = 0;
    bool m_started = false;
    bool m_ended = false;
};

} // namespace tessarine
