#pragma once

#include <QString>

class QWidget;

namespace tessarine::FolderOpening {

// The folder to show in the file manager for `path`: "~" and "~user" expanded (against `home`
// for the bare "~"), a relative path taken from the current folder; an existing folder is
// itself, an existing file or other item gives the folder that holds it (the file itself is never
// handed over, so no program other than the file manager opens it), and a path that does not
// exist gives its nearest existing parent folder. Empty for an empty path.
QString target(const QString &path, const QString &home);

// Shows `folder` in the file manager; where none can be started, says so in a message over
// `parent` that names the folder. Whether the file manager was asked to show it.
bool show(const QString &folder, QWidget *parent);

} // namespace tessarine::FolderOpening
