#pragma once

#include "services/hfcachedasset.h"
#include "services/localassetpath.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the model and dataset picker shows and what its sheets commit, as plain functions of the
// catalog's lists and the typed text.
namespace tessarine::HFAssetPickerState {

// The texts and rules that depend on whether the picker names a model or a dataset.
struct KindTexts
{
    QString symbol; // of the field and of the cache items
    QString repoSheetTitle;
    QString repoPlaceholder;
    QString localSheetTitle;
    QString localHelp; // with `code` spans
    QString panelMessage;
    bool panelAcceptsFiles = false; // folders only for a model
};

KindTexts texts(HFCachedAsset::Kind kind);

// The repository sheet's help, with `code` spans; the same for both kinds.
QString repoHelp();
QString localPathPlaceholder();

// One choice of the "Pick" menu: choosing it puts `value` into the field.
struct MenuItem
{
    QString id;
    QString value;

    bool operator==(const MenuItem &) const = default;
};

struct Menu
{
    QString cacheHeader;   // "In local HF cache (N)", 0 too
    QList<MenuItem> cache; // none: the section reads "Nothing downloaded yet"
    // No custom section at all while the custom list is empty.
    std::optional<QString> customHeader;
    QList<MenuItem> custom;
};

// The cache in its own order (newest first), the custom entries in the order of adding.
Menu menu(const QList<HFCachedAsset> &cache, const QStringList &custom);

// "Add" is enabled for a text that is not blank.
bool canAdd(const QString &typed);

// What a committed repository id puts into the field: the trimmed id, with "--" read as "/" when
// it holds no "/"; none for a blank text (nothing is committed then).
std::optional<QString> repoFieldText(const QString &typed);
// A committed local path, trimmed and otherwise as typed (a leading "~" stays); none when blank.
std::optional<QString> localFieldText(const QString &typed);

// Why the local-path sheet does not add what it found at the path, in words that say what to
// choose instead; none when it adds it. The model sheet asks for the folder that holds
// config.json, and takes nothing else: a model the trainer cannot load would fail only when a
// run starts. A dataset may be any folder or file (it is not looked at).
std::optional<QString> localPathProblem(HFCachedAsset::Kind kind, LocalAssetPath::Found found);

struct TokenStatus
{
    QString text;
    QString symbol;
    QString tooltip;
    bool isSet = false; // green when set, tertiary otherwise
};

TokenStatus tokenStatus(bool huggingFaceTokenIsSet);

} // namespace tessarine::HFAssetPickerState
