#include "model/atomicfile.h"

#include "model/coreguard.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine::AtomicFile {

namespace {

DataError systemError(int error)
{
    return DataError{DataError::Kind::writeFailed, qt_error_string(error)};
}

// The file a write to `path` replaces: a link is followed to what it names, as QSaveFile does.
QString finalPath(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr qsizetype kSuffixLength = 6;

bool isTemporaryOf(const char *entry, const QByteArray &baseName)
{
    const qsizetype length = qsizetype(::strlen(entry));
    if (length != baseName.size() + 1 + kSuffixLength
        || ::strncmp(entry, baseName.constData(), size_t(baseName.size())) != 0
        || entry[baseName.size()] != '.')
        return false;
    for (qsizetype i = baseName.size() + 1; i < length; ++i) {
        if (!::strchr(kLetters, entry[i]))
            return false;
    }
    return true;
}

// A new temporary file beside `target`, made with the permissions a new file gets (0666 less
// the umask) or those of the file it is to replace. The writer holds a lock on it until it is
// renamed or removed, which tells a live write from one a crash left behind.
int createTemporary(const QByteArray &target, QByteArray &name)
{
    struct stat existing;
    const bool exists = ::stat(target.constData(), &existing) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + '.';
        for (int i = 0; i < kSuffixLength; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        // Between the creation and the lock, a clean-up may have taken the new file for an
        // abandoned one and removed it: then it has no name any more, and another one is made.
        struct stat created;
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &created) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(name.constData());
            errno = error;
            return -1;
        }
        if (created.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(name.constData());
            errno = error;
            return -1;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// The temporary file as the content's producer writes it. QFile reports a write that stopped
// part of the way (the disk filled up, the file reached its size limit) as a short count
// without a reason, which reads "Unknown error"; this one goes on to the call that fails and
// keeps what the system said.
class DescriptorDevice : public QIODevice
{
public:
    explicit DescriptorDevice(int fd)
        : m_fd(fd)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        for (qint64 written = 0; written < size;) {
            const ssize_t result = ::write(m_fd, data + written, size_t(size - written));
            if (result < 0 && errno == EINTR)
                continue;
            if (result <= 0) {
                setErrorString(qt_error_string(result < 0 ? errno : EIO));
                return -1;
            }
            written += result;
        }
        return size;
    }

private:
    int m_fd;
};

Expected<void, DataError> writeReplacing(const QString &path,
                                         const std::function<bool(QIODevice &)> &produce, Sync sync)
{
    const QByteArray target = QFile::encodeName(finalPath(path));
    QByteArray temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0)
        return systemError(errno);
    // The lock lasts as long as the file is open: the descriptor is closed once the file has
    // its final name, or has been removed.
    const auto fail = [&](DataError error) {
        ::unlink(temporary.constData());
        ::close(fd);
        return error;
    };
    DescriptorDevice file(fd);
    if (!produce(file))
        return fail(DataError{DataError::Kind::writeFailed, file.errorString()});
    // A full disk may show only here, where the file system writes out what it held back.
    if (sync == Sync::toDisk && ::fsync(fd) != 0)
        return fail(systemError(errno));
    if (::rename(temporary.constData(), target.constData()) != 0)
        return fail(systemError(errno));
    if (::close(fd) != 0 && errno != EINTR)
        return systemError(errno); // in place, but maybe not whole: the caller writes again
    return {};
}

} // namespace

int removeAbandoned(const QString &path)
{
    const QByteArray target = QFile::encodeName(finalPath(path));
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : target.first(slash);
    const QByteArray baseName = target.sliced(slash + 1);
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return 0;
    DIR *entries = ::fdopendir(folderFd);
    if (!entries) {
        ::close(folderFd);
        return 0;
    }
    int removed = 0;
    while (const dirent *entry = ::readdir(entries)) {
        if (!isTemporaryOf(entry->d_name, baseName))
            continue;
        const int fd = ::openat(folderFd, entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status;
        // A writer still holds the lock of a write in progress; a crashed one holds nothing.
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(folderFd, entry->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(entries);
    return removed;
}

Expected<void, DataError> write(const QString &path, const QByteArray &bytes)
{
    return write(path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

Expected<void, DataError> write(const QString &path,
                                const std::function<bool(QIODevice &)> &produce, Sync sync)
{
    return writeReplacing(path, produce, sync);
}

} // namespace tessarine::AtomicFile
