#pragma once

#include "model/expected.h"

#include <QString>

namespace tessarine::TreeRemoval {

struct Failure
{
    QString path; // the entry that could not be removed
    int errorNumber = 0;
    QString reason; // the system's description of errorNumber, or our own for a link

    bool operator==(const Failure &) const = default;
};

// Removes the folder `name` inside parentFolder and everything in it. Only parentFolder is looked
// up by path (links in it are followed: it is the caller's trusted folder); from there on every
// folder is opened relative to its parent's descriptor with O_NOFOLLOW | O_DIRECTORY and every
// entry removed relative to its folder's descriptor, so swapping a folder for a link while this
// runs cannot redirect it. A symbolic link anywhere inside is removed as a link and its target is
// never touched; a `name` that is itself a link is refused with ELOOP. Carries on past an entry
// that cannot be removed and reports the first such failure, so a partial removal is never a
// success.
Expected<void, Failure> removeChildFolder(const QString &parentFolder, const QString &name);
// The same for a name given by its bytes, which need not be UTF-8.
Expected<void, Failure> removeChildFolder(const QString &parentFolder, const QByteArray &name);

} // namespace tessarine::TreeRemoval
