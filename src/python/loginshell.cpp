/*
 * Picks a shell for POSIX scripts by checking its absolute path, its exact file name and that it
 * can be executed.
 */
#include "python/loginshell.h"

#include "model/coreguard.h"
#include "python/pythonhost.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tessarine::LoginShell {

namespace {

bool isUsablePosixShell(const QString &path)
{
    static const QStringList posixFamily{u"sh"_s,   u"bash"_s, u"zsh"_s,
                                         u"dash"_s, u"ksh"_s,  u"mksh"_s};
    const QFileInfo info(path);
    return !path.isEmpty() && info.isAbsolute() && posixFamily.contains(info.fileName())
           && isExecutableFile(path);
}

} // namespace

QString choose(const QString &passwdShell, const QString &environmentShell)
{
    if (isUsablePosixShell(passwdShell))
        return passwdShell;
    // $SHELL counts only when the database entry is empty: with /usr/bin/fish there, the answer is
    // /bin/bash even if $SHELL names zsh.
    if (passwdShell.isEmpty() && isUsablePosixShell(environmentShell))
        return environmentShell;
    return u"/bin/bash"_s;
}

} // namespace tessarine::LoginShell
