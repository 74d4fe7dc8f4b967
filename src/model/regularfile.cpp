/*
 * Opens and reads files so that a pipe, a device or a folder found under the expected name is
 * reported instead of read. read() goes through open(), which checks the kind of file by name and
 * again on the open descriptor, then hands that descriptor to the QFile. Failures travel as a
 * FileReadError, which describe() later words for the user.
 */
#include "model/regularfile.h"

#include "model/coreguard.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

struct RegularFileText
{
    Q_DECLARE_TR_FUNCTIONS(RegularFile)
};

// What has a name that should be a file's.
QString whatIs(mode_t mode)
{
    if (S_ISFIFO(mode))
        return RegularFileText::tr("a named pipe", "what is where a file should be");
    if (S_ISSOCK(mode))
        return RegularFileText::tr("a socket", "what is where a file should be");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return RegularFileText::tr("a device", "what is where a file should be");
    if (S_ISDIR(mode))
        return RegularFileText::tr("a folder", "what is where a file should be");
    return RegularFileText::tr("a special file", "what is where a file should be");
}

FileReadError notAFile(mode_t mode)
{
    return {FileReadError::Kind::notAFile, whatIs(mode)};
}

} // namespace

QString FileReadError::describe(const QString &name) const
{
    switch (kind) {
    case Kind::absent:
        return RegularFileText::tr("%1 is not there", "%1 names a file").arg(name);
    case Kind::denied:
        return RegularFileText::tr("the permissions of %1 do not let you read it",
                                   "%1 names a file")
                .arg(name);
    case Kind::notAFile:
        return RegularFileText::tr("%1 is %2, not a regular file",
                                   "%1 names a file, %2 is what is there, such as a named pipe")
                .arg(name, detail);
    case Kind::tooLarge:
        return RegularFileText::tr("%1 is far too large for what it should hold", "%1 names a file")
                .arg(name);
    case Kind::failed:
        break;
    }
    // Reached by Kind::failed, whose `detail` holds the reason the system or the QFile gave.
    return RegularFileText::tr("%1 could not be read: %2", "%1 names a file, %2 why")
            .arg(name, detail);
}

namespace RegularFile {

FileReadError openError(int errorNumber)
{
    // A missing folder on the way gives ENOENT and a file used as a folder ENOTDIR; both count as
    // absent.
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return {FileReadError::Kind::absent, qt_error_string(errorNumber)};
    case EACCES:
    case EPERM:
        return {FileReadError::Kind::denied, qt_error_string(errorNumber)};
    default:
        return {FileReadError::Kind::failed, qt_error_string(errorNumber)};
    }
}

Expected<void, FileReadError> open(QFile &file, QIODevice::OpenMode mode)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    // Looked at before it is opened: opening a device may itself do something.
    struct stat status;
    // stat() follows symbolic links, so a link to a regular file passes. errno is read at once,
    // before another call can change it.
    if (::stat(name.constData(), &status) != 0)
        return openError(errno);
    if (!S_ISREG(status.st_mode))
        return notAFile(status.st_mode);
    // Without waiting, should a pipe have taken the file's place since the look.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return openError(errno);
    // Asked of the descriptor, the answer is about what was really opened, whatever the name leads
    // to by now.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return notAFile(status.st_mode);
    }
    // A regular file's reads never wait on a writer; the flag is put back to the usual.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    // On success the QFile owns the descriptor and closes it; on failure it is closed here. `mode`
    // governs the QFile alone, as the descriptor is read-only.
    if (!file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return FileReadError{FileReadError::Kind::failed, file.errorString()};
    }
    return {};
}

Expected<QByteArray, FileReadError> read(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (const auto opened = open(file); !opened)
        return opened.error();
    if (file.size() > maxBytes)
        return FileReadError{FileReadError::Kind::tooLarge, {}};
    // Asks for one byte more than allowed, as a file can grow after size() or report a size of 0,
    // as many under /proc do. With a limit of 100, getting 101 bytes means too large, while
    // exactly 100 are accepted.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return FileReadError{FileReadError::Kind::tooLarge, {}};
    // A failed read can also give an empty array, which alone would pass for an empty file.
    if (file.error() != QFileDevice::NoError)
        return FileReadError{FileReadError::Kind::failed, file.errorString()};
    return bytes;
}

} // namespace RegularFile

} // namespace tessarine
