/*
 * Decides where an upload runs by looking for a machine's run record at the folders to upload.
 * place asks sourceOf about each folder the target covers, swaps paths here for those on the
 * machine, and settles on one outcome: this computer, one machine, or a translated message when
 * the folders lie apart.
 */
#include "model/machineupload.h"

#include "model/coreguard.h"
#include "model/userpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tessarine::MachineUpload {

std::optional<Source> sourceOf(const QString &typed, const QString &home)
{
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    const QString path = QDir::cleanPath(UserPath::absolute(typed.trimmed(), home));
    // The run's folder itself, or a folder of it ("adapters"): a record further up would make
    // any folder below a mirror the machine's.
    QString mirror = path;
    // For "/runs/a/adapters" this tries that folder and then "/runs/a"; for "/runs/a/x/y" it ends
    // at "/runs/a/x", so a record in "/runs/a" is not found.
    for (int level = 0; level < 2 && !QFileInfo(mirror).isRoot(); ++level) {
        if (std::optional<MachineRunRecord> record = MachineRunRecord::read(mirror)) {
            const QString below = QDir(mirror).relativeFilePath(path);
            // With the remote folder "/srv/a" and "adapters" below the mirror, the result is
            // "/srv/a/adapters".
            const QString remote = below == u"."_s
                                           ? record->remoteFolder
                                           : QDir::cleanPath(record->remoteFolder + u'/' + below);
            return Source{*record, mirror, remote};
        }
        mirror = QFileInfo(mirror).path();
    }
    return std::nullopt;
}

Expected<std::optional<Place>, QString> place(const HFUploadConfig &config, HFUploadTarget target,
                                              const QString &home)
{
    const bool all = target == HFUploadTarget::all;
    std::optional<Place> found;
    bool anyHere = false;
    HFUploadConfig there = config;
    for (auto [field, wanted] :
         {std::pair{&HFUploadConfig::localModelPath, target == HFUploadTarget::model},
          std::pair{&HFUploadConfig::localDatasetPath, target == HFUploadTarget::dataset}}) {
        const QString &path = config.*field;
        // As the upload itself takes them: for both, a blank folder is not uploaded.
        if (!wanted && !(all && !path.trimmed().isEmpty()))
            continue;
        const std::optional<Source> source = sourceOf(path, home);
        if (!source) {
            anyHere = true;
            continue;
        }
        // Machines are told apart by id; their names serve the message.
        if (found && found->machineId != source->record.machineId) {
            return QCoreApplication::translate("MachineUpload",
                                               "The model and the dataset are on two machines, "
                                               "%1 and %2: upload them one at a time.")
                    .arg(found->machine, source->record.machine);
        }
        there.*field = source->remotePath;
        // The configuration stays empty until the loop is over, when "there" holds the replaced
        // paths of both folders.
        found = Place{source->record.machineId, source->record.machine, HFUploadConfig()};
    }
    if (!found)
        return std::optional<Place>();
    // Tested after the loop, because the folder here may come first: with the model here and the
    // dataset on a machine, found is still empty when anyHere is set.
    if (anyHere) {
        return QCoreApplication::translate("MachineUpload",
                                           "One folder is on %1 and the other on this computer: "
                                           "upload them one at a time.",
                                           "%1 is a machine")
                .arg(found->machine);
    }
    found->config = there;
    return found;
}

} // namespace tessarine::MachineUpload
