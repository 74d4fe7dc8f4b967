#pragma once

#include "controls/glasscard.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace tessarine {

class FloatingField;
class JobSettings;
class NumberField;
class RunHistory;
class ToggleRow;
struct SyntheticConfig;

// How many examples, the batch and seed, and the custom generation values with their switch;
// explains for the chosen backend what Batch does. A count a generation would be refused for is
// marked and said under the row; Samples is, too, when it would add nothing to the run being
// continued, by that run's records as `runHistory` last listed them (`home` stands for a "~" in
// its folder). objectNames: "synthetic.sampling.<field>", the line "synthetic.sampling.problem".
class SyntheticSamplingSection : public FormBlock
{
    Q_OBJECT

public:
    SyntheticSamplingSection(JobSettings &settings, const RunHistory &runHistory,
                             const QString &home, QWidget *parent = nullptr);

private:
    void sync(const SyntheticConfig &config);
    void showProblems(const SyntheticConfig &config);

    JobSettings &m_settings;
    const RunHistory &m_runHistory;
    QString m_home;
    NumberField *m_samples;
    // Why Samples or Batch would be refused, under their row.
    QLabel *m_rowProblem;
    NumberField *m_batch;
    NumberField *m_seed;
    QLabel *m_batchExplainer;
    ToggleRow *m_useGenerationSettings;
    QWidget *m_generationRows;
    NumberField *m_maxTokens;
    FloatingField *m_temperature;
    FloatingField *m_topP;
    FloatingField *m_minP;
    NumberField *m_topK;
    NumberField *m_minTokensToKeep;
    FloatingField *m_xtcProbability;
    FloatingField *m_xtcThreshold;
    QLabel *m_omittedNote;
};

// The validation and test splits of the generated dataset, as free text.
// objectNames: "synthetic.splits.valid", "synthetic.splits.test".
class SyntheticSplitSection : public FormBlock
{
    Q_OBJECT

public:
    explicit SyntheticSplitSection(JobSettings &settings, QWidget *parent = nullptr);

private:
    void sync(const SyntheticConfig &config);

    JobSettings &m_settings;
    QLineEdit *m_valid;
    QLineEdit *m_test;
};

} // namespace tessarine
