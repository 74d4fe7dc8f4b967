/*
 * Starts a job on a machine, or picks up one already there, and brings its log back as output. Two
 * sessions do the work: m_control, a shell for short scripts (start, status, signals), and
 * m_follow, a process that streams the log. Starts, retries and regained connections pass through
 * whenConnected(), which picks the next step; lose() leads back there by the retry timer or waits
 * for reconnect(). m_offset counts the log bytes received and is where the next session reads on.
 * Output and the end wait in m_backlog and m_outcome until deliver() emits them, output first.
 */
#include "remote/remotejob.h"

#include "model/coreguard.h"
#include "remote/remotejobscripts.h"
#include "remote/remotemachine.h"
#include "remote/remoteshell.h"
#include "remote/sshconnection.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tessarine {

namespace {
Q_LOGGING_CATEGORY(lcRemoteJob, "org.tessarine.Tessarine.remotejob")

// The pause before the next try to connect again: at once after the first loss (a killed
// client, a restarted server), then growing to a second while the loss is young, so that a
// machine that comes back is read again within two seconds; a machine away for minutes is tried
// less often.
std::chrono::milliseconds retryDelay(int attempt, qint64 lostForMs)
{
    if (attempt == 0)
        return 0ms;
    // Attempt 1 waits 250 ms, attempt 2 waits 500 ms, and from attempt 3 on it is 1000 ms. The
    // exponent stops at 4 so that the shift cannot overflow however many attempts pile up.
    if (lostForMs < 2 * 60 * 1000)
        return std::min<std::chrono::milliseconds>(250ms * (1 << std::min(attempt - 1, 4)), 1000ms);
    // From here the age of the loss decides, not the number of attempts: 5 s between two and ten
    // minutes, 30 s after that.
    if (lostForMs < 10 * 60 * 1000)
        return 5s;
    return 30s;
}
} // namespace

RemoteJob::RemoteJob(SshConnection &connection, QObject *parent)
    : JobHandle(parent)
    , m_connection(&connection)
    , m_retryTimer(new QTimer(this))
{
    m_retryTimer->setSingleShot(true);
    // The timer serves both the retry after a loss and the delayed reopening of a log that ended
    // too quickly; whenConnected() tells them apart by the state it finds.
    connect(m_retryTimer, &QTimer::timeout, this, &RemoteJob::whenConnected);
    connect(&connection, &SshConnection::stateChanged, this, [this] {
        if (!m_connection || m_connection->state() == SshConnection::State::connecting)
            return;
        // The link is checked as well as the flag, because the job may have ended or be waiting
        // for the user by the time the connection answers.
        if (m_waitingForConnection && (m_link == Link::starting || m_link == Link::reconnecting)) {
            m_waitingForConnection = false;
            connectionAnswered();
        }
    });
}

RemoteJob::~RemoteJob()
{
    // The job stays on the machine; only the sessions that followed it end.
    if (m_follow) {
        // Disconnected first, so that the kill is not taken for a lost connection by an object
        // being destroyed.
        m_follow->disconnect(this);
        m_follow->kill();
        m_follow->waitForFinished(1000);
    }
}

// An empty return means only that the launch was accepted; a failure on the machine comes later
// through ended(). m_launch stays set until the start has been answered, and that is how
// whenConnected() knows there is still a start to send.
std::optional<QString> RemoteJob::start(const JobLaunch &launch)
{
    if (m_link != Link::idle)
        return tr("The job has already been started.");
    if (!m_connection)
        return tr("The machine is no longer set up.");
    if (auto problem = RemoteJobScripts::launchProblem(launch))
        return problem;
    m_launch = launch;
    m_runFolder = launch.runFolder;
    setLink(Link::starting);
    // Nothing is signalled before start() has returned.
    QMetaObject::invokeMethod(this, &RemoteJob::whenConnected, Qt::QueuedConnection);
    return std::nullopt;
}

// Picks up a job known only by its run folder. `offset` is the count of log bytes the caller
// already has, and a negative one counts as 0. As neither m_launch nor m_group is set,
// whenConnected() goes on to askStatus(), which finds the group.
void RemoteJob::reattach(const QString &runFolder, qint64 offset)
{
    if (m_link != Link::idle)
        return;
    m_runFolder = runFolder;
    m_offset = std::max<qint64>(offset, 0);
    setLink(Link::reconnecting);
    QMetaObject::invokeMethod(this, &RemoteJob::whenConnected, Qt::QueuedConnection);
}

// The checked way into reattach(), which returns silently when the job is not idle; here the
// caller gets the reason in words.
std::optional<QString> RemoteJob::follow(const QString &runFolder, qint64 offset)
{
    if (m_link != Link::idle)
        return tr("The job is followed already.");
    if (!m_connection)
        return tr("The machine is no longer set up.");
    if (auto problem = RemoteMachineRules::pathProblem(runFolder, tr("The run folder")))
        return problem;
    reattach(runFolder, offset);
    return std::nullopt;
}

void RemoteJob::reconnect()
{
    if (m_link != Link::waitingForUser && m_link != Link::reconnecting)
        return;
    // Starting again from attempt 0 means that if this try fails too, the next one follows at
    // once. The timer is stopped so that a retry already due does not come on top of this one.
    m_attempts = 0;
    m_retryTimer->stop();
    setLink(Link::reconnecting);
    whenConnected();
}

// linkChanged() follows every change of state, connectionChanged() only one that alters the text:
// going from starting to following emits just the first, as both have an empty text.
void RemoteJob::setLink(Link link)
{
    if (link == m_link)
        return;
    const QString before = linkText();
    m_link = link;
    emit linkChanged();
    if (linkText() != before)
        emit connectionChanged();
}

QString RemoteJob::linkText() const
{
    const QString machine = m_connection ? m_connection->title() : QString();
    switch (m_link) {
    case Link::reconnecting:
        // No failure yet means a first contact after reattach() rather than a loss, so the text
        // does not speak of one.
        if (!m_failure)
            return tr("Connecting to %1…", "%1 is a machine").arg(machine);
        return tr("The connection to %1 is lost; connecting again… The job goes on there.",
                  "%1 is a machine")
                .arg(machine);
    case Link::waitingForUser:
        return m_failure ? tr("%1 The job goes on there; connect again once that is mended.",
                              "%1 is why the connection failed")
                                   .arg(m_failure->message())
                         : tr("The job goes on there; connect again once that is mended.");
    case Link::idle:
    case Link::starting:
    case Link::following:
    case Link::ended:
        break;
    }
    return {};
}

// Goes on with what the job needs next once the connection is there: the start, or the
// job's state and then its log. Connects first when it is not.
void RemoteJob::whenConnected()
{
    // A queued call or the timer can come after the job has ended or its log is already open.
    // Following without a log session is let through: that is the delayed reopening askStatus()
    // set up.
    if (m_link == Link::ended || m_link == Link::idle || (m_link == Link::following && m_follow))
        return;
    if (!m_connection) {
        if (m_launch)
            finish(ProcessOutcome::failedToStart(tr("The machine is no longer set up.")));
        return;
    }
    if (m_connection->state() != SshConnection::State::connected) {
        // Set before connecting, so that an answer signalled from within connectToMachine() still
        // finds it.
        m_waitingForConnection = true;
        if (m_connection->state() != SshConnection::State::connecting)
            m_connection->connectToMachine();
        return;
    }
    openControl();
    // Three cases: a start not yet answered, a job whose group is known, and a job known only by
    // its folder, either reattached or left uncertain by a start whose answer was lost.
    if (m_launch) {
        sendStart();
    } else if (m_group && !m_follow) {
        // Back after a loss: the log first, as that is what the user waits for; the job's state
        // is asked when the log's session ends (at the job's end, or at once if it has ended).
        setLink(Link::following);
        m_attempts = 0;
        m_lostFor.invalidate();
        m_failure.reset();
        // A stop asked for during the loss goes out now, before the log is opened again.
        sendPendingStop();
        openFollow();
    } else {
        askStatus();
    }
}

// Called once the connection has settled, either way.
void RemoteJob::connectionAnswered()
{
    if (m_connection->state() == SshConnection::State::connected) {
        whenConnected();
        return;
    }
    const SshFailure failure = m_connection->failure().value_or(
            SshFailure{SshFailure::Kind::failed, m_connection->title(), {}});
    // With m_launch still set the start was never sent, so no job can be running there: this is a
    // failed start, not a loss to retry.
    if (m_launch)
        finish(ProcessOutcome::failedToStart(failure.message()));
    else
        lose(failure);
}

// Makes sure there is a shell for the scripts; does nothing while the present one is open, so
// callers may call it freely.
void RemoteJob::openControl()
{
    if (m_control && !m_control->isClosed())
        return;
    if (m_control)
        m_control->deleteLater();
    m_control = m_connection->openShell(this);
    // The captured pointer tells a shell that has been replaced from the current one. wasReady()
    // keeps a shell that never came up from being reopened over and over.
    connect(m_control, &RemoteShell::closed, this, [this, shell = m_control] {
        if (shell != m_control || m_link != Link::following)
            return;
        // The job's shell went but the log still comes: open another, so that a pause need
        // not wait for one. When the connection is gone the log's session ends too, and that
        // is where the loss is handled.
        if (m_follow && m_follow->state() == QProcess::Running && shell->wasReady())
            openControl();
    });
}

// Sends the start and, once it is answered, opens the log. A reply that says the job did not start
// ends it for good; a missing reply does not, as the job may be running.
void RemoteJob::sendStart()
{
    m_control->run(RemoteJobScripts::start(*m_launch), this,
                   [this](const Expected<RemoteShell::Reply, SshFailure> &reply) {
                       // With m_launch dropped, the next pass asks for the state instead of
                       // starting the job a second time. m_startUncertain then makes an empty or
                       // missing run folder read as a failed start.
                       if (!reply) {
                           // Whether the job started is not known: its folder will tell.
                           m_launch.reset();
                           m_startUncertain = true;
                           lose(reply.error());
                           return;
                       }
                       const auto started = RemoteJobScripts::parseStart(reply->output);
                       if (!started.started) {
                           finish(ProcessOutcome::failedToStart(
                                   RemoteJobScripts::startFailureText(started, *m_launch)));
                           return;
                       }
                       m_launch.reset();
                       // Without a group number the log is followed all the same; askStatus()
                       // fills in the group and emits startedThere() if it later finds the job
                       // running.
                       if (started.group > 0) {
                           m_group = started.group;
                           emit startedThere();
                       }
                       sendPendingStop();
                       setLink(Link::following);
                       openFollow();
                   });
}

// Asks for the job's state together with the log bytes after m_offset, in one reply. An ended job
// can thus be closed with its whole log, without opening another log session.
void RemoteJob::askStatus()
{
    // One question at a time: two sent with the same offset would bring the same bytes twice.
    if (m_askingStatus)
        return;
    m_askingStatus = true;
    m_control->run(RemoteJobScripts::status(m_runFolder, m_offset), this,
                   [this](const Expected<RemoteShell::Reply, SshFailure> &reply) {
                       m_askingStatus = false;
                       if (m_link == Link::ended)
                           return;
                       if (!reply) {
                           lose(reply.error());
                           return;
                       }
                       using State = RemoteJobScripts::StatusReply::State;
                       const auto status = RemoteJobScripts::parseStatus(reply->output);
                       qCDebug(lcRemoteJob) << "Status" << int(status.state) << "with"
                                            << status.remainder.size() << "bytes more";
                       const QString machine = m_connection ? m_connection->title() : QString();
                       switch (status.state) {
                       case State::running: {
                           // The first time the group becomes known is when the job counts as
                           // started there; a status after a reconnection finds it set and does
                           // not signal again.
                           const bool first = !m_group;
                           m_group = status.group;
                           // An answer from a running job ends the loss: attempts, its age and its
                           // reason all start afresh.
                           m_attempts = 0;
                           m_lostFor.invalidate();
                           m_failure.reset();
                           m_startUncertain = false;
                           if (first)
                               emit startedThere();
                           sendPendingStop();
                           setLink(Link::following);
                           // A follow that ended at once without a byte while the job runs (no tail
                           // there, a log it cannot read) is not opened again at once.
                           if (m_quickFollowEnds > 0)
                               m_retryTimer->start(std::min(250ms * m_quickFollowEnds, 5000ms));
                           else
                               openFollow();
                           return;
                       }
                       case State::exited:
                           // The rest of the log is taken before finish(), so that deliver() has
                           // it in the backlog ahead of the end.
                           take(status.remainder);
                           finish(RemoteJobScripts::outcomeOfStatus(status.status));
                           return;
                       case State::rebooted:
                           take(status.remainder);
                           finishUnrecorded(tr("%1 was restarted while the job ran: the job "
                                               "ended with it, and how it ended was not "
                                               "recorded.",
                                               "%1 is a machine")
                                                    .arg(machine));
                           return;
                       case State::vanished:
                           take(status.remainder);
                           finishUnrecorded(tr("The job is gone from %1 without a record of its "
                                               "end: it may have been killed there, or its disk "
                                               "may be full.",
                                               "%1 is a machine")
                                                    .arg(machine));
                           return;
                       case State::notStarted:
                           // The same answer means two things: after a start whose reply was lost
                           // the job never began, otherwise the folder given to follow holds none.
                           if (m_startUncertain) {
                               finish(ProcessOutcome::failedToStart(
                                       tr("The connection to %1 was lost while the job was "
                                          "starting, and it did not start.",
                                          "%1 is a machine")
                                               .arg(machine)));
                               return;
                           }
                           finishUnrecorded(
                                   tr("The run folder %1 on %2 holds no job.", "%2 is a machine")
                                           .arg(m_runFolder, machine));
                           return;
                       case State::missing:
                           if (m_startUncertain) {
                               finish(ProcessOutcome::failedToStart(
                                       tr("The connection to %1 was lost while the job was "
                                          "starting, and it did not start.",
                                          "%1 is a machine")
                                               .arg(machine)));
                               return;
                           }
                           finishUnrecorded(
                                   tr("The run folder %1 is no longer on %2.", "%2 is a machine")
                                           .arg(m_runFolder, machine));
                           return;
                       case State::unknown:
                           // An answer that cannot be read is treated as a loss of kind `failed`,
                           // which lose() retries; the first 200 bytes of the reply become its
                           // detail.
                           lose(SshFailure{SshFailure::Kind::failed, machine,
                                           QString::fromUtf8(reply->output.left(200)).trimmed()});
                           return;
                       }
                   });
}

// Opens the session that streams the log from m_offset; there is at most one. The handlers for its
// end compare their process with m_follow, so a late signal of a replaced session is ignored.
void RemoteJob::openFollow()
{
    if (m_follow)
        return;
    m_follow = m_connection->newSession(u"exec /bin/sh"_s, this);
    QProcess *follow = m_follow;
    connect(follow, &QProcess::readyReadStandardOutput, this,
            [this, follow] { take(follow->readAllStandardOutput()); });
    connect(follow, &QProcess::finished, this, [this, follow](int code, QProcess::ExitStatus how) {
        if (follow != m_follow)
            return;
        onFollowEnded(how == QProcess::CrashExit || code == 255, how == QProcess::CrashExit);
    });
    connect(follow, &QProcess::errorOccurred, this, [this, follow](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && follow == m_follow)
            onFollowEnded(true, false);
    });
    qCDebug(lcRemoteJob) << "Following" << m_runFolder << "from byte" << m_offset;
    // Time and offset at the opening let onFollowEnded() see whether this session brought anything
    // before it ended.
    m_followStarted.start();
    m_followOffset = m_offset;
    follow->start();
    // The input stays open: its end tells the loop on the machine that the session is gone.
    follow->write(RemoteJobScripts::follow(m_runFolder, m_offset).toUtf8() + '\n');
}

void RemoteJob::onFollowEnded(bool lost, bool crashed)
{
    // Cleared first, so that lose() does not handle the same session again and openFollow() can
    // open a new one.
    QProcess *follow = std::exchange(m_follow, nullptr);
    qCDebug(lcRemoteJob) << "Following ended; lost:" << lost << "at byte" << m_offset << "status"
                         << follow->exitCode() << follow->readAllStandardError();
    // The last bytes must be counted in m_offset before it is used below; otherwise askStatus()
    // would ask for them again and they would be delivered twice.
    take(follow->readAllStandardOutput());
    const QByteArray errors = follow->readAllStandardError();
    follow->disconnect(this);
    follow->deleteLater();
    if (m_link == Link::ended || !m_connection)
        return;
    if (lost) {
        lose(crashed ? SshFailure{SshFailure::Kind::lost, m_connection->title(),
                                  u"the ssh client was ended"_s}
                     : m_connection->failureOf(errors));
        return;
    }
    // Quick means that no byte came and less than a second passed. A single session that does
    // better sets the count back to 0.
    const bool quick = m_offset == m_followOffset && m_followStarted.elapsed() < 1000;
    m_quickFollowEnds = quick ? m_quickFollowEnds + 1 : 0;
    // The job ended, or its folder is gone: its state says which, with the rest of its log.
    askStatus();
}

// The common way out when the connection or an answer fails. It keeps what has arrived, drops the
// log session and either plans a retry or waits for the user. The job is not ended by it.
void RemoteJob::lose(const SshFailure &failure)
{
    if (m_link == Link::ended)
        return;
    qCInfo(lcRemoteJob) << "Lost the job on" << failure.machine << ":" << failure.detail;
    const QString before = linkText();
    // setLink() compares texts only after m_failure has changed, and does nothing when the link is
    // already reconnecting. The guard compares with the text from before, so the change from
    // "Connecting to" to "is lost" is still signalled.
    const auto told = qScopeGuard([this, before] {
        if (linkText() != before)
            emit connectionChanged();
    });
    m_failure = failure;
    // Started at the first loss only, so that the age retryDelay() goes by spans all the failed
    // tries since.
    if (!m_lostFor.isValid())
        m_lostFor.start();
    if (m_follow) {
        m_follow->disconnect(this);
        // Output already here is taken before the kill, so that the next session starts after it.
        take(m_follow->readAllStandardOutput());
        m_follow->kill();
        m_follow->deleteLater();
        m_follow = nullptr;
    }
    if (m_connection)
        m_connection->markLost(failure);
    // A failure that will not pass by itself waits for reconnect(); transient ones and those of
    // kind `failed` are tried again by the timer.
    if (!failure.isTransient() && failure.kind != SshFailure::Kind::failed) {
        setLink(Link::waitingForUser);
        return;
    }
    setLink(Link::reconnecting);
    scheduleRetry();
}

void RemoteJob::scheduleRetry()
{
    // The value before the increment is passed on, so the first loss is attempt 0 and retried
    // without a pause.
    const auto delay = retryDelay(m_attempts++, m_lostFor.isValid() ? m_lostFor.elapsed() : 0);
    m_retryTimer->start(delay);
}

// Needs the connection now: unlike a stop, a pause is not kept for later. An empty return means
// that the signal was sent, and a refusal by the machine comes through controlFailed().
std::optional<QString> RemoteJob::pause()
{
    if (m_link == Link::ended)
        return tr("The job has already ended.");
    if (!m_group)
        return tr("The job has not started on the machine yet.");
    if (m_link != Link::following || !m_control || m_control->isClosed())
        return tr("The connection to the machine is lost: the job cannot be paused until it is "
                  "back.");
    sendSignal(u"STOP"_s);
    return std::nullopt;
}

// The counterpart of pause(), under the same conditions.
std::optional<QString> RemoteJob::resume()
{
    if (m_link == Link::ended)
        return tr("The job has already ended.");
    if (!m_group)
        return tr("The job has not started on the machine yet.");
    if (m_link != Link::following || !m_control || m_control->isClosed())
        return tr("The connection to the machine is lost: the job cannot be resumed until it is "
                  "back.");
    sendSignal(u"CONT"_s);
    return std::nullopt;
}

void RemoteJob::sendSignal(const QString &signalName)
{
    m_control->run(RemoteJobScripts::signalGroup(*m_group, signalName), this,
                   [this, signalName](const Expected<RemoteShell::Reply, SshFailure> &reply) {
                       if (!reply) {
                           emit controlFailed(reply.error().message());
                           return;
                       }
                       // A signal that found nobody because the job has ended meanwhile is not
                       // reported.
                       if (reply->status != 0 && m_link != Link::ended)
                           emit controlFailed(
                                   tr("The machine did not deliver SIG%1 to the job: %2",
                                      "%1 is a signal's name, such as STOP; %2 what it said")
                                           .arg(signalName,
                                                QString::fromUtf8(reply->output).trimmed()));
                   });
}

// May be called before the job has a group or while the connection is away: the wish is kept in
// m_pendingStop and goes out from whichever step next has both group and shell.
void RemoteJob::terminate(std::chrono::milliseconds grace)
{
    if (m_link == Link::ended || m_link == Link::idle)
        return;
    m_pendingStop = grace;
    sendPendingStop();
}

// Kept like a stop, and preferred to one when both are pending.
void RemoteJob::kill()
{
    if (m_link == Link::ended || m_link == Link::idle)
        return;
    m_pendingKill = true;
    sendPendingStop();
}

// A stop asked for goes out once the group is known and the job's shell can take it; until
// then it waits, and the remote end carries it out even if the connection goes again.
void RemoteJob::sendPendingStop()
{
    if (!m_group || !m_control || m_control->isClosed() || (!m_pendingStop && !m_pendingKill))
        return;
    const QString script = m_pendingKill ? RemoteJobScripts::signalGroup(*m_group, u"KILL"_s)
                                         : RemoteJobScripts::stop(*m_group, *m_pendingStop);
    m_control->run(script, this, [this](const Expected<RemoteShell::Reply, SshFailure> &reply) {
        // Forgotten only once answered: a request lost with the connection is sent again after the
        // next one, so the machine may get it twice.
        if (reply) {
            m_pendingStop.reset();
            m_pendingKill = false;
        }
    });
}

// Every log byte comes in here, from the log session or a status reply. m_offset moves on receipt,
// not on delivery, so a new session never asks again for bytes still waiting in the backlog.
void RemoteJob::take(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // Bytes already delivered are cut off only when nothing else is left or when they exceed 64
    // slices, as each cut moves the remaining bytes in memory.
    if (m_backlogAt > 0 && (m_backlogAt == m_backlog.size() || m_backlogAt > SliceSize * 64)) {
        m_backlog.remove(0, m_backlogAt);
        m_backlogAt = 0;
    }
    m_backlog += bytes;
    m_offset += bytes.size();
    postDeliver();
}

void RemoteJob::postDeliver()
{
    // At most one delivery is queued, however many pieces arrive before it runs.
    if (std::exchange(m_deliveryPosted, true))
        return;
    QMetaObject::invokeMethod(this, &RemoteJob::deliver, Qt::QueuedConnection);
}

// Slices until the budget is spent, then the next pass of the event loop, as a local job's
// output comes; the end after the last slice.
void RemoteJob::deliver()
{
    // Cleared before anything is emitted, so that output arriving meanwhile can queue the next
    // pass.
    m_deliveryPosted = false;
    const QDeadlineTimer deadline(DeliveryBudget, Qt::PreciseTimer);
    const QPointer<RemoteJob> self(this);
    for (bool first = true; m_backlogAt < m_backlog.size(); first = false) {
        // The first slice goes out whatever the clock says, so each pass makes progress.
        if (!first && deadline.hasExpired()) {
            postDeliver();
            return;
        }
        const qsizetype size = std::min(SliceSize, m_backlog.size() - m_backlogAt);
        const QByteArray slice = m_backlog.mid(m_backlogAt, size);
        // Moved on before the signal: a slot that runs the event loop may bring in new bytes or
        // another delivery, and neither may see this slice as undelivered.
        m_backlogAt += size;
        emit outputRead(slice);
        // A slot may have deleted this job; no member may be touched after that.
        if (!self)
            return;
    }
    m_backlog.clear();
    m_backlogAt = 0;
    // Reached only with the backlog empty, so the end follows the last byte. The exchange makes
    // sure it is emitted once.
    if (m_outcome) {
        const ProcessOutcome outcome = *std::exchange(m_outcome, std::nullopt);
        if (!m_unrecorded.isEmpty())
            emit endedWithoutRecord(m_unrecorded);
        if (self)
            emit ended(outcome);
    }
}

// Closes the sessions and stores the outcome; ended() itself comes from deliver(). Clearing
// m_launch and stopping the timer keep a late retry from starting anything, and Link::ended makes
// the other calls return early.
void RemoteJob::finish(const ProcessOutcome &outcome)
{
    m_retryTimer->stop();
    m_launch.reset();
    if (m_follow) {
        m_follow->disconnect(this);
        m_follow->kill();
        m_follow->deleteLater();
        m_follow = nullptr;
    }
    if (m_control)
        m_control->close();
    m_outcome = outcome;
    setLink(Link::ended);
    postDeliver();
}

void RemoteJob::finishUnrecorded(const QString &reason)
{
    // Stored before finish(), so that deliver() can emit the reason ahead of ended(), which here
    // carries a default outcome.
    m_unrecorded = reason;
    finish(ProcessOutcome());
}

} // namespace tessarine
