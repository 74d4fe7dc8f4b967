#pragma once

#include "jobs/jobhandle.h"
#include "remote/sshfailure.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <chrono>
#include <optional>

class QProcess;
class QTimer;

namespace tessarine {

class RemoteShell;
class SshConnection;

// A job on another machine, as its runner drives it: the JobHandle of a trainer started over
// an SshConnection, detached from it (a session and process group of its own on the machine,
// its output in job.log of its run folder there, its exit status written when it ends; see
// RemoteJobScripts).
//
// The log is followed on a session of its own from the byte where reading stopped, and handed
// on in slices as a local job's output is. Pause, resume and stop go through a shell opened
// with the job, so that they reach it in a round trip. When the connection goes, the job goes
// on there: this handle says so (link()), connects again by itself with a growing pause between
// tries, and reads on from the byte where it stopped, so that nothing is lost or read twice; a
// job that ended meanwhile is read to its end and its exit status taken from its file. A job
// whose end was not recorded (the machine restarted, its recorder was killed) ends with
// endedWithoutRecord() before ended().
//
// Deleting the handle leaves the job running on the machine; reattach() follows it again.
class RemoteJob : public JobHandle
{
    Q_OBJECT

public:
    static constexpr qsizetype SliceSize = 16 * 1024;
    static constexpr std::chrono::milliseconds DeliveryBudget{4};

    enum class Link {
        idle,           // neither started nor attached
        starting,       // the start is under way on the machine
        following,      // connected, reading the log
        reconnecting,   // the connection was lost; the job goes on there; trying again
        waitingForUser, // cannot connect until the user acts (failure() says why): reconnect()
        ended,          // the end was read
    };

    explicit RemoteJob(SshConnection &connection, QObject *parent = nullptr);
    ~RemoteJob() override;

    // `launch` names the machine's paths (program, arguments, folders, spec file) and holds in
    // `environment` the variables to set there over the account's own (the package's path, the
    // secrets): all of it travels as script text, never on a command line. Checks the launch
    // and returns at once; the rest is done on the machine, and a start that fails there ends
    // the job with ProcessOutcome::failedToStart and the reason in words.
    std::optional<QString> start(const JobLaunch &launch) override;
    // Follows the job of `runFolder` on the machine (running or ended) from byte `offset` of
    // its log, as after a relaunch of the application.
    void reattach(const QString &runFolder, qint64 offset);
    bool isStarted() const override { return m_link != Link::idle; }

    // Reach the job's process group through the job's shell. Refused while the connection is
    // lost; a signal the machine then refuses is reported by controlFailed().
    std::optional<QString> pause() override;
    std::optional<QString> resume() override;
    // Sent as soon as the connection allows; the end comes from the machine as any end does.
    void terminate(std::chrono::milliseconds grace) override;
    void kill() override;

    // Connects again now, after the user acted on a failure (a passphrase, a host key).
    void reconnect();

    Link link() const { return m_link; }
    // Why the connection was lost, or why it cannot be had again.
    const std::optional<SshFailure> &failure() const { return m_failure; }
    // What the console says of the link, in words; empty while all is well.
    QString linkText() const;
    QString runFolder() const { return m_runFolder; }
    // The log's bytes handed on so far: where reattach() would go on from.
    qint64 offset() const { return m_offset - (m_backlog.size() - m_backlogAt); }
    // The trainer's process group on the machine, once known.
    std::optional<qint64> processGroup() const { return m_group; }

signals:
    // The trainer runs on the machine: processGroup() is known.
    void startedThere();
    void linkChanged();
    // A pause, resume or stop that the machine did not carry out.
    void controlFailed(const QString &reason);
    // Comes before ended() when the job is gone without a record of its end. ended() then
    // carries a default ProcessOutcome (status -1).
    void endedWithoutRecord(const QString &reason);

private:
    void setLink(Link link);
    void whenConnected();
    void connectionAnswered();
    void openControl();
    void askStatus();
    void openFollow();
    void onFollowEnded(bool lost, bool crashed);
    void lose(const SshFailure &failure);
    void scheduleRetry();
    void sendStart();
    void sendSignal(const QString &signalName);
    void sendPendingStop();
    void take(const QByteArray &bytes);
    void postDeliver();
    void deliver();
    void finish(const ProcessOutcome &outcome);
    void finishUnrecorded(const QString &reason);

    QPointer<SshConnection> m_connection;
    RemoteShell *m_control = nullptr;
    QProcess *m_follow = nullptr;
    QTimer *m_retryTimer;
    std::optional<JobLaunch> m_launch; // until the start has been sent
    QString m_runFolder;
    std::optional<qint64> m_group;
    Link m_link = Link::idle;
    std::optional<SshFailure> m_failure;
    // The stop asked for while the connection was away: SIGTERM with its grace, or SIGKILL.
    std::optional<std::chrono::milliseconds> m_pendingStop;
    bool m_pendingKill = false;
    bool m_askingStatus = false;
    bool m_waitingForConnection = false;
    // The connection went while the start was out: the run folder tells whether it started.
    bool m_startUncertain = false;
    // Follows that ended at once with nothing read while the job ran, one after the other.
    int m_quickFollowEnds = 0;
    QElapsedTimer m_followStarted;
    qint64 m_followOffset = 0;
    // Tries since the connection was lost, and since when it is.
    int m_attempts = 0;
    QElapsedTimer m_lostFor;
    // Bytes of the log received (m_offset) and those of them not yet handed on.
    qint64 m_offset = 0;
    QByteArray m_backlog;
    qsizetype m_backlogAt = 0;
    bool m_deliveryPosted = false;
    std::optional<ProcessOutcome> m_outcome; // the end, announced once the output is handed on
    QString m_unrecorded;
};

} // namespace tessarine
