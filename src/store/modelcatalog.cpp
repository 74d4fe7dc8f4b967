/*
 * Holds the cached models and datasets found by a background scan, beside the user's own lists of
 * models, datasets and system prompts. The user's lists are loaded from the settings at
 * construction, and each change is stored, saved and then signalled. Scan results stay in memory
 * and are not saved. A single flag and future are shared by the callers of refreshHFCache(), so
 * scans do not overlap.
 */
#include "store/modelcatalog.h"

#include "model/backgroundpool.h"
#include "model/coreguard.h"
#include "services/hfcachescanner.h"
#include "store/notifyingset.h"
#include "store/settingsstore.h"
#include "store/storekeys.h"
#include "store/whenfinished.h"

#include <QtConcurrent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

QStringList withoutEmpty(QStringList list)
{
    list.removeIf([](const QString &text) { return text.isEmpty(); });
    return list;
}

} // namespace

ModelCatalog::ModelCatalog(SettingsStore &settings, const QString &hfCacheRoot, QObject *parent)
    : ModelCatalog(settings, hfCacheRoot, HFCacheScanner::scan, parent)
{}

ModelCatalog::ModelCatalog(SettingsStore &settings, const QString &hfCacheRoot, Scanner scanner,
                           QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_hfCacheRoot(hfCacheRoot)
    , m_scanner(std::move(scanner))
{
    loadSettings();
}

QFuture<LocalAssetPath::Found> ModelCatalog::probeLocalPath(const QString &path) const
{
    // The worker gets copies of the path and the home folder, so it does not touch the catalog,
    // which may be gone before the probe ends.
    return QtConcurrent::run(backgroundPool(),
                             [path, home = m_home] { return LocalAssetPath::probe(path, home); });
}

// A key that is absent leaves its list as it is, whereas a saved empty list clears it.
void ModelCatalog::loadSettings()
{
    // Ids and paths are kept as they were saved; prompts are trimmed.
    if (const auto models = m_settings.stringList(DefaultsKey::customModelPaths)) {
        setAndNotify(this, m_customModelPaths, withoutEmpty(*models),
                     &ModelCatalog::customModelPathsChanged);
    }
    if (const auto datasets = m_settings.stringList(DefaultsKey::customDatasetPaths)) {
        setAndNotify(this, m_customDatasetPaths, withoutEmpty(*datasets),
                     &ModelCatalog::customDatasetPathsChanged);
    }
    if (auto prompts = m_settings.stringList(DefaultsKey::customSystemPrompts)) {
        for (QString &prompt : *prompts)
            prompt = prompt.trimmed();
        // Empty texts are removed after trimming, so a prompt of nothing but spaces is dropped
        // too.
        setAndNotify(this, m_customSystemPrompts, withoutEmpty(*prompts),
                     &ModelCatalog::customSystemPromptsChanged);
    }
}

void ModelCatalog::setIsScanningHFCache(bool scanning)
{
    setAndNotify(this, m_isScanningHFCache, scanning, &ModelCatalog::isScanningHFCacheChanged);
}

QFuture<void> ModelCatalog::refreshHFCache()
{
    // A call during a scan gets the future of that scan and starts no other.
    if (m_isScanningHFCache)
        return m_scan;
    setIsScanningHFCache(true);
    // The scanner and the cache root are handed over as copies; the members are written in the
    // continuation, which has the catalog as its context.
    m_scan = whenFinished(QtConcurrent::run(backgroundPool(), m_scanner, m_hfCacheRoot), this,
                          [this](const HFCacheScanner::ScanResult &result) {
                              setAndNotify(this, m_cachedModels, result.models,
                                           &ModelCatalog::cachedModelsChanged);
                              setAndNotify(this, m_cachedDatasets, result.datasets,
                                           &ModelCatalog::cachedDatasetsChanged);
                              // Comes after both lists are set: whoever sees the scan end finds
                              // its results in place, and a refresh asked for before this joins
                              // the current scan.
                              setIsScanningHFCache(false);
                          });
    return m_scan;
}

// Gives the list itself, not a copy. A change made through it is neither saved nor signalled,
// which is why changes go through changeCustomList().
QStringList &ModelCatalog::customList(HFCachedAsset::Kind kind)
{
    return kind == HFCachedAsset::Kind::model ? m_customModelPaths : m_customDatasetPaths;
}

void ModelCatalog::changeCustomList(HFCachedAsset::Kind kind, const QStringList &list)
{
    customList(kind) = list;
    if (kind == HFCachedAsset::Kind::model) {
        m_settings.setStringList(DefaultsKey::customModelPaths, list);
        emit customModelPathsChanged();
    } else {
        m_settings.setStringList(DefaultsKey::customDatasetPaths, list);
        emit customDatasetPathsChanged();
    }
}

// " owner--name " is trimmed and becomes "owner/name". "owner/a--b" already has a slash and keeps
// its dashes, while "name" has no owner in either form and is ignored.
void ModelCatalog::addCustomHFAsset(const QString &id, HFCachedAsset::Kind kind)
{
    QString hubID = id.trimmed();
    if (hubID.isEmpty())
        return;
    // The cache's folder form "owner--name" stands for "owner/name".
    if (!hubID.contains(u'/'))
        hubID.replace(u"--"_s, u"/"_s);
    if (!hubID.contains(u'/'))
        return;
    const QList<HFCachedAsset> &cached = kind == HFCachedAsset::Kind::model ? m_cachedModels
                                                                            : m_cachedDatasets;
    const bool isCached = std::any_of(cached.begin(), cached.end(),
                                      [&](const HFCachedAsset &a) { return a.hfID == hubID; });
    // An asset the scan already found is not listed a second time. This looks at the latest
    // finished scan, so before the first one only the custom list can stop a duplicate.
    if (isCached || customList(kind).contains(hubID))
        return;
    changeCustomList(kind, customList(kind) + QStringList{hubID});
}

// Unlike a hub id, the path is stored without any rewriting beyond the trim, and nothing looks at
// the disk. Two spellings of one folder count as two entries.
void ModelCatalog::addCustomLocalPath(const QString &path, HFCachedAsset::Kind kind)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || customList(kind).contains(trimmed))
        return;
    changeCustomList(kind, customList(kind) + QStringList{trimmed});
}

// Serves ids and paths alike, since both live in the same list. The text must match exactly; the
// list is saved and signalled even when nothing matched.
void ModelCatalog::removeCustomPath(const QString &path, HFCachedAsset::Kind kind)
{
    QStringList list = customList(kind);
    list.removeAll(path);
    changeCustomList(kind, list);
}

void ModelCatalog::addCustomSystemPrompt(const QString &prompt)
{
    const QString trimmed = prompt.trimmed();
    // Compared after trimming, as the loaded prompts are trimmed too, so a prompt differing only
    // in outer spaces is not added twice.
    if (trimmed.isEmpty() || m_customSystemPrompts.contains(trimmed))
        return;
    m_customSystemPrompts.append(trimmed);
    m_settings.setStringList(DefaultsKey::customSystemPrompts, m_customSystemPrompts);
    emit customSystemPromptsChanged();
}

void ModelCatalog::removeCustomSystemPrompt(const QString &prompt)
{
    // Takes the prompt as it stands in the list: nothing is trimmed here, so one with extra outer
    // spaces matches no entry.
    m_customSystemPrompts.removeAll(prompt);
    m_settings.setStringList(DefaultsKey::customSystemPrompts, m_customSystemPrompts);
    emit customSystemPromptsChanged();
}

} // namespace tessarine
