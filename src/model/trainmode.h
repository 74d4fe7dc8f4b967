#pragma once

#include "model/valueset.h"

#include <QFlags>
#include <QStringView>

namespace tessarine {

// The training algorithm. The raw value is the run_spec.json value of "train_mode" and a piece of
// the automatic run-folder name.
enum class TrainMode { sft, dpo, cpo, orpo, grpo, onlineDPO, xpo, rlhfReinforce, ppo };

template<>
struct ValueSet<TrainMode>
{
    static constexpr bool hasTitles = true;
    static constexpr const char *titleContext = "TrainMode";
    static std::span<const ValueSetEntry<TrainMode>> entries()
    {
        static constexpr ValueSetEntry<TrainMode> table[] = {
                {TrainMode::sft, u"sft", "SFT"},
                {TrainMode::dpo, u"dpo", "DPO"},
                {TrainMode::cpo, u"cpo", "CPO"},
                {TrainMode::orpo, u"orpo", "ORPO"},
                {TrainMode::grpo, u"grpo", "GRPO"},
                {TrainMode::onlineDPO, u"online_dpo", QT_TRANSLATE_NOOP("TrainMode", "Online DPO")},
                {TrainMode::xpo, u"xpo", "XPO"},
                {TrainMode::rlhfReinforce, u"rlhf_reinforce",
                 QT_TRANSLATE_NOOP("TrainMode", "RLHF Reinforce")},
                {TrainMode::ppo, u"ppo", "PPO"},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

// What an algorithm uses beyond the settings of every run. The training form shows, a stored
// run's settings grid lists and run_spec.json carries only what the mode's row names.
enum class TrainModeSetting {
    // Trains against a frozen reference model (`needsReference`): its path in the preference
    // section and the run's settings, its weights in the memory estimate.
    referenceModel = 1 << 0,
    // A judge scores the completions (`needsJudge`): the online preference section, the judge in
    // run_spec.json and the display command, the judge's weights in the memory estimate.
    judge = 1 << 1,
    // Supports quantization-aware training (`supportsQAT`): the guide's "QAT" badge.
    quantizationAwareTraining = 1 << 2,
    // The preference section: beta, delta, reward scale, loss and the reference model path.
    preferenceSection = 1 << 3,
    // The GRPO section, and the "GRPO" group of a stored run's settings in place of "Preference
    // / RL".
    grpoSection = 1 << 4,
    // Rows of the online preference section beyond those every judged mode has.
    onlineTemperature = 1 << 5,
    onlineEpsilon = 1 << 6,
    judgeSystemPrompt = 1 << 7, // while the judge is an LLM
    alphaSchedule = 1 << 8,
    modePill = 1 << 9, // the mode's title beside the judge's
    // Rows of a stored run's "Preference / RL" group beyond beta (the preference section shows
    // every one of its values to each mode it shows for).
    listsLossType = 1 << 10,
    listsDelta = 1 << 11,
    listsRewardScaling = 1 << 12,
};
Q_DECLARE_FLAGS(TrainModeSettings, TrainModeSetting)
Q_DECLARE_OPERATORS_FOR_FLAGS(TrainModeSettings)

// One algorithm's row: its texts, the dataset it starts from and what it uses. The functions
// below read it, as does every place that shows or writes a setting for some modes only, so
// that an algorithm is added as its row (traits() does not build without one) and its contents.
struct TrainModeTraits
{
    // Marked for translation in the context "TrainMode"; family() and summary() translate them.
    const char *family;         // the group label: "Supervised", "Preference" or "RL / Online"
    const char *summary;        // one sentence shown with the mode
    QStringView defaultDataset; // the Hugging Face Hub dataset a configuration takes for the mode
    TrainModeSettings settings;

    bool uses(TrainModeSetting setting) const { return settings.testFlag(setting); }
};

TrainModeTraits traits(TrainMode mode);

// The group label: "Supervised", "Preference" or "RL / Online".
QString family(TrainMode mode);
// One sentence shown with the mode.
QString summary(TrainMode mode);
// The Hugging Face Hub dataset a configuration takes for the mode.
QString defaultDataset(TrainMode mode);
// The hint under the dataset field: "Default: " and the default dataset.
QString datasetHint(TrainMode mode);
// The mode trains against a frozen reference model.
bool needsReference(TrainMode mode);
// The mode uses a judge; only these modes write "judge" into run_spec.json.
bool needsJudge(TrainMode mode);
// The mode supports quantization-aware training.
bool supportsQAT(TrainMode mode);

} // namespace tessarine
