/*
 * Builds two form blocks that edit the synthetic settings held in JobSettings: one for the counts,
 * the seed and the generation values, one for the validation and test splits. An edit in a control
 * goes out through JobSettings::editSynthetic, while the syntheticChanged signal leads back into
 * sync(), which refills the controls from the config. Both constructors make their controls before
 * they call sync(), because sync() uses the pointers without checking them. The sampling block
 * listens to the run history as well, since the records of a run can decide whether the sample
 * count is accepted.
 */
#include "synthetic/syntheticsamplingsection.h"

#include "controls/headerview.h"
#include "controls/numberfield.h"
#include "controls/storedtext.h"
#include "controls/togglerow.h"
#include "model/syntheticproblems.h"
#include "store/jobsettings.h"
#include "store/runhistory.h"
#include "synthetic/state/syntheticform.h"
#include "synthetic/syntheticwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// A number field that writes `member` of the synthetic settings.
template<typename Field, typename T>
Field *boundField(JobSettings &settings, const QString &title, const QString &name,
                  T SyntheticConfig::*member, QWidget *parent)
{
    // The member pointer picks both the starting value and, below, the place an edit is written
    // to, so the two can't drift apart.
    auto *field = new Field(title, settings.synthetic().*member, parent);
    // The prefix completes the short name: "samples" becomes "synthetic.sampling.samples".
    field->setObjectName(u"synthetic.sampling."_s + name);
    // `settings` is captured by reference and must outlive the field, while `member` is copied.
    // With `parent` as the context object, Qt drops the connection when the parent is destroyed.
    QObject::connect(field, &Field::valueEdited, parent, [&settings, member](auto value) {
        // The signal's value type comes from the field and T from the config member, so the
        // conversion is explicit. The inner lambda refers to the local `value` and must run before
        // editSynthetic() returns.
        settings.editSynthetic([&](SyntheticConfig &config) { config.*member = T(value); });
    });
    return field;
}

// Lays the widgets side by side in list order. The layout is returned without a parent: the caller
// has to add it to another layout, which then owns it.
QHBoxLayout *rowOf(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    return row;
}

} // namespace

// The settings and the run history are kept as references and must outlive this section; `home` is
// copied.
SyntheticSamplingSection::SyntheticSamplingSection(JobSettings &settings,
                                                   const RunHistory &runHistory,
                                                   const QString &home, QWidget *parent)
    : FormBlock(parent)
    , m_settings(settings)
    , m_runHistory(runHistory)
    , m_home(home)
{
    setObjectName(u"synthetic.sampling"_s);
    QVBoxLayout *column = contentLayout();
    column->setSpacing(14);
    column->addWidget(new SectionTitle(tr("Sampling"), this));

    m_samples = boundField<NumberField>(settings, tr("Samples"), u"samples"_s,
                                        &SyntheticConfig::numSamples, this);
    m_batch = boundField<NumberField>(settings, tr("Batch"), u"batch"_s,
                                      &SyntheticConfig::batchSize, this);
    m_seed = boundField<NumberField>(settings, tr("Seed"), u"seed"_s, &SyntheticConfig::seed, this);
    column->addLayout(rowOf({m_samples, m_batch, m_seed}));
    // One line serves both Samples and Batch; showProblems() joins their texts for it.
    m_rowProblem = problemLine(u"synthetic.sampling.problem"_s, this);
    column->addWidget(m_rowProblem);

    // Made empty because its text depends on the backend; sync() fills it in.
    m_batchExplainer = noteLabel({}, Theme::TextStyle::caption2, Theme::Color::secondary, this);
    m_batchExplainer->setObjectName(u"synthetic.sampling.batchExplainer"_s);
    column->addWidget(m_batchExplainer);

    m_useGenerationSettings = new ToggleRow(tr("Use custom generation settings"),
                                            settings.synthetic().useGenerationSettings, this);
    m_useGenerationSettings->setObjectName(u"synthetic.sampling.useGenerationSettings"_s);
    connect(m_useGenerationSettings, &ToggleRow::toggled, this, [this](bool on) {
        m_settings.editSynthetic([on](SyntheticConfig &c) { c.useGenerationSettings = on; });
    });
    column->addWidget(m_useGenerationSettings);

    // The generation fields have this widget as their parent, so a single setVisible() in sync()
    // shows or hides both rows of them together.
    m_generationRows = new QWidget(this);
    m_generationRows->setObjectName(u"synthetic.sampling.generationRows"_s);
    auto *rows = new QVBoxLayout(m_generationRows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(14);
    m_maxTokens = boundField<NumberField>(settings, tr("Tokens"), u"maxTokens"_s,
                                          &SyntheticConfig::maxTokens, m_generationRows);
    // The second argument of tr() is a hint for translators, to tell this "Temp" from other uses
    // of the word; it isn't shown.
    m_temperature = boundField<FloatingField>(settings, tr("Temp", "sampling temperature"),
                                              u"temperature"_s, &SyntheticConfig::temperature,
                                              m_generationRows);
    m_topP = boundField<FloatingField>(settings, tr("Top P"), u"topP"_s, &SyntheticConfig::topP,
                                       m_generationRows);
    m_minP = boundField<FloatingField>(settings, tr("Min P"), u"minP"_s, &SyntheticConfig::minP,
                                       m_generationRows);
    rows->addLayout(rowOf({m_maxTokens, m_temperature, m_topP, m_minP}));
    m_topK = boundField<NumberField>(settings, tr("Top K"), u"topK"_s, &SyntheticConfig::topK,
                                     m_generationRows);
    m_minTokensToKeep = boundField<NumberField>(settings, tr("Min Keep"), u"minTokensToKeep"_s,
                                                &SyntheticConfig::minTokensToKeep,
                                                m_generationRows);
    m_xtcProbability = boundField<FloatingField>(settings, tr("XTC Prob"), u"xtcProbability"_s,
                                                 &SyntheticConfig::xtcProbability,
                                                 m_generationRows);
    m_xtcThreshold = boundField<FloatingField>(settings, tr("XTC Threshold"), u"xtcThreshold"_s,
                                               &SyntheticConfig::xtcThreshold, m_generationRows);
    rows->addLayout(rowOf({m_topK, m_minTokensToKeep, m_xtcProbability, m_xtcThreshold}));
    column->addWidget(m_generationRows);

    // Made whether or not it applies. sync() decides from the config when it shows, separately
    // from the generation rows.
    m_omittedNote = noteLabel(tr("API requests will omit generation settings and let the provider "
                                 "or local server choose its defaults."),
                              Theme::TextStyle::callout, Theme::Color::secondary, this);
    m_omittedNote->setObjectName(u"synthetic.sampling.omittedNote"_s);
    column->addWidget(m_omittedNote);

    connect(&settings, &JobSettings::syntheticChanged, this,
            [this] { sync(m_settings.synthetic()); });
    // The runs to continue are listed again as the screen shows and as a generation ends.
    connect(&runHistory, &RunHistory::syntheticRunOutputsChanged, this,
            [this] { showProblems(m_settings.synthetic()); });
    // The number fields already have their starting values, but the explainer, the problem marks
    // and the visibility of the rows are first set here.
    sync(settings.synthetic());
}

// Carries the config into the controls, the opposite way to the editSynthetic() calls. A setting
// added to this section needs a line here too, or a change made elsewhere won't show.
void SyntheticSamplingSection::sync(const SyntheticConfig &config)
{
    m_samples->setValue(config.numSamples);
    m_batch->setValue(config.batchSize);
    showProblems(config);
    m_seed->setValue(config.seed);
    m_batchExplainer->setText(SyntheticForm::batchExplainer(config.backend));
    m_useGenerationSettings->setOn(config.useGenerationSettings);
    m_maxTokens->setValue(config.maxTokens);
    m_temperature->setValue(config.temperature);
    m_topP->setValue(config.topP);
    m_minP->setValue(config.minP);
    m_topK->setValue(config.topK);
    m_minTokensToKeep->setValue(config.minTokensToKeep);
    m_xtcProbability->setValue(config.xtcProbability);
    m_xtcThreshold->setValue(config.xtcThreshold);
    // Which rows apply is worked out from the config by SyntheticForm. The generation fields are
    // filled above even when hidden, so they hold current values once they appear.
    const SyntheticForm::SamplingRows rows = SyntheticForm::samplingRows(config);
    m_generationRows->setVisible(rows.generationFields);
    m_omittedNote->setVisible(rows.omittedSettingsNote);
}

// Needs both the config and the listed runs, and either can change alone. It is therefore called
// from sync() and also directly when the run outputs change, where refilling the other fields
// would be needless.
void SyntheticSamplingSection::showProblems(const SyntheticConfig &config)
{
    // A count the generation would be refused for: the caption turns red and the line under the
    // row says why.
    const std::optional<qsizetype> held
            = SyntheticProblems::heldRecords(config, m_runHistory.syntheticRunOutputs(), m_home);
    // Only the sample count is judged against the records held; the batch check below depends on
    // the config alone. `held` may be empty and is passed on as it is.
    const QString samples = SyntheticProblems::problem(config, u"numSamples"_s, held);
    const QString batch = SyntheticProblems::problem(config, u"batchSize"_s);
    m_samples->setProblem(samples);
    m_batch->setProblem(batch);
    // Trimming removes the joining space when a text is missing: with no samples problem and "B"
    // for batch, " B" becomes "B", and with neither, " " becomes empty. The QString() is needed
    // where + yields a string builder, which has no trimmed().
    showProblem(m_rowProblem, QString(samples + u' ' + batch).trimmed());
}

// Keeps a reference to the settings, which must outlive this section.
SyntheticSplitSection::SyntheticSplitSection(JobSettings &settings, QWidget *parent)
    : FormBlock(parent)
    , m_settings(settings)
{
    setObjectName(u"synthetic.splits"_s);
    QVBoxLayout *column = contentLayout();
    column->setSpacing(14);
    column->addWidget(new SectionTitle(tr("Splits"), this));
    m_valid = plainField(tr("Validation split"), u"synthetic.splits.valid"_s, this);
    m_test = plainField(tr("Test split"), u"synthetic.splits.test"_s, this);
    // textEdited comes from the user's typing and not from setText(), so text put in by the
    // program isn't written back as an edit. The text is stored as typed, without being parsed
    // here.
    connect(m_valid, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_settings.editSynthetic([&](SyntheticConfig &c) { c.validSplit = text; });
    });
    connect(m_test, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_settings.editSynthetic([&](SyntheticConfig &c) { c.testSplit = text; });
    });
    column->addLayout(rowOf({m_valid, m_test}));
    column->addWidget(noteLabel(tr("Leave split fields empty to write all generated examples to "
                                   "the train parquet."),
                                Theme::TextStyle::callout, Theme::Color::secondary, this));
    connect(&settings, &JobSettings::syntheticChanged, this,
            [this] { sync(m_settings.synthetic()); });
    // The fields are made without their text, so this call gives them the stored splits.
    sync(settings.synthetic());
}

void SyntheticSplitSection::sync(const SyntheticConfig &config)
{
    StoredText::show(m_valid, config.validSplit);
    StoredText::show(m_test, config.testSplit);
}

} // namespace tessarine
