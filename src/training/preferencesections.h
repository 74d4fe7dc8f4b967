#pragma once

#include "model/grporewardfunction.h"
#include "training/boundsection.h"

#include <functional>

class QLabel;

namespace tessarine {

class SymbolView;

// Beta, delta, reward scale, loss and reference model of DPO, CPO, ORPO and GRPO.
class PreferenceSection : public BoundSection
{
    Q_OBJECT

public:
    explicit PreferenceSection(JobSettings &settings, QWidget *parent = nullptr);
};

// One default reward function of the GRPO checklist; a click anywhere on it toggles it.
// objectNames: "reward.icon", "reward.title", "reward.name", "reward.summary".
class GRPORewardFunctionRow : public GlassCard
{
    Q_OBJECT

public:
    GRPORewardFunctionRow(const GRPORewardFunction &reward, QWidget *parent = nullptr);

    const GRPORewardFunction &reward() const { return m_reward; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

private:
    GRPORewardFunction m_reward;
    bool m_selected = false;
    SymbolView *m_icon;
};

// GRPO's sampling, loss and reward functions.
class GRPOSection : public BoundSection
{
    Q_OBJECT

public:
    explicit GRPOSection(JobSettings &settings, QWidget *parent = nullptr);

    // Replaces the file picker in tests: given the picker's parent, gives the chosen file's path,
    // or nothing when the user cancelled.
    using FilePicker = std::function<QString(QWidget *)>;
    void setFilePicker(FilePicker picker) { m_filePicker = std::move(picker); }

private:
    void importRewardFile();

    FilePicker m_filePicker;
};

// Sampling, judge and alpha of Online DPO, XPO, RLHF Reinforce and PPO.
class OnlinePreferenceSection : public BoundSection
{
    Q_OBJECT

public:
    explicit OnlinePreferenceSection(JobSettings &settings, QWidget *parent = nullptr);
};

// The dataset columns the job reads.
class DatasetMappingSection : public BoundSection
{
    Q_OBJECT

public:
    explicit DatasetMappingSection(JobSettings &settings, QWidget *parent = nullptr);
};

// Quantization-aware training.
class QATSection : public BoundSection
{
    Q_OBJECT

public:
    explicit QATSection(JobSettings &settings, QWidget *parent = nullptr);
};

} // namespace tessarine
