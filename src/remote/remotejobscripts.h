#pragma once

#include "jobs/joblaunch.h"
#include "model/processoutcome.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

// The scripts a remote job is driven by, and how their answers read. Every path and value goes
// into a script as one quoted word of the machine's POSIX shell (RemotePath::shellWord,
// ShellQuote::escape): nothing in them is ever read as code there.
//
// A job's files in its run folder on the machine:
//   job.log      what the trainer writes on standard output and standard error
//   job.wrapper  the process that waits for the trainer and records its end
//   job.pgid     the trainer's process group (its own session, apart from the connection)
//   job.boot     the machine's boot id when the job started: a job gone after a reboot is an
//                end that was not recorded
//   job.exit     the trainer's exit status as the shell gives it, written when it ends
namespace tessarine::RemoteJobScripts {

// What in a launch cannot be sent to a machine, in words; nothing when it can.
std::optional<QString> launchProblem(const JobLaunch &launch);

// Checks the interpreter and the required folders, makes the folders, writes the run's settings file,
// and starts the trainer detached from the connection with the launch's environment (its
// secrets too, which thus travel only as this script's text); then waits until the trainer's
// process group is known. Its answer reads with parseStart.
QString start(const JobLaunch &launch);

// How long the follow rests when it has read the log to its end: a line the trainer prints
// reaches the application within this and a round trip (within a second and a round trip on a
// machine whose sleep takes whole seconds only).
inline constexpr std::chrono::milliseconds followPause{250};

// Prints the job's log from byte `offset` on as it grows, in pieces of what it gained since the
// last look, and ends when the job has ended.
QString follow(const QString &runFolder, qint64 offset);

// Says whether the job runs, how it ended, or that its end was not recorded, and for an ended
// job prints its log from byte `offset` to its end. Reads with parseStatus.
QString status(const QString &runFolder, qint64 offset);

// Sends `signalName` ("STOP", "CONT", "KILL") to the trainer's process group.
QString signalGroup(qint64 group, const QString &signalName);

// SIGTERM and SIGCONT to the group, and SIGKILL to whatever of it is left after `grace`, from
// a process on the machine, so that the stop completes without the connection.
QString stop(qint64 group, std::chrono::milliseconds grace);

struct StartReply
{
    bool started = false;
    qint64 group = 0;
    QString failure; // the script's code for what failed ("python", "spec", …)
    QString detail;  // the system's words, when any
};
StartReply parseStart(const QByteArray &output);

// Words for a start that failed: what, where, and what to do.
QString startFailureText(const StartReply &reply, const JobLaunch &launch);

struct StatusReply
{
    enum class State {
        running,    // group: its process group
        exited,     // status: the shell's exit status; remainder: the log's rest
        rebooted,   // the machine started again since the job did: its end was not recorded
        vanished,   // gone without a record (killed with its recorder, its disk full)
        notStarted, // the run folder holds no job
        missing,    // the run folder is not there
        unknown,    // the answer did not read
    };
    State state = State::unknown;
    qint64 group = 0;
    int status = -1;
    QByteArray remainder;
};
StatusReply parseStatus(const QByteArray &output);

// How a job ended, from the shell's exit status: above 128 a signal ended it.
ProcessOutcome outcomeOfStatus(int status);

} // namespace tessarine::RemoteJobScripts
