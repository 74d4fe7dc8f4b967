#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace tessarine {

class ModelCatalog;
class PickMenuButton;

// Adds a saved prompt: its own editor, "Cancel", and "Add" (disabled while the text is blank),
// which reports the text as typed. objectNames: "prompt.sheet", "sheet.title", "sheet.help",
// "sheet.editor", "sheet.cancel", "sheet.add".
class AddSystemPromptSheet : public QDialog
{
    Q_OBJECT

public:
    AddSystemPromptSheet(const QString &initial, QWidget *parent);

    QPlainTextEdit *editor() const { return m_editor; }

signals:
    void committed(const QString &text);
    void cancelled();

private:
    QPlainTextEdit *m_editor;
    QPushButton *m_add;
};

// The editor of a job's system prompt with the user's library of saved prompts (kept by the
// catalog): a "Pick" menu loads one, saves the current text, adds one through a sheet, or removes
// one. The hosting screen owns the text: setText() from the host, textEdited() for the user's
// edits and loads. objectNames: "prompt.symbol", "prompt.editor", "prompt.caption",
// "prompt.pick", "prompt.menu"; menu items "prompt.load", "prompt.save", "prompt.add",
// "prompt.remove".
class SystemPromptPicker : public QWidget
{
    Q_OBJECT

public:
    SystemPromptPicker(ModelCatalog &catalog, const QString &placeholder, QWidget *parent = nullptr);

    QString text() const;
    // From the host: replaces the editor's text without reporting an edit.
    void setText(const QString &text);

    QMenu *pickMenu() const { return m_menu; }
    AddSystemPromptSheet *addSheet() const { return m_sheet; }
    // "Add custom prompt…": presents the sheet with an empty editor.
    void presentAddSheet();

signals:
    void textEdited(const QString &text);

private:
    void edit(const QString &text);
    void rebuildMenu();
    void followText();
    void commit(const QString &typed);

    ModelCatalog &m_catalog;
    QPlainTextEdit *m_editor;
    QLabel *m_caption;
    PickMenuButton *m_pick;
    QMenu *m_menu;
    QAction *m_save = nullptr;
    QPointer<AddSystemPromptSheet> m_sheet;
    QString m_newPrompt;
    bool m_settingText = false;
};

} // namespace tessarine
