/*
 * Turns a comparison into a table with a row per run, in two parallel forms: text for the screen
 * and text for a CSV file. One list of form settings drives it: each entry knows when a
 * configuration uses it and how to word it. settings() applies that list to the runs'
 * configurations, table() sorts the results into differing and identical and adds outcome, steps
 * and metric figures, and csv() writes the file form. A thread-local flag, set only while a file
 * value is made, switches the wording helpers between the two forms. Cells are matched by position
 * throughout, so values, headers and rows must keep the same order.
 */
#include "runs/state/comparisontable.h"

#include "model/chartcsv.h"
#include "model/coreguard.h"
#include "model/learningrateschedulekind.h"
#include "model/modelfamily.h"
#include "model/numbertext.h"
#include "model/optimizerkind.h"
#include "model/quantization.h"
#include "model/trainingformlabels.h"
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

// Lends the free functions here a tr() whose translation context is "ComparisonTable", the same
// one onOff() names by hand.
struct ComparisonTableText
{
    Q_DECLARE_TR_FUNCTIONS(ComparisonTable)
};

using C = TrainingConfig;

// A setting of the form: the name of its control (which gives its section and label, as the form
// shows them), whether a run uses it, and its text.
struct Field
{
    const char *name;
    std::function<bool(const C &)> applies;
    std::function<QString(const C &)> text;
};

// The condition of settings every run has, whatever its mode or options; with it a setting is left
// out only when no run has a stored configuration.
bool always(const C &)
{
    return true;
}

// Asks the traits of the run's training mode, so a new mode gets the right rows here from its
// traits without a change to the list below.
bool uses(const C &c, TrainModeSetting setting)
{
    return traits(c.trainMode).uses(setting);
}

// An empty text shows as a dash, which would otherwise look like a cell that failed to fill. This
// holds for file values too; csv() turns the dash back into an empty cell.
QString plain(const QString &text)
{
    return text.isEmpty() ? u"\u2014"_s : text;
}

// Set while a setting's text is made for a file: its words then read as run_spec.json writes
// them, whatever the interface's language.
thread_local bool t_forFile = false;

// Works for each enum that has both a rawValue() and a title() overload. Which one is used depends
// on the flag at the moment of the call, so the result must not be cached across the two forms.
template<typename E>
QString named(E value)
{
    return t_forFile ? rawValue(value) : title(value);
}

// The file gets fixed English words, the screen translated ones. The third argument tells
// translators which sense of "on" and "off" is meant.
QString onOff(bool on)
{
    if (t_forFile)
        return on ? u"on"_s : u"off"_s;
    return on ? QCoreApplication::translate("ComparisonTable", "on", "a switch")
              : QCoreApplication::translate("ComparisonTable", "off", "a switch");
}

// The settings in the order in which they become columns. The name ties an entry to its form
// control: TrainingFormLabels finds the section and label by it, so it has to match the name used
// there.
const QList<Field> &fields()
{
    // Built once, on the first call. The lambdas make their text anew each time they run, so
    // neither the language nor the file flag is frozen into the list.
    static const QList<Field> all{
            {"mode", always, [](const C &c) { return named(c.trainMode); }},
            {"modelFamily", always, [](const C &c) { return named(c.modelFamily); }},
            {"trainType", always, [](const C &c) { return named(c.trainType); }},
            {"numLayers", always, [](const C &c) { return NumberText::integer(c.numLayers); }},
            {"rank", always, [](const C &c) { return NumberText::integer(c.rank); }},
            {"scale", always, [](const C &c) { return NumberText::fixed(c.scale, 1); }},
            {"dropout", always, [](const C &c) { return NumberText::fixed(c.dropout, 3); }},
            {"quantization", always, [](const C &c) { return named(c.quantization); }},
            {"model", always, [](const C &c) { return plain(c.model); }},
            {"data", always, [](const C &c) { return plain(c.data); }},
            {"optimizer", always, [](const C &c) { return named(c.optimizer); }},
            {"iters", [](const C &c) { return c.epochs <= 0; },
             [](const C &c) { return NumberText::integer(c.iters); }},
            {"epochs", [](const C &c) { return c.epochs > 0; },
             [](const C &c) { return NumberText::integer(c.epochs); }},
            {"batchSize", always, [](const C &c) { return NumberText::integer(c.batchSize); }},
            {"maxSeqLength", always, [](const C &c) { return NumberText::integer(c.maxSeqLength); }},
            {"seed", always, [](const C &c) { return NumberText::integer(c.seed); }},
            {"learningRate", always,
             [](const C &c) { return NumberText::scientific(c.learningRate, 3); }},
            {"learningRateSchedule", always,
             [](const C &c) {
                 if (t_forFile)
                     return rawValue(c.learningRateSchedule);
                 // Any schedule other than cosine decay reads as constant on screen, while the
                 // file branch above keeps the stored value.
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay
                                ? ComparisonTableText::tr("cosine decay")
                                : ComparisonTableText::tr("constant");
             }},
            {"lrWarmupSteps",
             [](const C &c) {
                 // The warm-up, decay and final rate settings share this condition: under another
                 // schedule they show a dash, even if the configuration holds numbers for them.
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay;
             },
             [](const C &c) { return NumberText::integer(c.lrWarmupSteps); }},
            {"lrWarmupInit",
             [](const C &c) {
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay;
             },
             [](const C &c) { return NumberText::scientific(c.lrWarmupInit, 2); }},
            {"lrDecayFraction",
             [](const C &c) {
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay;
             },
             [](const C &c) { return NumberText::fixed(c.lrDecayFraction, 2); }},
            {"lrFinal",
             [](const C &c) {
                 return c.learningRateSchedule == LearningRateScheduleKind::cosineDecay;
             },
             [](const C &c) { return NumberText::scientific(c.lrFinal, 2); }},
            {"stepsPerReport", always,
             [](const C &c) { return NumberText::integer(c.stepsPerReport); }},
            {"stepsPerEval", always, [](const C &c) { return NumberText::integer(c.stepsPerEval); }},
            {"saveEvery", always, [](const C &c) { return NumberText::integer(c.saveEvery); }},
            {"valBatches", always, [](const C &c) { return NumberText::integer(c.valBatches); }},
            {"gradCheckpoint", always, [](const C &c) { return onOff(c.gradCheckpoint); }},
            {"gradientAccumulationSteps", always,
             [](const C &c) { return NumberText::integer(c.gradientAccumulationSteps); }},
            {"efficientLongContext", always,
             [](const C &c) { return onOff(c.efficientLongContext); }},
            {"seqStepSize", [](const C &c) { return c.efficientLongContext; },
             [](const C &c) { return NumberText::integer(c.seqStepSize); }},
            {"maskPrompt", always, [](const C &c) { return onOff(c.maskPrompt); }},
            {"test", always, [](const C &c) { return onOff(c.test); }},
            {"testBatches", [](const C &c) { return c.test; },
             [](const C &c) { return NumberText::integer(c.testBatches); }},
            {"beta", [](const C &c) { return uses(c, TrainModeSetting::preferenceSection); },
             [](const C &c) { return NumberText::fixed(c.beta, 3); }},
            {"delta", [](const C &c) { return uses(c, TrainModeSetting::listsDelta); },
             [](const C &c) { return NumberText::fixed(c.delta, 1); }},
            // Listed where the form shows it (the preference section): the run's settings grid
            // lists it for RLHF Reinforce instead, whose form has no such field to change.
            {"rewardScaling",
             [](const C &c) { return uses(c, TrainModeSetting::preferenceSection); },
             [](const C &c) { return NumberText::fixed(c.rewardScaling, 2); }},
            {"dpoCpoLossType", [](const C &c) { return uses(c, TrainModeSetting::listsLossType); },
             [](const C &c) { return plain(c.dpoCpoLossType); }},
            // The form asks for a reference model in the preference section alone: the online
            // algorithms that train against one take it from elsewhere.
            {"referenceModelPath",
             [](const C &c) {
                 // Both must hold: a mode that uses a reference model but lacks the preference
                 // section gets no value here.
                 return uses(c, TrainModeSetting::preferenceSection)
                        && uses(c, TrainModeSetting::referenceModel);
             },
             [](const C &c) { return plain(c.referenceModelPath); }},
            {"groupSize", [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return NumberText::integer(c.groupSize); }},
            // The online preference section has a field of its own for it, beside the
            // judge: every judged mode shows it.
            {"maxCompletionLength",
             [](const C &c) {
                 return uses(c, TrainModeSetting::grpoSection) || uses(c, TrainModeSetting::judge);
             },
             [](const C &c) { return NumberText::integer(c.maxCompletionLength); }},
            {"temperature",
             [](const C &c) {
                 // Either trait is enough, so a mode without the GRPO section can still list its
                 // temperature; epsilon below follows the same pattern with a trait of its own.
                 return uses(c, TrainModeSetting::grpoSection)
                        || uses(c, TrainModeSetting::onlineTemperature);
             },
             [](const C &c) { return NumberText::fixed(c.temperature, 2); }},
            {"epsilon",
             [](const C &c) {
                 return uses(c, TrainModeSetting::grpoSection)
                        || uses(c, TrainModeSetting::onlineEpsilon);
             },
             [](const C &c) { return NumberText::scientific(c.epsilon, 2); }},
            {"topP", [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return NumberText::fixed(c.topP, 2); }},
            {"topK", [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return NumberText::integer(c.topK); }},
            {"minP", [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return NumberText::fixed(c.minP, 2); }},
            {"epsilonHigh", [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return plain(c.epsilonHigh); }},
            {"rewardFunctions", [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return plain(c.rewardFunctions); }},
            {"rewardWeights", [](const C &c) { return uses(c, TrainModeSetting::grpoSection); },
             [](const C &c) { return plain(c.rewardWeights); }},
            {"judge", [](const C &c) { return uses(c, TrainModeSetting::judge); },
             [](const C &c) { return plain(c.judge); }},
            {"alpha", [](const C &c) { return uses(c, TrainModeSetting::alphaSchedule); },
             [](const C &c) { return plain(c.alpha); }},
            {"qatEnable", always, [](const C &c) { return onOff(c.qatEnable); }},
            {"qatBits", [](const C &c) { return c.qatEnable; },
             [](const C &c) { return NumberText::integer(c.qatBits); }},
            {"qatGroupSize", [](const C &c) { return c.qatEnable; },
             [](const C &c) { return NumberText::integer(c.qatGroupSize); }},
            {"qatStartStep", [](const C &c) { return c.qatEnable; },
             [](const C &c) { return NumberText::integer(c.qatStartStep); }},
            {"qatInterval", [](const C &c) { return c.qatEnable; },
             [](const C &c) { return NumberText::integer(c.qatInterval); }},
    };
    return all;
}

QString runName(const RunComparison &comparison, qsizetype index)
{
    return comparison.name(index);
}

} // namespace

// The names alone, in column order and whether or not any run uses the setting; settings() gives
// the same order but drops the unused ones.
QStringList settingNames()
{
    QStringList names;
    for (const Field &field : fields())
        names.append(QString::fromLatin1(field.name));
    return names;
}

// One entry per setting that at least one configuration uses. In each entry, values and fileValues
// have exactly one item per element of `specs`, in the same order, which is what lets table() pick
// a run's cell by its row number.
QList<Setting> settings(const QList<std::optional<TrainingConfig>> &specs)
{
    QList<Setting> result;
    for (const Field &field : fields()) {
        const QString name = QString::fromLatin1(field.name);
        Setting setting{name,
                        TrainingFormLabels::title(TrainingFormLabels::section(name)),
                        TrainingFormLabels::label(name),
                        {},
                        {}};
        // Stays false when no run has a configuration or none uses the setting; the entry is then
        // dropped instead of becoming a column of dashes.
        bool used = false;
        for (const std::optional<TrainingConfig> &spec : specs) {
            if (spec && field.applies(*spec)) {
                setting.values.append(field.text(*spec));
                // The same function makes both texts and reads the flag as it runs. It goes up for
                // the second call only and comes down at once, since the next run's screen text is
                // made right after.
                t_forFile = true;
                setting.fileValues.append(field.text(*spec));
                t_forFile = false;
                used = true;
            } else {
                // A run without a stored configuration, or one that doesn't use this setting,
                // still takes its place in both lists. Take a run set by 1000 iterations beside
                // one set by 3 epochs: "iters" holds 1000 and a dash, "epochs" a dash and 3.
                setting.values.append(u"\u2014"_s);
                setting.fileValues.append(QString());
            }
        }
        if (used)
            result.append(setting);
    }
    return result;
}

// The metrics to start a comparison with: the training and validation loss, in that order, as far
// as the runs have them. If they have neither, the first key stands in, and the list is empty only
// when there are no keys at all.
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

// Puts the whole table together. Every row has three leading cells, one per shown setting and two
// per metric key, in the order of the headers: two settings and one key make seven columns.
// `unfold` adds the settings on which the runs agree.
Table table(const RunComparison &comparison, const QStringList &keys, bool unfold)
{
    Table result;
    // One element per run, empty where the run has no configuration, so that positions here are
    // row numbers below.
    QList<std::optional<TrainingConfig>> specs;
    for (const RunComparison::Run &run : comparison.runs())
        specs.append(run.run.spec);
    for (const Setting &setting : settings(specs)) {
        // Settings are compared by their screen text, dashes included. Ranks of 8, 8 and 16
        // differ, and so does a setting that only some runs use, but numbers that format alike
        // count as the same. With a single run everything is identical, so no setting shows unless
        // unfolded.
        const bool same = std::all_of(setting.values.cbegin(), setting.values.cend(),
                                      [&](const QString &v) { return v == setting.values.first(); });
        (same ? result.identical : result.differing).append(setting);
    }
    result.headers = {ComparisonTableText::tr("Run"), ComparisonTableText::tr("Outcome"),
                      ComparisonTableText::tr("Steps")};
    // Untranslated, so that the file's columns have the same names in every interface language.
    result.fileHeaders = {u"Run"_s, u"Outcome"_s, u"Steps"_s};
    // The differing settings come first, so unfolding adds columns after them and moves none of
    // them.
    const QList<Setting> shown = unfold ? result.differing + result.identical : result.differing;
    for (const Setting &setting : shown) {
        result.headers.append(setting.label);
        result.fileHeaders.append(TrainingFormLabels::sourceLabel(setting.name));
    }
    // Each key adds its final and then its best figure; the cells at the end of the row loop have
    // to be added in this order.
    for (const QString &key : keys) {
        result.headers.append(ComparisonTableText::tr("Final %1").arg(key));
        result.headers.append(ComparisonTableText::tr("Best %1").arg(key));
        result.fileHeaders.append(u"Final "_s + key);
        result.fileHeaders.append(u"Best "_s + key);
    }
    for (qsizetype r = 0; r < comparison.runs().size(); ++r) {
        const RunComparison::Run &run = comparison.runs().at(r);
        QStringList row{runName(comparison, r)};
        // No outcome to tell gives a dash, as any other missing value does.
        const auto outcome = RunContent::outcomeText(run.run, RunUse::none);
        row.append(outcome ? outcome->brief : u"\u2014"_s);
        // The last step any of its metrics reached.
        std::optional<qint64> last;
        if (run.columns) {
            // Metrics may be logged at different intervals, so the furthest step over all of them
            // counts, not only over the chosen keys. A loss ending at step 200 and a validation
            // loss ending at 150 give 200. Empty columns are passed over, since they have no last
            // step to read.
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
        // The name, outcome and steps go into the file as they are shown; from here on the two
        // rows take their cells from different texts.
        QStringList fileRow = row.mid(0, 3);
        for (const Setting &setting : shown)
            fileRow.append(setting.fileValues.at(r));
        for (const QString &key : keys) {
            // Null when the run has no columns or lacks this metric. Both figures are then empty,
            // and the cells are still added to keep the row in step with the headers.
            const MetricColumn *column = run.columns ? run.columns->column(key) : nullptr;
            // Rounding for the screen only: the file gets its figures through ChartCsv::number()
            // without these decimals.
            const std::optional<int> decimals = MetricCardGroup::figureDecimals(key);
            const auto text = [&](const std::optional<double> &value) {
                return value ? NumberText::metricValue(*value, decimals) : u"\u2014"_s;
            };
            const MetricDirection direction = metricDirection(key);
            const std::optional<double> final = column ? column->last : std::nullopt;
            // What is best depends on the metric: the lowest value where lower is better, the
            // highest where higher is better. A metric with neither direction has no best, and its
            // cell stays without a figure.
            const std::optional<double> best = !column ? std::nullopt
                                               : direction == MetricDirection::lower
                                                       ? column->lowest
                                               : direction == MetricDirection::higher
                                                       ? column->highest
                                                       : std::nullopt;
            row.append(text(final));
            row.append(text(best));
            for (const std::optional<double> &value : {final, best})
                fileRow.append(value ? ChartCsv::number(*value) : QString());
        }
        result.rows.append(row);
        result.fileRows.append(fileRow);
    }
    return result;
}

// Writes the file form of a table, a header record and then one record per run; the screen texts
// aren't used. Each cell passes through ChartCsv::field() before the record is joined.
QByteArray csv(const Table &table)
{
    QStringList fields;
    for (const QString &header : table.fileHeaders)
        fields.append(ChartCsv::field(header));
    QByteArray out = ChartCsv::record(fields);
    for (const QStringList &row : table.fileRows) {
        fields.clear();
        // A dash stands for "nothing" on screen but would be text in a column of numbers, so it
        // becomes an empty cell. It can come from the outcome, the steps or an empty setting
        // worded by plain().
        for (const QString &cell : row)
            fields.append(ChartCsv::field(cell == u"\u2014"_s ? QString() : cell));
        out += ChartCsv::record(fields);
    }
    return out;
}

} // namespace tessarine::ComparisonTable
