#include "pickers/state/hfassetpickerstate.h"

#include "model/coreguard.h"

using namespace Qt::StringLiterals;

namespace tessarine::HFAssetPickerState {

KindTexts texts(HFCachedAsset::Kind kind)
{
    if (kind == HFCachedAsset::Kind::model) {
        return {u"cpu"_s,
                u"Add Hugging Face model"_s,
                u"owner/model-name"_s,
                u"Add local model path"_s,
                u"Type a path to a directory that contains `config.json`, or use the button to "
                u"pick one in the file manager."_s,
                u"Pick a local model folder (the directory that contains config.json)."_s,
                false};
    }
    return {u"tray"_s,
            u"Add Hugging Face dataset"_s,
            u"owner/dataset-name"_s,
            u"Add local dataset path"_s,
            u"Type a path to a dataset folder or file, or use the button to pick one in the file "
            u"manager."_s,
            u"Pick a local dataset folder or file."_s,
            true};
}

QString repoHelp()
{
    return u"Paste a repository id as it appears on huggingface.co, the part of the page address "
           u"after the host. Both `owner/name` and `owner--name` are accepted."_s;
}

QString localPathPlaceholder()
{
    return u"/home/me/models/my-model"_s;
}

Menu menu(const QList<HFCachedAsset> &cache, const QStringList &custom)
{
    Menu result;
    result.cacheHeader = u"In local HF cache (%1)"_s.arg(cache.size());
    for (const HFCachedAsset &asset : cache)
        result.cache.append({asset.id(), asset.hfID});
    if (!custom.isEmpty()) {
        result.customHeader = u"My custom paths (%1)"_s.arg(custom.size());
        for (const QString &entry : custom)
            result.custom.append({entry, entry});
    }
    return result;
}

bool canAdd(const QString &typed)
{
    return !typed.trimmed().isEmpty();
}

std::optional<QString> repoFieldText(const QString &typed)
{
    QString id = typed.trimmed();
    if (id.isEmpty())
        return std::nullopt;
    if (!id.contains(u'/'))
        id.replace(u"--"_s, u"/"_s);
    return id;
}

std::optional<QString> localFieldText(const QString &typed)
{
    const QString path = typed.trimmed();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> localPathProblem(HFCachedAsset::Kind kind, LocalAssetPath::Found found)
{
    if (kind != HFCachedAsset::Kind::model)
        return std::nullopt;
    switch (found) {
    case LocalAssetPath::Found::modelFolder:
        return std::nullopt;
    case LocalAssetPath::Found::nothing:
        return u"There is no folder at this path. Check it, or use Browse… to pick the model's "
               u"folder."_s;
    case LocalAssetPath::Found::file:
        return u"This is a file. Choose the model's folder, the one that holds config.json."_s;
    case LocalAssetPath::Found::folder:
        break;
    }
    return u"This folder holds no config.json, so it is not a model. Choose the folder that "
           u"holds the model's config.json."_s;
}

TokenStatus tokenStatus(bool huggingFaceTokenIsSet)
{
    if (huggingFaceTokenIsSet) {
        return {u"HF key set"_s, u"key.fill"_s,
                u"A Hugging Face token is stored in the keyring. Gated and private repos will "
                u"authenticate automatically."_s,
                true};
    }
    return {u"No HF key"_s, u"key"_s,
            u"Add a token in Settings → Hugging Face to load gated or private repos."_s, false};
}

} // namespace tessarine::HFAssetPickerState
