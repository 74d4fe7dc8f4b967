#pragma once

#include "jobs/runnererror.h"
#include "model/expected.h"

#include <QString>

// The run folders that jobs are started in, below the user's output folder.
namespace tessarine::RunFolders {

// Whether anything at all is at `path`, a dangling link included; nothing is at "".
bool occupied(const QString &path);

// A path below `root` for `folderName` (sanitised again) that nothing occupies yet: the name
// itself, else the name with "-2" ... "-999", else the name with "-" and a new UUID.
QString uniquePath(const QString &root, const QString &folderName);

// Creates the output folder (an absolute path: "~" means nothing here) and a new, uniquely named
// run folder in it; returns the run folder's absolute path.
Expected<QString, RunnerError> make(const QString &outputRoot, const QString &folderName);

// Takes back the run folder of a generation that ended without writing a record, so that it is
// not offered to continue or to upload: removes `specFile` and `outcomeFile` (the record of how
// the job went), the files of `recordsFolder` that hold no record (empty files, and record files
// of blank lines), those two folders, and so the run folder. Only when nothing else is in them:
// anything the generator or the user left there besides keeps the whole folder as it is. True
// when the run folder is gone. Small: two folder listings, reading no file of more than 64 KiB.
bool takeBackEmptyGeneration(const QString &runFolder, const QString &recordsFolder,
                             const QString &specFile, const QString &outcomeFile = {});

} // namespace tessarine::RunFolders
