#pragma once

#include <QString>

// The one place where a path as the user typed it becomes the path the rest of the program
// takes: the store expands what the user types once, with the home folder it was given, and
// everything below it works with absolute paths.
namespace tessarine::UserPath {

// "~" and "~/..." start at `home`, "~user/..." at that user's home folder (an unknown user is
// left alone); any other path is unchanged. Safe on any thread.
QString expandTilde(const QString &path, const QString &home);

// The folder or file a typed path names: "~" expanded, made absolute against the current folder,
// "." and ".." folded. Links are left alone.
QString absolute(const QString &typed, const QString &home);

// A path as screens show it: one inside `home` starts with "~" ("~/.tessarine/runs"); any other
// is unchanged. A home of "" or "/" shortens nothing.
QString abbreviated(const QString &path, const QString &home);

} // namespace tessarine::UserPath
