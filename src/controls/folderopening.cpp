#include "controls/folderopening.h"

#include "python/pythonenvironment.h"

#include <QDir>
#include <QFileInfo>

namespace tessarine::FolderOpening {

QString target(const QString &path, const QString &home)
{
    if (path.trimmed().isEmpty())
        return {};
    const QString expanded = PythonEnvironment::expandTilde(path, home);
    QString candidate = QDir::cleanPath(QDir::current().absoluteFilePath(expanded));
    QFileInfo info(candidate);
    if (info.exists() && info.isDir())
        return candidate;
    // A file, or nothing: climb until a folder that exists.
    while (true) {
        const QString parent = QFileInfo(candidate).path();
        if (parent == candidate)
            return QFileInfo(parent).isDir() ? parent : QString();
        candidate = parent;
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
}

} // namespace tessarine::FolderOpening
