#pragma once

#include <QString>

namespace tessarine::FolderOpening {

// The folder to show in the file manager for `path`: "~" and "~user" expanded (against `home`
// for the bare "~"), a relative path taken from the current folder; an existing folder is
// itself, an existing file or other item gives the folder that holds it (the file itself is never
// handed over, so no program other than the file manager opens it), and a path that does not
// exist gives its nearest existing parent folder. Empty for an empty path.
QString target(const QString &path, const QString &home);

} // namespace tessarine::FolderOpening
