/*
 * Fills a Machine for the user this process runs as, handing the password database's shell and
 * $SHELL to LoginShell::choose.
 */
#include "store/machine.h"

#include "model/coreguard.h"
#include "python/loginshell.h"

#include <QDir>

#include <pwd.h>
#include <unistd.h>

namespace tessarine {

namespace {

QString passwordDatabaseShell()
{
    // The C library may reuse the entry's memory, so the shell is copied out.
    if (const passwd *entry = ::getpwuid(::getuid()); entry && entry->pw_shell)
        return QString::fromLocal8Bit(entry->pw_shell);
    return {};
}

} // namespace

Machine Machine::current()
{
    return {QDir::cleanPath(QDir::homePath()),
            LoginShell::choose(passwordDatabaseShell(), qEnvironmentVariable("SHELL")),
            [] { return QDateTime::currentDateTime(); }};
}

} // namespace tessarine
