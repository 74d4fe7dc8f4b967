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

struct ComparisonTableText
{
    Q_DECLARE_TR_FUNCTIONS(ComparisonTable)
};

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
    return on ? QCoreApplication::translate("ComparisonTable", "on", "a switch")
              : QCoreApplication::translate("ComparisonTable", "off", "a switch");
}

const QList<Field> &fields()
{
    static const QList<Field> all{
            {QT_TRANSLATE_NOOP("ComparisonTable", "Algorithm"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Algorithm"), always,
             [](const C &c) { return title(c.trainMode); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Algorithm"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Model family"), always,
             [](const C &c) { return title(c.modelFamily); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Fine-tune"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Fine-tune"), always,
             [](const C &c) { return title(c.trainType); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Fine-tune"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Layers"), always,
             [](const C &c) { return NumberText::integer(c.numLayers); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "LoRA Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Rank"), always,
             [](const C &c) { return NumberText::integer(c.rank); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "LoRA Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Scale"), always,
             [](const C &c) { return NumberText::fixed(c.scale, 1); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "LoRA Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Dropout"), always,
             [](const C &c) { return NumberText::fixed(c.dropout, 3); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Fine-tune"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Quantization"), always,
             [](const C &c) { return title(c.quantization); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Model And Data"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Model"), always,
             [](const C &c) { return plain(c.model); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Model And Data"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Dataset"), always,
             [](const C &c) { return plain(c.data); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Optimizer"), always,
             [](const C &c) { return title(c.optimizer); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Iterations"),
             [](const C &c) { return c.epochs <= 0; },
             [](const C &c) { return NumberText::integer(c.iters); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Epochs"), [](const C &c) { return c.epochs > 0; },
             [](const C &c) { return NumberText::integer(c.epochs); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Batch"), always,
             [](const C &c) { return NumberText::integer(c.batchSize); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Max Seq"), always,
             [](const C &c) { return NumberText::integer(c.maxSeqLength); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Seed"), always,
             [](const C &c) { return NumberText::integer(c.seed); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Learning Rate"), always,
             [](const C &c) { return NumberText::scientific(c.learningRate, 3); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "LR Schedule"), always,
             [](const C &c) {
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay
                                ? ComparisonTableText::tr("cosine decay")
                                : ComparisonTableText::tr("constant");
             }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Warmup"),
             [](const C &c) {
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay;
             },
             [](const C &c) { return NumberText::integer(c.lrWarmupSteps); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Warmup Init"),
             [](const C &c) {
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay;
             },
             [](const C &c) { return NumberText::scientific(c.lrWarmupInit, 2); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Decay Fraction"),
             [](const C &c) {
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay;
             },
             [](const C &c) { return NumberText::fixed(c.lrDecayFraction, 2); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Final LR"),
             [](const C &c) {
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay;
             },
             [](const C &c) { return NumberText::scientific(c.lrFinal, 2); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Report"), always,
             [](const C &c) { return NumberText::integer(c.stepsPerReport); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Eval"), always,
             [](const C &c) { return NumberText::integer(c.stepsPerEval); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Save"), always,
             [](const C &c) { return NumberText::integer(c.saveEvery); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Val Batches"), always,
             [](const C &c) { return NumberText::integer(c.valBatches); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Gradient checkpointing"), always,
             [](const C &c) { return onOff(c.gradCheckpoint); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Gradient accumulation steps"), always,
             [](const C &c) { return NumberText::integer(c.gradientAccumulationSteps); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Efficient long context"), always,
             [](const C &c) { return onOff(c.efficientLongContext); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Sequence step size"),
             [](const C &c) { return c.efficientLongContext; },
             [](const C &c) { return NumberText::integer(c.seqStepSize); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Mask prompt loss"), always,
             [](const C &c) { return onOff(c.maskPrompt); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Evaluate test split"), always,
             [](const C &c) { return onOff(c.test); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Training Settings"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Test Batches"), [](const C &c) { return c.test; },
             [](const C &c) { return NumberText::integer(c.testBatches); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Preference And Judge"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Beta"),
             [](const C &c) { return uses(c, TrainModeSetting::preferenceSection); },
             [](const C &c) { return NumberText::fixed(c.beta, 3); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Preference And Judge"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Delta"),
             [](const C &c) { return uses(c, TrainModeSetting::listsDelta); },
             [](const C &c) { return NumberText::fixed(c.delta, 1); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Preference And Judge"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Reward Scale"),
             [](const C &c) { return uses(c, TrainModeSetting::listsRewardScaling); },
             [](const C &c) { return NumberText::fixed(c.rewardScaling, 2); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Preference And Judge"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Loss"),
             [](const C &c) { return uses(c, TrainModeSetting::listsLossType); },
             [](const C &c) { return plain(c.dpoCpoLossType); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Preference And Judge"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Reference model path"),
             [](const C &c) { return uses(c, TrainModeSetting::referenceModel); },
             [](const C &c) { return plain(c.referenceModelPath); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "GRPO Generation And Rewards"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Group"),
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return NumberText::integer(c.groupSize); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "GRPO Generation And Rewards"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Completion"),
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return NumberText::integer(c.maxCompletionLength); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "GRPO Generation And Rewards"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Temp"),
             [](const C &c) {
                 return uses(c, TrainModeSetting::grpoSection)
                        || uses(c, TrainModeSetting::onlineTemperature);
             },
             [](const C &c) { return NumberText::fixed(c.temperature, 2); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "GRPO Generation And Rewards"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Epsilon"),
             [](const C &c) {
                 return uses(c, TrainModeSetting::grpoSection)
                        || uses(c, TrainModeSetting::onlineEpsilon);
             },
             [](const C &c) { return NumberText::scientific(c.epsilon, 2); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "GRPO Generation And Rewards"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Top P"),
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return NumberText::fixed(c.topP, 2); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "GRPO Generation And Rewards"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Top K"),
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return NumberText::integer(c.topK); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "GRPO Generation And Rewards"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Min P"),
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return NumberText::fixed(c.minP, 2); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "GRPO Generation And Rewards"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Epsilon high"),
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return plain(c.epsilonHigh); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "GRPO Generation And Rewards"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Custom reward function names, comma-separated"),
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return plain(c.rewardFunctions); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "GRPO Generation And Rewards"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Reward weights, e.g. [2.0, 0.5, 0.5, 0.5, 0.5]"),
             [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return plain(c.rewardWeights); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Online Preference"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Judge model"),
             [](const C &c) { return uses(c, TrainModeSetting::judge); },
             [](const C &c) { return plain(c.judge); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "Online Preference"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Alpha schedule"),
             [](const C &c) { return uses(c, TrainModeSetting::alphaSchedule); },
             [](const C &c) { return plain(c.alpha); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "QAT"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Enable QAT projection"), always,
             [](const C &c) { return onOff(c.qatEnable); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "QAT"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Bits"), [](const C &c) { return c.qatEnable; },
             [](const C &c) { return NumberText::integer(c.qatBits); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "QAT"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Group"), [](const C &c) { return c.qatEnable; },
             [](const C &c) { return NumberText::integer(c.qatGroupSize); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "QAT"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Start"), [](const C &c) { return c.qatEnable; },
             [](const C &c) { return NumberText::integer(c.qatStartStep); }},
            {QT_TRANSLATE_NOOP("ComparisonTable", "QAT"),
             QT_TRANSLATE_NOOP("ComparisonTable", "Interval"),
             [](const C &c) { return c.qatEnable; },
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
        Setting setting{ComparisonTableText::tr(field.section),
                        ComparisonTableText::tr(field.label),
                        {}};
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
    result.headers = {ComparisonTableText::tr("Run"), ComparisonTableText::tr("Outcome"),
                      ComparisonTableText::tr("Steps")};
    const QList<Setting> shown = unfold ? result.differing + result.identical : result.differing;
    for (const Setting &setting : shown)
        result.headers.append(setting.label);
    for (const QString &key : keys) {
        result.headers.append(ComparisonTableText::tr("Final %1").arg(key));
        result.headers.append(ComparisonTableText::tr("Best %1").arg(key));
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
