#pragma once

#include "services/hfcachedasset.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;

namespace tessarine {

class AddHFAssetSheet;
class AddLocalPathSheet;
class Credentials;
class ModelCatalog;
class PickMenuButton;
class SymbolView;
class WrappedLabel;

// The field that names a model or a dataset: a Hugging Face repository id or a local path, with a
// "Pick" menu of the local Hugging Face cache and the user's own ids and paths, two sheets that
// add one, and a re-scan button. The hosting screen owns the text: it sets it with setText() and
// hears the user's edits (typing, choosing, adding) through textEdited(). The lists and the token
// status come from the catalog and the credentials, which it observes.
// objectNames: "picker.symbol", "picker.field", "picker.pick", "picker.menu", "picker.rescan",
// "picker.footer", "picker.footerText", "picker.token"; menu items "picker.cacheItem",
// "picker.customItem" (with "picker.removeCustom" inside), "picker.addRepo", "picker.addLocal".
class HFAssetPicker : public QWidget
{
    Q_OBJECT

public:
    // Asks for a local path the way the kind allows; none when the user cancels.
    using PathChooser
            = std::function<std::optional<QString>(QWidget *parent, HFCachedAsset::Kind kind)>;

    HFAssetPicker(ModelCatalog &catalog, Credentials &credentials, HFCachedAsset::Kind kind,
                  const QString &placeholder, const std::optional<QString> &footer = std::nullopt,
                  QWidget *parent = nullptr);

    QString text() const;
    // From the host: replaces the field's text without reporting an edit.
    void setText(const QString &text);
    // Hosts whose placeholder or footer follow their state change them in place; a picker made
    // without a footer keeps none.
    void setPlaceholder(const QString &placeholder);
    void setFooter(const QString &footer);
    // The caption shown above the picker, which names its field for a screen reader ("Model" or
    // "Dataset" without one).
    void setCaption(const QString &caption);
    HFCachedAsset::Kind kind() const { return m_kind; }

    // The menu with its items as they are now: they are made when it opens or is asked for, so
    // that a picker never opened makes none.
    QMenu *pickMenu();
    // The sheets while they are presented.
    AddHFAssetSheet *repoSheet() const;
    AddLocalPathSheet *localSheet() const;

    // The menu's two commands: each presents its sheet with an empty field.
    void presentAddHFSheet();
    void presentAddLocalSheet();
    // Runs the open panel; a chosen path goes into the local-path sheet's field (without the
    // sheet, it is listed and put into the picker's field).
    void pickLocalPathWithPanel();
    // Tests put a chooser in place of the modal open panel.
    void setPathChooser(PathChooser chooser);
    // Qt's own file dialog: folders for a model, folders and files for a dataset.
    static std::optional<QString> chooseWithPanel(QWidget *parent, HFCachedAsset::Kind kind);

signals:
    void textEdited(const QString &text);

private:
    void edit(const QString &text);
    void rebuildMenu();
    void followScanning();
    void followToken();
    void commitRepo(const QString &typed);
    void commitLocal(const QString &typed);

    ModelCatalog &m_catalog;
    Credentials &m_credentials;
    HFCachedAsset::Kind m_kind;
    PathChooser m_pathChooser;
    SymbolView *m_symbol;
    QLineEdit *m_field;
    PickMenuButton *m_pick;
    QMenu *m_menu;
    bool m_menuStale = true;
    class RescanButton *m_rescan;
    QWidget *m_footer = nullptr;
    WrappedLabel *m_footerText = nullptr;
    QWidget *m_token = nullptr;
    SymbolView *m_tokenSymbol = nullptr;
    QLabel *m_tokenText = nullptr;
    QPointer<AddHFAssetSheet> m_repoSheet;
    QPointer<AddLocalPathSheet> m_localSheet;
    // The texts the sheets start with; emptied before each presentation and after each close.
    QString m_newHFInput;
    QString m_newLocalInput;
};

} // namespace tessarine
