#include "model/trainmode.h"

#include "model/coreguard.h"

using namespace Qt::StringLiterals;

namespace tessarine {

QString family(TrainMode mode)
{
    switch (mode) {
    case TrainMode::sft:
        return u"Supervised"_s;
    case TrainMode::dpo:
    case TrainMode::cpo:
    case TrainMode::orpo:
        return u"Preference"_s;
    case TrainMode::grpo:
    case TrainMode::onlineDPO:
    case TrainMode::xpo:
    case TrainMode::rlhfReinforce:
    case TrainMode::ppo:
        break;
    }
    return u"RL / Online"_s;
}

QString summary(TrainMode mode)
{
    switch (mode) {
    case TrainMode::sft:
        return u"Learns from prompt/completion or chat examples. Best first step for style, "
               "domain, and instruction following."_s;
    case TrainMode::dpo:
        return u"Optimizes chosen responses over rejected responses using a frozen reference "
               "model."_s;
    case TrainMode::cpo:
        return u"Preference optimization without a separate reference model path in the main "
               "loop."_s;
    case TrainMode::orpo:
        return u"Combines supervised learning and preference odds into one efficient preference "
               "objective."_s;
    case TrainMode::grpo:
        return u"Generates groups of completions and improves behavior with reward functions."_s;
    case TrainMode::onlineDPO:
        return u"Samples completions during training and uses a judge to create online "
               "preferences."_s;
    case TrainMode::xpo:
        return u"Online preference optimization variant with an alpha control for update "
               "strength."_s;
    case TrainMode::rlhfReinforce:
        return u"Policy-gradient style RLHF loop using judge rewards."_s;
    case TrainMode::ppo:
        break;
    }
    return u"Classic clipped policy optimization with reference and judge feedback."_s;
}

QString defaultDataset(TrainMode mode)
{
    switch (mode) {
    case TrainMode::sft:
        return u"mlx-community/ORVELLE-v2-Instruct-5K"_s;
    case TrainMode::orpo:
        return u"mlx-community/Orvellified-Qwen3-dpo-v1-flat"_s;
    case TrainMode::grpo:
        return u"mlx-community/Dolci-Think-RL-7B-2k"_s;
    case TrainMode::dpo:
    case TrainMode::cpo:
    case TrainMode::onlineDPO:
    case TrainMode::xpo:
    case TrainMode::rlhfReinforce:
    case TrainMode::ppo:
        break;
    }
    return u"mlx-community/Human-Like-DPO"_s;
}

QString datasetHint(TrainMode mode)
{
    return u"Default: "_s + defaultDataset(mode);
}

bool needsReference(TrainMode mode)
{
    return mode != TrainMode::sft && mode != TrainMode::cpo && mode != TrainMode::orpo;
}

bool needsJudge(TrainMode mode)
{
    return mode == TrainMode::onlineDPO || mode == TrainMode::xpo
           || mode == TrainMode::rlhfReinforce || mode == TrainMode::ppo;
}

bool supportsQAT(TrainMode mode)
{
    return mode == TrainMode::sft || mode == TrainMode::dpo || mode == TrainMode::orpo;
}

} // namespace tessarine
