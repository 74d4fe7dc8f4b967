#include "model/atomicfile.h"

#include "model/coreguard.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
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

// A new temporary file beside `target`, made with the permissions a new file gets (0666 less
// the umask) or those of the file it is to replace.
int createTemporary(const QByteArray &target, QByteArray &name)
{
    static constexpr char kLetters[]
            = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    struct stat existing;
    const bool exists = ::stat(target.constData(), &existing) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + '.';
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd >= 0 && exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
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

Expected<void, DataError> writeUnsynced(const QString &path,
                                        const std::function<bool(QIODevice &)> &produce)
{
    const QByteArray target = QFile::encodeName(finalPath(path));
    QByteArray temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0)
        return systemError(errno);
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(temporary.constData());
        return DataError{DataError::Kind::writeFailed, file.errorString()};
    }
    const bool written = produce(file) && file.flush();
    const QString reason = file.errorString();
    file.close();
    if (!written) {
        ::unlink(temporary.constData());
        return DataError{DataError::Kind::writeFailed, reason};
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return systemError(error);
    }
    return {};
}

} // namespace

Expected<void, DataError> write(const QString &path, const QByteArray &bytes)
{
    return write(path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

Expected<void, DataError> write(const QString &path,
                                const std::function<bool(QIODevice &)> &produce, Sync sync)
{
    if (sync == Sync::none)
        return writeUnsynced(path, produce);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return DataError{DataError::Kind::writeFailed, file.errorString()};
    if (!produce(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return DataError{DataError::Kind::writeFailed, reason};
    }
    if (!file.commit())
        return DataError{DataError::Kind::writeFailed, file.errorString()};
    return {};
}

} // namespace tessarine::AtomicFile
