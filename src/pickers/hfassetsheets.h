#pragma once

#include "services/hfcachedasset.h"

#include <QDialog>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace tessarine {

// The two small sheets of the model and dataset picker. Each edits its own copy of the text it
// starts with; "Add" (the default button, disabled while the text is blank) reports the text as
// typed with committed() and closes, "Cancel" reports cancelled() and closes. objectNames:
// "sheet.title", "sheet.help", "sheet.field", "sheet.cancel", "sheet.add" and, on the local-path
// sheet, "sheet.browse".
class AssetSheet : public QDialog
{
    Q_OBJECT

public:
    QString fieldText() const;

signals:
    void committed(const QString &text);
    void cancelled();

protected:
    AssetSheet(const QString &title, const QString &help, const QString &placeholder,
               const QString &initial, int minimumWidth, QWidget *parent);

    QLineEdit *field() const { return m_field; }
    // The row that holds the field, for the local-path sheet's "Browse…".
    QHBoxLayout *fieldRow() const { return m_fieldRow; }

private:
    QLineEdit *m_field;
    QHBoxLayout *m_fieldRow;
    QPushButton *m_add;
};

// Adds a Hugging Face repository id. objectName "picker.repoSheet".
class AddHFAssetSheet : public AssetSheet
{
    Q_OBJECT

public:
    AddHFAssetSheet(HFCachedAsset::Kind kind, const QString &initial, QWidget *parent);
};

// Adds a local folder or file; "Browse…" asks for the open panel and leaves the sheet as it is.
// objectName "picker.localSheet".
class AddLocalPathSheet : public AssetSheet
{
    Q_OBJECT

public:
    AddLocalPathSheet(HFCachedAsset::Kind kind, const QString &initial, QWidget *parent);

signals:
    void pickWithPanel();
};

} // namespace tessarine
