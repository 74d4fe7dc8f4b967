#include "controls/folderopening.h"

#include "model/userpath.h"

#include <QDir>
#include <QFileInfo>

namespace tessarine::FolderOpening {

QString target(const QString &path, const QString &home)
{
    if (path.trimmed().isEmpty())
        return {};
    QString candidate = UserPath::absolute(path, home);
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
