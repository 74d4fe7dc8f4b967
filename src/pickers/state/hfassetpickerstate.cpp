/*
 * Works out the wording, menu content and input rules of the asset picker without touching a
 * widget. The functions keep no state and can be called in any order. canAdd() and the two
 * field-text functions judge the same trimmed text, so a text that enables Add also yields a value
 * to commit.
 */
#include "pickers/state/hfassetpickerstate.h"

#include "model/coreguard.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine::HFAssetPickerState {

namespace {

// Gives the free functions below a tr() with the context HFAssetPickerState, under which their
// translations are looked up.
struct HFAssetPickerStateText
{
    Q_DECLARE_TR_FUNCTIONS(HFAssetPickerState)
};

} // namespace

KindTexts texts(HFCachedAsset::Kind kind)
{
    if (kind == HFCachedAsset::Kind::model) {
        // The values are matched to the fields of KindTexts by position. Nearly all are strings,
        // so two swapped entries would still compile and show the wrong text.
        return {u"cpu"_s,
                HFAssetPickerStateText::tr("Add Hugging Face model"),
                u"owner/model-name"_s,
                HFAssetPickerStateText::tr("Add local model path"),
                HFAssetPickerStateText::tr("Type a path to a directory that contains "
                                           "`config.json`, or use the button to "
                                           "pick one in the file manager."),
                HFAssetPickerStateText::tr(
                        "Pick a local model folder (the directory that contains config.json)."),
                false};
    }
    return {u"tray"_s,
            HFAssetPickerStateText::tr("Add Hugging Face dataset"),
            u"owner/dataset-name"_s,
            HFAssetPickerStateText::tr("Add local dataset path"),
            HFAssetPickerStateText::tr("Type a path to a dataset folder or file, or use the button "
                                       "to pick one in the file "
                                       "manager."),
            HFAssetPickerStateText::tr("Pick a local dataset folder or file."),
            true};
}

QString repoHelp()
{
    // The backticks mark code spans, which AssetSheet switches on for its help label, so a
    // translation needs to keep them in pairs.
    return HFAssetPickerStateText::tr(
            "Paste a repository id as it appears on huggingface.co, the part of the page address "
            "after the host. Both `owner/name` and `owner--name` are accepted.");
}

QString localPathPlaceholder()
{
    return u"/home/me/models/my-model"_s;
}

Menu menu(const QList<HFCachedAsset> &cache, const QStringList &custom)
{
    Menu result;
    result.cacheHeader = HFAssetPickerStateText::tr("In local HF cache (%1)").arg(cache.size());
    for (const HFCachedAsset &asset : cache)
        result.cache.append({asset.id(), asset.hfID});
    if (!custom.isEmpty()) {
        result.customHeader = HFAssetPickerStateText::tr("My custom paths (%1)").arg(custom.size());
        // A custom entry serves as its own id and value, so equal entries would get equal ids; a
        // cached asset has a separate id and puts its hfID into the field.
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
    // Every "--" is replaced, so "owner--name" becomes "owner/name" and "a--b--c" becomes "a/b/c".
    // An id that already has a slash, such as "owner/my--model", keeps its dashes, since there
    // they belong to the name.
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
    // Decided before the finding is looked at: a dataset path is accepted even when nothing was
    // found there.
    if (kind != HFCachedAsset::Kind::model)
        return std::nullopt;
    // There is no default label, so a compiler can warn when a new Found value is not handled.
    // Such a value would leave the switch and get the message about a missing config.json.
    switch (found) {
    case LocalAssetPath::Found::modelFolder:
        return std::nullopt;
    case LocalAssetPath::Found::nothing:
        return HFAssetPickerStateText::tr(
                "There is no folder at this path. Check it, or use Browse… to pick the model's "
                "folder.");
    case LocalAssetPath::Found::file:
        return HFAssetPickerStateText::tr(
                "This is a file. Choose the model's folder, the one that holds config.json.");
    case LocalAssetPath::Found::folder:
        break;
    }
    return HFAssetPickerStateText::tr(
            "This folder holds no config.json, so it is not a model. Choose the folder that "
            "holds the model's config.json.");
}

// Takes only whether a token is set, so the token itself is not needed to describe its status.
TokenStatus tokenStatus(bool huggingFaceTokenIsSet)
{
    if (huggingFaceTokenIsSet) {
        return {HFAssetPickerStateText::tr("HF key set"), u"key.fill"_s,
                HFAssetPickerStateText::tr("A Hugging Face token is stored in the keyring. Gated "
                                           "and private repos will "
                                           "authenticate automatically."),
                true};
    }
    return {HFAssetPickerStateText::tr("No HF key"), u"key"_s,
            HFAssetPickerStateText::tr(
                    "Add a token in Settings → Hugging Face to load gated or private repos."),
            false};
}

} // namespace tessarine::HFAssetPickerState
