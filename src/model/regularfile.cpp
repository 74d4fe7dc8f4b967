#include "model/regularfile.h"

#include "model/coreguard.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// What has a name that should be a file's.
QString whatIs(mode_t mode)
{
    if (S_ISFIFO(mode))
        return u"a named pipe"_s;
    if (S_ISSOCK(mode))
        return u"a socket"_s;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return u"a device"_s;
    if (S_ISDIR(mode))
        return u"a folder"_s;
    return u"a special file"_s;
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
        return name + u" is not there"_s;
    case Kind::denied:
        return u"the permissions of "_s + name + u" do not let you read it"_s;
    case Kind::notAFile:
        return name + u" is "_s + detail + u", not a regular file"_s;
    case Kind::tooLarge:
        return name + u" is far too large for what it should hold"_s;
    case Kind::failed:
        break;
    }
    return name + u" could not be read: "_s + detail;
}

namespace RegularFile {

FileReadError openError(int errorNumber)
{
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
    if (::stat(name.constData(), &status) != 0)
        return openError(errno);
    if (!S_ISREG(status.st_mode))
        return notAFile(status.st_mode);
    // Without waiting, should a pipe have taken the file's place since the look.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return openError(errno);
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return notAFile(status.st_mode);
    }
    // A regular file's reads never wait on a writer; the flag is put back to the usual.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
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
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return FileReadError{FileReadError::Kind::tooLarge, {}};
    if (file.error() != QFileDevice::NoError)
        return FileReadError{FileReadError::Kind::failed, file.errorString()};
    return bytes;
}

} // namespace RegularFile

} // namespace tessarine
