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

// Removes the folder at path and everything in it, descending through file descriptors with
// O_NOFOLLOW: a symbolic link anywhere inside is removed as a link and its target is never
// touched, and a path that is itself a link is refused. Carries on past an entry that cannot be
// removed and reports the first such failure, so a partial removal is never a success.
Expected<void, Failure> removeFolder(const QString &path);

} // namespace tessarine::TreeRemoval
