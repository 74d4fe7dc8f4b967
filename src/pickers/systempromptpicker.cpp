/*
 * Builds the prompt editor with its menu of saved prompts, and the modal sheet that adds one. A
 * change in the editor refreshes the caption and the save action, and is reported to the host
 * unless setText() made it. The menu is rebuilt from the catalog, which holds the saved prompts,
 * whenever it opens or the catalog reports a change. The sheet hands its text back by signal, and
 * commit() trims it and stores it in the catalog without touching the editor.
 */
#include "pickers/systempromptpicker.h"

#include "controls/pickmenu.h"
#include "controls/sheetbuttons.h"
#include "controls/symbols.h"
#include "controls/symbolview.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "pickers/state/systempromptpickerstate.h"
#include "store/modelcatalog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Carries the alpha channel into the style sheet; QColor::name(), used below for the accent,
// leaves it out by default.
QString rgba(const QColor &c)
{
    return u"rgba(%1, %2, %3, %4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// A prompt editor: monospaced, plain text only (a paste of formatted text keeps its words).
QPlainTextEdit *promptEditor(QWidget *parent, const QString &placeholder, const QColor &fill,
                             const QColor &border)
{
    auto *editor = new QPlainTextEdit(parent);
    editor->setPlaceholderText(placeholder);
    editor->setFont(Theme::monospacedFont(Theme::TextStyle::body));
    // Tab moves on, as in the rest of the form; a prompt rarely wants a tab character.
    editor->setTabChangesFocus(true);
    editor->setStyleSheet(
            u"QPlainTextEdit { background: %1; border: 1px solid %2; "
            u"border-radius: 8px; padding: 4px; }"
            u"QPlainTextEdit:focus { border-color: %3; }"_s
                    .arg(rgba(fill), rgba(border), Theme::color(Theme::Color::accent).name()));
    return editor;
}

} // namespace

AddSystemPromptSheet::AddSystemPromptSheet(const QString &initial, QWidget *parent)
    : QDialog(parent)
    , m_editor(promptEditor(this, tr("You are a helpful assistant..."), QColor(0x1d, 0x18, 0x16),
                            Theme::color(Theme::Color::separator, 0.8)))
    , m_add(new QPushButton(tr("Add"), this))
{
    setObjectName(u"prompt.sheet"_s);
    setWindowTitle(tr("Add system prompt"));
    // Blocks input to the parent window only, not to the application's other windows.
    setWindowModality(Qt::WindowModal);
    setFixedWidth(580);

    auto *heading = new QLabel(tr("Add system prompt"), this);
    heading->setObjectName(u"sheet.title"_s);
    Theme::style(heading, Theme::TextStyle::headline);
    auto *help = new WrappedLabel(tr("Paste a reusable system prompt. It will be saved locally "
                                     "and loaded into the system prompt field when selected."),
                                  this);
    help->setObjectName(u"sheet.help"_s);
    Theme::style(help, Theme::TextStyle::body, Theme::Color::secondary);
    m_editor->setObjectName(u"sheet.editor"_s);
    // The heading names the editor for a screen reader.
    heading->setBuddy(m_editor);
    m_editor->setPlainText(initial);
    m_editor->setFixedSize(540, 260);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(heading);
    column->addWidget(help);
    column->addWidget(m_editor);
    column->addLayout(sheetButtons(this, m_add));

    const auto follow = [this] {
        m_add->setEnabled(SystemPromptPickerState::canSave(m_editor->toPlainText()));
    };
    connect(m_editor, &QPlainTextEdit::textChanged, this, follow);
    // The initial text was set before the connection existed, so this first call gives "Add" its
    // starting state; an empty text leaves it disabled.
    follow();
    // The text leaves untrimmed; commit() does the trimming and drops a blank one.
    connect(this, &QDialog::accepted, this, [this] { emit committed(m_editor->toPlainText()); });
    // QDialog also rejects when its visible window is closed, so closing the sheet by its frame
    // counts as cancelling.
    connect(this, &QDialog::rejected, this, &AddSystemPromptSheet::cancelled);
}

SystemPromptPicker::SystemPromptPicker(ModelCatalog &catalog, const QString &placeholder,
                                       QWidget *parent)
    : QWidget(parent)
    , m_catalog(catalog)
    , m_editor(promptEditor(this, placeholder, Theme::color(Theme::Color::quaternary, 0.25),
                            Theme::color(Theme::Color::quaternary, 0.6)))
    , m_caption(new QLabel(this))
    , m_pick(new PickMenuButton(this))
    , m_menu(PickMenu::create(this, u"prompt.menu"_s))
{
    setObjectName(u"prompt"_s);
    auto *symbol = new SymbolView(u"text.quote"_s, 14, Theme::color(Theme::Color::secondary), this);
    symbol->setObjectName(u"prompt.symbol"_s);
    m_editor->setObjectName(u"prompt.editor"_s);
    m_editor->setAccessibleName(tr("System prompt"));
    m_pick->setAccessibleName(tr("Pick system prompt"));
    m_editor->setMinimumHeight(220);
    m_editor->setMaximumHeight(340);
    // The editor takes the spare height of the form, but stays between the 220 and 340 pixels set
    // above.
    m_editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_caption->setObjectName(u"prompt.caption"_s);
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setWordWrap(true);
    Theme::style(m_caption, Theme::TextStyle::caption, Theme::Color::secondary);
    m_pick->setObjectName(u"prompt.pick"_s);
    m_pick->setMenu(m_menu);

    // The symbol sits level with the editor's first line.
    auto *symbolColumn = new QVBoxLayout;
    symbolColumn->setContentsMargins(0, 6, 0, 0);
    symbolColumn->addWidget(symbol);
    symbolColumn->addStretch(1);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addLayout(symbolColumn);
    row->addWidget(m_editor, 1);
    row->addWidget(m_pick, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addLayout(row, 1);
    column->addWidget(m_caption);

    // setPlainText() emits textChanged before it returns, so the flag set in setText() is still
    // true here. The caption and the save action must follow host changes too, hence followText()
    // comes before the test.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        followText();
        if (!m_settingText)
            emit textEdited(m_editor->toPlainText());
    });
    connect(m_menu, &QMenu::aboutToShow, this, &SystemPromptPicker::rebuildMenu);
    connect(&m_catalog, &ModelCatalog::customSystemPromptsChanged, this,
            &SystemPromptPicker::rebuildMenu);
    rebuildMenu();
    followText();
}

QString SystemPromptPicker::text() const
{
    return m_editor->toPlainText();
}

// The early return matters when a host passes back the text it has just received from
// textEdited(): setPlainText() would reset the cursor and the undo history while the user is
// typing.
void SystemPromptPicker::setText(const QString &text)
{
    if (text == m_editor->toPlainText())
        return;
    m_settingText = true;
    m_editor->setPlainText(text);
    m_settingText = false;
}

// Used for loading a saved prompt. setText() silences the editor's own report, so the signal is
// emitted here, exactly once, and also when the prompt equals the text already shown.
void SystemPromptPicker::edit(const QString &text)
{
    setText(text);
    emit textEdited(text);
}

void SystemPromptPicker::followText()
{
    const QString text = m_editor->toPlainText();
    m_caption->setText(SystemPromptPickerState::caption(text));
    // Null until rebuildMenu() has created the action for the first time.
    if (m_save)
        m_save->setEnabled(SystemPromptPickerState::canSave(text));
}

// Builds the menu afresh from one copy of the saved prompts: the load items, then save and add,
// then the remove items. It ends by setting the save action's state, since a new action starts
// enabled.
void SystemPromptPicker::rebuildMenu()
{
    const QStringList prompts = m_catalog.customSystemPrompts();
    const QColor ink = Theme::color(Theme::Color::secondary);
    // Deletes the actions the menu owns, the one behind m_save included. m_save therefore has to
    // be assigned again before followText() can run, which is why that call stands at the end.
    m_menu->clear();

    PickMenu::addHeader(m_menu, SystemPromptPickerState::savedHeader(prompts.size()));
    if (prompts.isEmpty())
        PickMenu::addNote(m_menu, tr("No saved prompts yet"));
    for (const QString &prompt : prompts) {
        QAction *load = PickMenu::addItem(m_menu, u"text.quote"_s,
                                          SystemPromptPickerState::promptPreview(prompt), ink);
        load->setObjectName(u"prompt.load"_s);
        // The label is only a preview of at most 64 characters, so the item carries the full
        // prompt as its data, and the handler captures its own copy of it.
        load->setData(prompt);
        connect(load, &QAction::triggered, this, [this, prompt] { edit(prompt); });
    }
    m_menu->addSeparator();
    m_save = m_menu->addAction(Symbols::icon(u"bookmark"_s, ink,
                                             Theme::color(Theme::Color::quaternary)),
                               tr("Save current prompt"));
    m_save->setObjectName(u"prompt.save"_s);
    // The editor is read when the action fires, not when the menu is built, so edits made since
    // the last rebuild are included.
    connect(m_save, &QAction::triggered, this,
            [this] { m_catalog.addCustomSystemPrompt(m_editor->toPlainText()); });
    QAction *add = m_menu->addAction(Symbols::icon(u"plus.circle"_s, ink),
                                     tr("Add custom prompt..."));
    add->setObjectName(u"prompt.add"_s);
    connect(add, &QAction::triggered, this, &SystemPromptPicker::presentAddSheet);
    // Without saved prompts the whole section is left out, header and separator too.
    if (!prompts.isEmpty()) {
        m_menu->addSeparator();
        PickMenu::addHeader(m_menu, tr("Remove saved prompt"));
        for (const QString &prompt : prompts) {
            QAction *remove = PickMenu::addItem(m_menu, u"trash"_s,
                                                SystemPromptPickerState::promptPreview(prompt),
                                                Theme::color(Theme::Color::red));
            remove->setObjectName(u"prompt.remove"_s);
            remove->setData(prompt);
            // Removal goes by the full text, not by position. The menu is not changed here; it
            // follows the catalog's change signal.
            connect(remove, &QAction::triggered, this,
                    [this, prompt] { m_catalog.removeCustomSystemPrompt(prompt); });
        }
    }
    followText();
}

// Replaces a sheet that is still open with a new one. Closing the old sheet emits its cancelled
// signal, and m_newPrompt is empty by the time the new sheet reads it.
void SystemPromptPicker::presentAddSheet()
{
    m_newPrompt.clear();
    if (m_sheet)
        m_sheet->close();
    auto *sheet = new AddSystemPromptSheet(m_newPrompt, this);
    // The sheet deletes itself once accepted, cancelled or closed. m_sheet is a QPointer, so it
    // then turns null and the next call does not reach for a deleted dialog.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet = sheet;
    connect(sheet, &AddSystemPromptSheet::committed, this, &SystemPromptPicker::commit);
    connect(sheet, &AddSystemPromptSheet::cancelled, this, [this] { m_newPrompt.clear(); });
    returnKeyboardOnClose(sheet);
    // open() returns at once instead of waiting for an answer, so the result can arrive only
    // through the signals connected above.
    sheet->open();
}

// Receives the sheet's text as typed and trims it: "  Be brief. " is stored as "Be brief.", and a
// blank text stores nothing.
void SystemPromptPicker::commit(const QString &typed)
{
    const std::optional<QString> prompt = SystemPromptPickerState::committedPrompt(typed);
    if (!prompt)
        return;
    // Saved only: the sheet says a saved prompt is loaded into the field when it is selected,
    // and the prompt being typed there is the user's until then.
    m_catalog.addCustomSystemPrompt(*prompt);
    m_newPrompt.clear();
}

} // namespace tessarine
