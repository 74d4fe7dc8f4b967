#pragma once

#include <QString>

namespace tessarine::LoginShell {

// The shell that runs discovery queries and the package-update script with "-lc": the user's own
// login shell, which is what gives the user's PATH, when it is of the POSIX family (sh, bash, zsh,
// dash, ksh); otherwise /bin/bash, because a shell such as fish cannot run those scripts.
QString program();

// The choice above for a given passwd shell and $SHELL value; exposed for tests.
QString choose(const QString &passwdShell, const QString &environmentShell);

} // namespace tessarine::LoginShell
