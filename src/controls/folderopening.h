#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tessarine::FolderOpening {

// The folder to show in the file manager for `path`: "~" and "~user" expanded (against `home`
// for the bare "~"), a relative path taken from the current folder; an existing folder is
// itself, an existing file or other item gives the folder that holds it (the file itself is never
// handed over, so no program other than the file manager opens it), and a path that does not
// exist gives its nearest existing parent folder. Empty for an empty path.
QString target(const QString &path, const QString &home);

// Shows `folder` in the file manager: through "xdg-open" (the folder as its one argument, no
// shell) when the PATH has it, else through the platform's own service. Where no file manager
// could be started (xdg-open found none and ended with an error, or nothing could be run), a
// message over `parent` says so and gives the folder's full path to copy. `opened` follows once
// the file manager has the folder (xdg-open ended well, or still runs a few seconds on: it runs
// some file managers in the foreground). Returns at once; nothing waits for the file manager.
void show(const QString &folder, QWidget *parent, std::function<void()> opened = {});

// The message of a folder that no file manager could show, over `parent`.
void sayNoFileManager(const QString &folder, QWidget *parent);

} // namespace tessarine::FolderOpening
