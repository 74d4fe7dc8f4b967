#include "guide/state/guidescreencontent.h"

using namespace Qt::StringLiterals;

namespace tessarine {

QList<GuideBadge> algorithmCardBadges(TrainMode mode)
{
    QList<GuideBadge> badges;
    if (needsReference(mode))
        badges.append({u"Reference"_s, u"person.2"_s});
    if (needsJudge(mode))
        badges.append({u"Judge"_s, u"scales"_s});
    if (supportsQAT(mode))
        badges.append({u"QAT"_s, u"cpu"_s});
    return badges;
}

QList<FoundationCard> foundationCards()
{
    using Kind = GuideSelection::Kind;
    return {
            {u"Adaptation methods"_s, u"LoRA · DoRA · Full"_s, u"square.stack.3d.up"_s,
             GuideSelection::forTopic(Kind::adaptation)},
            {u"Optimizers"_s, u"Adam · AdamW · Muon"_s, u"function"_s,
             GuideSelection::forTopic(Kind::optimizers)},
            {u"Quantization & QAT"_s, u"4 / 6 / 8 / MXFP4 + QAT hook"_s, u"cpu"_s,
             GuideSelection::forTopic(Kind::quantization)},
    };
}

QString algorithmCardHint(TrainMode mode)
{
    return u"Opens the "_s + title(mode) + u" article and makes "_s + title(mode)
           + u" the algorithm of the Train screen"_s;
}

void applyAlgorithmCard(TrainingConfig &config, TrainMode mode)
{
    config.trainMode = mode;
    config.applyDefaultDataset(mode);
}

QStringList GuideText::introParagraphs()
{
    return {
            u"The `velotune` package offers nine training algorithms in three families: "
            "**supervised** (SFT), **preference** (DPO, CPO, ORPO) and **reinforcement / "
            "online** (GRPO, Online DPO, XPO, RLHF-REINFORCE, PPO). Click a card under **Training "
            "loops** below to open its full article; the click also makes it the algorithm of "
            "the Train screen, whose dataset follows to that algorithm's default when it is one "
            "of the built-in ones."_s,
            u"Under **Foundations** you find the pieces that do not depend on the choice of "
            "loss: the **adaptation method**, which decides which tensors are trainable (LoRA, "
            "DoRA or full); the **optimizer**, which turns gradients into updates (Adam, AdamW, "
            "Muon); the **load-time quantisation** of the base model (4, 6 or 8 bit, or MXFP4); "
            "and **quantization-aware training**, which simulates a quantised forward pass so "
            "that the trained adapter survives quantisation at deployment."_s,
    };
}

} // namespace tessarine
