#include "runs/state/comparisontable.h"

#include "model/chartcsv.h"
#include "model/coreguard.h"
#include "model/learningrateschedulekind.h"
#include "model/modelfamily.h"
#include "model/numbertext.h"
#include "model/optimizerkind.h"
#include "model/quantization.h"
#include "model/trainmode.h"
#include "model/traintype.h"
#include "monitoring/state/metriccardgroup.h"
#include "runs/state/runcomparison.h"
#include "runs/state/runcontent.h"

#include <QCoreApplication>

#include <functional>

using namespace Qt::StringLiterals;

namespace tessarine::ComparisonTable {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ComparisonTable", text);
}

using C = TrainingConfig;

// A setting of the form: its section and label as the form shows them, whether a run uses it,
// and its text.
struct Field
{
    const char *section;
    const char *label;
    std::function<bool(const C &)> applies;
    std::function<QString(const C &)> text;
};

bool always(const C &)
{
    return true;
}

bool uses(const C &c, TrainModeSetting setting)
{
    return traits(c.trainMode).uses(setting);
}

QString plain(const QString &text)
{
    return text.isEmpty() ? u"\u2014"_s : text;
}

QString onOff(bool on)
{
    return on ? u"on"_s : u"off"_s;
}

const QList<Field> &fields()
{
    static const QList<Field> all{
            {"Algorithm", "Algorithm", always, [](const C &c) { return title(c.trainMode); }},
            {"Algorithm", "Model family", always, [](const C &c) { return title(c.modelFamily); }},
            {"Fine-tune", "Fine-tune", always, [](const C &c) { return title(c.trainType); }},
            {"Fine-tune", "Layers", always,
             [](const C &c) { return NumberText::integer(c.numLayers); }},
            {"LoRA Settings", "Rank", always,
             [](const C &c) { return NumberText::integer(c.rank); }},
            {"LoRA Settings", "Scale", always,
             [](const C &c) { return NumberText::fixed(c.scale, 1); }},
            {"LoRA Settings", "Dropout", always,
             [](const C &c) { return NumberText::fixed(c.dropout, 3); }},
            {"Fine-tune", "Quantization", always, [](const C &c) { return title(c.quantization); }},
            {"Model And Data", "Model", always, [](const C &c) { return plain(c.model); }},
            {"Model And Data", "Dataset", always, [](const C &c) { return plain(c.data); }},
            {"Training Settings", "Optimizer", always,
             [](const C &c) { return title(c.optimizer); }},
            {"Training Settings", "Iterations", [](const C &c) { return c.epochs <= 0; },
             [](const C &c) { return NumberText::integer(c.iters); }},
            {"Training Settings", "Epochs", [](const C &c) { return c.epochs > 0; },
             [](const C &c) { return NumberText::integer(c.epochs); }},
            {"Training Settings", "Batch", always,
             [](const C &c) { return NumberText::integer(c.batchSize); }},
            {"Training Settings", "Max Seq", always,
             [](const C &c) { return NumberText::integer(c.maxSeqLength); }},
            {"Training Settings", "Seed", always,
             [](const C &c) { return NumberText::integer(c.seed); }},
            {"Training Settings", "Learning Rate", always,
             [](const C &c) { return NumberText::scientific(c.learningRate, 3); }},
            {"Training Settings", "LR Schedule", always,
             [](const C &c) {
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay
                                ? u"cosine decay"_s
                                : u"constant"_s;
             }},
            {"Training Settings", "Warmup",
             [](const C &c) {
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay;
             },
             [](const C &c) { return NumberText::integer(c.lrWarmupSteps); }},
            {"Training Settings", "Warmup Init",
             [](const C &c) {
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay;
             },
             [](const C &c) { return NumberText::scientific(c.lrWarmupInit, 2); }},
            {"Training Settings", "Decay Fraction",
             [](const C &c) {
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay;
             },
             [](const C &c) { return NumberText::fixed(c.lrDecayFraction, 2); }},
            {"Training Settings", "Final LR",
             [](const C &c) {
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay;
             },
             [](const C &c) { return NumberText::scientific(c.lrFinal, 2); }},
            {"Training Settings", "Report", always,
             [](const C &c) { return NumberText::integer(c.stepsPerReport); }},
            {"Training Settings", "Eval", always,
             [](const C &c) { return NumberText::integer(c.stepsPerEval); }},
            {"Training Settings", "Save", always,
             [](const C &c) { return NumberText::integer(c.saveEvery); }},
            {"Training Settings", "Val Batches", always,
             [](const C &c) { return NumberText::integer(c.valBatches); }},
            {"Training Settings", "Gradient checkpointing", always,
             [](const C &c) { return onOff(c.gradCheckpoint); }},
            {"Training Settings", "Gradient accumulation steps", always,
             [](const C &c) { return NumberText::integer(c.gradientAccumulationSteps); }},
            {"Training Settings", "Efficient long context", always,
             [](const C &c) { return onOff(c.efficientLongContext); }},
            {"Training Settings", "Sequence step size",
             [](const C &c) { return c.efficientLongContext; },
             [](const C &c) { return NumberText::integer(c.seqStepSize); }},
            {"Training Settings", "Mask prompt loss", always,
             [](const C &c) { return onOff(c.maskPrompt); }},
            {"Training Settings", "Evaluate test split", always,
             [](const C &c) { return onOff(c.test); }},
            {"Training Settings", "Test Batches", [](const C &c) { return c.test; },
             [](const C &c) { return NumberText::integer(c.testBatches); }},
            {"Preference And Judge", "Beta",
             [](const C &c) { return uses(c, TrainModeSetting::preferenceSection); },
             [](const C &c) { return NumberText::fixed(c.beta, 3); }},
            {"Preference And Judge", "Delta",
             [](const C &c) { return uses(c, TrainModeSetting::listsDelta); },
             [](const C &c) { return NumberText::fixed(c.delta, 1); }},
            {"Preference And Judge", "Reward Scale",
             [](const C &c) { return uses(c, TrainModeSetting::listsRewardScaling); },
             [](const C &c) { return NumberText::fixed(c.rewardScaling, 2); }},
            {"Preference And Judge", "Loss",
             [](const C &c) { return uses(c, TrainModeSetting::listsLossType); },
             [](const C &c) { return plain(c.dpoCpoLossType); }},
            {"Preference And Judge", "Reference model path",
             [](const C &c) { return uses(c, TrainModeSetting::referenceModel); },
             [](const C &c) { return plain(c.referenceModelPath); }},
            {"GRPO Generation And Rewards", "Group",
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return NumberText::integer(c.groupSize); }},
            {"GRPO Generation And Rewards", "Completion",
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return NumberText::integer(c.maxCompletionLength); }},
            {"GRPO Generation And Rewards", "Temp",
             [](const C &c) {
                 return uses(c, TrainModeSetting::grpoSection)
                        || uses(c, TrainModeSetting::onlineTemperature);
             },
             [](const C &c) { return NumberText::fixed(c.temperature, 2); }},
            {"GRPO Generation And Rewards", "Epsilon",
             [](const C &c) {
                 return uses(c, TrainModeSetting::grpoSection)
                        || uses(c, TrainModeSetting::onlineEpsilon);
             },
             [](const C &c) { return NumberText::scientific(c.epsilon, 2); }},
            {"GRPO Generation And Rewards", "Top P",
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return NumberText::fixed(c.topP, 2); }},
            {"GRPO Generation And Rewards", "Top K",
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return NumberText::integer(c.topK); }},
            {"GRPO Generation And Rewards", "Min P",
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return NumberText::fixed(c.minP, 2); }},
            {"GRPO Generation And Rewards", "Epsilon high",
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return plain(c.epsilonHigh); }},
            {"GRPO Generation And Rewards", "Custom reward function names, comma-separated",
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return plain(c.rewardFunctions); }},
            {"GRPO Generation And Rewards", "Reward weights, e.g. [2.0, 0.5, 0.5, 0.5, 0.5]",
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return plain(c.rewardWeights); }},
            {"Online Preference", "Judge model",
             [](const C &c) { return uses(c, TrainModeSetting::judge); },
             [](const C &c) { return plain(c.judge); }},
            {"Online Preference", "Alpha schedule",
             [](const C &c) { return uses(c, TrainModeSetting::alphaSchedule); },
             [](const C &c) { return plain(c.alpha); }},
            {"QAT", "Enable QAT projection", always, [](const C &c) { return onOff(c.qatEnable); }},
            {"QAT", "Bits", [](const C &c) { return c.qatEnable; },
             [](const C &c) { return NumberText::integer(c.qatBits); }},
            {"QAT", "Group", [](const C &c) { return c.qatEnable; },
             [](const C &c) { return NumberText::integer(c.qatGroupSize); }},
            {"QAT", "Start", [](const C &c) { return c.qatEnable; },
             [](const C &c) { return NumberText::integer(c.qatStartStep); }},
            {"QAT", "Interval", [](const C &c) { return c.qatEnable; },
             [](const C &c) { return NumberText::integer(c.qatInterval); }},
    };
    return all;
}

QString runName(const RunComparison &comparison, qsizetype index)
{
    return comparison.name(index);
}

} // namespace

QList<Setting> settings(const QList<std::optional<TrainingConfig>> &specs)
{
    QList<Setting> result;
    for (const Field &field : fields()) {
        Setting setting{tr(field.section), tr(field.label), {}};
        bool used = false;
        for (const std::optional<TrainingConfig> &spec : specs) {
            if (spec && field.applies(*spec)) {
                setting.values.append(field.text(*spec));
                used = true;
            } else {
                setting.values.append(u"\u2014"_s);
            }
        }
        if (used)
            result.append(setting);
    }
    return result;
}

QStringList defaultKeys(const RunComparison &comparison)
{
    QStringList keys;
    const QStringList all = comparison.keys();
    for (const QString &key : {u"loss"_s, u"val_loss"_s}) {
        if (all.contains(key))
            keys.append(key);
    }
    if (keys.isEmpty() && !all.isEmpty())
        keys.append(all.first());
    return keys;
}

Table table(const RunComparison &comparison, const QStringList &keys, bool unfold)
{
    Table result;
    QList<std::optional<TrainingConfig>> specs;
    for (const RunComparison::Run &run : comparison.runs())
        specs.append(run.run.spec);
    for (const Setting &setting : settings(specs)) {
        const bool same = std::all_of(setting.values.cbegin(), setting.values.cend(),
                                      [&](const QString &v) { return v == setting.values.first(); });
        (same ? result.identical : result.differing).append(setting);
    }
    result.headers = {tr("Run"), tr("Outcome"), tr("Steps")};
    const QList<Setting> shown = unfold ? result.differing + result.identical : result.differing;
    for (const Setting &setting : shown)
        result.headers.append(setting.label);
    for (const QString &key : keys) {
        result.headers.append(tr("Final %1").arg(key));
        result.headers.append(tr("Best %1").arg(key));
    }
    for (qsizetype r = 0; r < comparison.runs().size(); ++r) {
        const RunComparison::Run &run = comparison.runs().at(r);
        QStringList row{runName(comparison, r)};
        const auto outcome = RunContent::outcomeText(run.run, RunUse::none);
        row.append(outcome ? outcome->brief : u"\u2014"_s);
        // The last step any of its metrics reached.
        std::optional<qint64> last;
        if (run.columns) {
            for (const QString &key : run.columns->keys()) {
                const MetricColumn *column = run.columns->column(key);
                if (column && column->size() > 0)
                    last = std::max(last.value_or(column->steps.at(column->size() - 1)),
                                    column->steps.at(column->size() - 1));
            }
        }
        row.append(last ? NumberText::integer(*last) : u"\u2014"_s);
        for (const Setting &setting : shown)
            row.append(setting.values.at(r));
        for (const QString &key : keys) {
            const MetricColumn *column = run.columns ? run.columns->column(key) : nullptr;
            const std::optional<int> decimals = MetricCardGroup::figureDecimals(key);
            const auto text = [&](const std::optional<double> &value) {
                return value ? NumberText::metricValue(*value, decimals) : u"\u2014"_s;
            };
            const MetricDirection direction = metricDirection(key);
            row.append(text(column ? column->last : std::nullopt));
            row.append(text(!column                                ? std::nullopt
                            : direction == MetricDirection::lower  ? column->lowest
                            : direction == MetricDirection::higher ? column->highest
                                                                   : std::nullopt));
        }
        result.rows.append(row);
    }
    return result;
}

QByteArray csv(const Table &table)
{
    QStringList fields;
    for (const QString &header : table.headers)
        fields.append(ChartCsv::field(header));
    QByteArray out = ChartCsv::record(fields);
    for (const QStringList &row : table.rows) {
        fields.clear();
        for (const QString &cell : row)
            fields.append(ChartCsv::field(cell == u"\u2014"_s ? QString() : cell));
        out += ChartCsv::record(fields);
    }
    return out;
}

} // namespace tessarine::ComparisonTable
