/*
 * Provides two rows for a provider backend: one edits a model id in the synthetic settings, the
 * other hands an API key to the credentials store. Each remembers its current backend, looks up
 * that backend's state in the store and redraws itself in sync() whenever a store signal arrives.
 * The model row fetches the provider's list on its first show, and a typed or picked id goes
 * through the settings and comes back as a change signal. The key row moves between a status page
 * and a masked editor; saving closes the editor at once, and a refusal reported later may open it
 * again with the typed text.
 */
#include "synthetic/syntheticproviderfields.h"

#include "controls/pickmenu.h"
#include "controls/storedtext.h"
#include "controls/symbols.h"
#include "controls/symbolview.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "store/credentials.h"
#include "store/jobsettings.h"
#include "store/providermodels.h"
#include "store/runview.h"
#include "synthetic/state/syntheticform.h"
#include "synthetic/syntheticwidgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// The switch has no default, so a compiler that checks enums can point out a tone added later. The
// return after it covers a value outside the enum.
Theme::Color colorOf(SyntheticForm::Tone tone)
{
    switch (tone) {
    case SyntheticForm::Tone::primary:
        return Theme::Color::primary;
    case SyntheticForm::Tone::secondary:
        return Theme::Color::secondary;
    case SyntheticForm::Tone::tertiary:
        return Theme::Color::tertiary;
    case SyntheticForm::Tone::warning:
        return Theme::Color::orange;
    }
    return Theme::Color::secondary;
}

} // namespace

// The pointer to member says which string of the settings this picker edits, so the same widget
// serves the teacher's model and the generator's. Reading and writing both go through m_field.
SyntheticProviderModelPicker::SyntheticProviderModelPicker(JobSettings &settings,
                                                           ProviderModels &providerModels,
                                                           QString SyntheticConfig::*field,
                                                           SyntheticBackend backend,
                                                           QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_providerModels(providerModels)
    , m_field(field)
    , m_backend(backend)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(new SymbolView(u"network"_s, 14, Theme::color(Theme::Color::secondary), this));
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"provider.model"_s);
    m_text->setPlaceholderText(tr("Generator model"));
    // The teacher's model and the generator's may be picked on one screen.
    const QString what = field == &SyntheticConfig::teacherModel ? tr("Teacher model")
                                                                 : tr("Generator model");
    m_text->setAccessibleName(what);
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_settings.editSynthetic([&](SyntheticConfig &c) { c.*m_field = text; });
    });
    row->addWidget(m_text, 1);

    m_menu = PickMenu::create(this, u"provider.menu"_s);
    // The menu is filled at the moment it opens, so it shows the list as it stands then. sync()
    // refills it if something changes while it is open.
    connect(m_menu, &QMenu::aboutToShow, this, &SyntheticProviderModelPicker::fillMenu);
    m_pick = new PickMenuButton(this);
    m_pick->setObjectName(u"provider.pick"_s);
    m_pick->setAccessibleName(tr("Pick %1").arg(what));
    m_pick->setMenu(m_menu);
    row->addWidget(m_pick);

    m_refresh = new QToolButton(this);
    m_refresh->setObjectName(u"provider.refresh"_s);
    m_refresh->setAccessibleName(tr("Refresh models for %1").arg(what));
    m_refresh->setIcon(Symbols::icon(u"arrow.clockwise"_s, Theme::color(Theme::Color::primary)));
    // The busy indicator sits inside the button, in the place of its icon. sync() shows one or the
    // other, so the row keeps its layout during a fetch.
    auto *refreshLayout = new QHBoxLayout(m_refresh);
    refreshLayout->setContentsMargins(0, 0, 0, 0);
    m_busy = new BusyIndicator(m_refresh);
    refreshLayout->addWidget(m_busy, 0, Qt::AlignCenter);
    // The backend is read at the press, so after setBackend() the button fetches for the new
    // provider. The future returned is not kept in m_autoScrape, which is why the destructor
    // leaves this fetch alone.
    connect(m_refresh, &QToolButton::clicked, this,
            [this] { m_providerModels.scrapeProviderModels(m_backend); });
    row->addWidget(m_refresh);
    column->addLayout(row);

    auto *footer = new QHBoxLayout;
    footer->setSpacing(6);
    m_warning = new SymbolView(u"exclamationmark.triangle"_s, 12,
                               Theme::color(Theme::Color::orange), this);
    footer->addWidget(m_warning, 0, Qt::AlignTop);
    m_status = new WrappedLabel({}, this);
    m_status->setObjectName(u"provider.status"_s);
    m_status->setMaximumLines(2);
    footer->addWidget(m_status, 1);
    column->addLayout(footer);

    connect(&m_providerModels, &ProviderModels::providerModelsChanged, this,
            &SyntheticProviderModelPicker::sync);
    connect(&m_providerModels, &ProviderModels::isScanningProviderModelsChanged, this,
            &SyntheticProviderModelPicker::sync);
    connect(&m_providerModels, &ProviderModels::providerModelErrorChanged, this,
            &SyntheticProviderModelPicker::sync);
    // Only a change of the settings can change the stored id, so the text is refreshed here and
    // not in sync(), which also runs when a fetch starts, ends or fails.
    connect(&m_settings, &JobSettings::syntheticChanged, this, [this] {
        StoredText::show(m_text, m_settings.synthetic().*m_field);
        sync();
    });
    StoredText::show(m_text, m_settings.synthetic().*m_field);
    sync();
}

// If the picker was never shown, m_autoScrape is still a default-constructed future and there is
// nothing to cancel.
SyntheticProviderModelPicker::~SyntheticProviderModelPicker()
{
    // The automatic fetch belongs to this picker; one started with the button runs on.
    m_autoScrape.cancel();
}

// Changes only whose list and status are shown; the model id in the settings stays as it is.
// Called before the first show, it also decides which provider the automatic fetch asks.
void SyntheticProviderModelPicker::setBackend(SyntheticBackend backend)
{
    if (backend == m_backend)
        return;
    m_backend = backend;
    sync();
}

// Fetching waits for the first show, so a picker that is built but never shown asks the provider
// nothing. The flag is set whatever comes of the fetch: after a failure this widget tries again
// only when its refresh button is pressed.
void SyntheticProviderModelPicker::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_didAutoScrape)
        return;
    m_didAutoScrape = true;
    m_autoScrape = m_providerModels.scrapeProviderModels(m_backend);
}

// Redraws everything but the text field from the store's state for m_backend. It starts no fetch
// and edits no setting.
void SyntheticProviderModelPicker::sync()
{
    const bool scanning = m_providerModels.isScanningProviderModels(m_backend);
    // The lookup keeps "no error" apart from "an error with an empty message". value() alone would
    // give an empty string for both.
    const auto error = m_providerModels.providerModelError().contains(m_backend)
                               ? std::optional<QString>(
                                       m_providerModels.providerModelError().value(m_backend))
                               : std::nullopt;
    // A backend with no entry yet gives an empty list here, the same as a provider that returned
    // no models; the status call below also gets the scanning flag and the error.
    const QStringList models = m_providerModels.providerModels().value(m_backend);
    m_refresh->setToolTip(SyntheticForm::pickerRefreshHelp(m_backend));
    m_refresh->setIcon(
            scanning ? QIcon()
                     : Symbols::icon(u"arrow.clockwise"_s, Theme::color(Theme::Color::primary)));
    m_busy->setVisible(scanning);
    // The status also depends on the id now in the settings, so an edit of the model can change
    // this line without a new fetch.
    const SyntheticForm::PickerStatus status = SyntheticForm::pickerStatus(m_backend, models,
                                                                           scanning, error,
                                                                           m_settings.synthetic()
                                                                                   .*m_field);
    m_warning->setVisible(status.tone == SyntheticForm::Tone::warning);
    Theme::style(m_status, Theme::TextStyle::caption2, colorOf(status.tone));
    m_status->setText(status.text);
    // Two lines may not hold a provider's whole message.
    m_status->setToolTip(status.tone == SyntheticForm::Tone::warning ? status.text : QString());
    // A fetch may end while the menu is open, and aboutToShow will not come again until it is
    // reopened. Without this the open menu would keep its old content.
    if (m_menu->isVisible())
        fillMenu();
}

// Builds the menu from nothing each time, so it can be called for a closed or an open menu.
void SyntheticProviderModelPicker::fillMenu()
{
    const auto error = m_providerModels.providerModelError().contains(m_backend)
                               ? std::optional<QString>(
                                       m_providerModels.providerModelError().value(m_backend))
                               : std::nullopt;
    const SyntheticForm::PickerMenu content
            = SyntheticForm::pickerMenu(m_backend,
                                        m_providerModels.providerModels().value(m_backend),
                                        m_providerModels.isScanningProviderModels(m_backend),
                                        error);
    m_menu->clear();
    // With no models the menu holds a single note. With three ids it holds the header and then
    // three items, in the order of the list.
    if (content.models.isEmpty()) {
        PickMenu::addNote(m_menu, content.message);
        return;
    }
    PickMenu::addHeader(m_menu, content.header);
    for (const QString &id : content.models) {
        QAction *item = PickMenu::addItem(m_menu, u"sparkles"_s, id,
                                          Theme::color(Theme::Color::primary));
        // The id is captured by value because the content it comes from is gone when this function
        // returns. The text field is not set here; it follows through the settings' change signal.
        connect(item, &QAction::triggered, this, [this, id] {
            m_settings.editSynthetic([&](SyntheticConfig &c) { c.*m_field = id; });
        });
    }
}

// The job may be null. It is held in a QPointer, which turns null if the job is destroyed first,
// so sync() tests it before each use.
SyntheticProviderKeyField::SyntheticProviderKeyField(Credentials &credentials,
                                                     SyntheticBackend backend, QWidget *parent,
                                                     const RunView *job)
    : QWidget(parent)
    , m_credentials(credentials)
    , m_job(job)
    , m_backend(backend)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new SymbolView(u"key.fill"_s, 14, Theme::color(Theme::Color::secondary), this));

    m_entryArea = new QStackedWidget(this);
    m_statusText = new QLabel(this);
    m_statusText->setObjectName(u"key.status"_s);
    m_statusText->setTextFormat(Qt::PlainText);
    m_statusText->setStyleSheet(
            u"QLabel { background: %1; border: 1px solid %2; border-radius: 6px;"
            u" padding: 5px 8px; }"_s
                    .arg(Theme::color(Theme::Color::quaternary, 0.3).name(QColor::HexArgb),
                         Theme::color(Theme::Color::secondary, 0.25).name(QColor::HexArgb)));
    // The status and the entry field are two pages of one stack, so opening the editor does not
    // shift the row; sync() picks the page.
    m_entryArea->addWidget(m_statusText);
    m_draft = new QLineEdit(this);
    m_draft->setObjectName(u"key.entry"_s);
    m_draft->setEchoMode(QLineEdit::Password);
    m_draft->setPlaceholderText(u"sk-…"_s);
    m_draft->setAccessibleName(tr("API key"));
    // textChanged, unlike textEdited, also reports clear() and setText(). The Save button and the
    // short-key note therefore follow when code empties or refills the field.
    connect(m_draft, &QLineEdit::textChanged, this, [this] { sync(); });
    connect(m_draft, &QLineEdit::returnPressed, this, &SyntheticProviderKeyField::commit);
    m_entryArea->addWidget(m_draft);
    m_entryArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(m_entryArea, 1);

    m_save = new QPushButton(tr("Save"), this);
    m_save->setObjectName(u"key.save"_s);
    connect(m_save, &QPushButton::clicked, this, &SyntheticProviderKeyField::commit);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(u"key.cancel"_s);
    connect(m_cancel, &QPushButton::clicked, this, [this] { setEditing(false); });
    m_set = new QPushButton(this);
    m_set->setObjectName(u"key.set"_s);
    connect(m_set, &QPushButton::clicked, this, [this] { setEditing(true); });
    m_remove = new QToolButton(this);
    m_remove->setObjectName(u"key.remove"_s);
    m_remove->setAccessibleName(tr("Remove API key"));
    m_remove->setIcon(Symbols::icon(u"trash"_s, Theme::color(Theme::Color::primary)));
    // The row is not changed here. It goes back to the "not set" look when the credentials report
    // the change.
    connect(m_remove, &QToolButton::clicked, this,
            [this] { m_credentials.clearSyntheticProviderKey(m_backend); });
    // The casts give the list one element type; pointers to different widget classes would not
    // deduce one.
    for (QWidget *button : {static_cast<QWidget *>(m_save), static_cast<QWidget *>(m_cancel),
                            static_cast<QWidget *>(m_set), static_cast<QWidget *>(m_remove)})
        row->addWidget(button);
    column->addLayout(row);

    m_failure = new QLabel(this);
    m_failure->setObjectName(u"key.failure"_s);
    // Plain text shows a failure message exactly as it came. A label otherwise guesses from the
    // content whether it is rich text.
    m_failure->setTextFormat(Qt::PlainText);
    m_failure->setWordWrap(true);
    Theme::style(m_failure, Theme::TextStyle::caption2, Theme::Color::orange);
    column->addWidget(m_failure);
    m_shortNote = new QLabel(this);
    m_shortNote->setObjectName(u"key.shortNote"_s);
    m_shortNote->setTextFormat(Qt::PlainText);
    m_shortNote->setWordWrap(true);
    Theme::style(m_shortNote, Theme::TextStyle::caption2, Theme::Color::secondary);
    // Inserting at the failure label's index puts the short-key note above it, although it is
    // created later.
    column->insertWidget(column->indexOf(m_failure), m_shortNote);

    connect(&m_credentials, &Credentials::syntheticProviderKeyIsSetChanged, this,
            &SyntheticProviderKeyField::sync);
    connect(&m_credentials, &Credentials::syntheticProviderKeyStatusChanged, this,
            &SyntheticProviderKeyField::sync);
    // Lets the status sentence change when the job begins or stops reading its secrets.
    if (job)
        connect(job, &RunView::startingChanged, this, &SyntheticProviderKeyField::sync);
    sync();
}

// The new backend is stored before editing is left, because setEditing() ends in sync(), which
// must already look up the new one. The same backend again returns early and keeps what is being
// typed.
void SyntheticProviderKeyField::setBackend(SyntheticBackend backend)
{
    if (backend == m_backend)
        return;
    m_backend = backend;
    setEditing(false);
}

// Clearing the field loses the typed text, so a caller that still needs it must copy it first, as
// commit() does. If there was text, clear() also runs sync() once under the old mode; the call at
// the end draws the new one.
void SyntheticProviderKeyField::setEditing(bool editing, bool focus)
{
    // Every exit from editing, and every entry, starts from an empty field.
    m_draft->clear();
    m_editing = editing;
    // The focus goes to the field that opens before the button that opened it hides: Qt would
    // hand it on to whatever control follows, and the page would scroll there.
    if (editing && focus) {
        // The page has to be the current one before its field can take the focus.
        m_entryArea->setCurrentWidget(m_draft);
        m_draft->setFocus();
    }
    sync();
}

// Receives the keys that the child widgets leave unhandled. Accepting Escape keeps it from going
// on to the parent widgets; with a modifier held, or outside editing, it takes the usual way.
void SyntheticProviderKeyField::keyPressEvent(QKeyEvent *event)
{
    // Escape in the open field drops what was typed, as in a dialog's field.
    if (m_editing && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        setEditing(false);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SyntheticProviderKeyField::commit()
{
    // Return in the field gets here even while Save is disabled, so the text is tested again. Text
    // that gives no key leaves the editor open and unchanged.
    const std::optional<QString> key = SyntheticForm::committedKey(m_draft->text());
    if (!key)
        return;
    // The row shows the key as stored only once the keyring says so. A key it refused comes
    // back into the masked field, so that fixing the keyring does not mean typing it again;
    // unless the field was opened again, or the backend changed, meanwhile.
    const quint64 commit = ++m_commits;
    const SyntheticBackend backend = m_backend;
    // The typed text is copied into the callback here, before setEditing(false) below empties the
    // field.
    m_credentials.setSyntheticProviderKey(*key, backend, this,
                                          [this, commit, backend,
                                           typed = m_draft->text()](bool saved) {
                                              // The number tells an old answer from the latest. If
                                              // save 1 is still waiting when save 2 is made, a
                                              // refusal of 1 finds m_commits at 2 and is dropped;
                                              // only a refusal of 2 may reopen the field.
                                              if (saved || commit != m_commits || m_editing
                                                  || backend != m_backend)
                                                  return;
                                              // The reopened field takes the focus only if it is
                                              // still somewhere in this row, so a late refusal
                                              // does not pull the keyboard away from another
                                              // field. With no focused widget this is false.
                                              const bool focusHere = isAncestorOf(
                                                      QApplication::focusWidget());
                                              setEditing(true, focusHere);
                                              // This must follow setEditing(), which empties the
                                              // field.
                                              m_draft->setText(typed);
                                              sync();
                                          });
    setEditing(false);
}

// Derives the whole row from m_editing, the typed text and the store's state for m_backend, so any
// signal may call it. The only thing it changes besides looks is the focus.
void SyntheticProviderKeyField::sync()
{
    // A backend with no entry counts as having no key.
    const bool isSet = m_credentials.syntheticProviderKeyIsSet().value(m_backend, false);
    // Focus in the editor that closes goes back to the button that opens it, before the editor
    // hides, for the same reason.
    const bool focusInEditor = m_draft->hasFocus() || m_save->hasFocus() || m_cancel->hasFocus();
    // The button must be visible before it can take the focus, and it must take it before the
    // stack changes page and the editor's buttons hide below.
    m_set->setVisible(!m_editing);
    if (!m_editing && focusInEditor)
        m_set->setFocus(Qt::OtherFocusReason);
    m_entryArea->setCurrentWidget(m_editing ? static_cast<QWidget *>(m_draft) : m_statusText);
    m_statusText->setText(
            SyntheticForm::keyStatusSentence(m_backend, isSet, m_job && m_job->isStarting()));
    Theme::style(m_statusText, Theme::TextStyle::body,
                 isSet ? Theme::Color::primary : Theme::Color::secondary);
    m_save->setVisible(m_editing);
    // The same test as in commit(), so Save is enabled exactly when a press would hand over a key.
    m_save->setEnabled(SyntheticForm::committedKey(m_draft->text()).has_value());
    m_cancel->setVisible(m_editing);
    m_set->setText(isSet ? tr("Replace…") : tr("Set…"));
    // The button says only a verb; a screen reader hears what it sets.
    m_set->setAccessibleName(isSet ? tr("Replace API key…") : tr("Set API key…"));
    // Removing is offered only for a stored key, and not while a replacement is being typed.
    m_remove->setVisible(!m_editing && isSet);
    m_remove->setToolTip(tr("Remove the stored key for %1").arg(title(m_backend)));
    // An empty string means no failure, whether the backend has no entry or an empty one, and
    // hides the label.
    const QString failure = m_credentials.syntheticProviderKeyStatus().value(m_backend);
    m_failure->setText(failure);
    m_failure->setVisible(!failure.isEmpty());
    // The note concerns only the text being typed; outside editing it is absent and its label
    // hides, so it takes no space in the column.
    const std::optional<QString> note = m_editing ? SyntheticForm::shortKeyNote(m_draft->text())
                                                  : std::nullopt;
    m_shortNote->setText(note.value_or(QString()));
    m_shortNote->setVisible(note.has_value());
}

} // namespace tessarine
