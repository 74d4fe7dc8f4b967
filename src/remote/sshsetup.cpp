/*
 * Works out what ssh needs on this computer: a private folder for the connection sockets and the
 * path of the askpass helper. forThisUser() asks SshControlFolder::ensure() for the folder, which
 * picks a path and has privateFolder() make or check it, and then searches for the helper. Neither
 * failing stops the setup: the field concerned stays empty.
 */
#include "remote/sshsetup.h"

#include "model/coreguard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// A folder of this user's alone: made with mode 0700 when missing; an existing one must be a
// real folder (not a link) owned by this user, and is closed to others.
Expected<QString, SshControlFolder::Problem> privateFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // A folder that is already there is no error here; whether it can be used is decided by the
    // checks that follow.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return SshControlFolder::Problem{
                QCoreApplication::translate("SshControlFolder", "Cannot make the folder %1: %2",
                                            "%2 is what the system said")
                        .arg(path, qt_error_string(errno))};
    struct stat info
    {};
    // lstat() does not follow a link, so a link to a folder fails the S_ISDIR test below instead
    // of passing as its target.
    if (::lstat(name.constData(), &info) != 0)
        return SshControlFolder::Problem{
                QCoreApplication::translate("SshControlFolder", "Cannot read the folder %1: %2",
                                            "%2 is what the system said")
                        .arg(path, qt_error_string(errno))};
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return SshControlFolder::Problem{
                QCoreApplication::translate("SshControlFolder",
                                            "%1 is not a folder of this user's: remove it, then "
                                            "try again.")
                        .arg(path)};
    // Runs after the owner check, since it changes the folder. Mode 0755 gives 0755 & 077 = 055,
    // so it is set to 0700; a folder just made has none of these bits and is left alone.
    if ((info.st_mode & 077) != 0 && ::chmod(name.constData(), 0700) != 0)
        return SshControlFolder::Problem{
                QCoreApplication::translate("SshControlFolder",
                                            "Cannot close the folder %1 to others: %2",
                                            "%2 is what the system said")
                        .arg(path, qt_error_string(errno))};
    return path;
}

} // namespace

namespace SshControlFolder {

Expected<QString, Problem> ensure(const QString &runtimeFolder)
{
    if (!runtimeFolder.isEmpty()) {
        const QString folder = QDir::cleanPath(runtimeFolder) + u"/tessarine-ssh";
        // Counted in encoded bytes, not characters, as the limit on a socket path is in bytes.
        // "/run/user/1000/tessarine-ssh" has 28 and fits.
        if (QFile::encodeName(folder).size() <= longestFolder)
            return privateFolder(folder);
    }
    // The uid in the name keeps users who share /tmp apart.
    return privateFolder(u"/tmp/tessarine-ssh-"_s + QString::number(::getuid()));
}

} // namespace SshControlFolder

SshSetup SshSetup::forThisUser()
{
    SshSetup setup;
    const auto folder = SshControlFolder::ensure(
            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    if (folder)
        setup.controlFolder = *folder;
    setup.askpassProgram = findAskpassProgram();
    return setup;
}

QString findAskpassProgram()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QStringList candidates{folder + u"/tessarine-askpass",
                                 folder + u'/' + QStringLiteral(TESSARINE_ASKPASS_INSTALLED),
                                 QStringLiteral(TESSARINE_ASKPASS_PATH)};
    // The first candidate that is an executable file wins, so a helper beside the application
    // comes before an installed one, and that before the build's.
    for (const QString &candidate : candidates) {
        const QFileInfo file(candidate);
        if (file.isFile() && file.isExecutable())
            return file.absoluteFilePath();
    }
    return {};
}

} // namespace tessarine
