/*
 * Makes the typed text an absolute path and sorts what is there by existence, then folder or not,
 * then a config.json file directly inside; a dangling symbolic link counts as nothing.
 */
#include "services/localassetpath.h"

#include "model/coreguard.h"
#include "model/userpath.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tessarine::LocalAssetPath {

Found probe(const QString &typed, const QString &home)
{
    const QString path = UserPath::absolute(typed.trimmed(), home);
    const QFileInfo info(path);
    if (!info.exists())
        return Found::nothing;
    if (!info.isDir())
        return Found::file;
    return QFileInfo(QDir(path).filePath(u"config.json"_s)).isFile() ? Found::modelFolder
                                                                     : Found::folder;
}

} // namespace tessarine::LocalAssetPath
