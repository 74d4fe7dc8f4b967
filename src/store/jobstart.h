#pragma once

#include "jobs/pythonjobrunner.h"
#include "jobs/runnererror.h"
#include "model/expected.h"
#include "model/syntheticbackend.h"
#include "store/completionnotice.h"
#include "store/jobkind.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

namespace tessarine {

// A job that has started: its record in the job list, what its console calls it, its run
// folder.
struct StartedJob
{
    QUuid record;
    QString displayCommand;
    QString runFolder; // "" for a package job

    bool operator==(const StartedJob &) const = default;
};
using StartOutcome = Expected<StartedJob, JobStartError>;

// The secrets a job start reads afresh: the provider key (when asked for), then the token.
struct JobSecrets
{
    std::optional<QString> providerKey;
    std::optional<QString> huggingFaceToken;
};

// One start of a job, as data: everything about it is settled when it is asked for (the
// settings' snapshot lives in `launch`), so that waiting for the keyring, being called off,
// trying the keyring again and starting without the secrets all act on the same start.
struct JobStart
{
    using Completion = PythonJobRunner::Completion;
    // Hands the job to its runner with the secrets read (none when the user started without).
    using Launch = std::function<PythonJobRunner::StartResult(const JobSecrets &, Completion)>;

    JobKind kind = JobKind::training;
    // The provider whose API key is read before the Hugging Face token; none: the token alone.
    std::optional<SyntheticBackend> keyBackend;
    // What the completion notification says; none: the job posts none (package jobs, or the
    // switch was off when the start was asked for).
    std::optional<CompletionNotice::Texts> notice;
    // Why the start cannot happen with the settings it was asked with, told before anything
    // waits for the keyring: a form that will be refused is refused at once.
    std::function<std::optional<JobStartError>()> refusal;
    Launch launch;
    // The job's title in its record, read when the runner answers.
    std::function<QString()> recordTitle;
    // The console's line when the start fails, with the reason for %1: "Could not start
    // training: %1".
    QString failureLine = QStringLiteral("%1");
    // The folders and files the job reads, from its start until its process has ended.
    QStringList pathsRead;
    // Whether the start is still wanted: a resume that the user called off is not, and a start
    // that waits for its secrets is then called off.
    std::function<bool()> wanted;
    // Runs when the start is called off or let go before it was made.
    std::function<void()> abandoned;

    bool readsProviderKey() const { return keyBackend.has_value(); }
};

} // namespace tessarine
