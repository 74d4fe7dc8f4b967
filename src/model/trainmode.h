#pragma once

#include "model/valueset.h"

namespace tessarine {

// The training algorithm. The raw value is the run_spec.json value of "train_mode" and a piece of
// the automatic run-folder name.
enum class TrainMode { sft, dpo, cpo, orpo, grpo, onlineDPO, xpo, rlhfReinforce, ppo };

template<>
struct ValueSet<TrainMode>
{
    static constexpr bool hasTitles = true;
    static std::span<const ValueSetEntry<TrainMode>> entries()
    {
        static constexpr ValueSetEntry<TrainMode> table[] = {
                {TrainMode::sft, u"sft", u"SFT"},
                {TrainMode::dpo, u"dpo", u"DPO"},
                {TrainMode::cpo, u"cpo", u"CPO"},
                {TrainMode::orpo, u"orpo", u"ORPO"},
                {TrainMode::grpo, u"grpo", u"GRPO"},
                {TrainMode::onlineDPO, u"online_dpo", u"Online DPO"},
                {TrainMode::xpo, u"xpo", u"XPO"},
                {TrainMode::rlhfReinforce, u"rlhf_reinforce", u"RLHF Reinforce"},
                {TrainMode::ppo, u"ppo", u"PPO"},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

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
