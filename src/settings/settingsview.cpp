/*
 * Builds the scrolling settings form and keeps its controls in step with the store objects passed
 * in Parts. Edits and values travel in a circle: a control's signal calls a setter on the store,
 * and the store's change signal runs a show method that writes the held value back into the
 * control. The constructor builds the sections first, because they create the widgets the show
 * methods use, then connects the store's signals, then runs the show methods once for the starting
 * values. Parts holds references, so the store objects must outlive the view.
 */
#include "settings/settingsview.h"

#include "controls/elidedcombobox.h"
#include "controls/focusparking.h"
#include "controls/glasscard.h"
#include "controls/glassstyle.h"
#include "controls/scrollanchor.h"
#include "controls/storedtext.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "controls/togglerow.h"
#include "controls/wheelguard.h"
#include "controls/wrappedlabel.h"
#include "services/interfacetranslations.h"
#include "settings/huggingfacetokenfield.h"
#include "settings/machinessection.h"
#include "settings/pythonpickersection.h"
#include "settings/settingsform.h"
#include "settings/state/settingsscreenstate.h"
#include "store/jobs.h"
#include "store/navigation.h"
#include "store/preferences.h"
#include "store/pythonsetup.h"
#include "store/runview.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

using SettingsForm::Section;
namespace State = SettingsScreenState;

QIcon buttonIcon(const QString &symbol)
{
    return Symbols::icon(symbol, Theme::color(Theme::Color::primary),
                         Theme::color(Theme::Color::quaternary));
}

QPushButton *button(const QString &symbol, const QString &title, const QString &name,
                    QWidget *parent)
{
    auto *pushButton = new QPushButton(buttonIcon(symbol), title, parent);
    pushButton->setObjectName(name);
    return pushButton;
}

// A titled text field that hands its text over when editing finishes (Return or leaving the
// field), never on every keystroke.
QLineEdit *committedField(const QString &name, QWidget *parent,
                          std::function<void(const QString &)> commit)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    // The text is read when the signal fires, not when the field is made. Pressing Return on
    // unchanged text emits the signal too, so commit must cope with receiving the value the store
    // already has.
    QObject::connect(field, &QLineEdit::editingFinished, parent,
                     [field, commit = std::move(commit)] { commit(field->text()); });
    return field;
}

// The row is returned without a parent, so the caller has to add it to a layout, which then owns
// it.
QHBoxLayout *titledRow(const QString &title, QWidget *control, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *label = SettingsForm::rowTitle(title, parent);
    // Titles narrower than 150 pixels all take the same width, so the controls of successive rows
    // start at the same place. A longer title pushes its own control further along.
    label->setMinimumWidth(150);
    // The title names the control for a screen reader.
    label->setBuddy(control);
    row->addWidget(label);
    row->addWidget(control, 1);
    return row;
}

// The range is fixed here for the field's whole life. The name has to be set before the field goes
// to numericRow, because the arrows take their own name from it.
QSpinBox *integerField(const QString &name, int minimum, int maximum, int step, int width,
                       QWidget *parent)
{
    auto *spin = new SettingsForm::IntegerField(minimum, maximum, step, parent);
    spin->setObjectName(name);
    spin->setFixedWidth(width);
    return spin;
}

// The up and down arrows beside a field, as one small control.
QWidget *stepper(QSpinBox *spin, const QString &title, QWidget *parent)
{
    // The field's built-in arrows are hidden, as the two buttons made below replace them.
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    auto *arrows = new QWidget(parent);
    // Derived from the field's name, so settings.memoryLimit gives settings.memoryLimit.stepper. A
    // field still unnamed at this point would leave just the suffix.
    arrows->setObjectName(spin->objectName() + u".stepper"_s);
    arrows->setAccessibleName(title);
    auto *column = new QVBoxLayout(arrows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const bool up : {true, false}) {
        auto *arrow = new QToolButton(arrows);
        arrow->setObjectName(up ? u"up"_s : u"down"_s);
        arrow->setAccessibleName(
                up ? QCoreApplication::translate("tessarine::SettingsView", "Increase %1").arg(title)
                   : QCoreApplication::translate("tessarine::SettingsView", "Decrease %1")
                                .arg(title));
        // For the mouse, as a spin box's own arrows: the keys step in the field, and Tab goes
        // from field to field.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setIcon(buttonIcon(up ? u"chevron.up"_s : u"chevron.down"_s));
        arrow->setIconSize(QSize(10, 10));
        arrow->setFixedSize(20, 13);
        // Holding the mouse button down emits clicked again and again, and each of those takes one
        // more step.
        arrow->setAutoRepeat(true);
        // The field is the context object, so the connection ends when the field is destroyed.
        // Stepping goes through the field itself, which applies its own step size and stops at the
        // ends of its range.
        QObject::connect(arrow, &QToolButton::clicked, spin, [spin, up] {
            if (up)
                spin->stepUp();
            else
                spin->stepDown();
        });
        column->addWidget(arrow);
    }
    return arrows;
}

QHBoxLayout *numericRow(const QString &title, QSpinBox *spin, const QString &unit, int unitWidth,
                        QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(SettingsForm::rowTitle(title, parent));
    // The stretch takes the spare width, which pushes the field, its unit and the arrows to the
    // trailing edge.
    row->addStretch(1);
    row->addWidget(spin);
    auto *unitLabel = new QLabel(unit, parent);
    unitLabel->setTextFormat(Qt::PlainText);
    unitLabel->setFixedWidth(unitWidth);
    Theme::style(unitLabel, Theme::TextStyle::body, Theme::Color::secondary);
    row->addWidget(unitLabel);
    row->addWidget(stepper(spin, title, parent));
    // The title label is not made the field's buddy here, unlike in titledRow, so the field needs
    // its accessible name set directly.
    spin->setAccessibleName(title);
    return row;
}

// Writes a stored value into a field without reporting it as an edit. With signals live, setValue
// would emit valueChanged and send the value straight back to the store. The field clamps what it
// shows: a stored 5 appears as 10 in a field that starts at 10, while the store still holds 5. The
// cast comes before the clamping, so the value has to fit in an int.
void showValue(QSpinBox *spin, qint64 value)
{
    const QSignalBlocker blocker(spin);
    spin->setValue(int(value));
}

} // namespace

SettingsView::SettingsView(Parts parts, QWidget *parent)
    : QWidget(parent)
    , m_parts(parts)
    , m_logRefresh(new QTimer(this))
{
    setObjectName(u"screen.settings"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    auto *card = new GlassCard(18, false, this);
    outer->addWidget(card);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(4, 4, 4, 4);

    m_scroll = new QScrollArea(card);
    m_scroll->setObjectName(u"settings.scroll"_s);
    GlassStyle::clearScrollArea(m_scroll, tr("Settings"));
    cardLayout->addWidget(m_scroll);

    auto *form = new QWidget;
    form->setObjectName(u"settings.form"_s);
    auto *sections = new QVBoxLayout(form);
    sections->setContentsMargins(16, 16, 16, 16);
    sections->setSpacing(16);
    // A braced list is evaluated from left to right, so the sections are built in the order they
    // appear. These calls also fill the member pointers that the show methods use, which is why
    // the loop comes before them. A builder may return null to leave its section out. The others
    // return a section without a parent, and setParent gives it an owner.
    for (QWidget *section :
         {pythonSection(), outputsSection(), machinesSection(), huggingFaceSection(),
          appearanceSection(), notificationsSection(), resourceGuardSection(), onboardingSection(),
          packageSection(), commandSection()}) {
        if (!section)
            continue;
        section->setParent(form);
        sections->addWidget(section);
    }
    // Takes up the height left over in a tall window, so the sections stay together at the top
    // instead of being spread out.
    sections->addStretch(1);
    GlassStyle::setClearContent(m_scroll, form);
    // Lines that come and go above the view (the interpreters' checks, a folder's status, the
    // package log) while the user works below, or waits on the keyring's prompt, leave what the
    // pointer is on, or else the focused field, in place.
    new ScrollAnchor(m_scroll);

    Preferences &preferences = m_parts.preferences;
    // One signal stands for a change to any preference, so showPreferences rewrites all the
    // controls that show one.
    connect(&preferences, &Preferences::changed, this, &SettingsView::showPreferences);
    PythonSetup &python = m_parts.python;
    // The two paths have separate signals, so a change to one does not rewrite the field of the
    // other, where the user may be typing.
    connect(&python, &PythonSetup::packagePathChanged, this,
            [this] { StoredText::show(m_packagePath, m_parts.python.packagePath()); });
    connect(&python, &PythonSetup::workingDirectoryChanged, this,
            [this] { StoredText::show(m_workingDirectory, m_parts.python.workingDirectory()); });
    connect(&python, &PythonSetup::foldersFoundChanged, this, &SettingsView::showFoldersFound);
    // The connections below are made once, to this one object, while the show methods ask for the
    // view again on each run. Both see the same job as long as the store keeps returning the same
    // view for this kind.
    RunView *runner = &m_parts.jobs.view(JobKind::package);
    connect(runner, &RunView::runningChanged, this, &SettingsView::showPackageJob);
    connect(runner, &RunView::commandChanged, this, &SettingsView::showPackageJob);
    m_logRefresh->setSingleShot(true);
    m_logRefresh->setInterval(100);
    connect(m_logRefresh, &QTimer::timeout, this, &SettingsView::showPackageLog);
    connect(runner, &RunView::linesAppended, m_logRefresh, qOverload<>(&QTimer::start));
    connect(runner, &RunView::linesDropped, m_logRefresh, qOverload<>(&QTimer::start));
    connect(runner, &RunView::linesCleared, m_logRefresh, qOverload<>(&QTimer::start));

    // The signals connected above report later changes, so the values the store already holds have
    // to be shown by hand once.
    StoredText::show(m_packagePath, python.packagePath());
    StoredText::show(m_workingDirectory, python.workingDirectory());
    showFoldersFound();
    showPreferences();
    showPackageJob();
    showPackageLog();
}

// Pairs each note with the text for its folder and treats both alike. An empty text means there is
// nothing to tell, and hiding the label then also takes its gap out of the section. It runs once
// from the constructor and again whenever the store signals that what it found has changed.
void SettingsView::showFoldersFound()
{
    const PythonSetup &python = m_parts.python;
    for (const auto &[note, text] :
         {std::pair{m_packagePathMissing,
                    State::missingFolderNote(State::JobFolder::package, python.packagePathFound())},
          std::pair{m_workingDirectoryMissing,
                    State::missingFolderNote(State::JobFolder::workingDirectory,
                                             python.workingDirectoryFound())}}) {
        note->setText(text);
        note->setVisible(!text.isEmpty());
    }
}

// The notes are not updated here: showFoldersFound does that when the store signals a change. Qt
// also sends this event when a minimised window is restored, so the check runs then too.
void SettingsView::showEvent(QShowEvent *event)
{
    // The folders may have been made, moved or removed while the window was closed.
    m_parts.python.checkFolders();
    QWidget::showEvent(event);
}

// A fixed preferred size that does not depend on how long the form is, since the form scrolls
// inside the view.
QSize SettingsView::sizeHint() const
{
    return {560, 720};
}

QWidget *SettingsView::pythonSection()
{
    auto *section = new Section(tr("Python"), u"python"_s);
    section->addWidget(new PythonPickerSection(m_parts.python, m_parts.home, section));
    // The path is passed on as typed. The field is written again when the store signals a changed
    // path, through the connection made in the constructor.
    m_packagePath = committedField(u"settings.packagePath"_s, section, [this](const QString &path) {
        m_parts.python.setPackagePath(path);
    });
    m_workingDirectory = committedField(u"settings.workingDirectory"_s, section,
                                        [this](const QString &path) {
                                            m_parts.python.setWorkingDirectory(path);
                                        });
    // What a missing folder means for jobs, under its field.
    const auto missingNote = [section](const QString &name) {
        QLabel *note = SettingsForm::statusText(section);
        note->setObjectName(name);
        // statusText has already applied the secondary colour, so this call has to come after it
        // for the orange to show.
        Theme::style(note, Theme::TextStyle::caption, Theme::Color::orange);
        // An explicitly hidden child stays hidden when its window is shown, so the note does not
        // appear until showFoldersFound makes it visible.
        note->hide();
        return note;
    };
    m_packagePathMissing = missingNote(u"settings.packagePathMissing"_s);
    m_workingDirectoryMissing = missingNote(u"settings.workingDirectoryMissing"_s);
    section->addLayout(titledRow(tr("velotune package path"), m_packagePath, section));
    section->addWidget(m_packagePathMissing);
    section->addLayout(titledRow(tr("Working directory"), m_workingDirectory, section));
    section->addWidget(m_workingDirectoryMissing);
    return section;
}

QWidget *SettingsView::outputsSection()
{
    auto *section = new Section(tr("Outputs"), u"outputs"_s);
    m_outputRoot = committedField(u"settings.outputRoot"_s, section, [this](const QString &path) {
        m_parts.preferences.setOutputRoot(path);
    });
    section->addLayout(titledRow(tr("Run output folder"), m_outputRoot, section));
    // Selectable, so the user can copy the message. showPreferences supplies the text and hides
    // the label while there is none.
    m_outputRootStatus = SettingsForm::statusText(section, true);
    m_outputRootStatus->setObjectName(u"settings.outputRootStatus"_s);
    Theme::style(m_outputRootStatus, Theme::TextStyle::caption, Theme::Color::orange);
    section->addWidget(m_outputRootStatus);
    section->addWidget(SettingsForm::helpText(
            tr("Each job creates its own folder here. The default is ~/.tessarine/runs, and you "
               "can "
               "enter any custom folder. Leave the per-run folder name blank in Train or Synthetic "
               "Data to generate one automatically."),
            section));
    return section;
}

QWidget *SettingsView::machinesSection()
{
    // The machines are optional in Parts. Null tells the constructor's loop to skip this section,
    // and no member points into it, so the show methods need no check of their own.
    if (!m_parts.machines)
        return nullptr;
    auto *section = new Section(tr("Machines"), u"machines"_s);
    section->addWidget(new MachinesSection(*m_parts.machines, section));
    return section;
}

QWidget *SettingsView::huggingFaceSection()
{
    auto *section = new Section(tr("Hugging Face"), u"huggingface"_s);
    // The field works with the credentials directly. The view keeps no pointer to it and connects
    // nothing to it, so the token does not pass through showPreferences.
    section->addWidget(new HuggingFaceTokenField(m_parts.credentials, section));
    section->addWidget(SettingsForm::helpText(
            tr("Saved to the keyring. The token is injected as `HF_TOKEN` and "
               "`HUGGING_FACE_HUB_TOKEN` into every Python job the runner launches, so gated or "
               "private repos load the same way they would from a `huggingface-cli login` "
               "session."),
            section));
    return section;
}

QWidget *SettingsView::appearanceSection()
{
    auto *section = new Section(tr("Appearance"), u"appearance"_s);
    // Applies at the next start: every widget takes its texts as it is made.
    m_language = new ElidedComboBox(section);
    m_language->setObjectName(u"settings.language"_s);
    WheelGuard::guardChoice(m_language);
    // The code is stored as the item's data and the title is for display. The handler below reads
    // the code back from there, and showPreferences finds the item to select by it.
    for (const State::LanguageChoice &choice : State::languageChoices())
        m_language->addItem(choice.title, choice.code);
    // The activated signal comes from a choice made by the user, not from setCurrentIndex, so
    // selecting the stored language in showPreferences does not write it back.
    connect(m_language, &QComboBox::activated, this, [this](int index) {
        m_parts.preferences.setInterfaceLanguage(m_language->itemData(index).toString());
    });
    section->addLayout(titledRow(tr("Language"), m_language, section));
    m_languageNote = SettingsForm::statusText(section);
    m_languageNote->setObjectName(u"settings.languageNote"_s);
    section->addWidget(m_languageNote);
    m_animations = new ToggleRow(tr("Background animations"), true, section);
    m_animations->setObjectName(u"settings.animations"_s);
    connect(m_animations, &ToggleRow::toggled, this,
            [this](bool on) { m_parts.preferences.setDecorativeAnimationsEnabled(on); });
    section->addWidget(m_animations);
    section->addWidget(SettingsForm::helpText(
            tr("Turn this off during heavy training runs to stop the decorative canvas animation "
               "and leave more GPU headroom for MLX."),
            section));
    return section;
}

QWidget *SettingsView::notificationsSection()
{
    auto *section = new Section(tr("Notifications"), u"notifications"_s);
    m_notifications = new ToggleRow(tr("Notify when jobs finish"), false, section);
    m_notifications->setObjectName(u"settings.notifications"_s);
    connect(m_notifications, &ToggleRow::toggled, this, [this](bool wanted) {
        // The switch shows what the store holds, not the click: the store may still be asking
        // for permission, and may refuse.
        m_notifications->setOn(m_parts.preferences.completionNotificationsEnabled());
        // The wanted state reaches the switch through the store's changed signal and
        // showPreferences, whether the store settles it at once or after an answer. If the store
        // refuses, the switch is already back where it was.
        m_parts.preferences.setCompletionNotificationsEnabled(wanted);
    });
    section->addWidget(m_notifications);
    section->addWidget(SettingsForm::helpText(
            tr("Shows a desktop notification when training, synthetic data generation, or Hugging "
               "Face upload finishes. The desktop may ask for notification permission the first "
               "time you turn this on."),
            section));
    m_notificationsStatus = SettingsForm::statusText(section);
    m_notificationsStatus->setObjectName(u"settings.notificationsStatus"_s);
    section->addWidget(m_notificationsStatus);
    return section;
}

QWidget *SettingsView::resourceGuardSection()
{
    auto *section = new Section(tr("Resource Guard"), u"resourceguard"_s);
    m_memoryLimit = integerField(u"settings.memoryLimit"_s, 10, 98, 1, 72, section);
    // Runs for a step or a finished edit. Values coming from the store do not arrive here, because
    // showValue blocks the field's signals while it sets them.
    connect(m_memoryLimit, &QSpinBox::valueChanged, this,
            [this](int percent) { m_parts.preferences.setResourceGuardMemoryPercent(percent); });
    section->addLayout(numericRow(tr("Memory limit"), m_memoryLimit, u"%"_s, 16, section));
    section->addWidget(SettingsForm::helpText(State::memoryGuardHelp(), section));
    section->addWidget(SettingsForm::divider(section));

    // QSpinBox works in int, so both limits are cast and have to fit. The step of 1024 applies to
    // the arrows and keys alone: a typed 5000 is kept if it is in range, and one step up from it
    // gives 6024.
    m_wiredLimit = integerField(u"settings.wiredLimit"_s,
                                int(IOGPUWiredLimitService::minimumLimitMB),
                                int(IOGPUWiredLimitService::maximumLimitMB), 1024, 112, section);
    connect(m_wiredLimit, &QSpinBox::valueChanged, this,
            [this](int limit) { m_parts.preferences.setIOGPUWiredLimitMB(limit); });
    section->addLayout(numericRow(tr("iGPU wired limit"), m_wiredLimit, tr("MB"), 24, section));

    auto *applyRow = new QHBoxLayout;
    applyRow->setSpacing(10);
    // Created empty because the text depends on the current limit. showPreferences fills it in.
    m_wiredLimitHelp = SettingsForm::helpText(QString(), section);
    m_wiredLimitHelp->setObjectName(u"settings.wiredLimitHelp"_s);
    applyRow->addWidget(m_wiredLimitHelp, 1);
    m_applyLimit = button(u"lock.shield"_s, State::applyLimitTitle(false), u"settings.applyLimit"_s,
                          section);
    // Changing the number and applying it are separate acts: the field hands each new limit to the
    // preferences, and this button then asks them to apply the one they hold.
    connect(m_applyLimit, &QPushButton::clicked, this,
            [this] { m_parts.preferences.applyIOGPUWiredLimit(); });
    // Aligned to the top so the button keeps its natural height when the help text beside it wraps
    // over several lines.
    applyRow->addWidget(m_applyLimit, 0, Qt::AlignTop);
    section->addLayout(applyRow);
    m_wiredLimitStatus = SettingsForm::statusText(section, true);
    m_wiredLimitStatus->setObjectName(u"settings.wiredLimitStatus"_s);
    section->addWidget(m_wiredLimitStatus);
    return section;
}

QWidget *SettingsView::onboardingSection()
{
    auto *section = new Section(tr("Onboarding"), u"onboarding"_s);
    auto *row = new QHBoxLayout;
    row->addWidget(SettingsForm::titledHelp(tr("Product tour"),
                                            tr("Show the first-run UI tour again."), section),
                   1);
    // The button has no state to show, so it stays a local variable and the section owns it.
    auto *replay = button(u"sparkles"_s, tr("Replay Tour"), u"settings.replayTour"_s, section);
    connect(replay, &QPushButton::clicked, this, [this] { m_parts.navigation.replayOnboarding(); });
    row->addWidget(replay, 0, Qt::AlignVCenter);
    section->addLayout(row);
    return section;
}

QWidget *SettingsView::packageSection()
{
    auto *section = new Section(tr("Package Updates"), u"packages"_s);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(SettingsForm::titledHelp(
                           tr("Python backends"),
                           tr("Updates or reinstalls MLX runtime packages, then pulls and installs "
                              "the local velotune checkout with its requirements, including "
                              "OpenAI-compatible API support."),
                           section),
                   1);
    m_update = button(u"arrow.down.circle"_s, tr("Update"), u"settings.update"_s, section);
    m_reinstall = button(u"arrow.triangle.2.circlepath"_s, State::reinstallTitle(false),
                         u"settings.reinstall"_s, section);
    m_reinstall->setToolTip(tr("Force-reinstall MLX runtime packages and the local velotune "
                               "package requirements in the selected Python environment."));
    // Neither handler checks whether a package job is already running. showPackageJob guards
    // against that by disabling both buttons while one runs.
    connect(m_update, &QPushButton::clicked, this, [this] { m_parts.jobs.updatePackages(); });
    connect(m_reinstall, &QPushButton::clicked, this, [this] { m_parts.jobs.reinstallPackages(); });
    // One above the other, so that the text beside them keeps a readable width in a narrow
    // window and in longer languages.
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(m_update);
    buttons->addWidget(m_reinstall);
    // Keeps the two buttons together at the top when the help text beside them is taller.
    buttons->addStretch(1);
    row->addLayout(buttons);
    section->addLayout(row);

    m_packageLog = new QPlainTextEdit(section);
    m_packageLog->setObjectName(u"settings.packageLog"_s);
    m_packageLog->setAccessibleName(tr("Package update log"));
    m_packageLog->setReadOnly(true);
    // With a fixed height the log scrolls inside itself, so new lines do not push the section
    // below further down. The layout moves only when the box is shown or hidden.
    m_packageLog->setFixedHeight(160);
    m_packageLog->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
    m_packageLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // setReadOnly sets interaction flags of its own, so this has to come after it. The keyboard
    // flag lets the log be selected and copied without a mouse.
    m_packageLog->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    section->addWidget(m_packageLog);
    return section;
}

QWidget *SettingsView::commandSection()
{
    auto *section = new Section(tr("Current Command"), u"command"_s);
    // Stays empty until showPackageJob, which the constructor calls, writes the first text.
    m_currentCommand = SettingsForm::monospacedText(section);
    m_currentCommand->setObjectName(u"settings.currentCommand"_s);
    section->addWidget(m_currentCommand);
    return section;
}

// Copies the preferences into the controls, whichever of them changed. It runs in answer to the
// store's own signal, so writing a control here must not count as a new edit. That is why the
// number fields go through showValue and the language box is blocked while its index is set.
void SettingsView::showPreferences()
{
    const Preferences &preferences = m_parts.preferences;
    StoredText::show(m_outputRoot, preferences.outputRoot());
    m_outputRootStatus->setText(preferences.outputRootStatus());
    m_outputRootStatus->setVisible(!preferences.outputRootStatus().isEmpty());
    m_animations->setOn(preferences.decorativeAnimationsEnabled());
    {
        const QSignalBlocker blocker(m_language);
        // findData returns -1 for a code that is not in the list, and an index of -1 would leave
        // the box blank. The max turns that into 0, so the first choice is shown instead.
        m_language->setCurrentIndex(
                std::max(0, m_language->findData(preferences.interfaceLanguage())));
    }
    // The language shown and the system's are those of this start, whatever happens since.
    static const QString running = InterfaceTranslations::installedLanguage();
    static const QStringList system = QLocale::system().uiLanguages();
    const QString languageNote = State::languageNote(preferences.interfaceLanguage(), running,
                                                     system);
    m_languageNote->setText(languageNote);
    m_languageNote->setVisible(!languageNote.isEmpty());
    m_notifications->setOn(preferences.completionNotificationsEnabled());
    // Disabled while the store is still working on the last request, so a second click cannot
    // start another one meanwhile.
    m_notifications->setEnabled(!preferences.isUpdatingCompletionNotifications());
    m_notificationsStatus->setText(preferences.completionNotificationsStatus());
    m_notificationsStatus->setVisible(!preferences.completionNotificationsStatus().isEmpty());

    showValue(m_memoryLimit, preferences.resourceGuardMemoryPercent());
    showValue(m_wiredLimit, preferences.iogpuWiredLimitMB());
    m_wiredLimitHelp->setText(State::wiredLimitHelp(preferences.iogpuWiredLimitMB(),
                                                    preferences.hasIOGPUWiredLimit()));
    // Read once, so that the button's title and its enabled state describe the same moment.
    const bool applying = preferences.isApplyingIOGPUWiredLimit();
    m_applyLimit->setText(State::applyLimitTitle(applying));
    FocusParking::setEnabled(m_applyLimit,
                             State::canApplyLimit(applying, preferences.hasIOGPUWiredLimit()));
    m_wiredLimitStatus->setText(preferences.iogpuWiredLimitStatus());
    m_wiredLimitStatus->setVisible(!preferences.iogpuWiredLimitStatus().isEmpty());
}

// Serves both signals of the package job, its running state and its command, and refreshes
// everything that depends on either. Update and reinstall share this one job, so a run started by
// one button disables both.
void SettingsView::showPackageJob()
{
    const RunView *runner = &m_parts.jobs.view(JobKind::package);
    const bool running = runner->isRunning();
    FocusParking::setEnabled(m_update, !running);
    FocusParking::setEnabled(m_reinstall, !running);
    m_reinstall->setText(State::reinstallTitle(running));
    m_currentCommand->setText(State::currentCommandText(runner->currentCommand()));
}

// Rewrites the whole box from the lines the job holds instead of appending to it, so added,
// dropped and cleared lines are handled in the same way. With no lines at all, the box is hidden.
void SettingsView::showPackageLog()
{
    const QStringList &lines = m_parts.jobs.view(JobKind::package).lines();
    m_packageLog->setVisible(!lines.isEmpty());
    const QString text = State::packageLogWindow(lines).join(u'\n');
    // Setting the text again would discard the user's selection and scroll position, so an
    // unchanged log is left alone.
    if (m_packageLog->toPlainText() == text)
        return;
    m_packageLog->setPlainText(text);
    // setPlainText puts the cursor back at the start. Moving it to the end scrolls the newest line
    // into view.
    m_packageLog->moveCursor(QTextCursor::End);
}

} // namespace tessarine
