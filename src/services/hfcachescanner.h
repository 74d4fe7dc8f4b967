#pragma once

#include "services/hfcachedasset.h"

#include <QList>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace tessarine::HFCacheScanner {

struct ScanResult
{
    QList<HFCachedAsset> models;
    QList<HFCachedAsset> datasets;

    bool operator==(const ScanResult &) const = default;
};

// The hub cache folder: $HF_HUB_CACHE, else $HF_HOME/hub, else ~/.cache/huggingface/hub. An
// empty variable counts as unset; values are used as they stand (no tilde expansion).
QString cacheRoot(const QProcessEnvironment &environment, const QString &homeFolder);

// Lists the cache folder's top-level entries (names and dates only) as hub repositories, each
// list newest first. A missing or unreadable folder gives two empty lists. Plain and
// thread-safe: meant to run off the main thread.
ScanResult scan(const QString &root);

// "models--org--name" -> "org/name"; nothing for a name without both parts.
std::optional<QString> stripPrefix(const QString &name, const QString &prefix);

} // namespace tessarine::HFCacheScanner
