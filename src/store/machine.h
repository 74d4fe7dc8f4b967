#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace tessarine {

// The user's machine as the store is given it, looked up once: everything below the store takes
// these values and looks up none of them itself. Tests give a temporary home and a fixed clock.
struct Machine
{
    QString home;       // the user's home folder: "~", the default output folder, new venvs
    QString loginShell; // runs discovery queries and the package-update script with "-lc"
    std::function<QDateTime()> clock; // now: job records and the names of run folders

    // This user's home folder, login shell (the password database's, else $SHELL, when it can run
    // the scripts) and the system clock.
    static Machine current();
};

} // namespace tessarine
