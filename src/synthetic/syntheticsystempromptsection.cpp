/*
 * Edits the system prompt of the synthetic settings through one picker. What is typed goes to
 * JobSettings, and its syntheticChanged signal runs sync(), which updates the picker if its text
 * differs.
 */
#include "synthetic/syntheticsystempromptsection.h"

#include "controls/headerview.h"
#include "pickers/systempromptpicker.h"
#include "store/jobsettings.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

// The settings are kept as a reference and must outlive this section. The picker is made in the
// initializer list, so it exists before the connections and the sync() call below use it.
SyntheticSystemPromptSection::SyntheticSystemPromptSection(JobSettings &settings,
                                                           ModelCatalog &catalog, QWidget *parent)
    : FormBlock(parent)
    , m_settings(settings)
    , m_picker(new SystemPromptPicker(catalog, tr("System prompt text or file"), this))
{
    setObjectName(u"synthetic.systemPrompt"_s);
    contentLayout()->setSpacing(14);
    addWidget(new SectionTitle(tr("System Prompt"), this));
    addWidget(m_picker);
    connect(m_picker, &SystemPromptPicker::textEdited, this, [this](const QString &text) {
        m_settings.editSynthetic([&](SyntheticConfig &c) { c.systemPrompt = text; });
    });
    connect(&settings, &JobSettings::syntheticChanged, this, &SyntheticSystemPromptSection::sync);
    sync();
}

void SyntheticSystemPromptSection::sync()
{
    // Only a change from elsewhere (a loaded run) is shown: the editor keeps what is typed in it.
    if (m_picker->text() != m_settings.synthetic().systemPrompt)
        m_picker->setText(m_settings.synthetic().systemPrompt);
}

} // namespace tessarine
