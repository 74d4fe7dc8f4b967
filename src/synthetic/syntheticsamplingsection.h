#pragma once

#include "controls/glasscard.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace tessarine {

class FloatingField;
class JobSettings;
class NumberField;
class ToggleRow;
struct SyntheticConfig;

// How many examples, the batch and seed, and the custom generation values with their switch;
// explains for the chosen backend what Batch does. objectNames: "synthetic.sampling.<field>".
class SyntheticSamplingSection : public FormBlock
{
    Q_OBJECT

public:
    explicit SyntheticSamplingSection(JobSettings &settings, QWidget *parent = nullptr);

private:
    void sync(const SyntheticConfig &config);

    JobSettings &m_settings;
    NumberField *m_samples;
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
