#include "store/completionnotice.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

using namespace Qt::StringLiterals;

namespace tessarine::CompletionNotice {

namespace {

// "The training run" in the middle of a sentence.
QString midSentence(const QString &subject)
{
    if (subject.isEmpty())
        return subject;
    return subject.front().toLower() + subject.mid(1);
}

} // namespace

Notice of(const Texts &texts, const ProcessOutcome &outcome, bool stoppedByUser)
{
    if (stoppedByUser)
        return {texts.title + u" stopped"_s, u"You stopped "_s + midSentence(texts.subject) + u'.'};
    const QString code = NumberText::integer(qint64(outcome.code()));
    const QString failed = texts.title + u" failed"_s;
    switch (outcome.kind()) {
    case ProcessOutcome::Kind::exited:
        if (outcome.code() == 0)
            return {texts.title + u" finished"_s, texts.subject + u" has completed."_s};
        return {failed, texts.subject + u" exited before completing successfully. Exit status: "_s
                                + code + u'.'};
    case ProcessOutcome::Kind::signalled:
        // The word of the job list and the run card for the same end.
        switch (signalEnd(outcome.code())) {
        case SignalEnd::killed:
            return {texts.title + u" killed"_s, signalEndSentence(texts.subject, outcome.code())};
        case SignalEnd::crashed:
            return {texts.title + u" crashed"_s, signalEndSentence(texts.subject, outcome.code())};
        case SignalEnd::other:
            break;
        }
        return {failed, signalEndSentence(texts.subject, outcome.code())};
    case ProcessOutcome::Kind::failedToStart:
        return {failed, texts.subject + u" could not be started."_s};
    case ProcessOutcome::Kind::timedOut:
        return {failed, texts.subject + u" ran past its time limit and was ended."_s};
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace tessarine::CompletionNotice
