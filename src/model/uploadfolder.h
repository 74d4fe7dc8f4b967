#pragma once

#include "model/expected.h"
#include "model/hfuploadconfig.h"

#include <QString>

// The folders an upload reads, checked before its config file is written: an upload copies a whole
// folder off the machine, so a typo that names the home folder, or a path that does not exist,
// must stop it before anything is sent.
namespace tessarine::UploadFolder {

// Why a folder cannot be uploaded, in words for the upload's console.
struct Refusal
{
    QString message;
    bool operator==(const Refusal &) const = default;
};

// The folder as an absolute path, "~" expanded against `home`; or why it cannot be uploaded: it
// does not exist, is not a folder, or is "/" or the home folder itself.
Expected<QString, Refusal> checked(const QString &typed, const QString &home);

// The configuration with the folders the target uploads checked and made absolute (the model's
// for a model upload, the dataset's for a dataset upload, each non-blank one for both); or why
// the upload cannot start.
Expected<HFUploadConfig, Refusal> checkedConfig(HFUploadConfig config, HFUploadTarget target,
                                                const QString &home);

} // namespace tessarine::UploadFolder
