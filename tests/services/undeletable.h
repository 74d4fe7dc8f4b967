#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Makes a folder whose entries cannot be removed, for testing partial failures: read-only for
// an ordinary user; root ignores modes, so for root the folder is marked immutable. Returns false
// when neither is possible here. Undo with setUndeletable(path, false).
inline bool setUndeletable(const QString &path, bool on)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (::geteuid() != 0)
        return ::chmod(encoded.constData(), on ? 0555 : 0755) == 0;
    const int fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}
