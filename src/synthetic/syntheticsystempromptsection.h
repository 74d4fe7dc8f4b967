#pragma once

#include "controls/glasscard.h"

namespace tessarine {

class JobSettings;
class ModelCatalog;
class SystemPromptPicker;

// The system prompt of the generation job, typed or taken from the saved prompts.
// objectName: "synthetic.systemPrompt".
class SyntheticSystemPromptSection : public FormBlock
{
    Q_OBJECT

public:
    SyntheticSystemPromptSection(JobSettings &settings, ModelCatalog &catalog,
                                 QWidget *parent = nullptr);

private:
    void sync();

    JobSettings &m_settings;
    SystemPromptPicker *m_picker;
};

} // namespace tessarine
