#pragma once

#include "model/hfmodeluploadkind.h"
#include "model/hfuploadtarget.h"

#include <QByteArray>
#include <QString>

namespace tessarine {

// What to upload to the Hugging Face Hub and where. Equality is exact: texts differing only in
// surrounding blanks are unequal, although they write the same file.
struct HFUploadConfig
{
    HFModelUploadKind modelUploadKind = HFModelUploadKind::adaptersOnly;
    QString localModelPath;
    QString modelRepo; // "account/name"
    bool uploadSyntheticDataset = false;
    QString localDatasetPath;
    QString datasetRepo;
    bool privateRepo = false;
    QString commitMessage = QStringLiteral("Upload from Tessarine");

    bool operator==(const HFUploadConfig &) const = default;

    // The bytes of hf_upload_spec.json: always all nine keys, every string trimmed (blank ones
    // written as ""), whatever the target. The file holds no number, so it cannot fail.
    QByteArray runSpecData(HFUploadTarget target = HFUploadTarget::all) const;
};

} // namespace tessarine
