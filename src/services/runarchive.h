#pragma once

#include "model/expected.h"
#include "model/persistedrun.h"
#include "model/readcontrol.h"
#include "model/trainingresumecandidate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The run folders under the output folder, read afresh at every call: listing them as runs,
// deleting one, and finding the checkpoint a training run can resume from. Plain functions with
// no state, safe on any thread; listing and deletion are meant to run off the main thread.
//
// Symbolic links are never runs and never resume candidates, and a deletion never follows one:
// it removes the run folder's own tree only.
//
// A listing keeps a summary of each run's samples, not the samples (see PersistedRun); samples()
// reads one run's samples when they are wanted.
namespace tessarine::RunArchive {

struct DeleteError
{
    enum class Kind {
        outsideOutputRoot, // not an entry of the output folder; nothing was deleted
        runIsLink,         // the run's entry is a symbolic link; neither it nor its target go
        inUse,             // a running job works in the folder; nothing was deleted
        removalFailed,     // the file system refused part of the removal
    };

    Kind kind = Kind::outsideOutputRoot;
    QString path;   // removalFailed: the entry that could not be removed
    QString reason; // removalFailed: the system's description

    QString message() const;

    bool operator==(const DeleteError &) const = default;
};

// The run folders directly under outputRoot (an absolute path: "~" means nothing here), newest
// content-modification date first, each with the summary of its samples and no samples. Each
// metrics file is read in one pass in memory of a fixed size, however large; one that cannot be
// read marks its run's summary unreadable. A folder whose name is not UTF-8 is listed too: its id
// and title show the name with replacement characters, and its URL keeps the real bytes. An
// unlistable folder gives an empty list, and so does a listing that `control` stops (within a
// chunk of each file being read).
QList<PersistedRun> discoverPersistedRuns(const QString &outputRoot,
                                          const ReadControl &control = {});

// The run in one folder, with its samples, or nothing when it holds none of the three spec files.
std::optional<PersistedRun> run(const QString &folderPath);

// The samples of the run in the folder, ascending by step; empty when it has none or they
// cannot be read.
QList<TrainingMetric> samples(const QString &folderPath);

// Removes the run's folder and everything in it, only when it is an entry of outputRoot itself
// (the current one, not the one it was listed from), not a link, and none of `pathsInUse` (the
// folders and files that running jobs write or read) is the folder, lies inside it or holds it,
// compared by resolvedPath(). Everything below the output folder is reached through
// descriptors, never by path again, so a folder swapped for a link meanwhile cannot lead the
// removal outside. A run whose folder is gone already is deleted: there is nothing left to do.
Expected<void, DeleteError> deletePersistedRun(const PersistedRun &run, const QString &outputRoot,
                                               const QStringList &pathsInUse = {});

// The bytes of a local file URL's path. A run folder whose name is not UTF-8 has its real bytes
// there, percent-encoded; toLocalFile() gives its name as text, with replacement characters
// that name nothing on disk.
QByteArray localPathBytes(const QUrl &url);
// The local file URL of a path given by its bytes.
QUrl folderURL(const QByteArray &path);
// Whether the folder of a local file URL, by its bytes, is there.
bool folderExists(const QUrl &url);

// Whether one of `pathsInUse` is `folder`, lies inside it or holds it, compared by resolvedPath().
bool isInUse(const QString &folder, const QStringList &pathsInUse);

// The path absolute, "." and ".." folded, and every link resolved, as far as the path exists;
// the part that does not exist is added to the resolved part as it stands, folded. Two paths
// name the same place when their resolved paths are equal.
QString resolvedPath(const QString &path);

// Whether two resolved paths are the same or one lies inside the other.
bool overlaps(const QString &a, const QString &b);

// The checkpoint in the adapters folder of a training run with a spec: the highest numbered
// "NNNN_adapters.safetensors", else "adapters.safetensors"; ties go to the later file.
std::optional<TrainingResumeCandidate> resumeCandidate(const PersistedRun &run);

// "0000200_adapters.safetensors" -> 200; nothing for other names.
std::optional<qint64> checkpointStep(const QString &fileName);

} // namespace tessarine::RunArchive
