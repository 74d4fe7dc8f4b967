/*
 * Turns a training configuration into the titled rows of the settings grid, holding no state of
 * its own. groups() lists the groups every run has, then appends the one that belongs to the train
 * mode, then the one for quantization-aware training. The small row makers at the top turn each
 * kind of value into text, so the group builders only choose keys, values and decimals. Which
 * optional rows appear follows from the mode's traits, not from mode names tested here, and in
 * several cases also from the value not being empty.
 */
#include "runs/state/settingsgridcontent.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/optimizerkind.h"
#include "model/quantization.h"
#include "model/traintype.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine::SettingsGridContent {

namespace {

// Exists only to give the free functions here a tr() whose translation context is
// "SettingsGridContent"; changing that context would detach the existing translations.
struct SettingsGridText
{
    Q_DECLARE_TR_FUNCTIONS(SettingsGridContent)
};

Row text(const QString &key, const QString &value)
{
    // The dash stands only for an empty string; a value of blanks is shown as it is.
    return {key, value.isEmpty() ? u"\u2014"_s : value};
}

Row integer(const QString &key, qint64 value)
{
    return {key, NumberText::integer(value)};
}

Row fixed(const QString &key, double value, int decimals)
{
    return {key, NumberText::fixed(value, decimals)};
}

Row toggle(const QString &key, bool on)
{
    // The second argument of tr() tells translators which "on" and "off" are meant and is part of
    // the lookup, so changing it loses the translation.
    return {key,
            on ? SettingsGridText::tr("on", "a switch") : SettingsGridText::tr("off", "a switch")};
}

Group algorithm(const TrainingConfig &spec)
{
    Group group{SettingsGridText::tr("Algorithm"),
                {text(SettingsGridText::tr("Mode"), title(spec.trainMode)),
                 text(SettingsGridText::tr("Family"), family(spec.trainMode)),
                 text(SettingsGridText::tr("Train type"), title(spec.trainType)),
                 text(SettingsGridText::tr("Optimizer"), title(spec.optimizer)),
                 text(SettingsGridText::tr("Quantization"), title(spec.quantization))}};
    // The row needs both a mode that uses a reference model and a path. A path kept from another
    // mode is not shown, and an empty path leaves the row out instead of showing a dash. The judge
    // row below follows the same rule.
    if (needsReference(spec.trainMode) && !spec.referenceModelPath.isEmpty())
        group.rows.append(text(SettingsGridText::tr("Reference model"), spec.referenceModelPath));
    if (needsJudge(spec.trainMode) && !spec.judge.isEmpty())
        group.rows.append(text(SettingsGridText::tr("Judge"), spec.judge));
    return group;
}

Group grpo(const TrainingConfig &spec)
{
    // The title is a plain literal, not a tr() text, so it reads the same in every language.
    Group group{u"GRPO"_s,
                {integer(SettingsGridText::tr("Group size"), spec.groupSize),
                 fixed(SettingsGridText::tr("ε (epsilon)"), spec.epsilon, 4)}};
    // This value is a text, where empty means no row. It is appended before the remaining rows so
    // that it stands directly under ε.
    if (!spec.epsilonHigh.isEmpty())
        group.rows.append(text(SettingsGridText::tr("ε high"), spec.epsilonHigh));
    group.rows += {text(SettingsGridText::tr("Loss type"), spec.grpoLossType),
                   integer(SettingsGridText::tr("Max completion length"), spec.maxCompletionLength),
                   fixed(SettingsGridText::tr("Temperature"), spec.temperature, 2),
                   fixed(SettingsGridText::tr("Top-p"), spec.topP, 2),
                   integer(SettingsGridText::tr("Top-k"), spec.topK),
                   fixed(SettingsGridText::tr("Min-p"), spec.minP, 2)};
    return group;
}

Group preference(const TrainingConfig &spec)
{
    // The traits are fetched once and asked for each optional row; β is the one row that every
    // mode reaching this group gets.
    const TrainModeTraits mode = traits(spec.trainMode);
    Group group{SettingsGridText::tr("Preference / RL"),
                {fixed(SettingsGridText::tr("β (beta)"), spec.beta, 3)}};
    if (mode.uses(TrainModeSetting::listsLossType))
        group.rows.append(text(SettingsGridText::tr("Loss type"), spec.dpoCpoLossType));
    if (mode.uses(TrainModeSetting::listsDelta))
        group.rows.append(fixed(SettingsGridText::tr("δ (delta)"), spec.delta, 1));
    // The judge trait decides here, and an empty α leaves the row out, whereas δ and the reward
    // scaling are numbers and show whenever their trait is set.
    if (mode.uses(TrainModeSetting::judge) && !spec.alpha.isEmpty())
        group.rows.append(text(SettingsGridText::tr("α (alpha)"), spec.alpha));
    if (mode.uses(TrainModeSetting::listsRewardScaling))
        group.rows.append(fixed(SettingsGridText::tr("Reward scaling"), spec.rewardScaling, 2));
    return group;
}

} // namespace

QString scheduleLabel(const TrainingConfig &spec)
{
    // Every kind other than cosine decay reads as constant, so a further schedule kind needs a
    // branch of its own here.
    if (spec.learningRateSchedule != LearningRateScheduleKind::cosineDecay)
        return SettingsGridText::tr("constant", "a learning-rate schedule");
    // All three values go into one arg() call, which fills the places in a single pass; chained
    // calls would search the values already inserted for further place markers.
    return SettingsGridText::tr("cosine decay (warmup %1, init %2, final %3)")
            .arg(NumberText::integer(spec.lrWarmupSteps),
                 NumberText::scientific(spec.lrWarmupInit, 2),
                 NumberText::scientific(spec.lrFinal, 2));
}

QList<Group> groups(const TrainingConfig &spec)
{
    // A positive epoch count takes precedence over the iterations: 3 epochs with 600 iterations
    // gives the row "Epochs" with 3, while 0 epochs gives "Iterations" with 600. Key and value
    // must test the same flag.
    const bool byEpochs = spec.epochs > 0;
    QList<Group> result{
            {SettingsGridText::tr("Model & Data"),
             {text(SettingsGridText::tr("Model"), spec.model),
              text(SettingsGridText::tr("Dataset"), spec.data),
              text(SettingsGridText::tr("Adapter path"), spec.adapterPath)}},
            algorithm(spec),
            {SettingsGridText::tr("Optimisation"),
             {text(SettingsGridText::tr("Learning rate"),
                   NumberText::scientific(spec.learningRate, 3)),
              text(SettingsGridText::tr("LR schedule"), scheduleLabel(spec)),
              integer(SettingsGridText::tr("Batch size"), spec.batchSize),
              integer(SettingsGridText::tr("Grad accumulation"), spec.gradientAccumulationSteps),
              integer(byEpochs ? SettingsGridText::tr("Epochs") : SettingsGridText::tr("Iterations"),
                      byEpochs ? spec.epochs : spec.iters),
              integer(SettingsGridText::tr("Val batches"), spec.valBatches),
              integer(SettingsGridText::tr("Max seq length"), spec.maxSeqLength)}},
            {SettingsGridText::tr("LoRA Parameters"),
             {integer(SettingsGridText::tr("Rank"), spec.rank),
              fixed(SettingsGridText::tr("Scale"), spec.scale, 1),
              fixed(SettingsGridText::tr("Dropout"), spec.dropout, 3)}},
            {SettingsGridText::tr("Reporting & Saving"),
             {integer(SettingsGridText::tr("Steps per report"), spec.stepsPerReport),
              integer(SettingsGridText::tr("Steps per eval"), spec.stepsPerEval),
              integer(SettingsGridText::tr("Save every"), spec.saveEvery)}},
            {SettingsGridText::tr("Toggles"),
             {toggle(SettingsGridText::tr("Grad checkpoint"), spec.gradCheckpoint),
              toggle(SettingsGridText::tr("Efficient long context"), spec.efficientLongContext),
              toggle(SettingsGridText::tr("Mask prompt"), spec.maskPrompt),
              toggle(SettingsGridText::tr("Fuse"), spec.fuse)}},
    };
    // The group of the algorithm's own settings: none for a mode without any (SFT).
    const TrainModeTraits mode = traits(spec.trainMode);
    // GRPO is tested first, so a mode gets at most one group of its own: one with both the GRPO
    // section and a judge shows only the GRPO group.
    if (mode.uses(TrainModeSetting::grpoSection))
        result.append(grpo(spec));
    else if (mode.settings.testAnyFlags(TrainModeSetting::preferenceSection
                                        | TrainModeSetting::judge))
        result.append(preference(spec));
    // Without this switch the stored bits, group size, start step and interval are not shown,
    // whatever they hold.
    if (spec.qatEnable) {
        result.append({SettingsGridText::tr("Quantization-Aware Training"),
                       {integer(SettingsGridText::tr("Bits"), spec.qatBits),
                        integer(SettingsGridText::tr("Group size"), spec.qatGroupSize),
                        integer(SettingsGridText::tr("Start step"), spec.qatStartStep),
                        integer(SettingsGridText::tr("Interval"), spec.qatInterval)}});
    }
    return result;
}

} // namespace tessarine::SettingsGridContent
