#include "model/processoutcome.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

using namespace Qt::StringLiterals;

namespace tessarine {

SignalEnd signalEnd(int signalNumber)
{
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
            break;
        }
        return u"Failed (signal "_s + code + u')';
    case ProcessOutcome::Kind::failedToStart:
        return u"Failed (not started)"_s;
    case ProcessOutcome::Kind::timedOut:
        return u"Failed (timed out)"_s;
    }
    Q_UNREACHABLE();
    return {};
}

bool isFailureStatus(const QString &status)
{
    return status.startsWith(u"Failed"_s) || status.startsWith(u"Killed"_s)
           || status.startsWith(u"Crashed"_s);
}

QString signalEndSentence(const QString &subject, int signalNumber)
{
    const QString number = NumberText::integer(qint64(signalNumber));
    switch (signalEnd(signalNumber)) {
    case SignalEnd::killed:
        return subject
               + u" was killed (signal 9): by the system when the computer ran out of memory, or "
                 "by another program. If memory ran out, close other programs or choose smaller "
                 "settings, then try again."_s;
    case SignalEnd::crashed:
        return subject + u" crashed (signal "_s + number + u")."_s;
    case SignalEnd::other:
        break;
    }
    return subject + u" was ended by signal "_s + number + u" from outside Tessarine."_s;
}

QString processEndLine(const QString &subject, const ProcessOutcome &outcome, bool stoppedByUser)
{
    if (stoppedByUser)
        return subject + u" ended: stopped by the user."_s;
    if (outcome.kind() == ProcessOutcome::Kind::signalled)
        return signalEndSentence(subject, outcome.code());
    if (outcome.succeeded())
        return subject + u" finished."_s;
    return subject + u" exited with status "_s + NumberText::integer(qint64(outcome.status()))
           + u'.';
}

} // namespace tessarine
