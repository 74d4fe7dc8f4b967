#pragma once

#include "model/expected.h"
#include "model/persistedrun.h"
#include "model/trainingresumecandidate.h"

#include <QList>
#include <QString>

#include <optional>

// The run folders under the output folder, read afresh at every call: listing them as runs,
// deleting one, and finding the checkpoint a training run can resume from. Plain functions with
// no state, safe on any thread; listing and deletion are meant to run off the main thread.
//
// Symbolic links are never runs and never resume candidates, and a deletion never follows one:
// it removes the run folder's own tree only.
namespace tessarine::RunArchive {

struct DeleteError
{
    enum class Kind {
        outsideOutputRoot, // not an entry of the output folder; nothing was deleted
        runIsLink,         // the run's entry is a symbolic link; neither it nor its target go
        removalFailed,     // the file system refused part of the removal
    };

    Kind kind = Kind::outsideOutputRoot;
    QString path;   // removalFailed: the entry that could not be removed
    QString reason; // removalFailed: the system's description

    QString message() const;

    bool operator==(const DeleteError &) const = default;
};

// The run folders directly under outputRoot (an absolute path: "~" means nothing here), newest
// content-modification date first. An unlistable folder gives an empty list.
QList<PersistedRun> discoverPersistedRuns(const QString &outputRoot);

// The run in one folder, or nothing when it holds none of the three spec files.
std::optional<PersistedRun> run(const QString &folderPath);

// Removes the run's folder and everything in it, only when it is an entry of outputRoot itself
// (the current one, not the one it was listed from) and not a link. Everything below the output
// folder is reached through descriptors, never by path again, so a folder swapped for a link
// meanwhile cannot lead the removal outside.
Expected<void, DeleteError> deletePersistedRun(const PersistedRun &run, const QString &outputRoot);

// The checkpoint in the adapters folder of a training run with a spec: the highest numbered
// "NNNN_adapters.safetensors", else "adapters.safetensors"; ties go to the later file.
std::optional<TrainingResumeCandidate> resumeCandidate(const PersistedRun &run);

// "0000200_adapters.safetensors" -> 200; nothing for other names.
std::optional<qint64> checkpointStep(const QString &fileName);

} // namespace tessarine::RunArchive
