#include "model/hfuploadconfig.h"

#include "model/coreguard.h"
#include "model/specfields.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

using C = HFUploadConfig;

// Every key of hf_upload_spec.json that comes from the configuration; the file is never read
// back. Texts are written trimmed, blank ones as "".
const SpecFields::Table<C> &specTable()
{
    using namespace SpecFields;
    constexpr TextWrite trimmed = TextWrite::trimmed;
    static const Table<C> table{
            valueSet(u"model_upload_kind"_s, &C::modelUploadKind),
            text(u"local_model_path"_s, &C::localModelPath, trimmed),
            text(u"model_repo"_s, &C::modelRepo, trimmed),
            flag(u"upload_synthetic_dataset"_s, &C::uploadSyntheticDataset),
            text(u"local_dataset_path"_s, &C::localDatasetPath, trimmed),
            text(u"dataset_repo"_s, &C::datasetRepo, trimmed),
            flag(u"private"_s, &C::privateRepo),
            text(u"commit_message"_s, &C::commitMessage, trimmed),
    };
    return table;
}

} // namespace

QByteArray HFUploadConfig::runSpecData(HFUploadTarget target) const
{
    QJsonObject spec = SpecFields::written(specTable(), *this);
    spec.insert(u"upload_target"_s, rawValue(target));
    return QJsonDocument(spec).toJson(QJsonDocument::Indented);
}

} // namespace tessarine
