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

} // namespace tessarine::RunFolders
