#pragma once

#include <QMetaType>
#include <QString>

namespace tessarine {

// How a child process ended: it exited with a code, a signal ended it, it could not be started,
// or it was ended because it ran past its time limit. One type for every child the application
// starts: jobs, the probes and commands of the Python side, the GPU-limit command.
class ProcessOutcome
{
public:
    enum class Kind {
        exited,        // code(): the exit code
        signalled,     // code(): the number of the signal that ended it
        failedToStart, // startError(): the system's reason; code() is -1
        timedOut,      // ended after its limit; code(): its exit code or signal, -1 if unknown
    };

    // A process that never started, with no reason given.
    ProcessOutcome() = default;

    static ProcessOutcome exited(int code) { return {Kind::exited, code, {}}; }
    static ProcessOutcome signalled(int signalNumber)
    {
        return {Kind::signalled, signalNumber, {}};
    }
    static ProcessOutcome failedToStart(QString reason)
    {
        return {Kind::failedToStart, -1, std::move(reason)};
    }
    static ProcessOutcome timedOut(int code = -1) { return {Kind::timedOut, code, {}}; }
    // What Qt reports for a process that has finished: on a crash exit, Qt 6 gives the number of
    // the signal as the exit code.
    static ProcessOutcome finished(bool crashed, int exitCode)
    {
        return crashed ? signalled(exitCode) : exited(exitCode);
    }

    Kind kind() const { return m_kind; }
    int code() const { return m_code; }
    const QString &startError() const { return m_startError; }

    // Exited with code 0.
    bool succeeded() const { return m_kind == Kind::exited && m_code == 0; }
    // The termination status as one number: the exit code, or the signal number; -1 for a process
    // that never started (or whose end is unknown).
    int status() const { return m_code; }

    bool operator==(const ProcessOutcome &) const = default;

private:
    ProcessOutcome(Kind kind, int code, QString startError)
        : m_kind(kind)
        , m_code(code)
        , m_startError(std::move(startError))
    {}

    Kind m_kind = Kind::failedToStart;
    int m_code = -1;
    QString m_startError;
};

// How a job ended: the user stopped it (whatever its process then ended with), or its process
// ended by itself with `outcome`.
struct JobEnding
{
    bool stoppedByUser = false;
    ProcessOutcome outcome; // when not stopped by the user

    bool operator==(const JobEnding &) const = default;

    static JobEnding stopped() { return {true, {}}; }
    static JobEnding ended(const ProcessOutcome &outcome) { return {false, outcome}; }
};

// What a signal that the user did not send says of the process it ended: SIGKILL killed it (the
// system's out-of-memory killer sends it, and so can another program); a crash signal means the
// program failed in itself; any other came from outside (a shutdown, someone's kill).
enum class SignalEnd { killed, crashed, other };
SignalEnd signalEnd(int signalNumber);

// The status of a job's record once its process has ended, in the words the run cards use for
// the same ends: "Stopped" when the user stopped it (whatever it then ended with), "Finished" for
// exit code 0, "Failed (exit N)" for another code, "Killed" for SIGKILL, "Crashed (signal N)" for
// a crash signal, "Failed (signal N)" for another signal the user did not send.
QString jobRecordStatus(const ProcessOutcome &outcome, bool stoppedByUser);

// A record's status (jobRecordStatus, or "Running", "Paused", "Running on <machine>") in the interface's language: the
// statuses stay English words inside, which isFailureStatus reads.
QString shownRecordStatus(const QString &status);

// Whether a record's status tells of a job that failed (not one that completed, ran or stopped).
bool isFailureStatus(const QString &status);

// The console's last line for a process that ended, after `subject` ("Job", "Package update"):
// " ended: stopped by the user." when the user stopped it (the signal that then ended it is the
// one the stop sent, and its number would read like a fault), " finished." for exit code 0,
// " exited with status N." for another code, and for a signal the user did not send what it
// means and what to do (signalEndSentence).
QString processEndLine(const QString &subject, const ProcessOutcome &outcome, bool stoppedByUser);

// `subject` ("The training run", "Job") and what ending by the signal means, as a sentence or
// two: killed, by the system when memory ran out or by another program, with what to do;
// crashed; ended from outside.
QString signalEndSentence(const QString &subject, int signalNumber);

} // namespace tessarine

Q_DECLARE_METATYPE(tessarine::ProcessOutcome)
