#include "runs/state/settingsgridcontent.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/optimizerkind.h"
#include "model/quantization.h"
#include "model/traintype.h"

using namespace Qt::StringLiterals;

namespace tessarine::SettingsGridContent {

namespace {

Row text(const QString &key, const QString &value)
{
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
    return {key, on ? u"on"_s : u"off"_s};
}

Group algorithm(const TrainingConfig &spec)
{
    Group group{u"Algorithm"_s,
                {text(u"Mode"_s, title(spec.trainMode)), text(u"Family"_s, family(spec.trainMode)),
                 text(u"Train type"_s, title(spec.trainType)),
                 text(u"Optimizer"_s, title(spec.optimizer)),
                 text(u"Quantization"_s, title(spec.quantization))}};
    if (needsReference(spec.trainMode) && !spec.referenceModelPath.isEmpty())
        group.rows.append(text(u"Reference model"_s, spec.referenceModelPath));
    if (needsJudge(spec.trainMode) && !spec.judge.isEmpty())
        group.rows.append(text(u"Judge"_s, spec.judge));
    return group;
}

Group grpo(const TrainingConfig &spec)
{
    Group group{u"GRPO"_s,
                {integer(u"Group size"_s, spec.groupSize),
                 fixed(u"\u03b5 (epsilon)"_s, spec.epsilon, 4)}};
    if (!spec.epsilonHigh.isEmpty())
        group.rows.append(text(u"\u03b5 high"_s, spec.epsilonHigh));
    group.rows += {text(u"Loss type"_s, spec.grpoLossType),
                   integer(u"Max completion length"_s, spec.maxCompletionLength),
                   fixed(u"Temperature"_s, spec.temperature, 2),
                   fixed(u"Top-p"_s, spec.topP, 2),
                   integer(u"Top-k"_s, spec.topK),
                   fixed(u"Min-p"_s, spec.minP, 2)};
    return group;
}

Group preference(const TrainingConfig &spec)
{
    const TrainModeTraits mode = traits(spec.trainMode);
    Group group{u"Preference / RL"_s, {fixed(u"\u03b2 (beta)"_s, spec.beta, 3)}};
    if (mode.uses(TrainModeSetting::listsLossType))
        group.rows.append(text(u"Loss type"_s, spec.dpoCpoLossType));
    if (mode.uses(TrainModeSetting::listsDelta))
        group.rows.append(fixed(u"\u03b4 (delta)"_s, spec.delta, 1));
    if (mode.uses(TrainModeSetting::judge) && !spec.alpha.isEmpty())
        group.rows.append(text(u"\u03b1 (alpha)"_s, spec.alpha));
    if (mode.uses(TrainModeSetting::listsRewardScaling))
        group.rows.append(fixed(u"Reward scaling"_s, spec.rewardScaling, 2));
    return group;
}

} // namespace

QString scheduleLabel(const TrainingConfig &spec)
{
    if (spec.learningRateSchedule != LearningRateScheduleKind::cosineDecay)
        return u"constant"_s;
    return u"cosine decay (warmup "_s + NumberText::integer(spec.lrWarmupSteps) + u", init "_s
           + NumberText::scientific(spec.lrWarmupInit, 2) + u", final "_s
           + NumberText::scientific(spec.lrFinal, 2) + u')';
}

QList<Group> groups(const TrainingConfig &spec)
{
    const bool byEpochs = spec.epochs > 0;
    QList<Group> result{
            {u"Model & Data"_s,
             {text(u"Model"_s, spec.model), text(u"Dataset"_s, spec.data),
              text(u"Adapter path"_s, spec.adapterPath)}},
            algorithm(spec),
            {u"Optimisation"_s,
             {text(u"Learning rate"_s, NumberText::scientific(spec.learningRate, 3)),
              text(u"LR schedule"_s, scheduleLabel(spec)), integer(u"Batch size"_s, spec.batchSize),
              integer(u"Grad accumulation"_s, spec.gradientAccumulationSteps),
              integer(byEpochs ? u"Epochs"_s : u"Iterations"_s, byEpochs ? spec.epochs : spec.iters),
              integer(u"Val batches"_s, spec.valBatches),
              integer(u"Max seq length"_s, spec.maxSeqLength)}},
            {u"LoRA Parameters"_s,
             {integer(u"Rank"_s, spec.rank), fixed(u"Scale"_s, spec.scale, 1),
              fixed(u"Dropout"_s, spec.dropout, 3)}},
            {u"Reporting & Saving"_s,
             {integer(u"Steps per report"_s, spec.stepsPerReport),
              integer(u"Steps per eval"_s, spec.stepsPerEval),
              integer(u"Save every"_s, spec.saveEvery)}},
            {u"Toggles"_s,
             {toggle(u"Grad checkpoint"_s, spec.gradCheckpoint),
              toggle(u"Efficient long context"_s, spec.efficientLongContext),
              toggle(u"Mask prompt"_s, spec.maskPrompt), toggle(u"Fuse"_s, spec.fuse)}},
    };
    // The group of the algorithm's own settings: none for a mode without any (SFT).
    const TrainModeTraits mode = traits(spec.trainMode);
    if (mode.uses(TrainModeSetting::grpoSection))
        result.append(grpo(spec));
    else if (mode.settings.testAnyFlags(TrainModeSetting::preferenceSection
                                        | TrainModeSetting::judge))
        result.append(preference(spec));
    if (spec.qatEnable) {
        result.append(
                {u"Quantization-Aware Training"_s,
                 {integer(u"Bits"_s, spec.qatBits), integer(u"Group size"_s, spec.qatGroupSize),
                  integer(u"Start step"_s, spec.qatStartStep),
                  integer(u"Interval"_s, spec.qatInterval)}});
    }
    return result;
}

} // namespace tessarine::SettingsGridContent
