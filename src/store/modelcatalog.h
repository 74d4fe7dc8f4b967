#pragma once

#include "services/hfcachedasset.h"
#include "services/hfcachescanner.h"
#include "services/localassetpath.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

namespace tessarine {

class SettingsStore;

// What the model, dataset and system-prompt pickers offer: the local Hugging Face cache, and the
// models, datasets and prompts the user added, which are saved at every change.
class ModelCatalog : public QObject
{
    Q_OBJECT

public:
    // Lists a hub cache folder; it runs on a worker thread.
    using Scanner = std::function<HFCacheScanner::ScanResult(const QString &root)>;

    // Loads the user's lists; `hfCacheRoot` is the hub cache folder that refreshHFCache lists.
    ModelCatalog(SettingsStore &settings, const QString &hfCacheRoot, QObject *parent = nullptr);
    ModelCatalog(SettingsStore &settings, const QString &hfCacheRoot, Scanner scanner,
                 QObject *parent = nullptr);

    // Newest first; empty until the first scan ends.
    const QList<HFCachedAsset> &cachedModels() const { return m_cachedModels; }
    const QList<HFCachedAsset> &cachedDatasets() const { return m_cachedDatasets; }
    bool isScanningHFCache() const { return m_isScanningHFCache; }
    // A refresh asked for while a scan runs starts none: it finishes with the running one, so the
    // busy state ends only when the last scan has ended.
    QFuture<void> refreshHFCache();

    // In the order they were added.
    const QStringList &customModelPaths() const { return m_customModelPaths; }
    const QStringList &customDatasetPaths() const { return m_customDatasetPaths; }
    const QStringList &customSystemPrompts() const { return m_customSystemPrompts; }
    // A hub id ("owner/name", or the cache's "owner--name") that is neither cached nor listed.
    void addCustomHFAsset(const QString &id, HFCachedAsset::Kind kind);
    void addCustomLocalPath(const QString &path, HFCachedAsset::Kind kind);
    // What is at a local path before it is added (a model's folder holds config.json), looked
    // at on a worker thread; a leading "~" starts at the home folder.
    QFuture<LocalAssetPath::Found> probeLocalPath(const QString &path) const;
    void setHome(const QString &home) { m_home = home; }
    void removeCustomPath(const QString &path, HFCachedAsset::Kind kind);
    void addCustomSystemPrompt(const QString &prompt);
    void removeCustomSystemPrompt(const QString &prompt);

signals:
    void cachedModelsChanged();
    void cachedDatasetsChanged();
    void isScanningHFCacheChanged();
    void customModelPathsChanged();
    void customDatasetPathsChanged();
    void customSystemPromptsChanged();

private:
    void loadSettings();
    void setIsScanningHFCache(bool scanning);
    QStringList &customList(HFCachedAsset::Kind kind);
    void changeCustomList(HFCachedAsset::Kind kind, const QStringList &list);

    SettingsStore &m_settings;
    QString m_hfCacheRoot;
    QString m_home;
    Scanner m_scanner;
    QFuture<void> m_scan;
    QList<HFCachedAsset> m_cachedModels;
    QList<HFCachedAsset> m_cachedDatasets;
    bool m_isScanningHFCache = false;
    QStringList m_customModelPaths;
    QStringList m_customDatasetPaths;
    QStringList m_customSystemPrompts;
};

} // namespace tessarine
