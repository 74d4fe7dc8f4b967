#include "settings/huggingfacetokenfield.h"

#include "controls/symbols.h"
#include "controls/symbolview.h"
#include "controls/theme.h"
#include "store/credentials.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

using SettingsScreenState::TokenEditor;

HuggingFaceTokenField::HuggingFaceTokenField(Credentials &credentials, QWidget *parent)
    : QWidget(parent)
    , m_credentials(credentials)
    , m_status(new QLabel(this))
    , m_entry(new QLineEdit(this))
    , m_edit(new QPushButton(this))
    , m_remove(new QPushButton(this))
    , m_save(new QPushButton(tr("Save"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_failure(new QLabel(this))
    , m_shortNote(new QLabel(this))
{
    setObjectName(u"settings.token"_s);
    m_status->setObjectName(u"token.status"_s);
    m_entry->setObjectName(u"token.entry"_s);
    m_edit->setObjectName(u"token.edit"_s);
    m_remove->setObjectName(u"token.remove"_s);
    m_save->setObjectName(u"token.save"_s);
    m_cancel->setObjectName(u"token.cancel"_s);
    m_failure->setObjectName(u"token.failure"_s);
    m_shortNote->setObjectName(u"token.shortNote"_s);

    m_status->setTextFormat(Qt::PlainText);
    // The sentence says what fails without a token: it wraps rather than being cut.
    m_status->setWordWrap(true);
    m_status->setMinimumWidth(120);
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_status->setStyleSheet(u"QLabel { background: rgba(94, 87, 83, 77); border-radius: 6px;"
                            " border: 1px solid rgba(185, 176, 171, 64); padding: 5px 8px; }"_s);
    m_entry->setEchoMode(QLineEdit::Password);
    m_entry->setAccessibleName(tr("Hugging Face token"));
    m_entry->setPlaceholderText(TokenEditor::fieldPlaceholder());
    // The draft is a secret: no undo history or drag of it out of the field.
    m_entry->setDragEnabled(false);
    m_remove->setIcon(Symbols::icon(u"trash"_s, Theme::color(Theme::Color::primary),
                                    Theme::color(Theme::Color::quaternary)));
    m_remove->setToolTip(tr("Remove the stored token"));
    m_remove->setAccessibleName(tr("Remove token"));
    m_failure->setTextFormat(Qt::PlainText);
    m_failure->setWordWrap(true);
    Theme::style(m_failure, Theme::TextStyle::caption, Theme::Color::orange);
    m_shortNote->setTextFormat(Qt::PlainText);
    m_shortNote->setWordWrap(true);
    Theme::style(m_shortNote, Theme::TextStyle::caption, Theme::Color::secondary);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new SymbolView(u"key.fill"_s, 14, Theme::color(Theme::Color::secondary), this),
                   0, Qt::AlignVCenter);
    row->addWidget(m_status, 1);
    row->addWidget(m_entry, 1);
    row->addWidget(m_edit);
    row->addWidget(m_remove);
    row->addWidget(m_save);
    row->addWidget(m_cancel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addLayout(row);
    column->addWidget(m_shortNote);
    column->addWidget(m_failure);

    connect(m_edit, &QPushButton::clicked, this, &HuggingFaceTokenField::begin);
    connect(m_remove, &QPushButton::clicked, this,
            [this] { m_credentials.clearHuggingFaceToken(); });
    connect(m_save, &QPushButton::clicked, this, &HuggingFaceTokenField::save);
    connect(m_entry, &QLineEdit::returnPressed, this, &HuggingFaceTokenField::save);
    connect(m_cancel, &QPushButton::clicked, this, &HuggingFaceTokenField::cancel);
    connect(m_entry, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_editor.setDraft(text);
        m_save->setEnabled(m_editor.canSave());
        renderShortNote();
    });
    connect(&m_credentials, &Credentials::huggingFaceTokenIsSetChanged, this,
            &HuggingFaceTokenField::render);
    connect(&m_credentials, &Credentials::huggingFaceTokenStatusChanged, this,
            &HuggingFaceTokenField::render);
    render();
}

void HuggingFaceTokenField::begin()
{
    m_editor.begin();
    m_entry->clear();
    render();
    m_entry->setFocus();
}

void HuggingFaceTokenField::save()
{
    // Return in a blank field changes nothing: only the trash button removes a stored token.
    const std::optional<QString> token = m_editor.commit();
    if (!token)
        return;
    m_entry->clear();
    const quint64 commit = m_editor.lastCommit();
    m_credentials.setHuggingFaceToken(*token, this, [this, commit](bool saved) {
        if (saved) {
            m_editor.saveSucceeded(commit);
            render();
            return;
        }
        if (!m_editor.saveFailed(commit)) {
            render();
            return;
        }
        // The typed token comes back, masked, for another Save once the keyring is fixed.
        const bool focusOnOpener = m_edit->hasFocus();
        m_entry->setText(m_editor.draft());
        render();
        if (focusOnOpener)
            m_entry->setFocus();
    });
    render();
}

void HuggingFaceTokenField::keyPressEvent(QKeyEvent *event)
{
    // Escape in the open editor cancels the edit, as in a dialog's field; the window closes only
    // on the next one.
    if (m_editor.isEditing() && event->key() == Qt::Key_Escape
        && event->modifiers() == Qt::NoModifier) {
        cancel();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HuggingFaceTokenField::hideEvent(QHideEvent *event)
{
    // The window closed under an open editor: the typed token goes, and the field opens closed.
    if (m_editor.isEditing() && !event->spontaneous())
        cancel();
    QWidget::hideEvent(event);
}

void HuggingFaceTokenField::cancel()
{
    m_editor.cancel();
    m_entry->clear();
    render();
}

void HuggingFaceTokenField::render()
{
    const bool isSet = m_credentials.huggingFaceTokenIsSet();
    const bool editing = m_editor.isEditing();
    const bool saving = m_editor.isSaving();
    m_status->setText(saving ? TokenEditor::savingText() : TokenEditor::statusText(isSet));
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::WindowText, Theme::color(isSet && !saving ? Theme::Color::primary
                                                                         : Theme::Color::secondary));
    m_status->setPalette(palette);
    m_edit->setText(TokenEditor::editButtonTitle(isSet));
    // The button says only a verb; a screen reader hears what it sets.
    m_edit->setAccessibleName(isSet ? tr("Replace Hugging Face token…")
                                    : tr("Set Hugging Face token…"));

    // Focus in the editor that closes goes back to the button that opened it, before the editor
    // hides: Qt would hand it on to whatever follows, and the form would scroll there.
    const bool focusInEditor = m_entry->hasFocus() || m_save->hasFocus() || m_cancel->hasFocus();
    m_status->setVisible(!editing);
    m_edit->setVisible(!editing);
    if (!editing && focusInEditor)
        m_edit->setFocus(Qt::OtherFocusReason);
    m_remove->setVisible(!editing && isSet);
    m_entry->setVisible(editing);
    m_save->setVisible(editing);
    m_cancel->setVisible(editing);
    m_save->setEnabled(m_editor.canSave());

    const QString failure = m_credentials.huggingFaceTokenStatus();
    m_failure->setText(failure);
    m_failure->setVisible(!failure.isEmpty());
    renderShortNote();
}

void HuggingFaceTokenField::renderShortNote()
{
    const std::optional<QString> note = m_editor.shortTokenNote();
    m_shortNote->setText(note.value_or(QString()));
    m_shortNote->setVisible(note.has_value());
}

} // namespace tessarine
