/*
 * Builds the model, dataset and hub sections of the upload form and ties them to the stored
 * settings. An edit by the user is written to the store through editUpload, and render() copies
 * the store back into the controls when the settings, the listed runs or the source check report a
 * change. The widgets therefore hold no settings of their own. The model and dataset sections each
 * offer a picker and a free folder field for one stored path, with lines below for a refusal or a
 * remote machine.
 */
#include "upload/uploadsections.h"

#include "controls/choicegroup.h"
#include "controls/headerview.h"
#include "controls/storedtext.h"
#include "controls/theme.h"
#include "controls/togglerow.h"
#include "controls/wrappedlabel.h"
#include "store/jobsettings.h"
#include "store/runhistory.h"
#include "upload/customfolderfield.h"
#include "upload/localrunpicker.h"
#include "upload/state/uploadscreenstate.h"
#include "upload/state/uploadsourcecheck.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Writes one field of the upload settings.
template<typename Edit>
void editUpload(JobSettings &settings, Edit edit)
{
    // Edits a copy and stores it whole, so the fields the edit leaves alone keep their current
    // values.
    HFUploadConfig config = settings.hfUpload();
    edit(config);
    settings.setHFUpload(config);
}

// `title` names the field for a screen reader; the placeholder may add an example.
QLineEdit *textField(const QString &title, const QString &placeholder, const QString &name,
                     QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(title);
    return field;
}

WrappedLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new WrappedLabel(text, parent);
    Theme::style(label, Theme::TextStyle::callout, Theme::Color::secondary);
    return label;
}

// The line under a folder field that says why the folder cannot be uploaded; hidden while it can.
WrappedLabel *refusalLine(const QString &name, QWidget *parent)
{
    auto *label = new WrappedLabel(QString(), parent);
    label->setObjectName(name);
    Theme::style(label, Theme::TextStyle::callout, Theme::Color::red);
    // Starts hidden because it has no text yet; the section's render() decides when it shows.
    label->hide();
    return label;
}

void showRefusal(WrappedLabel *label, const QString &refusal)
{
    // The text and the visibility come from the same string, so an empty refusal both clears and
    // hides the line.
    label->setText(refusal);
    label->setVisible(!refusal.isEmpty());
}

// The line under a folder field that says the upload runs on the machine whose run the folder
// is; hidden for a folder of this computer.
WrappedLabel *machineLine(const QString &name, QWidget *parent)
{
    auto *label = new WrappedLabel(QString(), parent);
    label->setObjectName(name);
    Theme::style(label, Theme::TextStyle::callout, Theme::Color::secondary);
    label->hide();
    return label;
}

void showMachine(WrappedLabel *label, const QString &machine)
{
    label->setText(UploadScreenState::machineNote(machine));
    // Tests the machine's name and not the label's text; machineNote gives an empty text for an
    // empty name, so the two agree.
    label->setVisible(!machine.isEmpty());
}

// Browse opens at the folder the field names, else at the output folder.
void startBrowsingAt(CustomFolderField *field, const RunHistory &runs,
                     const UploadSourceCheck &check)
{
    // The home and output folders are read when the function is called, not now, so a later change
    // of the output folder is followed. Both objects are held by reference and must outlive the
    // field's use of this function.
    field->setStartFolder([&runs, &check](const QString &path) {
        return UploadScreenState::browseStart(path, check.home(), runs.outputRoot());
    });
}

// A segmented control: checkable buttons joined side by side, the one that is on in the accent
// colour, as every other segmented choice of the application marks it.
QPushButton *segment(const QString &title, bool first, bool last, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setCheckable(true);
    // Read as the radio buttons they are; the group keeps them exclusive.
    button->setAutoExclusive(true);
    // Only the outer corners are rounded, so that neighbours join without a gap in shape: of three
    // segments the first gets 6px on the left, the middle 0px on both sides and the last 6px on
    // the right. A lone segment is first and last at once and is rounded all round.
    const QString left = first ? u"6px"_s : u"0px"_s;
    const QString right = last ? u"6px"_s : u"0px"_s;
    button->setStyleSheet(
            u"QPushButton { border-radius: 0px; border-top-left-radius: %1;"
            " border-bottom-left-radius: %1; border-top-right-radius: %2;"
            " border-bottom-right-radius: %2; padding: 4px 14px; }"
            " QPushButton:checked { background: %3; color: #1a100a;"
            " border-color: %3; }"_s.arg(left, right, Theme::color(Theme::Color::accent).name()));
    return button;
}

// "Upload" and its segments, one per kind of model upload. Made before the fields below it, so
// that Tab reaches it first.
QWidget *kindChoice(QButtonGroup *kinds, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // Uses the section's tr() since a free function has none; the second text tells translators
    // which sense of "Upload" is meant.
    auto *title = new QLabel(ModelUploadSection::tr("Upload", "what kind of model to upload"), row);
    Theme::style(title, Theme::TextStyle::body);
    layout->addWidget(title);
    // The segments are one group, named by the title beside them.
    auto *group = new ChoiceGroup(row);
    group->setObjectName(u"upload.modelKind"_s);
    title->setBuddy(group);
    auto *segments = new QHBoxLayout(group);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    const QList<HFModelUploadKind> kindList = allCases<HFModelUploadKind>();
    for (HFModelUploadKind kind : kindList) {
        // The namespace is spelled out because the local label `title` hides the function of that
        // name.
        QPushButton *button = segment(tessarine::title(kind), kind == kindList.first(),
                                      kind == kindList.last(), group);
        button->setObjectName(u"upload.modelKind."_s + rawValue(kind));
        // The id is the kind's own number: a click hands it back to be cast to a kind, and
        // render() finds the button by it.
        kinds->addButton(button, int(kind));
        segments->addWidget(button);
    }
    layout->addWidget(group);
    // Takes up the spare width, so the title and segments stay together at the leading edge.
    layout->addStretch(1);
    return row;
}

} // namespace

// Creates the controls, lays them out, connects them and then fills them once. Members are
// initialised in the order the class declares them, so m_kinds must be declared before m_kindRow,
// whose buttons are added to it.
ModelUploadSection::ModelUploadSection(JobSettings &settings, RunHistory &runs,
                                       UploadSourceCheck &check, QWidget *parent)
    : FormBlock(parent)
    , m_settings(settings)
    , m_runs(runs)
    , m_check(check)
    , m_kinds(new QButtonGroup(this))
    , m_kindRow(kindChoice(m_kinds, this))
    , m_run(new LocalRunPicker(tr("Training run"), tr("Choose a training run"), this))
    , m_folder(new CustomFolderField(tr("Custom model folder"), this))
    , m_refusal(refusalLine(u"upload.modelRefusal"_s, this))
    , m_machine(machineLine(u"upload.modelMachine"_s, this))
    , m_repo(textField(tr("Target model repo"), tr("Target model repo, e.g. username/model-name"),
                       u"upload.modelRepo"_s, this))
    , m_hint(note(QString(), this))
{
    setObjectName(u"upload.modelSection"_s);
    contentLayout()->setSpacing(14);
    m_run->setObjectName(u"upload.modelRun"_s);
    m_folder->setObjectName(u"upload.modelFolder"_s);
    m_hint->setObjectName(u"upload.modelHint"_s);

    // The order of these calls is the order down the form. The refusal and machine lines sit right
    // under the folder field they speak of.
    addWidget(new SectionTitle(tr("Model Weights"), this));
    addWidget(m_kindRow);
    addWidget(m_run);
    addWidget(m_folder);
    addWidget(m_refusal);
    addWidget(m_machine);
    addWidget(m_repo);
    addWidget(m_hint);
    startBrowsingAt(m_folder, m_runs, m_check);

    // idClicked comes from a click and not from setChecked(), so render() can mark a segment
    // without writing the settings again.
    connect(m_kinds, &QButtonGroup::idClicked, this, [this](int id) {
        editUpload(m_settings, [id](HFUploadConfig &config) {
            config.modelUploadKind = HFModelUploadKind(id);
        });
    });
    // The picker and the folder field write the same stored path. Whichever is used, render() then
    // shows that path in both, and the picker lists it as a custom entry if no run has it.
    const auto setPath = [this](const QString &path) {
        editUpload(m_settings, [&](HFUploadConfig &config) { config.localModelPath = path; });
    };
    connect(m_run, &LocalRunPicker::selectionChosen, this, setPath);
    connect(m_folder, &CustomFolderField::pathEdited, this, setPath);
    // textEdited is sent for the user's typing and not for setText(), so text put in by the
    // program is not stored as an edit.
    connect(m_repo, &QLineEdit::textEdited, this, [this](const QString &repo) {
        editUpload(m_settings, [&](HFUploadConfig &config) { config.modelRepo = repo; });
    });
    connect(&m_settings, &JobSettings::hfUploadChanged, this, &ModelUploadSection::render);
    connect(&m_runs, &RunHistory::trainingRunOutputsChanged, this, &ModelUploadSection::render);
    connect(&m_check, &UploadSourceCheck::changed, this, &ModelUploadSection::render);
    // The signals above tell of later changes only; this call shows what the store holds now.
    render();
}

void ModelUploadSection::render()
{
    const HFUploadConfig &config = m_settings.hfUpload();
    // button() gives null for an id the group does not have, so each kind that can be stored needs
    // a segment from kindChoice.
    m_kinds->button(int(config.modelUploadKind))->setChecked(true);
    // This runs for changes of other fields too, such as each letter of the repository name. The
    // picker returns early on an equal list or path, so its menu is not refilled then.
    m_run->setOutputs(m_runs.trainingRunOutputs());
    m_run->setSelection(config.localModelPath);
    m_folder->setPath(config.localModelPath);
    StoredText::show(m_repo, config.modelRepo);
    m_hint->setText(UploadScreenState::modelHint(config.modelUploadKind));
    // The check fills either a refusal or a machine for a folder, not both, so at most one of
    // these two lines shows.
    showRefusal(m_refusal, m_check.modelRefusal());
    showMachine(m_machine, m_check.modelMachine());
}

// Wired like the model section but without a choice of kind, and it follows the synthetic runs
// instead of the training runs.
SyntheticDatasetUploadSection::SyntheticDatasetUploadSection(JobSettings &settings,
                                                             RunHistory &runs,
                                                             UploadSourceCheck &check,
                                                             QWidget *parent)
    : FormBlock(parent)
    , m_settings(settings)
    , m_runs(runs)
    , m_check(check)
    , m_run(new LocalRunPicker(tr("Synthetic run"), tr("Choose a synthetic data run"), this))
    , m_folder(new CustomFolderField(tr("Custom dataset folder"), this))
    , m_refusal(refusalLine(u"upload.datasetRefusal"_s, this))
    , m_machine(machineLine(u"upload.datasetMachine"_s, this))
    , m_repo(textField(tr("Target dataset repo"),
                       tr("Target dataset repo, e.g. username/dataset-name"),
                       u"upload.datasetRepo"_s, this))
{
    setObjectName(u"upload.datasetSection"_s);
    contentLayout()->setSpacing(14);
    m_run->setObjectName(u"upload.datasetRun"_s);
    m_folder->setObjectName(u"upload.datasetFolder"_s);
    addWidget(new SectionTitle(tr("Synthetic Dataset"), this));
    addWidget(m_run);
    addWidget(m_folder);
    addWidget(m_refusal);
    addWidget(m_machine);
    addWidget(m_repo);
    startBrowsingAt(m_folder, m_runs, m_check);
    addWidget(note(tr("Creates or updates a Hugging Face dataset repo and writes a dataset "
                      "README.md."),
                   this));

    // Shared by the picker and the folder field, so the dataset path has one way into the store.
    const auto setPath = [this](const QString &path) {
        editUpload(m_settings, [&](HFUploadConfig &config) { config.localDatasetPath = path; });
    };
    connect(m_run, &LocalRunPicker::selectionChosen, this, setPath);
    connect(m_folder, &CustomFolderField::pathEdited, this, setPath);
    connect(m_repo, &QLineEdit::textEdited, this, [this](const QString &repo) {
        editUpload(m_settings, [&](HFUploadConfig &config) { config.datasetRepo = repo; });
    });
    connect(&m_settings, &JobSettings::hfUploadChanged, this,
            &SyntheticDatasetUploadSection::render);
    connect(&m_runs, &RunHistory::syntheticRunOutputsChanged, this,
            &SyntheticDatasetUploadSection::render);
    // The check answers some time after a path is stored, so the refusal and machine lines need
    // this signal besides the one from the settings.
    connect(&m_check, &UploadSourceCheck::changed, this, &SyntheticDatasetUploadSection::render);
    render();
}

// Reads everything afresh from the store, the run history and the check, so it can be called at
// any time and in answer to any of the three signals.
void SyntheticDatasetUploadSection::render()
{
    const HFUploadConfig &config = m_settings.hfUpload();
    m_run->setOutputs(m_runs.syntheticRunOutputs());
    m_run->setSelection(config.localDatasetPath);
    m_folder->setPath(config.localDatasetPath);
    StoredText::show(m_repo, config.datasetRepo);
    showRefusal(m_refusal, m_check.datasetRefusal());
    showMachine(m_machine, m_check.datasetMachine());
}

// Holds the settings shared by both kinds of upload, which need neither the run history nor the
// source check. The switch is made in its off state and gets its stored value from the render() at
// the end.
HubSettingsSection::HubSettingsSection(JobSettings &settings, QWidget *parent)
    : FormBlock(parent)
    , m_settings(settings)
    , m_private(new ToggleRow(tr("Create repos as private"), false, this))
    , m_commitMessage(textField(tr("Commit message"), tr("Commit message"),
                                u"upload.commitMessage"_s, this))
{
    setObjectName(u"upload.hubSection"_s);
    contentLayout()->setSpacing(14);
    m_private->setObjectName(u"upload.private"_s);
    addWidget(new SectionTitle(tr("Hub Settings"), this));
    addWidget(m_private);
    addWidget(m_commitMessage);
    connect(m_private, &ToggleRow::toggled, this, [this](bool on) {
        editUpload(m_settings, [on](HFUploadConfig &config) { config.privateRepo = on; });
    });
    // Stored with each edit, blank text included. The source check ignores this field, so typing
    // here does not set off a new look at the folders.
    connect(m_commitMessage, &QLineEdit::textEdited, this, [this](const QString &message) {
        editUpload(m_settings, [&](HFUploadConfig &config) { config.commitMessage = message; });
    });
    connect(&m_settings, &JobSettings::hfUploadChanged, this, &HubSettingsSection::render);
    render();
}

// Runs after this section's own edits as well as those made elsewhere, since both reach it through
// hfUploadChanged.
void HubSettingsSection::render()
{
    const HFUploadConfig &config = m_settings.hfUpload();
    m_private->setOn(config.privateRepo);
    StoredText::show(m_commitMessage, config.commitMessage);
}

} // namespace tessarine
