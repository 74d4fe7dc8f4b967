#pragma once

#include "model/processoutcome.h"

#include <QString>

// The desktop notification that tells how a job ended: it finished, the user stopped it, or it
// failed, with the exit status or the signal that ended it.
namespace tessarine::CompletionNotice {

// What a kind of job is called in its notifications, in the interface's language: each is a
// whole phrase or sentence, so that a language words it as its grammar wants.
struct Texts
{
    QString title;   // "SFT training", "DPO data generation", "Hugging Face upload"
    QString subject; // "The training run", "The synthetic data job", "The upload job"
    QString stopped; // "You stopped the training run."
};

// The texts of each kind of job; `machine` names the machine it runs on, empty for this one.
Texts training(const QString &mode, const QString &machine = QString());
Texts synthetic(const QString &kind, const QString &machine = QString());
Texts upload(const QString &machine = QString());
// A run on a machine that is followed again: its mode is not known until its files are read.
Texts followedTraining(const QString &machine);
// A generation on a machine that is followed again: its kind is not known either.
Texts followedSynthetic(const QString &machine);

struct Notice
{
    QString title;
    QString body;

    bool operator==(const Notice &) const = default;
};

// "<title> finished" for exit status 0; "<title> stopped" when the user stopped the job, whatever
// its process then ended with (the signal the stop sent would read like a fault); otherwise
// "<title> killed" (SIGKILL), "<title> crashed" (a crash signal) or "<title> failed", in the
// words of the job list and the run cards, with the exit status in the body, or what the signal
// that ended it means and what to do (signalEndSentence).
Notice of(const Texts &texts, const ProcessOutcome &outcome, bool stoppedByUser);

} // namespace tessarine::CompletionNotice
