#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Deleting a run's folder on a machine, which the Runs sheet offers after the local mirror is
// gone and the user has said yes: only a folder that lies inside the machine's output folder,
// with links resolved there, so that a record that names "~", the output folder itself or a
// link out of it deletes nothing.
namespace tessarine::RemoteRunFolder {

// The script for a RemoteShell: removes `runFolder` when it is inside `outputFolder`, both the
// machine's paths (RemotePath), and says what came of it.
QString removalScript(const QString &runFolder, const QString &outputFolder);

enum class Removal {
    removed,
    gone,           // there was no such folder: nothing to do
    outside,        // not inside the output folder: refused
    noOutputFolder, // the output folder is not there: refused
    failed,         // rm said no (a file of another user, a read-only disk)
};
// What the script's output says; nothing for anything else.
std::optional<Removal> readRemoval(const QByteArray &output);
// In words, for the user: what happened, and what to do when it did not.
QString removalText(Removal removal, const QString &runFolder, const QString &machine);

} // namespace tessarine::RemoteRunFolder
