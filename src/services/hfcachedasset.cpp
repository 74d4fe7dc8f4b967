#include "services/hfcachedasset.h"

#include "model/coreguard.h"

using namespace Qt::StringLiterals;

namespace tessarine {

QString HFCachedAsset::id() const
{
    return rawValue(kind) + u':' + hfID;
}

QString HFCachedAsset::rawValue(Kind kind)
{
    switch (kind) {
    case Kind::model:
        return u"model"_s;
    case Kind::dataset:
        return u"dataset"_s;
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<HFCachedAsset::Kind> HFCachedAsset::kindFromRawValue(const QString &raw)
{
    for (const Kind kind : {Kind::model, Kind::dataset}) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

QDateTime HFCachedAsset::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

size_t qHash(const HFCachedAsset &asset, size_t seed)
{
    return qHashMulti(seed, asset.hfID, HFCachedAsset::rawValue(asset.kind), asset.modifiedAt);
}

} // namespace tessarine
