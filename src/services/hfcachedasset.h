#pragma once

#include "model/valueset.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

namespace tessarine {

// One model or dataset repository found in the local Hugging Face cache.
struct HFCachedAsset
{
    enum class Kind { model, dataset };

    QString hfID;
    Kind kind = Kind::model;
    // The cache entry's modification date; distantPast() when it could not be read.
    QDateTime modifiedAt;

    // The identity lists use: "model:org/name" or "dataset:org/name". Two assets may share it and
    // still differ by date.
    QString id() const;

    bool operator==(const HFCachedAsset &) const = default;

    // The date of an entry whose date cannot be read: earlier than any real one.
    static QDateTime distantPast();
};

template<>
struct ValueSet<HFCachedAsset::Kind>
{
    static constexpr bool hasTitles = false;
    static std::span<const ValueSetEntry<HFCachedAsset::Kind>> entries()
    {
        static constexpr ValueSetEntry<HFCachedAsset::Kind> table[] = {
                {HFCachedAsset::Kind::model, u"model", {}},
                {HFCachedAsset::Kind::dataset, u"dataset", {}},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

size_t qHash(const HFCachedAsset &asset, size_t seed = 0);

} // namespace tessarine
