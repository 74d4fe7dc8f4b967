// The lists behind the pickers: the Hugging Face cache, the user's own models, datasets and
// prompts, the providers' model lists and the local run outputs.
#include "store/appstore.h"

#include "model/coreguard.h"
#include "services/hfcachescanner.h"
#include "services/providermodelcatalog.h"
#include "store/settingsstore.h"
#include "store/storekeys.h"
#include "store/whenfinished.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

// Scans the cache folder on a pool thread and takes the result over into the store's members. The
// worker gets its own copy of the root and touches nothing of the store.
QFuture<void> AppStore::refreshHFCache()
{
    assign(m_isScanningHFCache, true, &AppStore::isScanningHFCacheChanged);
    const QString root = m_hfCacheRoot;
    return whenFinished(QtConcurrent::run([root] { return HFCacheScanner::scan(root); }), this,
                        [this](const HFCacheScanner::ScanResult &result) {
                            assign(m_cachedModels, result.models, &AppStore::cachedModelsChanged);
                            assign(m_cachedDatasets, result.datasets,
                                   &AppStore::cachedDatasetsChanged);
                            // Cleared after both lists are in place, so whoever waits for the scan
                            // to end finds the new lists.
                            assign(m_isScanningHFCache, false, &AppStore::isScanningHFCacheChanged);
                        });
}

// Returns the member itself, not a copy, so that changeCustomList can assign through it.
QStringList &AppStore::customList(HFCachedAsset::Kind kind)
{
    return kind == HFCachedAsset::Kind::model ? m_customModelPaths : m_customDatasetPaths;
}

// The one way the two custom lists change: member first, then the settings, then the signal, so a
// listener finds the new list in both places.
void AppStore::changeCustomList(HFCachedAsset::Kind kind, const QStringList &list)
{
    customList(kind) = list;
    if (kind == HFCachedAsset::Kind::model) {
        m_settings->setStringList(DefaultsKey::customModelPaths, list);
        Q_EMIT customModelPathsChanged();
    } else {
        m_settings->setStringList(DefaultsKey::customDatasetPaths, list);
        Q_EMIT customDatasetPathsChanged();
    }
}

// Adds a hub ID unless it is blank, has no owner, or is listed already. For example, " owner--name
// " is trimmed and becomes "owner/name", while "owner/my--model" has its slash already and keeps
// its dashes.
void AppStore::addCustomHFAsset(const QString &id, HFCachedAsset::Kind kind)
{
    QString hubID = id.trimmed();
    if (hubID.isEmpty())
        return;
    // The cache's folder form "owner--name" stands for "owner/name".
    if (!hubID.contains(u'/'))
        hubID.replace(u"--"_s, u"/"_s);
    // Still no slash means no owner was given: a bare "name" is dropped without a message.
    if (!hubID.contains(u'/'))
        return;
    const QList<HFCachedAsset> &cached = kind == HFCachedAsset::Kind::model ? m_cachedModels
                                                                            : m_cachedDatasets;
    // An asset found in the cache is listed already, so a custom entry would show it twice. The
    // comparison is exact, case included.
    const bool isCached = std::any_of(cached.begin(), cached.end(),
                                      [&](const HFCachedAsset &a) { return a.hfID == hubID; });
    if (isCached || customList(kind).contains(hubID))
        return;
    changeCustomList(kind, customList(kind) + QStringList{hubID});
}

// Keeps the path as text, trimmed at its ends. Whether anything exists there is not checked, and a
// duplicate is one with the very same text.
void AppStore::addCustomLocalPath(const QString &path, HFCachedAsset::Kind kind)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || customList(kind).contains(trimmed))
        return;
    changeCustomList(kind, customList(kind) + QStringList{trimmed});
}

// Edits a copy and hands it to changeCustomList, which saves and announces it. `path` must equal
// the stored entry, which was trimmed when it was added.
void AppStore::removeCustomPath(const QString &path, HFCachedAsset::Kind kind)
{
    QStringList list = customList(kind);
    list.removeAll(path);
    changeCustomList(kind, list);
}

// Only the ends are trimmed: line breaks and spaces inside a prompt are kept. A blank or repeated
// prompt changes nothing.
void AppStore::addCustomSystemPrompt(const QString &prompt)
{
    const QString trimmed = prompt.trimmed();
    if (trimmed.isEmpty() || m_customSystemPrompts.contains(trimmed))
        return;
    m_customSystemPrompts.append(trimmed);
    m_settings->setStringList(DefaultsKey::customSystemPrompts, m_customSystemPrompts);
    Q_EMIT customSystemPromptsChanged();
}

void AppStore::removeCustomSystemPrompt(const QString &prompt)
{
    m_customSystemPrompts.removeAll(prompt);
    m_settings->setStringList(DefaultsKey::customSystemPrompts, m_customSystemPrompts);
    Q_EMIT customSystemPromptsChanged();
}

// Fetches a provider's model list in two asynchronous steps: the key is read first, then the
// request is made. The returned future finishes on success and on failure alike; an error is found
// in m_providerModelError, not in the future.
QFuture<void> AppStore::scrapeProviderModels(SyntheticBackend backend)
{
    // This backend has no provider list to fetch, so the caller gets a future that is finished
    // already.
    if (backend == SyntheticBackend::mlx)
        return QtFuture::makeReadyFuture();
    // Each backend is held once and in sorted order, so the list does not depend on which fetch
    // began first.
    if (!m_isScanningProviderModels.contains(backend)) {
        m_isScanningProviderModels.append(backend);
        std::sort(m_isScanningProviderModels.begin(), m_isScanningProviderModels.end());
    }
    Q_EMIT isScanningProviderModelsChanged();

    auto promise = startedPromise();
    QFuture<void> finished = promise->future();
    // Both are taken now: a later edit of the base URL does not reach this fetch.
    const QString baseURL = m_synthetic.baseURL;
    // The callbacks share the promise, which keeps it alive until the fetch has ended. A key that
    // is absent is passed on as it is.
    syntheticProviderKey(backend, this, [this, backend, baseURL, promise](std::optional<QString> key) {
        const auto done = [this, backend,
                           promise](const ProviderModelCatalog::ScrapeResult &result) {
            if (result) {
                // The list is stored and announced before the fallback edits the form, so the
                // model it fills in is in the list by then.
                m_providerModels.insert(backend, result.value());
                Q_EMIT providerModelsChanged();
                applySyntheticModelFallback(backend, result.value());
                m_providerModelError.remove(backend);
                Q_EMIT providerModelErrorChanged();
            } else {
                // Only the message is recorded: models from an earlier successful fetch stay
                // available.
                m_providerModelError.insert(backend, result.error().message());
                Q_EMIT providerModelErrorChanged();
            }
            m_isScanningProviderModels.removeAll(backend);
            Q_EMIT isScanningProviderModelsChanged();
            // Finished last, once the lists, the error and the scanning state are all up to date
            // for whoever waits on the future.
            promise->finish();
        };
        ProviderModelCatalog::scrape(m_network, backend, baseURL, key, this, done);
    });
    return finished;
}

// Fills an empty model field with the first model offered and never replaces one that is set. With
// "a" and "b" offered, a blank field becomes "a", while "c" stays "c".
void AppStore::applySyntheticModelFallback(SyntheticConfig &config, const QStringList &models)
{
    if (config.backend == SyntheticBackend::mlx || models.isEmpty())
        return;
    // Only the first entry is considered: if it is blank, the later ones are not tried.
    const QString first = models.first().trimmed();
    if (first.isEmpty())
        return;
    // A DPO run names its model in a field of its own; the other kinds share `model`.
    QString &field = config.kind == SyntheticKind::dpo ? config.teacherModel : config.model;
    if (field.trimmed().isEmpty())
        field = first;
}

// The user may have picked another backend while the fetch ran; its models must not land in that
// backend's form.
void AppStore::applySyntheticModelFallback(SyntheticBackend backend, const QStringList &models)
{
    if (m_synthetic.backend != backend)
        return;
    editSynthetic([&](SyntheticConfig &config) { applySyntheticModelFallback(config, models); });
}

// Runs on a worker thread, so it works from its argument alone. A root that does not exist gives
// two empty lists.
AppStore::LocalRunOutputs AppStore::discoverLocalRunOutputs(const QString &outputRoot)
{
    LocalRunOutputs outputs;
    const QDir root(outputRoot);
    if (!root.exists())
        return outputs;
    // A link is never a run folder, wherever it points: the run history leaves it out too.
    QFileInfoList entries = root.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot
                                                       | QDir::NoSymLinks,
                                               QDir::Unsorted);
    // An entry whose date cannot be read counts as the oldest and sorts last.
    const auto dateOf = [](const QFileInfo &entry) {
        const QDateTime modified = entry.lastModified();
        return modified.isValid() ? modified : HFCachedAsset::distantPast();
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const QFileInfo &a, const QFileInfo &b) { return dateOf(a) > dateOf(b); });
    // Both lists take over the newest-first order. A folder "run-7" with both subfolders appears
    // in each list under that name, with the path of the matching subfolder; one with neither
    // appears in none.
    for (const QFileInfo &entry : std::as_const(entries)) {
        if (!entry.isDir())
            continue;
        const QString folder = entry.absoluteFilePath();
        if (QFileInfo::exists(folder + u"/adapters"_s))
            outputs.training.append({entry.fileName(), folder + u"/adapters"_s});
        if (QFileInfo::exists(folder + u"/generated-data"_s))
            outputs.synthetic.append({entry.fileName(), folder + u"/generated-data"_s});
    }
    return outputs;
}

// The output root is read here, before the worker starts, so a change of preference during the
// listing does not affect it.
QFuture<void> AppStore::refreshLocalRunOutputs()
{
    const QString root = effectiveOutputRoot();
    return whenFinished(QtConcurrent::run([root] { return discoverLocalRunOutputs(root); }), this,
                        [this](const LocalRunOutputs &outputs) {
                            assign(m_trainingRunOutputs, outputs.training,
                                   &AppStore::trainingRunOutputsChanged);
                            assign(m_syntheticRunOutputs, outputs.synthetic,
                                   &AppStore::syntheticRunOutputsChanged);
                        });
}

} // namespace tessarine
