#pragma once

#include <QByteArray>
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

    bool operator==(const ProgressPlan &) const = default;
};

// Everything a runner needs to start one job, prepared without touching a file or a process:
// what to run and how, what to show, and the files the job needs in its run folder.
struct JobLaunch
{
    struct SpecFile
    {
        QString path;
        // The file's bytes; none when the configuration could not be written as a spec.
        std::optional<QByteArray> bytes;

        bool operator==(const SpecFile &) const = default;
    };

    QString program;
    QStringList arguments;
    QString workingDirectory;
    QProcessEnvironment environment;
    // Shown in the console's "Launching " line and as the runner's current command; never holds
    // a secret.
    QString displayCommand;

    QString runFolder;         // "" for a job without one (package update)
    QStringList foldersToMake; // made, with missing parents, before the job's config file is written
    std::optional<SpecFile> spec;
    ProgressPlan progress;
    // Status lines that come before the "Launching " line ("Run folder: ...").
    QStringList notes;
    // What the console's line at the end names ("Job exited with status 0.").
    QString endLineSubject = QStringLiteral("Job");

    bool operator==(const JobLaunch &) const = default;
};

} // namespace tessarine
