#pragma once

#include <QString>

namespace tessarine::LoginShell {

// The shell that runs discovery queries and the package-update script with "-lc", given the
// user's shell in the password database and $SHELL: the user's own login shell, which is what
// gives the user's PATH, when it is of the POSIX family (sh, bash, zsh, dash, ksh); $SHELL when
// the database names none; otherwise /bin/bash, because a shell such as fish cannot run those
// scripts.
QString choose(const QString &passwdShell, const QString &environmentShell);

} // namespace tessarine::LoginShell
