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

Expected<void, Failure> removeFolder(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    // O_NOFOLLOW with O_DIRECTORY reports a link as "not a directory"; say what it is.
    struct stat status;
    if (::lstat(encoded.constData(), &status) == 0 && S_ISLNK(status.st_mode))
        return failure(encoded, ELOOP);
    const int fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return failure(encoded, errno);
    std::optional<Failure> first;
    emptyFolder(fd, encoded, first);
    if (::rmdir(encoded.constData()) != 0 && !first)
        first = failure(encoded, errno);
    if (first)
        return *first;
    return {};
}

} // namespace tessarine::TreeRemoval
