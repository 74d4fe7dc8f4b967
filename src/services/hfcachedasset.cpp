/*
 * Gives a cached repository its list identity, its fallback date and a hash over the same three
 * fields that equality compares.
 */
#include "services/hfcachedasset.h"

#include "model/coreguard.h"

using namespace Qt::StringLiterals;

namespace tessarine {

QString HFCachedAsset::id() const
{
    return rawValue(kind) + u':' + hfID;
}

QDateTime HFCachedAsset::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

size_t qHash(const HFCachedAsset &asset, size_t seed)
{
    return qHashMulti(seed, asset.hfID, rawValue(asset.kind), asset.modifiedAt);
}

} // namespace tessarine
