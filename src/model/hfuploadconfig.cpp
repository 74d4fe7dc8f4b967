/*
 * Turns an upload configuration into JSON text: a static table maps keys to members,
 * SpecFields::written fills an object from it, and runSpecData adds the target, which is an
 * argument and not part of the configuration, before serializing.
 */
#include "model/hfuploadconfig.h"

#include "model/coreguard.h"
#include "model/specfields.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

using Upload = HFUploadConfig;

// Every key of hf_upload_spec.json that comes from the configuration; the file is never read
// back. Texts are written trimmed, blank ones as "".
const SpecFields::Table<Upload> &uploadSpecTable()
{
    using namespace SpecFields;
    constexpr TextWrite trimmed = TextWrite::trimmed;
    static const Table<Upload> table{
            valueSet(u"model_upload_kind"_s, &Upload::modelUploadKind),
            text(u"local_model_path"_s, &Upload::localModelPath, trimmed),
            text(u"model_repo"_s, &Upload::modelRepo, trimmed),
            flag(u"upload_synthetic_dataset"_s, &Upload::uploadSyntheticDataset),
            text(u"local_dataset_path"_s, &Upload::localDatasetPath, trimmed),
            text(u"dataset_repo"_s, &Upload::datasetRepo, trimmed),
            flag(u"private"_s, &Upload::privateRepo),
            text(u"commit_message"_s, &Upload::commitMessage, trimmed),
    };
    return table;
}

} // namespace

QByteArray HFUploadConfig::runSpecData(HFUploadTarget target) const
{
    QJsonObject spec = SpecFields::written(uploadSpecTable(), *this);
    // The ninth key beside the table's eight; insert replaces an equal key, so no row may be named
    // upload_target.
    spec.insert(u"upload_target"_s, rawValue(target));
    // QJsonObject keeps its keys sorted, so the order of the table's rows does not reach the file.
    return QJsonDocument(spec).toJson(QJsonDocument::Indented);
}

} // namespace tessarine
