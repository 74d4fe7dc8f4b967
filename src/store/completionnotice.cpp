/*
 * Words the desktop notification for the end of a job. One group of functions turns a job's mode,
 * kind and machine into a Texts, which can be made when the job starts, before its end is known.
 * When the job has ended, of() combines those texts with the process's outcome and whether the
 * user stopped it, and returns the title and body. Nothing is kept between calls, and sending the
 * notice is left to the caller.
 */
#include "store/completionnotice.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine::CompletionNotice {

namespace {

// Free functions have no tr() of their own, so this class lends them one.
class CompletionNoticeText
{
    // The name given here is the translation context, and it differs from the class name.
    // Translations are looked up under it, so changing it would leave the existing ones unfound.
    Q_DECLARE_TR_FUNCTIONS(CompletionNotice)
};

} // namespace

// The braces fill Texts in the order title, subject, stopped. With "SFT" and "gpu1" the title is
// "SFT training on gpu1"; with no machine it is "SFT training".
Texts training(const QString &mode, const QString &machine)
{
    if (machine.isEmpty())
        return {CompletionNoticeText::tr("%1 training", "a job; %1 is its mode, such as SFT")
                        .arg(mode),
                CompletionNoticeText::tr("The training run"),
                CompletionNoticeText::tr("You stopped the training run.")};
    // Both values go into one arg() call, which replaces the markers in a single pass. Chained
    // calls would also replace a marker that happened to stand in the mode's text.
    return {CompletionNoticeText::tr("%1 training on %2",
                                     "a job; %1 is its mode, such as SFT, %2 a machine")
                    .arg(mode, machine),
            CompletionNoticeText::tr("The training run on %1").arg(machine),
            CompletionNoticeText::tr("You stopped the training run on %1.").arg(machine)};
}

// Built like training(), with the kind of data in place of the mode: "DPO" gives "DPO data
// generation".
Texts synthetic(const QString &kind, const QString &machine)
{
    if (machine.isEmpty())
        return {CompletionNoticeText::tr("%1 data generation", "a job; %1 is its kind, such as DPO")
                        .arg(kind),
                CompletionNoticeText::tr("The synthetic data job"),
                CompletionNoticeText::tr("You stopped the synthetic data job.")};
    return {CompletionNoticeText::tr("%1 data generation on %2",
                                     "a job; %1 is its kind, such as DPO, %2 a machine")
                    .arg(kind, machine),
            CompletionNoticeText::tr("The synthetic data job on %1").arg(machine),
            CompletionNoticeText::tr("You stopped the synthetic data job on %1.").arg(machine)};
}

// An upload has no mode or kind, so without a machine its three texts are fixed.
Texts upload(const QString &machine)
{
    if (machine.isEmpty())
        return {CompletionNoticeText::tr("Hugging Face upload"),
                CompletionNoticeText::tr("The upload job"),
                CompletionNoticeText::tr("You stopped the upload job.")};
    return {CompletionNoticeText::tr("Hugging Face upload on %1").arg(machine),
            CompletionNoticeText::tr("The upload job on %1").arg(machine),
            CompletionNoticeText::tr("You stopped the upload job on %1.").arg(machine)};
}

// The machine must be named: there is no wording without one, and an empty name would leave the
// sentences ending in "on".
Texts followedTraining(const QString &machine)
{
    return {CompletionNoticeText::tr("Training on %1", "a job; %1 is a machine").arg(machine),
            CompletionNoticeText::tr("The training run on %1").arg(machine),
            CompletionNoticeText::tr("You stopped the training run on %1.").arg(machine)};
}

// Needs a machine name for the same reason as followedTraining().
Texts followedSynthetic(const QString &machine)
{
    return {CompletionNoticeText::tr("Synthetic data on %1", "a job; %1 is a machine").arg(machine),
            CompletionNoticeText::tr("The synthetic data job on %1").arg(machine),
            CompletionNoticeText::tr("You stopped the synthetic data job on %1.").arg(machine)};
}

// The user's stop is tested before the outcome is looked at, so a stopped job reads as stopped
// even if its process exited with 0 or died from a signal.
Notice of(const Texts &texts, const ProcessOutcome &outcome, bool stoppedByUser)
{
    // %1 in a title is the job ("SFT training"), in a body its subject ("The training run").
    if (stoppedByUser)
        return {CompletionNoticeText::tr("%1 stopped", "a notification's title; %1 is a job")
                        .arg(texts.title),
                texts.stopped};
    // Prepared ahead of the switch because several ends share the "failed" title. The number is
    // used only in the body for a non-zero exit.
    const QString code = NumberText::integer(qint64(outcome.code()));
    const QString failed = CompletionNoticeText::tr("%1 failed",
                                                    "a notification's title; %1 is a job")
                                   .arg(texts.title);
    switch (outcome.kind()) {
    case ProcessOutcome::Kind::exited:
        // Zero alone counts as success. An exit with 3 gives the "failed" title and a body ending
        // in "Exit status: 3."
        if (outcome.code() == 0)
            return {CompletionNoticeText::tr("%1 finished", "a notification's title; %1 is a job")
                            .arg(texts.title),
                    CompletionNoticeText::tr("%1 has completed.",
                                             "%1 is a job, such as The training run")
                            .arg(texts.subject)};
        return {failed, CompletionNoticeText::tr(
                                "%1 exited before completing successfully. Exit status: %2.",
                                "%1 is a job, such as The training run")
                                .arg(texts.subject, code)};
    // For this kind the code is a signal number, not an exit status: 9 is SIGKILL and gives
    // "killed".
    case ProcessOutcome::Kind::signalled:
        // The word of the job list and the run card for the same end.
        switch (signalEnd(outcome.code())) {
        case SignalEnd::killed:
            return {CompletionNoticeText::tr("%1 killed", "a notification's title; %1 is a job")
                            .arg(texts.title),
                    signalEndSentence(texts.subject, outcome.code())};
        case SignalEnd::crashed:
            return {CompletionNoticeText::tr("%1 crashed", "a notification's title; %1 is a job")
                            .arg(texts.title),
                    signalEndSentence(texts.subject, outcome.code())};
        case SignalEnd::other:
            // Leaves the inner switch only; the return right after it then gives the "failed"
            // title with the signal's sentence.
            break;
        }
        return {failed, signalEndSentence(texts.subject, outcome.code())};
    // Neither this end nor the time limit below mentions the code: the sentence alone says what
    // happened.
    case ProcessOutcome::Kind::failedToStart:
        return {failed, CompletionNoticeText::tr("%1 could not be started.",
                                                 "%1 is a job, such as The training run")
                                .arg(texts.subject)};
    case ProcessOutcome::Kind::timedOut:
        return {failed, CompletionNoticeText::tr("%1 ran past its time limit and was ended.",
                                                 "%1 is a job, such as The training run")
                                .arg(texts.subject)};
    }
    // Every case above returns. Q_UNREACHABLE() lets a release build assume this point is never
    // reached, so a new kind of outcome needs its own case in the switch.
    Q_UNREACHABLE();
    return {};
}

} // namespace tessarine::CompletionNotice
