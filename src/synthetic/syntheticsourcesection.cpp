/*
 * Builds the form block for the prompt dataset, the backend, the models and a provider's
 * connection settings, for both SFT and DPO generation. Most rows are made once in the
 * constructor, and sync() shows or hides them by what SyntheticForm::sourceRows answers for the
 * config. Edits go to JobSettings through editSynthetic, and its syntheticChanged signal runs
 * sync(), which refills the controls and the problem texts. The two provider model pickers and the
 * key field differ: sync() makes them when their row is needed and deletes them when it isn't,
 * inside slot widgets that stay in place.
 */
#include "synthetic/syntheticsourcesection.h"

#include "controls/headerview.h"
#include "controls/numberfield.h"
#include "controls/storedtext.h"
#include "controls/togglerow.h"
#include "controls/wheelguard.h"
#include "model/syntheticproblems.h"
#include "pickers/hfassetpicker.h"
#include "store/jobsettings.h"
#include "synthetic/state/syntheticform.h"
#include "synthetic/syntheticproviderfields.h"
#include "synthetic/syntheticwidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

QLabel *captionLabel(const QString &text, const QString &name, QWidget *parent)
{
    QLabel *label = noteLabel(text, Theme::TextStyle::caption, Theme::Color::secondary, parent);
    label->setObjectName(name);
    return label;
}

// Makes an empty holder with a layout of its own. A control made later can be put in it and appear
// at the right place, without the column having to work out an insert position. Callers rely on
// slot->layout() being set.
QWidget *slotWidget(const QString &name, QWidget *parent)
{
    auto *slot = new QWidget(parent);
    slot->setObjectName(name);
    auto *layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    return slot;
}

// Shows the text unless the picker already does, so that typing keeps its cursor.
void showAsset(HFAssetPicker *picker, const QString &text)
{
    if (picker->text() != text)
        picker->setText(text);
}

} // namespace

// `parts` is copied, but it carries references: the settings, provider models, credentials and
// catalog must outlive this section.
SyntheticSourceSection::SyntheticSourceSection(Parts parts, QWidget *parent)
    : FormBlock(parent)
    , m_parts(parts)
{
    setObjectName(u"synthetic.source"_s);
    JobSettings &settings = parts.settings;
    QVBoxLayout *column = contentLayout();
    column->setSpacing(14);
    column->addWidget(new SectionTitle(tr("Source"), this));

    // assetRow() makes and connects the picker but doesn't place it, so each one still has to be
    // added to the column.
    m_dataset = assetRow(HFCachedAsset::Kind::dataset, tr("Prompt dataset"), u"dataset"_s,
                         &SyntheticConfig::datasetPath);
    column->addWidget(m_dataset);
    m_datasetProblem = problemLine(u"synthetic.source.datasetPathProblem"_s, this);
    column->addWidget(m_datasetProblem);

    m_backend = new QComboBox(this);
    m_backend->setObjectName(u"synthetic.source.backend"_s);
    WheelGuard::guardChoice(m_backend);
    m_backend->setAccessibleName(tr("Backend"));
    // The enum value is stored as the item's data, so a menu position need not equal the value.
    // The handler below and sync() both go through that data.
    for (const SyntheticBackend backend : allCases<SyntheticBackend>())
        m_backend->addItem(title(backend), int(backend));
    // activated is sent for a choice made by the user and not for setCurrentIndex(), so sync()
    // doesn't come back here as an edit.
    connect(m_backend, &QComboBox::activated, this, [this](int index) {
        const auto backend = SyntheticBackend(m_backend->itemData(index).toInt());
        // The defaults that follow a new backend are the screen's: it sees every change.
        m_parts.settings.editSynthetic([&](SyntheticConfig &c) { c.backend = backend; });
    });
    auto *backendRow = new QHBoxLayout;
    auto *backendTitle = new QLabel(tr("Backend"), this);
    // A menu is read by its value: the caption is its label.
    backendTitle->setBuddy(m_backend);
    backendRow->addWidget(backendTitle);
    // Stretch 1 against the title's 0 gives the spare width to the menu.
    backendRow->addWidget(m_backend, 1);
    column->addLayout(backendRow);

    // SFT.
    m_generatorModel = assetRow(HFCachedAsset::Kind::model, tr("Generator model"),
                                u"generatorModel"_s, &SyntheticConfig::model);
    column->addWidget(m_generatorModel);
    // Stays empty until sync() finds that the generator comes from a provider; placePicker() then
    // fills it.
    m_generatorProviderSlot = slotWidget(u"synthetic.source.generatorProviderSlot"_s, this);
    column->addWidget(m_generatorProviderSlot);
    m_generatorProblem = problemLine(u"synthetic.source.modelProblem"_s, this);
    column->addWidget(m_generatorProblem);
    // The false here, as for the other toggles in this section, is only a start value; the sync()
    // call that ends the constructor sets the stored one.
    m_includeSystemPrompt = new ToggleRow(tr("Include system prompt in final records"), false, this);
    m_includeSystemPrompt->setObjectName(u"synthetic.source.includeSystemPrompt"_s);
    connect(m_includeSystemPrompt, &ToggleRow::toggled, this, [this](bool on) {
        m_parts.settings.editSynthetic([on](SyntheticConfig &c) { c.includeSystemPrompt = on; });
    });
    column->addWidget(m_includeSystemPrompt);
    m_useGroundTruth = new ToggleRow(tr("Use ground-truth section as generation context"), false,
                                     this);
    m_useGroundTruth->setObjectName(u"synthetic.source.useGroundTruth"_s);
    connect(m_useGroundTruth, &ToggleRow::toggled, this, [this](bool on) {
        m_parts.settings.editSynthetic([on](SyntheticConfig &c) { c.useGroundTruth = on; });
    });
    column->addWidget(m_useGroundTruth);

    // DPO.
    QStringList targets;
    // The segments follow the order of allCases, and the handler turns a segment index straight
    // into the enum. The values must therefore run from 0 without gaps in that same order, unlike
    // those of the backend menu, which carry their own data.
    for (const SyntheticDPOGenerationTarget target : allCases<SyntheticDPOGenerationTarget>())
        targets.append(title(target));
    m_dpoTarget = new SegmentedControl(targets, this);
    m_dpoTarget->setObjectName(u"synthetic.source.dpoTarget"_s);
    m_dpoTarget->setAccessibleName(tr("Generate", "which answers to generate"));
    connect(m_dpoTarget, &SegmentedControl::activated, this, [this](int index) {
        m_parts.settings.editSynthetic([index](SyntheticConfig &c) {
            c.dpoGenerationTarget = SyntheticDPOGenerationTarget(index);
        });
    });
    column->addWidget(m_dpoTarget);
    // The summary depends on the chosen target, so sync() sets its text.
    m_dpoSummary = noteLabel({}, Theme::TextStyle::caption2, Theme::Color::secondary, this);
    m_dpoSummary->setObjectName(u"synthetic.source.dpoSummary"_s);
    column->addWidget(m_dpoSummary);
    // The two model rows look alike and their placeholders go once they are filled: each has a
    // caption that says what it is for.
    m_baseCaption = captionLabel(tr("Base model — writes the rejected answers"),
                                 u"synthetic.source.baseModelCaption"_s, this);
    column->addWidget(m_baseCaption);
    m_baseModel = assetRow(HFCachedAsset::Kind::model, tr("Base model"), u"baseModel"_s,
                           &SyntheticConfig::baseModel);
    column->addWidget(m_baseModel);
    m_baseProblem = problemLine(u"synthetic.source.baseModelProblem"_s, this);
    column->addWidget(m_baseProblem);
    m_teacherCaption = captionLabel(tr("Teacher model — writes the chosen answers"),
                                    u"synthetic.source.teacherModelCaption"_s, this);
    column->addWidget(m_teacherCaption);
    m_teacherModel = assetRow(HFCachedAsset::Kind::model, tr("Teacher model"), u"teacherModel"_s,
                              &SyntheticConfig::teacherModel);
    column->addWidget(m_teacherModel);
    m_teacherProviderSlot = slotWidget(u"synthetic.source.teacherProviderSlot"_s, this);
    column->addWidget(m_teacherProviderSlot);
    m_teacherProblem = problemLine(u"synthetic.source.teacherModelProblem"_s, this);
    column->addWidget(m_teacherProblem);

    // A provider.
    m_providerRows = new QWidget(this);
    // The rows of a provider have this widget as their parent, directly or through the multi-turn
    // row. Hiding it hides them all, whatever their own visibility flags say.
    m_providerRows->setObjectName(u"synthetic.source.providerRows"_s);
    auto *provider = new QVBoxLayout(m_providerRows);
    provider->setContentsMargins(0, 0, 0, 0);
    provider->setSpacing(14);
    m_baseURL = plainField(tr("Base URL"), u"synthetic.source.baseURL"_s, m_providerRows);
    connect(m_baseURL, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_parts.settings.editSynthetic([&](SyntheticConfig &c) { c.baseURL = text; });
    });
    provider->addWidget(m_baseURL);
    m_baseURLProblem = problemLine(u"synthetic.source.baseURLProblem"_s, m_providerRows);
    provider->addWidget(m_baseURLProblem);
    // Holds the key field, which sync() makes and deletes with the connection rows.
    m_keySlot = slotWidget(u"synthetic.source.keySlot"_s, m_providerRows);
    provider->addWidget(m_keySlot);
    m_multiturn = new ToggleRow(tr("Generate multi-turn conversations"), false, m_providerRows);
    m_multiturn->setObjectName(u"synthetic.source.multiturn"_s);
    connect(m_multiturn, &ToggleRow::toggled, this, [this](bool on) {
        m_parts.settings.editSynthetic([on](SyntheticConfig &c) { c.multiturn = on; });
    });
    provider->addWidget(m_multiturn);

    // Shared by the two Concurrent fields, which edit the same setting. It captures only `this`,
    // and connect() copies it, so it may go out of scope when the constructor ends.
    const auto editConcurrent = [this](qint64 value) {
        m_parts.settings.editSynthetic([value](SyntheticConfig &c) { c.maxConcurrent = value; });
    };
    // Groups what matters only for multi-turn generation, so that sync() can hide it with one
    // call.
    m_multiturnRow = new QWidget(m_providerRows);
    m_multiturnRow->setObjectName(u"synthetic.source.multiturnRow"_s);
    auto *multiturn = new QVBoxLayout(m_multiturnRow);
    multiturn->setContentsMargins(0, 0, 0, 0);
    multiturn->setSpacing(14);
    auto *numbers = new QHBoxLayout;
    m_maxTurns = new NumberField(tr("Turns"), settings.synthetic().maxTurns, m_multiturnRow);
    m_maxTurns->setObjectName(u"synthetic.source.maxTurns"_s);
    connect(m_maxTurns, &NumberField::valueEdited, this, [this](qint64 value) {
        m_parts.settings.editSynthetic([value](SyntheticConfig &c) { c.maxTurns = value; });
    });
    // One of two fields for maxConcurrent: this one sits among the multi-turn numbers, the other
    // stands alone below. Typing 8 in either stores 8, and sync() then sets both to 8, so
    // whichever is shown next has the current value.
    m_concurrentInRow = new NumberField(tr("Concurrent"), settings.synthetic().maxConcurrent,
                                        m_multiturnRow);
    m_concurrentInRow->setObjectName(u"synthetic.source.concurrentInRow"_s);
    connect(m_concurrentInRow, &NumberField::valueEdited, this, editConcurrent);
    m_multiturnPercentile = new FloatingField(tr("Multi-turn %"),
                                              settings.synthetic().multiturnPercentile,
                                              m_multiturnRow);
    m_multiturnPercentile->setObjectName(u"synthetic.source.multiturnPercentile"_s);
    connect(m_multiturnPercentile, &FloatingField::valueEdited, this, [this](double value) {
        m_parts.settings.editSynthetic(
                [value](SyntheticConfig &c) { c.multiturnPercentile = value; });
    });
    numbers->addWidget(m_maxTurns);
    numbers->addWidget(m_concurrentInRow);
    numbers->addWidget(m_multiturnPercentile);
    multiturn->addLayout(numbers);
    m_humanRoleModel = plainField(tr("Human-role model (optional)"),
                                  u"synthetic.source.humanRoleModel"_s, m_multiturnRow);
    // Stored as typed, an empty text included, since the model is optional.
    connect(m_humanRoleModel, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_parts.settings.editSynthetic([&](SyntheticConfig &c) { c.humanRoleModel = text; });
    });
    multiturn->addWidget(m_humanRoleModel);
    provider->addWidget(m_multiturnRow);

    m_concurrentAlone = new NumberField(tr("Concurrent"), settings.synthetic().maxConcurrent,
                                        m_providerRows);
    m_concurrentAlone->setObjectName(u"synthetic.source.concurrent"_s);
    connect(m_concurrentAlone, &NumberField::valueEdited, this, editConcurrent);
    auto *concurrentRow = new QHBoxLayout;
    concurrentRow->addWidget(m_concurrentAlone);
    // The field has stretch 0 and this empty part 3, so the spare width goes to the empty part and
    // the field doesn't spread over the whole row.
    concurrentRow->addStretch(3);
    provider->addLayout(concurrentRow);
    m_concurrencyNote = noteLabel({}, Theme::TextStyle::caption2, Theme::Color::secondary,
                                  m_providerRows);
    m_concurrencyNote->setObjectName(u"synthetic.source.concurrencyNote"_s);
    provider->addWidget(m_concurrencyNote);
    column->addWidget(m_providerRows);

    connect(&settings, &JobSettings::syntheticChanged, this,
            [this] { sync(m_parts.settings.synthetic()); });
    // Fills in the stored values, sets which rows show and, if the config already needs them,
    // makes the provider pickers and the key field.
    sync(settings.synthetic());
}

// Makes a picker whose edits go to the config text that `member` points to. This is only the
// outward half: the picker also needs a showAsset() call in sync(), or changes from elsewhere
// won't reach it. The section owns the picker as its parent.
HFAssetPicker *SyntheticSourceSection::assetRow(HFCachedAsset::Kind kind,
                                                const QString &placeholder, const QString &name,
                                                QString SyntheticConfig::*member)
{
    auto *picker = new HFAssetPicker(m_parts.catalog, m_parts.credentials, kind, placeholder,
                                     std::nullopt, this);
    picker->setObjectName(u"synthetic.source."_s + name);
    // Two model pickers may show at once: each is named for what it picks.
    picker->setCaption(placeholder);
    // `member` is copied into the connection because the parameter is gone by the time the user
    // types.
    connect(picker, &HFAssetPicker::textEdited, this, [this, member](const QString &text) {
        m_parts.settings.editSynthetic([&](SyntheticConfig &c) { c.*member = text; });
    });
    return picker;
}

// Takes the QPointer by reference so that a new picker is stored in the caller's member. Deleting
// the picker sets the QPointer to null, and that is how the next call knows it has to make one.
// With nothing to show and no picker, only the slot is hidden.
void SyntheticSourceSection::placePicker(QPointer<SyntheticProviderModelPicker> &picker,
                                         QWidget *slot, bool shown, QString SyntheticConfig::*field,
                                         SyntheticBackend backend)
{
    if (shown && picker) {
        // Only the backend is renewed. `field` is used when a picker is made, so each QPointer
        // must be passed with the same field every time.
        picker->setBackend(backend);
    } else if (shown) {
        picker = new SyntheticProviderModelPicker(m_parts.settings, m_parts.providerModels, field,
                                                  backend, slot);
        slot->layout()->addWidget(picker);
        // A child made after its parent is on screen doesn't become visible just by being
        // constructed. If the slot is still hidden, the picker appears together with it below.
        picker->show();
    } else if (picker) {
        // Its own fetch, if still under way, is abandoned with it.
        delete picker;
    }
    // A hidden widget takes no room in a box layout, so an empty slot leaves no extra gap in the
    // column.
    slot->setVisible(shown);
}

// Fills the lasting rows even while they are hidden, so a row that a later change brings up
// already has its value. Visibility is taken from one `rows` answer throughout, which keeps the
// rows consistent with each other.
void SyntheticSourceSection::sync(const SyntheticConfig &config)
{
    const SyntheticForm::SourceRows rows = SyntheticForm::sourceRows(config);
    showAsset(m_dataset, config.datasetPath);
    {
        // Keeps the menu from signalling while the program sets it; the block ends with this
        // scope. If no item carries the backend, findData() gives -1 and the menu shows no choice.
        const QSignalBlocker blocker(m_backend);
        m_backend->setCurrentIndex(m_backend->findData(int(config.backend)));
    }
    // While locked, the menu still shows the current backend but can't be used to change it.
    m_backend->setEnabled(!SyntheticForm::kindAndBackendLocked(config));
    showAsset(m_generatorModel, config.model);
    m_generatorModel->setVisible(rows.generatorAssetPicker);
    // The provider picker edits the same `model` text as the asset picker above; the flags in
    // `rows` say which one is shown.
    placePicker(m_generatorPicker, m_generatorProviderSlot, rows.generatorProviderPicker,
                &SyntheticConfig::model, config.backend);
    m_includeSystemPrompt->setOn(config.includeSystemPrompt);
    m_useGroundTruth->setOn(config.useGroundTruth);
    m_includeSystemPrompt->setVisible(rows.sftToggles);
    m_useGroundTruth->setVisible(rows.sftToggles);

    // The reverse of the cast in the activated handler, and it relies on the same match between
    // segment order and enum values.
    m_dpoTarget->setCurrentIndex(int(config.dpoGenerationTarget));
    m_dpoSummary->setText(summary(config.dpoGenerationTarget));
    m_dpoTarget->setVisible(rows.dpoTarget);
    m_dpoSummary->setVisible(rows.dpoTarget);
    showAsset(m_baseModel, config.baseModel);
    m_baseModel->setVisible(rows.baseModel);
    m_baseCaption->setVisible(rows.baseModel);
    showAsset(m_teacherModel, config.teacherModel);
    m_teacherModel->setVisible(rows.teacherAssetPicker);
    // The caption heads the teacher model in either form, so it shows for the asset picker as well
    // as for the provider picker.
    m_teacherCaption->setVisible(rows.teacherAssetPicker || rows.teacherProviderPicker);
    placePicker(m_teacherPicker, m_teacherProviderSlot, rows.teacherProviderPicker,
                &SyntheticConfig::teacherModel, config.backend);

    m_providerRows->setVisible(rows.connection);
    // The key field is handled as in placePicker(): made when the connection rows appear, kept
    // from one provider to the next, deleted when they go. The QPointer is null after the delete,
    // so the next provider gets a new field.
    if (rows.connection && !m_keyField) {
        m_keyField = new SyntheticProviderKeyField(m_parts.credentials, config.backend, m_keySlot,
                                                   m_parts.job);
        m_keySlot->layout()->addWidget(m_keyField);
    } else if (rows.connection) {
        // The branch above took the case without a field, so the pointer isn't null here.
        m_keyField->setBackend(config.backend);
    } else if (m_keyField) {
        // Its typed text goes with it.
        delete m_keyField;
    }
    StoredText::show(m_baseURL, config.baseURL);
    m_multiturn->setOn(config.multiturn);
    // The switch and the rows it governs have separate flags, so the switch can stay on show while
    // its rows are hidden.
    m_multiturn->setVisible(rows.multiturnToggle);
    m_multiturnRow->setVisible(rows.multiturnRow);
    m_maxTurns->setValue(config.maxTurns);
    m_concurrentInRow->setValue(config.maxConcurrent);
    m_multiturnPercentile->setValue(config.multiturnPercentile);
    StoredText::show(m_humanRoleModel, config.humanRoleModel);
    m_concurrentAlone->setValue(config.maxConcurrent);
    m_concurrentAlone->setVisible(rows.concurrentAlone);
    m_concurrencyNote->setText(SyntheticForm::concurrencyNote(config.backend));
    m_concurrencyNote->setVisible(rows.concurrencyNote);

    // What a generation would be refused for, beside the field it is in.
    showProblem(m_datasetProblem, SyntheticProblems::problem(config, u"datasetPath"_s));
    // The problem lines get no visibility from `rows`; showProblem() is handed the text for each
    // of them on every sync, so a line doesn't keep the text of an earlier config.
    showProblem(m_generatorProblem, SyntheticProblems::problem(config, u"model"_s));
    showProblem(m_baseProblem, SyntheticProblems::problem(config, u"baseModel"_s));
    showProblem(m_teacherProblem, SyntheticProblems::problem(config, u"teacherModel"_s));
    showProblem(m_baseURLProblem, SyntheticProblems::problem(config, u"baseURL"_s));
    // Asked once and given to both Concurrent fields, since either may be the one on show. They
    // carry the problem themselves, without a line under the row.
    const QString concurrent = SyntheticProblems::problem(config, u"maxConcurrent"_s);
    m_concurrentInRow->setProblem(concurrent);
    m_concurrentAlone->setProblem(concurrent);
}

} // namespace tessarine
