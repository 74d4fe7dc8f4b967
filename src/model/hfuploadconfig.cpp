#include "model/hfuploadconfig.h"

#include "model/coreguard.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tessarine {

QByteArray HFUploadConfig::runSpecData(HFUploadTarget target) const
{
    const QJsonObject spec{
            {u"upload_target"_s, rawValue(target)},
            {u"model_upload_kind"_s, rawValue(modelUploadKind)},
            {u"local_model_path"_s, localModelPath.trimmed()},
            {u"model_repo"_s, modelRepo.trimmed()},
            {u"upload_synthetic_dataset"_s, uploadSyntheticDataset},
            {u"local_dataset_path"_s, localDatasetPath.trimmed()},
            {u"dataset_repo"_s, datasetRepo.trimmed()},
            {u"private"_s, privateRepo},
            {u"commit_message"_s, commitMessage.trimmed()},
    };
    return QJsonDocument(spec).toJson(QJsonDocument::Indented);
}

} // namespace tessarine
