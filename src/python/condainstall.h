#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tessarine {
struct PythonHost;
}

namespace tessarine::CondaInstall {

// The first of the locations that holds an executable file, or an empty text. PATH is not
// consulted: only the fixed install locations count.
QString find(const QStringList &locations);

// The installation root of a conda executable: the parent of its "bin" folder, after its links
// have been resolved, so that a conda reached through a link (as Linuxbrew installs it) names
// the folder whose "envs" receives new environments. A leading "~" starts at `home`.
QString root(const QString &condaExecutable, const QString &home);

// The environment folders that `conda env list --json` reports, within the probe limit; nothing
// when conda fails or answers in any other shape.
std::optional<QStringList> listEnvironments(const QString &condaExecutable, const PythonHost &host);

} // namespace tessarine::CondaInstall
