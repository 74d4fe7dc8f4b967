/*
 * Puts the end of a child process into words, for job records and for the console. signalEnd()
 * sorts a signal number into killed, crashed or other, and both jobRecordStatus() and
 * signalEndSentence() build on it. A record's status is made in English, and isFailureStatus() and
 * shownRecordStatus() match those very words, so a new wording in jobRecordStatus() has to be
 * carried into both. Where a function is told of a user's stop, it looks at that before the
 * outcome.
 */
#include "model/processoutcome.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

#include <QCoreApplication>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

struct ProcessOutcomeText
{
    // The functions below are free ones with no tr() of their own; this lends them one whose
    // translation context is "ProcessOutcome".
    Q_DECLARE_TR_FUNCTIONS(ProcessOutcome)
};

} // namespace

SignalEnd signalEnd(int signalNumber)
{
    // The numbers are Linux's on x86 and ARM. One that is not listed counts as other, such as 15
    // (SIGTERM).
    switch (signalNumber) {
    case 9: // SIGKILL
        return SignalEnd::killed;
    case 4:  // SIGILL
    case 5:  // SIGTRAP
    case 6:  // SIGABRT
    case 7:  // SIGBUS
    case 8:  // SIGFPE
    case 11: // SIGSEGV
    case 31: // SIGSYS
        return SignalEnd::crashed;
    default:
        return SignalEnd::other;
    }
}

QString jobRecordStatus(const ProcessOutcome &outcome, bool stoppedByUser)
{
    if (stoppedByUser)
        return u"Stopped"_s;
    const QString code = NumberText::integer(qint64(outcome.code()));
    switch (outcome.kind()) {
    case ProcessOutcome::Kind::exited:
        return outcome.code() == 0 ? u"Finished"_s : u"Failed (exit "_s + code + u')';
    case ProcessOutcome::Kind::signalled:
        switch (signalEnd(outcome.code())) {
        case SignalEnd::killed:
            return u"Killed"_s;
        case SignalEnd::crashed:
            return u"Crashed (signal "_s + code + u')';
        case SignalEnd::other:
            // Leaves only the inner switch, so signal 15 goes on to give "Failed (signal 15)".
            break;
        }
        return u"Failed (signal "_s + code + u')';
    case ProcessOutcome::Kind::failedToStart:
        return u"Failed (not started)"_s;
    case ProcessOutcome::Kind::timedOut:
        return u"Failed (timed out)"_s;
    }
    // Each kind has returned by now. A new kind needs its own case above, since reaching this is
    // undefined behaviour.
    Q_UNREACHABLE();
    return {};
}

bool isFailureStatus(const QString &status)
{
    // Expects the English status, not the result of shownRecordStatus(), whose translated words
    // would not match.
    return status.startsWith(u"Failed"_s) || status.startsWith(u"Killed"_s)
           || status.startsWith(u"Crashed"_s);
}

QString shownRecordStatus(const QString &status)
{
    // Takes the number out so that one translated text serves every code: "Failed (exit 3)" is
    // split into "Failed", "exit" and "3". The optional minus lets negative codes match too.
    static const QRegularExpression counted(u"^(Failed|Crashed) \\((exit|signal) (-?\\d+)\\)$"_s);
    if (const QRegularExpressionMatch match = counted.match(status); match.hasMatch()) {
        const QString number = match.captured(3);
        if (match.captured(1) == u"Crashed"_s)
            return ProcessOutcomeText::tr("Crashed (signal %1)", "a job's status").arg(number);
        return match.captured(2) == u"exit"_s
                       ? ProcessOutcomeText::tr("Failed (exit %1)", "a job's status").arg(number)
                       : ProcessOutcomeText::tr("Failed (signal %1)", "a job's status").arg(number);
    }
    if (status == u"Running"_s)
        return ProcessOutcomeText::tr("Running", "a job's status");
    // Left running on its machine at a quit (Jobs::keepMachineJobRunning).
    if (const QLatin1StringView runningOn("Running on "); status.startsWith(runningOn))
        return ProcessOutcomeText::tr("Running on %1", "a job's status; %1 is a machine")
                .arg(status.mid(runningOn.size()));
    if (status == u"Paused"_s)
        return ProcessOutcomeText::tr("Paused", "a job's status");
    if (status == u"Stopped"_s)
        return ProcessOutcomeText::tr("Stopped", "a job's status");
    if (status == u"Finished"_s)
        return ProcessOutcomeText::tr("Finished", "a job's status");
    if (status == u"Killed"_s)
        return ProcessOutcomeText::tr("Killed", "a job's status");
    if (status == u"Failed (not started)"_s)
        return ProcessOutcomeText::tr("Failed (not started)", "a job's status");
    if (status == u"Failed (timed out)"_s)
        return ProcessOutcomeText::tr("Failed (timed out)", "a job's status");
    // A status that matches none of the forms above is shown as it stands.
    return status;
}

QString signalEndSentence(const QString &subject, int signalNumber)
{
    const QString number = NumberText::integer(qint64(signalNumber));
    switch (signalEnd(signalNumber)) {
    case SignalEnd::killed:
        // The 9 can be written into the text because signalEnd() gives killed for that number
        // alone.
        return ProcessOutcomeText::tr(
                       "%1 was killed (signal 9): by the system when the computer ran out of "
                       "memory, or by another program. If memory ran out, close other programs or "
                       "choose smaller settings, then try again.")
                .arg(subject);
    case SignalEnd::crashed:
        // Both arguments go in at once, so a "%2" inside `subject` is not replaced by the number.
        return ProcessOutcomeText::tr("%1 crashed (signal %2).").arg(subject, number);
    case SignalEnd::other:
        break;
    }
    return ProcessOutcomeText::tr("%1 was ended by signal %2 from outside Tessarine.")
            .arg(subject, number);
}

QString processEndLine(const QString &subject, const ProcessOutcome &outcome, bool stoppedByUser)
{
    if (stoppedByUser)
        return ProcessOutcomeText::tr("%1 ended: stopped by the user.").arg(subject);
    if (outcome.kind() == ProcessOutcome::Kind::signalled)
        return signalEndSentence(subject, outcome.code());
    if (outcome.succeeded())
        return ProcessOutcomeText::tr("%1 finished.").arg(subject);
    return ProcessOutcomeText::tr("%1 exited with status %2.")
            .arg(subject, NumberText::integer(qint64(outcome.status())));
}

} // namespace tessarine
