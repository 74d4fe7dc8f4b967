#include "model/uploadfolder.h"

#include "model/coreguard.h"
#include "model/generateddata.h"
#include "model/userpath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace tessarine::UploadFolder {

namespace {

// The path with its links resolved, so that a link to "/" or to the home folder is one too.
QString resolved(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// Weight files by their endings; a training run's adapter files carry "adapter" in their names
// ("adapters.safetensors", "0000100_adapters.safetensors", "adapter_model.safetensors").
bool isWeightFile(const QString &name)
{
    const bool weights = name.endsWith(u".safetensors"_s) || name.endsWith(u".bin"_s)
                         || name.endsWith(u".gguf"_s);
    return weights && !name.contains(u"adapter"_s, Qt::CaseInsensitive);
}

bool isAdapterFile(const QString &name)
{
    return name.contains(u"adapter"_s, Qt::CaseInsensitive)
           && (name.endsWith(u".safetensors"_s) || name.endsWith(u".bin"_s)
               || name.endsWith(u".json"_s));
}

} // namespace

std::optional<Refusal> mergedModelRefusal(const QString &folder)
{
    const QDir dir(folder);
    bool hasConfig = false;
    bool hasWeights = false;
    bool hasAdapters = false;
    for (const QString &name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        hasConfig = hasConfig || name == u"config.json"_s;
        hasWeights = hasWeights || isWeightFile(name);
        hasAdapters = hasAdapters || isAdapterFile(name);
    }
    if (hasConfig && hasWeights)
        return std::nullopt;
    QStringList missing;
    if (!hasConfig)
        missing.append(u"config.json"_s);
    if (!hasWeights)
        missing.append(u"model weights (.safetensors or .bin files)"_s);
    return Refusal{u"No merged model in this folder: "_s + missing.join(u" and "_s)
                   + (missing.size() > 1 ? u" are missing"_s : u" is missing"_s)
                   + (hasAdapters ? u"; it holds adapter files only"_s : QString())
                   + u". Choose the run's fused model folder, or upload Adapters Only."_s};
}

std::optional<Refusal> adaptersRefusal(const QString &folder)
{
    // As the uploader looks: the folder itself, else the run's "adapters" folder inside it.
    const QString adapters = u"adapters.safetensors"_s;
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(adapters)).isFile()
        || QFileInfo(dir.filePath(u"adapters/"_s + adapters)).isFile())
        return std::nullopt;
    const bool holdsModel = !mergedModelRefusal(folder).has_value();
    return Refusal{u"No adapters in this folder: adapters.safetensors is missing, here and in "
                   "its \"adapters\" folder"_s
                   + (holdsModel ? u"; it holds a merged model"_s : QString())
                   + u". Choose a training run's folder or its adapters folder, or upload Merged "
                     "Weights."_s};
}

std::optional<Refusal> emptyDatasetRefusal(const QString &folder)
{
    const QString generated = QDir(folder).filePath(u"generated-data"_s);
    const QString data = QFileInfo(generated).isDir() ? generated : folder;
    if (GeneratedData::holdsRecords(data) != false)
        return std::nullopt;
    return Refusal{u"No records to upload: "_s + data
                   + u" holds none, so the dataset would be empty. Choose a run with records, "
                     "or generate data into this one first."_s};
}

std::optional<Refusal> sourceRefusal(const QString &typed, const QString &home,
                                     HFUploadTarget target, HFModelUploadKind kind)
{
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
    return std::nullopt;
}

Expected<QString, Refusal> checked(const QString &typed, const QString &home)
{
    const QString path = UserPath::absolute(typed.trimmed(), home);
    const QFileInfo info(path);
    if (!info.exists())
        return Refusal{u"The folder to upload does not exist: "_s + path};
    if (!info.isDir())
        return Refusal{u"The path to upload is not a folder: "_s + path};
    const QString real = resolved(path);
    // The user meant a folder inside it: the text says which kind.
    const QString instead = u" Choose the run's folder, or the model or dataset folder, inside it."_s;
    if (real == u"/"_s)
        return Refusal{u"Refusing to upload the whole file system root."_s + instead};
    if (!home.isEmpty() && real == resolved(QDir::cleanPath(home)))
        return Refusal{u"Refusing to upload the whole home folder: "_s + path + u'.' + instead};
    return path;
}

Expected<HFUploadConfig, Refusal> checkedConfig(HFUploadConfig config, HFUploadTarget target,
                                                const QString &home)
{
    const bool all = target == HFUploadTarget::all;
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
