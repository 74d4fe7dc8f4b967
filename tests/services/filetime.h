#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>

// Sets the modification time of a file, folder or link itself (never a link's target), which
// QFile::setFileTime cannot do for folders.
inline bool setModified(const QString &path, const QDateTime &when)
{
    const qint64 ms = when.toMSecsSinceEpoch();
    const timespec stamp{time_t(ms / 1000), long(ms % 1000) * 1000000};
    const timespec times[2] = {stamp, stamp};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW)
           == 0;
}
