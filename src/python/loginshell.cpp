#include "python/loginshell.h"

#include "model/coreguard.h"

#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace tessarine::LoginShell {

namespace {

bool isUsablePosixShell(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isAbsolute())
        return false;
    static const QStringList posixFamily{QStringLiteral("sh"),  QStringLiteral("bash"),
                                         QStringLiteral("zsh"), QStringLiteral("dash"),
                                         QStringLiteral("ksh"), QStringLiteral("mksh")};
    if (!posixFamily.contains(QFileInfo(path).fileName()))
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

QString choose(const QString &passwdShell, const QString &environmentShell)
{
    if (isUsablePosixShell(passwdShell))
        return passwdShell;
    if (passwdShell.isEmpty() && isUsablePosixShell(environmentShell))
        return environmentShell;
    return QStringLiteral("/bin/bash");
}

QString program()
{
    QString passwdShell;
    if (const passwd *entry = ::getpwuid(::getuid()); entry && entry->pw_shell)
        passwdShell = QString::fromLocal8Bit(entry->pw_shell);
    return choose(passwdShell, qEnvironmentVariable("SHELL"));
}

} // namespace tessarine::LoginShell
