#pragma once

#include "jobs/runnererror.h"
#include "model/dataerror.h"
#include "model/expected.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessarine {

// What a job's progress counts, set up before its process starts.
struct ProgressPlan
{
    std::optional<qint64> total; // none, or 0 or less: the progress has no count
    QString label;
    qint64 initial = 0; // units done before this job (a continued generation)
    // No total is known at the start: the job says it in its output (a training run by epochs,
    // whose iterations the trainer works out from the data). Until it has, the steps are counted
    // without one.
    bool totalFromOutput = false;
    // It counts a training run's steps, whatever its label reads in the interface's language.
    bool trainingSteps = false;

    bool operator==(const ProgressPlan &) const = default;
};

// Everything a runner needs to start one job, prepared without touching a file or a process:
// what to run and how, what to show, and the files the job needs in its run folder.
struct JobLaunch
{
    struct SpecFile
    {
        QString path;
        // The file's bytes, or why the configuration could not be written as a spec.
        Expected<QByteArray, DataError> bytes;

        bool operator==(const SpecFile &) const = default;
    };

    QString program;
    QStringList arguments;
    QString workingDirectory;
    QProcessEnvironment environment;
    // Shown in the console's "Launching " line and as the runner's current command; never holds
    // a secret.
    QString displayCommand;
    // The secrets the job is handed (the Hugging Face token, the provider's key): no line of its
    // output is shown or kept with them in it (SecretMask).
    QStringList secrets;
    // A secret that a job on another machine reads as the first line of its standard input, in
    // place of a variable of its environment, which other processes there could list (the Hub
    // upload's token). Empty for none; a job of this computer is given none.
    QString inputSecret;

    // A folder that must be there when the job starts, and the refusal when it is not. A job
    // that writes in it also needs it to be one the user may write in and not the system's
    // (below /usr, outside /usr/local, or /etc, as its real path), where a write as root would
    // change what the system's package manager installed.
    struct Requirement
    {
        QString folder;
        JobStartError otherwise;
        bool written = false;

        bool operator==(const Requirement &) const = default;
    };

    // Checked in order once the runner has taken the job (and cleared the previous one's console),
    // before anything is made.
    QList<Requirement> requirements;
    // A refusal found while the job was prepared, given after the requirements.
    std::optional<JobStartError> refusal;

    QString runFolder; // "" for a job without one (package update)
    // Made with missing parents and kept; where it cannot be made, or `runFolder` when
    // `makesRunFolder` cannot, the start is refused as an invalid output folder.
    QString outputRoot;
    // The run folder is new for this job: made after the output folder, taken back (when still
    // empty) if the job does not start.
    bool makesRunFolder = false;
    QStringList foldersToMake; // made, with missing parents, before the job's config file is written
    // A new generation's folder of records: when the job ends without success before writing a
    // record there, its run folder is taken back (RunFolders::takeBackEmptyGeneration).
    QString recordsFolder;
    std::optional<SpecFile> spec;
    ProgressPlan progress;
    // Status lines that come before the "Launching " line ("Run folder: ...").
    QStringList notes;
    // What the console's line at the end names ("Job finished.").
    QString endLineSubject = QCoreApplication::translate("JobLaunch", "Job");

    // A job that runs on another machine: every path above is the machine's own, and the runner
    // makes none of them here. What the screens read of a run (its run_spec.json, metrics.json,
    // run_outcome.json, and MachineRunRecord naming the machine and the folder there) goes to a
    // folder of this computer, the mirror, in place of the run folder.
    struct Mirror
    {
        QString folder;    // made new here by the runner, with its missing parents
        QString machineId; // RemoteMachine::id
        QString machine;   // what the console and the run cards call it

        bool operator==(const Mirror &) const = default;
    };
    std::optional<Mirror> mirror;

    bool operator==(const JobLaunch &) const = default;
};

} // namespace tessarine
