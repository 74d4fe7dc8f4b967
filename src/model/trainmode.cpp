/*
 * Describes each training mode by one constant row of texts, default dataset and setting flags,
 * and answers questions about a mode from that row. The modes differ only in traits(); the other
 * functions call it and then pick a member or test a flag. Rows hold untranslated text, and
 * translation happens on each call, so the result follows the translators installed at that
 * moment.
 */
#include "model/trainmode.h"

#include "model/coreguard.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine {

TrainModeTraits traits(TrainMode mode)
{
    using enum TrainModeSetting;
    // Shared by six modes. The returned row only points at its texts, which stay valid after the
    // return because they are string literals.
    static constexpr QStringView humanLike = u"mlx-community/Human-Like-DPO";
    // One row a mode, every member given: a mode without its row, or a row without a member,
    // does not build (-Werror=switch and -Werror=missing-field-initializers, in every build).
    switch (mode) {
    // The macro only marks a text for extraction and leaves it as it is. Its context must equal
    // the one family() and summary() pass to translate(), or the lookup misses and the English
    // source text appears.
    case TrainMode::sft:
        return {QT_TRANSLATE_NOOP("TrainMode", "Supervised"),
                QT_TRANSLATE_NOOP("TrainMode", "Learns from prompt/completion or chat examples. "
                                               "Best first step for style, "
                                               "domain, and instruction following."),
                u"mlx-community/ORVELLE-v2-Instruct-5K", quantizationAwareTraining};
    case TrainMode::dpo:
        return {QT_TRANSLATE_NOOP("TrainMode", "Preference"),
                QT_TRANSLATE_NOOP("TrainMode", "Optimizes chosen responses over rejected responses "
                                               "using a frozen reference "
                                               "model."),
                humanLike,
                referenceModel | quantizationAwareTraining | preferenceSection | listsLossType};
    // Without the referenceModel flag, needsReference() is false here although the mode shares the
    // preference section with DPO. The flags add up to 8 + 1024 + 2048 = 3080, in which bit 1, the
    // reference model, is clear.
    case TrainMode::cpo:
        return {QT_TRANSLATE_NOOP("TrainMode", "Preference"),
                QT_TRANSLATE_NOOP("TrainMode", "Preference optimization without a separate "
                                               "reference model path in the main "
                                               "loop."),
                humanLike, preferenceSection | listsLossType | listsDelta};
    case TrainMode::orpo:
        return {QT_TRANSLATE_NOOP("TrainMode", "Preference"),
                QT_TRANSLATE_NOOP("TrainMode", "Combines supervised learning and preference odds "
                                               "into one efficient preference "
                                               "objective."),
                u"mlx-community/Orvellified-Qwen3-dpo-v1-flat",
                quantizationAwareTraining | preferenceSection | listsDelta};
    // Carries both the preference and the GRPO section, and no judge, so needsJudge() is false
    // although the group label is that of the judged modes.
    case TrainMode::grpo:
        return {QT_TRANSLATE_NOOP("TrainMode", "RL / Online"),
                QT_TRANSLATE_NOOP("TrainMode", "Generates groups of completions and improves "
                                               "behavior with reward functions."),
                u"mlx-community/Dolci-Think-RL-7B-2k",
                referenceModel | preferenceSection | grpoSection};
    case TrainMode::onlineDPO:
        return {QT_TRANSLATE_NOOP("TrainMode", "RL / Online"),
                QT_TRANSLATE_NOOP(
                        "TrainMode",
                        "Samples completions during training and uses a judge to create online "
                        "preferences."),
                humanLike,
                referenceModel | judge | onlineTemperature | judgeSystemPrompt | modePill};
    // The flags of online DPO plus alphaSchedule.
    case TrainMode::xpo:
        return {QT_TRANSLATE_NOOP("TrainMode", "RL / Online"),
                QT_TRANSLATE_NOOP(
                        "TrainMode",
                        "Online preference optimization variant with an alpha control for update "
                        "strength."),
                humanLike,
                referenceModel | judge | onlineTemperature | judgeSystemPrompt | alphaSchedule
                        | modePill};
    // Judged, but without the temperature and judge prompt rows that the other three judged modes
    // have.
    case TrainMode::rlhfReinforce:
        return {QT_TRANSLATE_NOOP("TrainMode", "RL / Online"),
                QT_TRANSLATE_NOOP("TrainMode",
                                  "Policy-gradient style RLHF loop using judge rewards."),
                humanLike, referenceModel | judge | listsRewardScaling};
    // The one mode with the epsilon row.
    case TrainMode::ppo:
        return {QT_TRANSLATE_NOOP("TrainMode", "RL / Online"),
                QT_TRANSLATE_NOOP(
                        "TrainMode",
                        "Classic clipped policy optimization with reference and judge feedback."),
                humanLike,
                referenceModel | judge | onlineTemperature | onlineEpsilon | judgeSystemPrompt};
    }
    // Every enumerator returns above, so this is reached only by a value cast from an unchecked
    // number, which is undefined behaviour: callers must pass a real enumerator. A `default` label
    // instead would silence the compiler's check for a missing row.
    Q_UNREACHABLE();
    return {};
}

QString family(TrainMode mode)
{
    return QCoreApplication::translate("TrainMode", traits(mode).family);
}

QString summary(TrainMode mode)
{
    return QCoreApplication::translate("TrainMode", traits(mode).summary);
}

QString defaultDataset(TrainMode mode)
{
    return detail::literal(traits(mode).defaultDataset);
}

QString datasetHint(TrainMode mode)
{
    // The dataset is filled in after translation, so translators see only the pattern. For SFT the
    // untranslated hint reads "Default: mlx-community/ORVELLE-v2-Instruct-5K".
    return QCoreApplication::translate("TrainMode", "Default: %1").arg(defaultDataset(mode));
}

bool needsReference(TrainMode mode)
{
    // False for SFT, CPO and ORPO, true for the other six.
    return traits(mode).uses(TrainModeSetting::referenceModel);
}

bool needsJudge(TrainMode mode)
{
    return traits(mode).uses(TrainModeSetting::judge);
}

bool supportsQAT(TrainMode mode)
{
    // True for SFT, DPO and ORPO only; a new mode stays unsupported until its row names the flag.
    return traits(mode).uses(TrainModeSetting::quantizationAwareTraining);
}

} // namespace tessarine
