#pragma once

#include "services/hfcachedasset.h"

#include <QDialog>
#include <QFuture>

#include <functional>
#include <optional>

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
    QPushButton *addButton() const { return m_add; }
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

// Adds a local folder or file; "Browse…" asks for the open panel, whose choice the picker puts
// into the field (setPath) for "Add" to add. With a check, "Add" first has the path looked at:
// a path the check finds a problem with stays in the sheet, the problem said under the field
// ("sheet.problem"), until it is changed. objectName "picker.localSheet".
class AddLocalPathSheet : public AssetSheet
{
    Q_OBJECT

public:
    // The problem with a typed path, none when it may be added; it may take its time.
    using Check = std::function<QFuture<std::optional<QString>>(const QString &typed)>;

    AddLocalPathSheet(HFCachedAsset::Kind kind, const QString &initial, QWidget *parent);

    void setPath(const QString &path);
    void setCheck(Check check);
    // The problem shown under the field; empty when none.
    QString problem() const;

    void accept() override;

signals:
    void pickWithPanel();

private:
    void showProblem(const QString &problem);

    Check m_check;
    class WrappedLabel *m_problem;
    bool m_checking = false;
};

} // namespace tessarine
