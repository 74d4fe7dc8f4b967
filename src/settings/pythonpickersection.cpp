/*
 * Lets the user pick an interpreter from a menu or type its path, and mirrors the store's answer
 * back into the widgets. A user's choice goes through select, and a typed path through
 * commitCustomPath, into the store; the store's signals come back through fillMenu,
 * syncSelectionFromStore and render. The one piece of choice kept here is m_selection, the tag of
 * the chosen entry, which decides whether the path field shows and whether a sync has anything to
 * do. Code that moves the menu itself blocks its signals, so that only a user's move reaches
 * select by way of the menu.
 */
#include "settings/pythonpickersection.h"

#include "controls/elidedcombobox.h"
#include "controls/focusparking.h"
#include "controls/sheetbuttons.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "controls/wheelguard.h"
#include "controls/wrappedlabel.h"
#include "settings/createpythonenvsheet.h"
#include "settings/state/pythonpickerstate.h"
#include "store/pythonsetup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace Picker = PythonPickerState;

PythonPickerSection::PythonPickerSection(PythonSetup &python, const QString &home, QWidget *parent)
    : QWidget(parent)
    , m_python(python)
    , m_home(home)
    , m_menu(new ElidedComboBox(this))
    , m_refresh(new QPushButton(this))
    , m_create(new QPushButton(tr("Create new environment\u2026"), this))
    , m_customPath(new QLineEdit(this))
    , m_customPause(new QTimer(this))
    , m_customRefused(new QLabel(this))
    , m_status(new QLabel(this))
    , m_badge(new QLabel(this))
    , m_creation(new WrappedLabel({}, this))
{
    setObjectName(u"settings.pythonPicker"_s);
    m_menu->setObjectName(u"python.interpreter"_s);
    WheelGuard::guardChoice(m_menu);
    m_refresh->setObjectName(u"python.refresh"_s);
    m_create->setObjectName(u"python.create"_s);
    m_customPath->setObjectName(u"python.customPath"_s);
    m_customRefused->setObjectName(u"python.customRefused"_s);
    m_status->setObjectName(u"python.status"_s);
    m_badge->setObjectName(u"python.badge"_s);
    m_creation->setObjectName(u"python.creation"_s);

    const QColor primary = Theme::color(Theme::Color::primary);
    const QColor disabled = Theme::color(Theme::Color::quaternary);
    m_create->setIcon(Symbols::icon(u"plus.circle"_s, primary, disabled));
    // The width comes from 16 characters instead of the longest entry, so a long interpreter path
    // does not widen the section.
    m_menu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_menu->setMinimumContentsLength(16);
    m_customPath->setPlaceholderText(u"/path/to/python"_s);
    m_customPath->setAccessibleName(tr("Interpreter path"));
    m_customPath->setFont(Theme::monospacedFont(Theme::TextStyle::body));
    for (QLabel *label : {m_customRefused, m_status, m_badge})
        label->setTextFormat(Qt::PlainText);
    m_creation->hide();
    m_customRefused->setText(tr("No executable file at this path; the interpreter in use is "
                                "unchanged."));
    m_customRefused->setWordWrap(true);
    Theme::style(m_customRefused, Theme::TextStyle::caption, Theme::Color::orange);
    m_customRefused->hide();
    Theme::style(m_badge, Theme::TextStyle::caption, Theme::Color::orange);

    auto *menuRow = new QHBoxLayout;
    menuRow->setSpacing(10);
    auto *menuTitle = new QLabel(tr("Interpreter"), this);
    // A menu is read by its value: the caption is its label.
    menuTitle->setBuddy(m_menu);
    menuTitle->setMinimumWidth(150);
    Theme::style(menuTitle, Theme::TextStyle::body);
    menuRow->addWidget(menuTitle);
    menuRow->addWidget(m_menu, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_refresh);
    buttons->addWidget(m_create);
    buttons->addStretch(1);

    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(6);
    statusRow->addWidget(m_status);
    statusRow->addWidget(m_badge);
    statusRow->addStretch(1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(menuRow);
    column->addLayout(buttons);
    column->addWidget(m_creation);
    column->addWidget(m_customPath);
    column->addWidget(m_customRefused);
    column->addLayout(statusRow);

    // This signal also fires when code moves the index, which is why the programmatic moves below
    // hold a QSignalBlocker.
    connect(m_menu, &QComboBox::currentIndexChanged, this,
            [this](int index) { select(m_menu->itemData(index).toString()); });
    // Choosing "Custom path…" is choosing to type one: the field takes the keys at once.
    connect(m_menu, &QComboBox::activated, this, [this](int index) {
        // The combo box emits currentIndexChanged before activated, so select has already made the
        // field visible here. Picking the entry that is already current emits only activated, and
        // still moves the focus to the field.
        if (m_menu->itemData(index).toString() == Picker::customTag)
            m_customPath->setFocus(Qt::OtherFocusReason);
    });
    connect(m_refresh, &QPushButton::clicked, this,
            [this] { m_python.refreshPythonEnvironments(); });
    connect(m_create, &QPushButton::clicked, this, &PythonPickerSection::openCreateSheet);
    m_customPause->setSingleShot(true);
    // Each edit restarts the timer, so the verdict waits for a full pause: keys at 0, 200 and 500
    // ms give one verdict, at 1100 ms.
    m_customPause->setInterval(customPauseMs);
    connect(m_customPause, &QTimer::timeout, this, [this] { commitCustomPath(false); });
    connect(m_customPath, &QLineEdit::editingFinished, this, [this] {
        // Without the stop, a pause still running would commit the same text a second time.
        m_customPause->stop();
        commitCustomPath(true);
    });
    // textEdited comes from typing only, not from setText. The field can therefore be filled from
    // the store without hiding a refusal or starting the pause.
    connect(m_customPath, &QLineEdit::textEdited, m_customRefused, &QWidget::hide);
    connect(m_customPath, &QLineEdit::textEdited, m_customPause, qOverload<>(&QTimer::start));

    connect(&m_python, &PythonSetup::pythonEnvironmentsChanged, this, [this] {
        // The menu is filled first, because the sync looks up its tag among the entries.
        fillMenu();
        syncSelectionFromStore();
    });
    // A new environment is chosen by the store once it is listed: the picker follows.
    connect(&m_python, &PythonSetup::isCreatingPythonEnvChanged, this, [this] {
        if (!m_python.isCreatingPythonEnv())
            syncSelectionFromStore();
        render();
    });
    connect(&m_python, &PythonSetup::creationStatusChanged, this, &PythonPickerSection::render);
    // These signals only redraw. The menu's choice is synced again when the list changes or a
    // creation ends, so a store call made from select does not come back through here as another
    // selection.
    for (auto changed :
         {&PythonSetup::isScanningPythonsChanged, &PythonSetup::pythonExecutableChanged,
          &PythonSetup::customPythonPathChanged, &PythonSetup::pythonActivationOKChanged})
        connect(&m_python, changed, this, &PythonPickerSection::render);

    fillMenu();
    syncSelectionFromStore();
}

// The child widgets are deleted by the QWidget destructor, after m_selection and m_home are gone.
// commitCustomPath reads both, so the field and the timer must be silenced here, while the members
// still exist.
PythonPickerSection::~PythonPickerSection()
{
    // The field loses its focus as the children go, which must not commit into a half-gone
    // section.
    m_customPath->disconnect(this);
    m_customPause->stop();
}

CreatePythonEnvSheet *PythonPickerSection::createSheet() const
{
    return m_sheet;
}

void PythonPickerSection::fillMenu()
{
    // The store's list refills the menu; the fill must not be read as the user's choice.
    const QSignalBlocker blocker(m_menu);
    m_menu->clear();
    for (const Picker::Entry &entry :
         Picker::entries(m_python.pythonEnvironments(), m_python.isScanningPythons()))
        m_menu->addItem(entry.text, entry.tag);
    // The entry is found again by its tag, since its position may have changed. A tag no longer
    // listed gives -1, which becomes 0, the placeholder; m_selection keeps the old tag until a
    // sync or a choice replaces it.
    m_menu->setCurrentIndex(std::max(m_menu->findData(m_selection), 0));
    render();
}

void PythonPickerSection::syncSelectionFromStore()
{
    // The store's three values decide the entry. If the resulting tag equals m_selection, only the
    // widgets are redrawn; this ends the round trip when a store call made by select leads back
    // here.
    const QString synced = Picker::syncedSelection(m_python.pythonEnvironments(),
                                                   m_python.pythonExecutable(),
                                                   m_python.customPythonPath());
    {
        const QSignalBlocker blocker(m_menu);
        m_menu->setCurrentIndex(std::max(m_menu->findData(synced), 0));
    }
    // A changed choice goes back to the store once, from here, never from inside the fill.
    if (synced != m_selection)
        select(synced);
    else
        render();
}

void PythonPickerSection::select(const QString &tag)
{
    // The tag is recorded before the store is called: a signal emitted during that call may run
    // render or a sync, and both read m_selection.
    m_selection = tag;
    const Picker::Choice choice = Picker::choiceFor(tag, m_python.pythonEnvironments(),
                                                    m_python.customPythonPath());
    switch (choice.kind) {
    case Picker::Choice::Kind::selectPython:
        m_python.selectPython(choice.environment);
        break;
    case Picker::Choice::Kind::selectCustomPython:
        m_python.selectCustomPython(choice.path);
        break;
    case Picker::Choice::Kind::nothing:
        break;
    }
    // The field takes the store's path unless the user is in it, so text being typed is not
    // overwritten.
    if (tag == Picker::customTag && !m_customPath->hasFocus())
        m_customPath->setText(m_python.customPythonPath());
    // The refusal goes before the redraw, because render leaves the field's text alone while the
    // refusal is visible.
    m_customRefused->hide();
    render();
}

void PythonPickerSection::commitCustomPath(bool finished)
{
    // The pause may run out after another entry was chosen; a late path must not replace that
    // choice.
    if (m_selection != Picker::customTag)
        return;
    const QString typed = m_customPath->text();
    switch (Picker::customPathEdit(typed, m_home)) {
    case Picker::CustomPathEdit::clear:
        m_python.selectCustomPython(QString());
        m_customRefused->hide();
        break;
    case Picker::CustomPathEdit::adopt: {
        m_python.selectCustomPython(typed);
        m_customRefused->hide();
        // A typed path that is a listed interpreter is that interpreter: the menu shows it, once
        // the user is done typing (the field goes with "Custom path…"; the keys stay on the menu).
        const QString synced = Picker::syncedSelection(m_python.pythonEnvironments(),
                                                       m_python.pythonExecutable(),
                                                       m_python.customPythonPath());
        if (finished && synced != Picker::customTag) {
            // Set first, so that the field's losing the focus commits nothing more.
            m_selection = synced;
            // The focus moves before select hides the field, since hiding a focused widget hands
            // the focus to the next one in the tab order. Leaving the field emits editingFinished,
            // and the commit it causes returns at the first check because m_selection is no longer
            // the custom tag.
            if (m_customPath->hasFocus())
                m_menu->setFocus(Qt::OtherFocusReason);
            {
                // The menu is moved silently because select is called by hand just below;
                // otherwise it would run twice.
                const QSignalBlocker blocker(m_menu);
                m_menu->setCurrentIndex(std::max(m_menu->findData(synced), 0));
            }
            select(synced);
        }
        break;
    }
    case Picker::CustomPathEdit::refuse:
        // The store is not called, so the interpreter in use stays. The visible refusal also keeps
        // render from replacing the rejected text, which the user can then correct.
        m_customRefused->show();
        break;
    }
}

void PythonPickerSection::openCreateSheet()
{
    if (m_sheet)
        return;
    const QList<PythonEnvironment> &environments = m_python.pythonEnvironments();
    // The first listed environment is offered as the base. With an empty list there is no
    // suggestion, and first() is not called, as it requires a list with at least one element.
    const std::optional<PythonEnvironment> suggested = environments.isEmpty()
                                                               ? std::nullopt
                                                               : std::optional<PythonEnvironment>(
                                                                       environments.first());
    m_sheet = new CreatePythonEnvSheet(
            m_python, m_home, suggested,
            [this](const QString &name, PythonEnvironment::Kind kind,
                   const PythonEnvironment &base) {
                // The sheet closes at once; the creation's progress shows under these buttons
                // (and in the package log), and the store selects the new interpreter when it is
                // listed.
                m_sheet->accept();
                // Deletion on close is deferred to the event loop, so arguments that refer to data
                // inside the sheet remain valid for this call even though the sheet has been
                // accepted.
                m_python.createPythonEnv(name, kind, base);
            },
            this);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    returnKeyboardOnClose(m_sheet);
    m_sheet->open();
}

// Redraws from the store and m_selection without changing either, so any signal may call it, in
// any order and more than once.
void PythonPickerSection::render()
{
    const bool scanning = m_python.isScanningPythons();
    const QColor primary = Theme::color(Theme::Color::primary);
    FocusParking::setEnabled(m_refresh, !scanning);
    m_refresh->setText(scanning ? tr("Scanning\u2026") : tr("Refresh"));
    m_refresh->setIcon(scanning ? QIcon()
                                : Symbols::icon(u"arrow.clockwise"_s, primary,
                                                Theme::color(Theme::Color::quaternary)));
    // A new environment is made from a listed one, so with an empty list there is nothing to start
    // from.
    m_create->setEnabled(!m_python.pythonEnvironments().isEmpty());
    // The placeholder's text depends on whether a scan runs.
    if (m_menu->count() > 0)
        m_menu->setItemText(0,
                            Picker::entries(m_python.pythonEnvironments(), scanning).first().text);
    m_customPath->setVisible(m_selection == Picker::customTag);
    // The store's path replaces the text only when the user is neither typing nor looking at a
    // refusal. After a refused path loses the focus, for example, it stays in the field above its
    // message.
    if (m_selection == Picker::customTag && !m_customPath->hasFocus()
        && !m_customRefused->isVisible())
        m_customPath->setText(m_python.customPythonPath());

    const Picker::CreationLine creation = Picker::creationLine(m_python.isCreatingPythonEnv(),
                                                               m_python.creationStatus());
    m_creation->setText(creation.text);
    m_creation->setVisible(!creation.text.isEmpty());
    Theme::style(m_creation, Theme::TextStyle::caption,
                 creation.failed ? Theme::Color::orange : Theme::Color::secondary);

    const Picker::StatusLine line = Picker::statusLine(m_python.selectedPythonEnvironment(),
                                                       m_python.customPythonPath());
    m_status->setText(line.text);
    Theme::style(m_status, Theme::TextStyle::caption,
                 line.form == Picker::StatusLine::Form::noInterpreter ? Theme::Color::tertiary
                                                                      : Theme::Color::secondary);
    const Picker::Badge badge = Picker::badge(m_python.pythonActivationOK());
    // An installed package shows no badge. The text set below would then be the one for a missing
    // package, but the label is hidden, so only the pending and missing cases are ever read.
    m_badge->setVisible(line.showsBadge && badge != Picker::Badge::installed);
    m_badge->setText(badge == Picker::Badge::pending ? tr("Checking\u2026")
                                                     : tr("\u26a0 velotune not installed"));
    Theme::style(m_badge, Theme::TextStyle::caption,
                 badge == Picker::Badge::pending ? Theme::Color::tertiary : Theme::Color::orange);
}

} // namespace tessarine
