#include "remote/remotecheckpoint.h"

#include "model/coreguard.h"
#include "remote/remotemachine.h"
#include "services/runarchive.h"

using namespace Qt::StringLiterals;

namespace tessarine::RemoteCheckpoint {

QString listingScript(const QString &adaptersFolder)
{
    // A name may hold anything but "/" and NUL: NUL ends each one.
    return u"cd "_s + RemotePath::shellWord(adaptersFolder) + u" 2>/dev/null || exit "_s
           + QString::number(missingFolderStatus) + u'\n' + uR"sh(for f in *; do
  if [ -f "$f" ] && [ ! -L "$f" ]; then printf '%s\0' "$f"; fi
done)sh"_s;
}

std::optional<TrainingResumeCandidate> chosen(const QByteArray &listing,
                                              const QString &adaptersFolder)
{
    static const QString finalAdapter = u"adapters.safetensors"_s;
    std::optional<QString> best;
    std::optional<qint64> bestStep;
    for (const QByteArray &entry : listing.split('\0')) {
        const QString name = QString::fromUtf8(entry);
        if (name.isEmpty() || name.contains(u'/'))
            continue;
        const std::optional<qint64> step = RunArchive::checkpointStep(name);
        if (!step && name != finalAdapter)
            continue;
        // A numbered checkpoint beats the final file, a higher step a lower one; between two
        // names of one step (a sign, leading zeros) the listing gives no date: the later name.
        bool better = !best;
        if (best && step.has_value() != bestStep.has_value())
            better = step.has_value();
        else if (best && step && *step != *bestStep)
            better = *step > *bestStep;
        else if (best)
            better = name > *best;
        if (better) {
            best = name;
            bestStep = step;
        }
    }
    if (!best)
        return std::nullopt;
    QString folder = adaptersFolder;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return TrainingResumeCandidate{folder + u'/' + *best, bestStep};
}

} // namespace tessarine::RemoteCheckpoint
