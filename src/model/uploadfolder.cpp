#include "model/uploadfolder.h"

#include "model/coreguard.h"
#include "model/userpath.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tessarine::UploadFolder {

namespace {

// The path with its links resolved, so that a link to "/" or to the home folder is one too.
QString resolved(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

} // namespace

Expected<QString, Refusal> checked(const QString &typed, const QString &home)
{
    const QString path = UserPath::absolute(typed.trimmed(), home);
    const QFileInfo info(path);
    if (!info.exists())
        return Refusal{u"The folder to upload does not exist: "_s + path};
    if (!info.isDir())
        return Refusal{u"The path to upload is not a folder: "_s + path};
    const QString real = resolved(path);
    if (real == u"/"_s)
        return Refusal{u"Refusing to upload the whole file system root."_s};
    if (!home.isEmpty() && real == resolved(QDir::cleanPath(home)))
        return Refusal{u"Refusing to upload the whole home folder: "_s + path};
    return path;
}

Expected<HFUploadConfig, Refusal> checkedConfig(HFUploadConfig config, HFUploadTarget target,
                                                const QString &home)
{
    const bool all = target == HFUploadTarget::all;
    for (auto [field, wanted] :
         {std::pair{&HFUploadConfig::localModelPath, target == HFUploadTarget::model},
          std::pair{&HFUploadConfig::localDatasetPath, target == HFUploadTarget::dataset}}) {
        QString &path = config.*field;
        // For both, the blank one is not uploaded; the uploader says so when both are blank.
        if (!wanted && !(all && !path.trimmed().isEmpty()))
            continue;
        const Expected<QString, Refusal> folder = checked(path, home);
        if (!folder)
            return folder.error();
        path = folder.value();
    }
    return config;
}

} // namespace tessarine::UploadFolder
