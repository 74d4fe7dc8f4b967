#pragma once

#include "model/expected.h"
#include "model/hfuploadconfig.h"

#include <QString>

#include <optional>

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

// Why a folder cannot be uploaded as merged weights: it lacks the model's config.json or any
// weight file beside the adapter files a training run writes. None when it holds a model.
std::optional<Refusal> mergedModelRefusal(const QString &folder);

// Why a folder cannot be uploaded as adapters: neither it nor its "adapters" folder (where a
// training run keeps them) holds adapters.safetensors. None when one of them does.
std::optional<Refusal> adaptersRefusal(const QString &folder);

// Why a dataset folder cannot be uploaded: it, or the generated-data folder inside it (which the
// uploader sends in its place), has a records file without a single record. None when it has
// records, or no records file to tell by.
std::optional<Refusal> emptyDatasetRefusal(const QString &folder);

// Why the folder typed for one upload cannot be uploaded; none when it can, or when it is blank
// (the upload button is off then anyway). `kind` matters to model uploads only.
std::optional<Refusal> sourceRefusal(const QString &typed, const QString &home,
                                     HFUploadTarget target, HFModelUploadKind kind);

// The configuration with the folders the target uploads checked and made absolute (the model's
// for a model upload, the dataset's for a dataset upload, each non-blank one for both, a merged
// model's holding a model, an adapter upload's holding adapters, a dataset's holding records); or
// why the upload cannot start.
Expected<HFUploadConfig, Refusal> checkedConfig(HFUploadConfig config, HFUploadTarget target,
                                                const QString &home);

} // namespace tessarine::UploadFolder
