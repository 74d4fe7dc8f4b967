/*
 * Finds the hub cache folder and lists the repositories in it by folder name alone. scan() reads
 * one level, hands names with a known prefix to stripPrefix(), passes over those that do not split
 * into two parts, and sorts each list once all entries are in.
 */
#include "services/hfcachescanner.h"

#include "model/coreguard.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::HFCacheScanner {

QString cacheRoot(const QProcessEnvironment &environment, const QString &homeFolder)
{
    const QString hubCache = environment.value(u"HF_HUB_CACHE"_s);
    if (!hubCache.isEmpty())
        return hubCache;
    // HF_HUB_CACHE names the hub folder itself, while HF_HOME names its parent, so only the second
    // gets "hub" added.
    const QString hfHome = environment.value(u"HF_HOME"_s);
    if (!hfHome.isEmpty())
        return QDir(hfHome).filePath(u"hub"_s);
    return QDir(homeFolder).filePath(u".cache/huggingface/hub"_s);
}

std::optional<QString> stripPrefix(const QString &name, const QString &prefix)
{
    if (!name.startsWith(prefix))
        return std::nullopt;
    const QString rest = name.mid(prefix.size());
    // The first "--" separates: "models--org--my--repo" gives "org/my--repo".
    const qsizetype separator = rest.indexOf(u"--"_s);
    if (separator < 0)
        return std::nullopt;
    const QString organisation = rest.left(separator);
    const QString repository = rest.mid(separator + 2);
    // "models----name" leaves an empty organisation and gives nothing.
    if (organisation.isEmpty() || repository.isEmpty())
        return std::nullopt;
    return organisation + u'/' + repository;
}

ScanResult scan(const QString &root)
{
    ScanResult result;
    // No Hidden filter: entries such as ".locks" are skipped. Files and folders alike, since only
    // the name decides.
    // An iterator without name filters: QDir's "*" filter compiles and runs a pattern per name.
    QDirIterator entries(root, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    static const QString modelPrefix = u"models--"_s;
    static const QString datasetPrefix = u"datasets--"_s;
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        const QString name = entry.fileName();
        QList<HFCachedAsset> *list = nullptr;
        std::optional<QString> hfID;
        if (name.startsWith(modelPrefix)) {
            hfID = stripPrefix(name, modelPrefix);
            list = &result.models;
        } else if (name.startsWith(datasetPrefix)) {
            hfID = stripPrefix(name, datasetPrefix);
            list = &result.datasets;
        }
        // Covers names with neither prefix as well as names that do not split; past this point the
        // list pointer is set.
        if (!hfID)
            continue;
        const QDateTime modified = entry.lastModified();
        list->append(
                {*hfID,
                 list == &result.models ? HFCachedAsset::Kind::model : HFCachedAsset::Kind::dataset,
                 modified.isValid() ? modified : HFCachedAsset::distantPast()});
    }
    // Entries with the fallback date compare as oldest and so end up last.
    const auto newestFirst = [](const HFCachedAsset &a, const HFCachedAsset &b) {
        return a.modifiedAt > b.modifiedAt;
    };
    // The stable sort keeps entries of equal date in the order the folder was read.
    std::stable_sort(result.models.begin(), result.models.end(), newestFirst);
    std::stable_sort(result.datasets.begin(), result.datasets.end(), newestFirst);
    return result;
}

} // namespace tessarine::HFCacheScanner
