#include "model/processoutcome.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

using namespace Qt::StringLiterals;

namespace tessarine {

QString jobRecordStatus(const ProcessOutcome &outcome, bool stoppedByUser)
{
    if (stoppedByUser)
        return u"Stopped"_s;
    const QString code = NumberText::integer(qint64(outcome.code()));
    switch (outcome.kind()) {
    case ProcessOutcome::Kind::exited:
        return outcome.code() == 0 ? u"Completed"_s : u"Failed (exit "_s + code + u')';
    case ProcessOutcome::Kind::signalled:
        return u"Failed (signal "_s + code + u')';
    case ProcessOutcome::Kind::failedToStart:
        return u"Failed (not started)"_s;
    case ProcessOutcome::Kind::timedOut:
        return u"Failed (timed out)"_s;
    }
    Q_UNREACHABLE();
    return {};
}

QString processEndLine(const QString &subject, const ProcessOutcome &outcome, bool stoppedByUser)
{
    if (stoppedByUser)
        return subject + u" ended: stopped by the user."_s;
    const QString status = NumberText::integer(qint64(outcome.status()));
    if (outcome.kind() == ProcessOutcome::Kind::signalled)
        return subject + u" ended by signal "_s + status + u'.';
    return subject + u" exited with status "_s + status + u'.';
}

} // namespace tessarine
