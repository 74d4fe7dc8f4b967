#include "services/treeremoval.h"

#include "model/coreguard.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine::TreeRemoval {

namespace {

Failure failure(const QByteArray &path, int errorNumber)
{
    QString reason;
    if (errorNumber == ELOOP)
        reason = u"it is a symbolic link, not a folder"_s;
    else
        reason = QString::fromLocal8Bit(std::strerror(errorNumber));
    return {QFile::decodeName(path), errorNumber, reason};
}

// Empties the folder open as dirFd (taking ownership of it). Entries are removed relative to the
// descriptor, so renaming or swapping a parent for a link while this runs cannot redirect it.
void emptyFolder(int dirFd, const QByteArray &path, std::optional<Failure> &first)
{
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        if (!first)
            first = failure(path, errno);
        ::close(dirFd);
        return;
    }
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0 && !first)
                first = failure(path, errno);
            break;
        }
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const QByteArray childPath = path + '/' + name;
        if (::unlinkat(dirFd, name, 0) == 0)
            continue;
        // unlinkat without AT_REMOVEDIR fails on folders (EISDIR on Linux, EPERM by POSIX).
        const int unlinkError = errno;
        if (unlinkError != EISDIR && unlinkError != EPERM) {
            if (!first)
                first = failure(childPath, unlinkError);
            continue;
        }
        const int childFd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (childFd < 0) {
            // Not a folder after all: EPERM was the real refusal (an immutable file, a sticky
            // folder), and "not a directory" would misstate it.
            const int openError = errno;
            if (!first)
                first = failure(childPath, openError == ENOTDIR ? unlinkError : openError);
            continue;
        }
        emptyFolder(childFd, childPath, first);
        if (::unlinkat(dirFd, name, AT_REMOVEDIR) != 0 && !first)
            first = failure(childPath, errno);
    }
    ::closedir(dir);
}

} // namespace

Expected<void, Failure> removeChildFolder(const QString &parentFolder, const QString &name)
{
    return removeChildFolder(parentFolder, QFile::encodeName(name));
}

Expected<void, Failure> removeChildFolder(const QString &parentFolder, const QByteArray &child)
{
    const QByteArray parent = QFile::encodeName(parentFolder);
    const QByteArray path = (parent.endsWith('/') ? parent : parent + '/') + child;
    if (child.isEmpty() || child == "." || child == ".." || child.contains('/'))
        return failure(path, EINVAL);
    const int parentFd = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return failure(parent, errno);
    std::optional<Failure> first;
    const int fd = ::openat(parentFd, child.constData(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        int openError = errno;
        // With O_DIRECTORY a link reads as "not a directory"; say what it is. Only the wording
        // depends on this second look: the folder is refused either way.
        struct stat status;
        if (openError == ENOTDIR
            && ::fstatat(parentFd, child.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISLNK(status.st_mode))
            openError = ELOOP;
        first = failure(path, openError);
    } else {
        emptyFolder(fd, path, first);
        if (::unlinkat(parentFd, child.constData(), AT_REMOVEDIR) != 0 && !first)
            first = failure(path, errno);
    }
    ::close(parentFd);
    if (first)
        return *first;
    return {};
}

} // namespace tessarine::TreeRemoval
