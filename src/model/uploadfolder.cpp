/*
 * Checks what an upload is about to send and gives back either the usable folder or a refusal
 * worded for the user. Typed text first becomes an absolute path that must be an existing folder
 * other than the root or home. Then its contents are judged by what is sent: a merged model,
 * adapters or a dataset. sourceRefusal() runs these steps on one typed path, while checkedConfig()
 * runs them on the fields of a configuration and writes the absolute paths back.
 */
#include "model/uploadfolder.h"

#include "model/coreguard.h"
#include "model/generateddata.h"
#include "model/userpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace tessarine::UploadFolder {

namespace {

// Lends the free functions here a tr() whose translation context is "UploadFolder"; no object of
// it is made.
struct UploadFolderText
{
    Q_DECLARE_TR_FUNCTIONS(UploadFolder)
};

} // namespace

namespace {

// The path with its links resolved, so that a link to "/" or to the home folder is one too.
QString resolved(const QString &path)
{
    // canonicalFilePath() is empty for a path that does not exist, so the path itself is kept and
    // two missing paths do not compare equal as "".
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// Weight files by their endings; a training run's adapter files carry "adapter" in their names
// ("adapters.safetensors", "0000100_adapters.safetensors", "adapter_model.safetensors").
bool isWeightFile(const QString &name)
{
    // Endings are matched case-sensitively, unlike the adapter mark below: "model.SAFETENSORS" is
    // no weight file.
    const bool weights = name.endsWith(u".safetensors"_s) || name.endsWith(u".bin"_s)
                         || name.endsWith(u".gguf"_s);
    // Adapter files share the weight endings, so without this test a folder with just
    // "adapter_model.safetensors" and a config.json would pass as a merged model.
    return weights && !name.contains(u"adapter"_s, Qt::CaseInsensitive);
}

// Not the exact counterpart of isWeightFile(): .json counts here, so "adapter_config.json" marks a
// folder of adapters, and .gguf does not.
bool isAdapterFile(const QString &name)
{
    return name.contains(u"adapter"_s, Qt::CaseInsensitive)
           && (name.endsWith(u".safetensors"_s) || name.endsWith(u".bin"_s)
               || name.endsWith(u".json"_s));
}

} // namespace

// Gathers three facts in one pass over the folder's own files, without going into subfolders.
// config.json and a weight file together make a model; adapter files beside them do no harm, and
// without a model they merely change the advice given.
std::optional<Refusal> mergedModelRefusal(const QString &folder)
{
    const QDir dir(folder);
    bool hasConfig = false;
    bool hasWeights = false;
    bool hasAdapters = false;
    // A folder that cannot be listed gives no names and so ends up refused with both parts
    // missing.
    for (const QString &name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        hasConfig = hasConfig || name == u"config.json"_s;
        hasWeights = hasWeights || isWeightFile(name);
        hasAdapters = hasAdapters || isAdapterFile(name);
    }
    if (hasConfig && hasWeights)
        return std::nullopt;
    const QString weights = UploadFolderText::tr("model weights (.safetensors or .bin files)");
    // Reached with at least one part missing, so the last branch means config.json is there and
    // the weights are not. A folder with "adapters.safetensors" and "adapter_config.json" has
    // neither: the latter is not named exactly config.json.
    const QString missing = !hasConfig && !hasWeights
                                    ? UploadFolderText::tr("config.json and %1 are missing")
                                              .arg(weights)
                            : !hasConfig ? UploadFolderText::tr("config.json is missing")
                                         : UploadFolderText::tr("%1 is missing").arg(weights);
    return Refusal{(hasAdapters
                            ? UploadFolderText::tr(
                                    "No merged model in this folder: %1; it holds adapter files "
                                    "only. Choose the run's fused model folder, or upload "
                                    "Adapters Only.")
                            : UploadFolderText::tr(
                                    "No merged model in this folder: %1. Choose the run's fused "
                                    "model folder, or upload Adapters Only."))
                           .arg(missing)};
}

std::optional<Refusal> adaptersRefusal(const QString &folder)
{
    // As the uploader looks: the folder itself, else the run's "adapters" folder inside it.
    const QString adapters = u"adapters.safetensors"_s;
    const QDir dir(folder);
    // isFile() follows links and is false for a missing path or a folder of that name, so neither
    // passes for the adapters.
    if (QFileInfo(dir.filePath(adapters)).isFile()
        || QFileInfo(dir.filePath(u"adapters/"_s + adapters)).isFile())
        return std::nullopt;
    // The refusal is already certain here; the merged model check is reused just to tell the user
    // that the other kind of upload would fit this folder.
    const bool holdsModel = !mergedModelRefusal(folder).has_value();
    return Refusal{holdsModel
                           ? UploadFolderText::tr(
                                   "No adapters in this folder: adapters.safetensors is missing, "
                                   "here and in its \"adapters\" folder; it holds a merged model. "
                                   "Choose a training run's folder or its adapters folder, or "
                                   "upload Merged Weights.")
                           : UploadFolderText::tr(
                                   "No adapters in this folder: adapters.safetensors is missing, "
                                   "here and in its \"adapters\" folder. Choose a training run's "
                                   "folder or its adapters folder, or upload Merged Weights.")};
}

std::optional<Refusal> emptyDatasetRefusal(const QString &folder)
{
    // The generated-data folder wins whenever it exists, even if the outer folder has records of
    // its own, and the message then names the inner path.
    const QString generated = QDir(folder).filePath(u"generated-data"_s);
    const QString data = QFileInfo(generated).isDir() ? generated : folder;
    // Compared with false rather than tested for truth: only a definite "no records" refuses, and
    // a folder that cannot be judged goes through.
    if (GeneratedData::holdsRecords(data) != false)
        return std::nullopt;
    return Refusal{UploadFolderText::tr(
                           "No records to upload: %1 holds none, so the dataset would be empty. "
                           "Choose a run with records, or generate data into this one first.")
                           .arg(data)};
}

// The general folder check comes before the look at the contents, so a missing path is reported as
// missing and not as a folder without a model.
std::optional<Refusal> sourceRefusal(const QString &typed, const QString &home,
                                     HFUploadTarget target, HFModelUploadKind kind)
{
    // Blank text has to be caught before checked(), which would resolve it against the current
    // folder.
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    const Expected<QString, Refusal> folder = checked(typed, home);
    if (!folder)
        return folder.error();
    if (target == HFUploadTarget::model)
        return kind == HFModelUploadKind::mergedWeights ? mergedModelRefusal(folder.value())
                                                        : adaptersRefusal(folder.value());
    if (target == HFUploadTarget::dataset)
        return emptyDatasetRefusal(folder.value());
    // With the target `all`, one path does not tell whether it is meant as the model or the
    // dataset, so its contents are not judged.
    return std::nullopt;
}

// Surrounding spaces are dropped before the tilde is expanded, since "~" counts only as the first
// character: " ~/runs/a " with the home /home/me gives /home/me/runs/a. Existence is tested before
// isDir(), which is false for a missing path too and would give the wrong message.
Expected<QString, Refusal> checked(const QString &typed, const QString &home)
{
    const QString path = UserPath::absolute(typed.trimmed(), home);
    const QFileInfo info(path);
    if (!info.exists())
        return Refusal{UploadFolderText::tr("The folder to upload does not exist: %1").arg(path)};
    if (!info.isDir())
        return Refusal{UploadFolderText::tr("The path to upload is not a folder: %1").arg(path)};
    // Used for the comparisons below and nothing else; the caller gets the path with its links as
    // typed.
    const QString real = resolved(path);
    // The user meant a folder inside it: the text says which kind.
    if (real == u"/"_s) {
        return Refusal{UploadFolderText::tr(
                "Refusing to upload the whole file system root. Choose the run's "
                "folder, or the model or dataset folder, inside it.")};
    }
    // Both sides are resolved, so a home that is itself reached through a link still matches.
    // Folders below home differ and pass.
    if (!home.isEmpty() && real == resolved(QDir::cleanPath(home))) {
        return Refusal{UploadFolderText::tr(
                               "Refusing to upload the whole home folder: %1. Choose the run's "
                               "folder, or the model or dataset folder, inside it.")
                               .arg(path)};
    }
    return path;
}

// Works on its own copy of the configuration, so a refusal halfway leaves the caller's paths as
// they were. The model comes before the dataset, and the first refusal ends the check.
Expected<HFUploadConfig, Refusal> checkedConfig(HFUploadConfig config, HFUploadTarget target,
                                                const QString &home)
{
    const bool all = target == HFUploadTarget::all;
    // Pointers to members let one loop body serve both paths; `wanted` is true for the field that
    // a single-kind target names.
    for (auto [field, wanted] :
         {std::pair{&HFUploadConfig::localModelPath, target == HFUploadTarget::model},
          std::pair{&HFUploadConfig::localDatasetPath, target == HFUploadTarget::dataset}}) {
        QString &path = config.*field;
        // For both, the blank one is not uploaded; the uploader says so when both are blank.
        if (!wanted && !(all && !path.trimmed().isEmpty()))
            continue;
        const Expected<QString, Refusal> folder = checked(path, home);
        if (!folder)
            return folder.error();
        // Stored before the content checks, which need the absolute path: QDir does not expand
        // "~".
        path = folder.value();
        if (field == &HFUploadConfig::localModelPath) {
            const bool merged = config.modelUploadKind == HFModelUploadKind::mergedWeights;
            if (std::optional<Refusal> refusal = merged ? mergedModelRefusal(path)
                                                        : adaptersRefusal(path))
                return *refusal;
        }
        if (field == &HFUploadConfig::localDatasetPath) {
            if (std::optional<Refusal> refusal = emptyDatasetRefusal(path))
                return *refusal;
        }
    }
    return config;
}

} // namespace tessarine::UploadFolder
