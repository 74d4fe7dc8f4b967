/*
 * Supplies the guide screen's own wording, the algorithm badges and the foundation cards, and
 * writes a chosen algorithm into a training configuration. Translatable texts are looked up when a
 * function is called, so a result is in the language installed at that moment and does not follow
 * a later switch. No state is kept between calls: applyAlgorithmCard() changes the configuration
 * passed to it, and the other functions just return new values.
 */
#include "guide/state/guidescreencontent.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Exists for its static tr(): the free functions below have no class of their own to give them a
// translation context. Translations are stored under this name, so renaming it loses them.
struct GuideScreenText
{
    Q_DECLARE_TR_FUNCTIONS(AlgorithmGuideView)
};

} // namespace

QList<GuideBadge> algorithmCardBadges(TrainMode mode)
{
    // Filled in a fixed order: a mode that passes all three tests shows reference, judge, QAT, and
    // one that passes none gets an empty list.
    QList<GuideBadge> badges;
    if (needsReference(mode))
        badges.append(
                {GuideScreenText::tr("Reference", "a model the algorithm needs"), u"person.2"_s});
    if (needsJudge(mode))
        badges.append({GuideScreenText::tr("Judge", "a model the algorithm needs"), u"scales"_s});
    if (supportsQAT(mode))
        badges.append({GuideScreenText::tr("QAT"), u"cpu"_s});
    return badges;
}

QList<FoundationCard> foundationCards()
{
    using Kind = GuideSelection::Kind;
    // forTopic() sets the mode to sft as a filler that comparison and hashing ignore, so these
    // selections equal any others of the same topic.
    return {
            {GuideScreenText::tr("Adaptation methods"), GuideScreenText::tr("LoRA · DoRA · Full"),
             u"square.stack.3d.up"_s, GuideSelection::forTopic(Kind::adaptation)},
            {GuideScreenText::tr("Optimizers"), u"Adam · AdamW · Muon"_s, u"function"_s,
             GuideSelection::forTopic(Kind::optimizers)},
            {GuideScreenText::tr("Quantization & QAT"),
             GuideScreenText::tr("4 / 6 / 8 / MXFP4 + QAT hook"), u"cpu"_s,
             GuideSelection::forTopic(Kind::quantization)},
    };
}

QString algorithmCardHint(TrainMode mode)
{
    // One arg() call fills both places, since QString replaces every occurrence of the
    // lowest-numbered marker.
    return GuideScreenText::tr(
                   "Opens the %1 article and makes %1 the algorithm of the Train screen")
            .arg(title(mode));
}

void applyAlgorithmCard(TrainingConfig &config, TrainMode mode)
{
    config.trainMode = mode;
    config.applyDefaultDataset(mode);
}

QString GuideText::title()
{
    return GuideScreenText::tr("Algorithm Guide");
}

QString GuideText::subtitle()
{
    return GuideScreenText::tr("A long-form reference for every training loop in velotune");
}

QString GuideText::introHeading()
{
    return GuideScreenText::tr("How to read this page");
}

QString GuideText::trainingLoops()
{
    return GuideScreenText::tr("Training loops");
}

QString GuideText::foundations()
{
    return GuideScreenText::tr("Foundations");
}

QStringList GuideText::introParagraphs()
{
    // Adjacent literals join into one source string, which is also the translation key: changing a
    // word anywhere in a paragraph makes it a new entry to translate.
    return {
            QCoreApplication::translate(
                    "GuideArticle",
                    "The `velotune` package offers nine training algorithms in three families: "
                    "**supervised** (SFT), **preference** (DPO, CPO, ORPO) and **reinforcement / "
                    "online** (GRPO, Online DPO, XPO, RLHF-REINFORCE, PPO). Click a card under "
                    "**Training "
                    "loops** below to open its full article; the click also makes it the algorithm "
                    "of "
                    "the Train screen, whose dataset follows to that algorithm's default when it "
                    "is one "
                    "of the built-in ones."),
            QCoreApplication::translate(
                    "GuideArticle",
                    "Under **Foundations** you find the pieces that do not depend on the choice of "
                    "loss: the **adaptation method**, which decides which tensors are trainable "
                    "(LoRA, "
                    "DoRA or full); the **optimizer**, which turns gradients into updates (Adam, "
                    "AdamW, "
                    "Muon); the **load-time quantisation** of the base model (4, 6 or 8 bit, or "
                    "MXFP4); "
                    "and **quantization-aware training**, which simulates a quantised forward pass "
                    "so "
                    "that the trained adapter survives quantisation at deployment."),
    };
}

} // namespace tessarine
