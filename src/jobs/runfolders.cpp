#include "jobs/runfolders.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/runfoldernamer.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace tessarine::RunFolders {

bool occupied(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && (info.exists() || info.isSymLink());
}

QString uniquePath(const QString &root, const QString &folderName)
{
    const QDir dir(root);
    const QString base = RunFolderNamer::sanitize(folderName);
    const QString plain = dir.filePath(base);
    if (!occupied(plain))
        return plain;
    for (qint64 number = 2; number <= 999; ++number) {
        const QString candidate = dir.filePath(base + u'-' + NumberText::integer(number));
        if (!occupied(candidate))
            return candidate;
    }
    return dir.filePath(base + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

Expected<QString, RunnerError> make(const QString &outputRoot, const QString &folderName)
{
    // Absolute, because jobs run in their own working directory and get paths inside it.
    const QString root = QFileInfo(outputRoot).absoluteFilePath();
    if (!QDir().mkpath(root))
        return RunnerError::invalidOutputRoot;
    const QString folder = uniquePath(root, folderName);
    if (!QDir().mkpath(folder))
        return RunnerError::invalidOutputRoot;
    return folder;
}

} // namespace tessarine::RunFolders
