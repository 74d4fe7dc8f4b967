// run_spec.json: the writer, the lenient reader and the display command of TrainingConfig.
#include "model/trainingconfig.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/runfilenames.h"
#include "model/specfields.h"
#include "model/specfiles.h"
#include "model/specjson.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

using C = TrainingConfig;
using Field = SpecFields::Field<C>;
using SpecFields::TextWrite;

// One flag per quantization: the file says which one is loaded by the flag that is true.
struct LoadInFlag
{
    // Used both to write the flag and to read it back, so the two directions cannot drift apart.
    QString key;
    Quantization quantization;
};

// The order is the priority when reading: a file with both load_in_4bits and load_in_8bits true
// loads as four bits.
const std::array<LoadInFlag, 4> &loadInFlags()
{
    static const std::array<LoadInFlag, 4> flags{{
            {u"load_in_4bits"_s, Quantization::fourBit},
            {u"load_in_6bits"_s, Quantization::sixBit},
            {u"load_in_8bits"_s, Quantization::eightBit},
            {u"load_in_mxfp4"_s, Quantization::mxfp4},
    }};
    return flags;
}

// The first flag that is true wins; when all four are there and false, nothing is quantized;
// otherwise the quantization stays as it was.
void readQuantization(const QJsonObject &object, Quantization &quantization)
{
    bool allPresentAndFalse = true;
    for (const LoadInFlag &flag : loadInFlags()) {
        // A missing key gives an undefined value, which is no bool, so it counts the same as a
        // flag of the wrong type. A file with three false flags and no load_in_mxfp4 therefore
        // keeps the quantization passed in, while four false flags turn it off.
        const QJsonValue value = object.value(flag.key);
        if (value.isBool() && value.toBool()) {
            quantization = flag.quantization;
            return;
        }
        if (!value.isBool())
            allPresentAndFalse = false;
    }
    if (allPresentAndFalse)
        quantization = Quantization::none;
}

// lr_schedule: written only for a cosine decay, read only under a known schedule name.
const QString scheduleNameKey = u"name"_s;

// Nests three levels: the schedule holds the arguments row, which holds the decay table. The rows
// written out by hand here carry a reader, a writer and a check, in that order. The check has to
// refuse what the reader would pass over, because the strict reader runs the checks first and then
// reads leniently; a condition changed in one belongs in the other too.
Field learningRateSchedule()
{
    // The decay fraction travels in an object of its own inside the arguments.
    const SpecFields::Table<C> decay{
            SpecFields::writtenAs(SpecFields::number(u"iters_fraction"_s, &C::lrDecayFraction),
                                  [](const C &c) -> std::optional<QJsonValue> {
                                      // The file gets a fraction between 0 and 1, so 1.5 is
                                      // written as 1, while the configuration keeps what was
                                      // typed.
                                      return std::clamp(c.lrDecayFraction, 0.0, 1.0);
                                  }),
    };
    const Field arguments{
            u"arguments"_s,
            [decay](const QJsonValue &value, C &c) {
                // Fewer than three arguments say nothing usable.
                if (!value.isArray() || value.toArray().size() < 3)
                    return;
                // The three values are applied one by one. When the first gives no number,
                // learningRate keeps what it had, and the decay object and the final rate are
                // still taken.
                const QJsonArray list = value.toArray();
                if (auto rate = SpecJson::doubleValue(list.at(0)))
                    c.learningRate = *rate;
                if (list.at(1).isObject())
                    SpecFields::read(decay, list.at(1).toObject(), c);
                if (auto finalRate = SpecJson::doubleValue(list.at(2)))
                    c.lrFinal = *finalRate;
            },
            [decay](const C &c) -> std::optional<QJsonValue> {
                // Position carries the meaning here: starting rate, decay object, final rate. The
                // reader takes them from 0, 1 and 2 in the same order.
                return QJsonArray{c.learningRate, SpecFields::written(decay, c), c.lrFinal};
            },
            [decay](const QJsonValue &value) -> std::optional<SpecFields::Unusable> {
                const QString wants = QCoreApplication::translate("SpecFields",
                                                                  "a list of three values");
                if (!value.isArray() || value.toArray().size() < 3)
                    return SpecFields::Unusable{QString(), wants, value};
                const QJsonArray list = value.toArray();
                // Positions 0 and 2 are the two rates. They are checked before the object between
                // them, so a list with several unusable values is reported by a rate first, under
                // a key such as "[2]".
                for (const qsizetype index : {0, 2}) {
                    if (!SpecJson::doubleValue(list.at(index)))
                        return SpecFields::Unusable{u"[%1]"_s.arg(index),
                                                    QCoreApplication::translate("SpecFields",
                                                                                "a number"),
                                                    list.at(index)};
                }
                if (!list.at(1).isObject())
                    return SpecFields::Unusable{u"[1]"_s,
                                                QCoreApplication::translate("SpecFields",
                                                                            "an object"),
                                                list.at(1)};
                if (auto found = SpecFields::firstUnusable(decay, list.at(1).toObject())) {
                    // Puts the position before the inner key, so that an unusable fraction is
                    // named "[1].iters_fraction".
                    found->key = u"[1]."_s + found->key;
                    return found;
                }
                return std::nullopt;
            }};
    // The reader, writer and check below outlive this function and each hold the pointer, so they
    // share one table instead of copying it three times.
    const auto members = std::make_shared<const SpecFields::Table<C>>(SpecFields::Table<C>{
            SpecFields::valueSet(scheduleNameKey, &C::learningRateSchedule),
            SpecFields::writtenAs(SpecFields::integer(u"warmup"_s, &C::lrWarmupSteps),
                                  [](const C &c) -> std::optional<QJsonValue> {
                                      // A negative warmup is written as 0 steps; -5 in the
                                      // configuration becomes 0 in the file.
                                      return std::max<qint64>(0, c.lrWarmupSteps);
                                  }),
            SpecFields::number(u"warmup_init"_s, &C::lrWarmupInit),
            arguments,
    });
    return {u"lr_schedule"_s,
            [members](const QJsonValue &value, C &c) {
                if (!value.isObject())
                    return;
                const QJsonObject schedule = value.toObject();
                const QJsonValue name = schedule.value(scheduleNameKey);
                // An unknown schedule is ignored whole, its warmup included.
                if (!name.isString() || !fromRawValue<LearningRateScheduleKind>(name.toString()))
                    return;
                SpecFields::read(*members, schedule, c);
            },
            [members](const C &c) -> std::optional<QJsonValue> {
                if (c.learningRateSchedule != LearningRateScheduleKind::cosineDecay)
                    return std::nullopt;
                return SpecFields::written(*members, c);
            },
            [members](const QJsonValue &value) -> std::optional<SpecFields::Unusable> {
                if (!value.isObject())
                    return SpecFields::Unusable{QString(),
                                                QCoreApplication::translate("SpecFields",
                                                                            "an object"),
                                                value};
                const QJsonObject schedule = value.toObject();
                // Without a known name the reader passes over the whole schedule.
                if (!schedule.contains(scheduleNameKey))
                    return SpecFields::Unusable{scheduleNameKey,
                                                SpecFields::oneOfRawValues<LearningRateScheduleKind>(),
                                                QJsonValue(QJsonValue::Undefined)};
                return SpecFields::firstUnusable(*members, schedule);
            }};
}

// Every key of run_spec.json, in the order the reader applies them: where two keys set one
// member, the later one wins (the nested LoRA values lose to flat ones, and a schedule's values
// win over learning_rate and the flat schedule keys). `texts` says how the optional texts are
// written.
SpecFields::Table<C> makeTrainingTable(TextWrite texts)
{
    using namespace SpecFields;
    // The order matters for reading, as the later of two rows for one member wins. A new row that
    // shares a member with another must be placed with that in mind; others can stand anywhere.
    Table<C> rows{
            userPath(text(u"model"_s, &C::model), &C::model),
            valueSet(u"model_family"_s, &C::modelFamily),
            writeOnly<C>(u"train"_s, [](const C &) { return QJsonValue(true); }),
            valueSet(u"train_type"_s, &C::trainType),
            valueSet(u"train_mode"_s, &C::trainMode),
            valueSet(u"optimizer"_s, &C::optimizer),
            userPath(text(u"data"_s, &C::data), &C::data),
            integer(u"seed"_s, &C::seed),
            integer(u"num_layers"_s, &C::numLayers),
            integer(u"batch_size"_s, &C::batchSize),
            integer(u"gradient_accumulation_steps"_s, &C::gradientAccumulationSteps),
            integer(u"val_batches"_s, &C::valBatches),
            number(u"learning_rate"_s, &C::learningRate),
            integer(u"steps_per_report"_s, &C::stepsPerReport),
            integer(u"steps_per_eval"_s, &C::stepsPerEval),
            userPath(text(u"adapter_path"_s, &C::adapterPath), &C::adapterPath),
            integer(u"save_every"_s, &C::saveEvery),
            flag(u"test"_s, &C::test),
            integer(u"test_batches"_s, &C::testBatches),
            integer(u"max_seq_length"_s, &C::maxSeqLength),
            flag(u"grad_checkpoint"_s, &C::gradCheckpoint),
            flag(u"efficient_long_context"_s, &C::efficientLongContext),
            integer(u"seq_step_size"_s, &C::seqStepSize),
            flag(u"mask_prompt"_s, &C::maskPrompt),
            flag(u"fuse"_s, &C::fuse),
            flag(u"fuse_dequantize"_s, &C::fuseDequantize),
            flag(u"fuse_remove_adapters"_s, &C::fuseRemoveAdapters),
            number(u"beta"_s, &C::beta),
            number(u"reward_scaling"_s, &C::rewardScaling),
            text(u"dpo_cpo_loss_type"_s, &C::dpoCpoLossType),
            number(u"delta"_s, &C::delta),
            integer(u"group_size"_s, &C::groupSize),
            number(u"epsilon"_s, &C::epsilon),
            integer(u"max_completion_length"_s, &C::maxCompletionLength),
            number(u"temperature"_s, &C::temperature),
            number(u"top_p"_s, &C::topP),
            integer(u"top_k"_s, &C::topK),
            number(u"min_p"_s, &C::minP),
            text(u"grpo_loss_type"_s, &C::grpoLossType),
            flag(u"qat_enable"_s, &C::qatEnable),
            integer(u"qat_bits"_s, &C::qatBits),
            integer(u"qat_group_size"_s, &C::qatGroupSize),
            writeOnly<C>(u"qat_mode"_s, [](const C &) { return QJsonValue(u"affine"_s); }),
            integer(u"qat_start_step"_s, &C::qatStartStep),
            integer(u"qat_interval"_s, &C::qatInterval),
            // Exactly one of the two holds a number, the other null.
            nullable(writtenAs(integer(u"epochs"_s, &C::epochs),
                               [](const C &c) -> std::optional<QJsonValue> {
                                   // A count of epochs decides between the two: epochs 3 with
                                   // iters 1000 writes 3 and null, while epochs 0, or a negative
                                   // count, writes null and 1000.
                                   return c.epochs > 0 ? QJsonValue(c.epochs)
                                                       : QJsonValue(QJsonValue::Null);
                               })),
            nullable(writtenAs(integer(u"iters"_s, &C::iters),
                               [](const C &c) -> std::optional<QJsonValue> {
                                   return c.epochs > 0 ? QJsonValue(QJsonValue::Null)
                                                       : QJsonValue(c.iters);
                               })),
            flag(u"vlm_dequantize"_s, &C::vlmDequantize),
    };
    struct TextRow
    {
        QString key;
        QString C::*member;
        // Marks a text that may start with "~", so that its row takes part in expandUserPaths().
        bool userPath = false;
    };
    for (const TextRow &row : {
                 TextRow{u"lm_studio_name"_s, &C::lmStudioName},
                 TextRow{u"vlm_model"_s, &C::vlmModel, true},
                 TextRow{u"vlm_output_path"_s, &C::vlmOutputPath, true},
                 TextRow{u"reference_model_path"_s, &C::referenceModelPath, true},
                 TextRow{u"epsilon_high"_s, &C::epsilonHigh},
                 TextRow{u"reward_weights"_s, &C::rewardWeights},
                 TextRow{u"reward_functions"_s, &C::rewardFunctions},
                 TextRow{u"reward_functions_file"_s, &C::rewardFunctionsFile, true},
                 TextRow{u"importance_sampling_level"_s, &C::importanceSamplingLevel},
                 TextRow{u"judge_system"_s, &C::judgeSystem},
                 TextRow{u"alpha"_s, &C::alpha},
                 TextRow{u"prompt_feature"_s, &C::promptFeature},
                 TextRow{u"completion_feature"_s, &C::completionFeature},
                 TextRow{u"chosen_feature"_s, &C::chosenFeature},
                 TextRow{u"rejected_feature"_s, &C::rejectedFeature},
                 TextRow{u"chat_feature"_s, &C::chatFeature},
                 TextRow{u"text_feature"_s, &C::textFeature},
                 TextRow{u"system_feature"_s, &C::systemFeature},
                 TextRow{u"preference_score_feature"_s, &C::preferenceScoreFeature},
                 TextRow{u"answer_feature"_s, &C::answerFeature},
                 TextRow{u"type_feature"_s, &C::typeFeature},
                 TextRow{u"resume_adapter_file"_s, &C::resumeAdapterFile, true},
         }) {
        // Only the rows of this loop follow `texts`; the text rows above, such as model and data,
        // are made without it.
        Field field = text(row.key, row.member, texts);
        rows.push_back(row.userPath ? userPath(field, row.member) : field);
    }
    // Flat forms of the schedule's values, read and never written.
    rows.push_back(readOnly(integer(u"warmup"_s, &C::lrWarmupSteps)));
    rows.push_back(readOnly(number(u"warmup_init"_s, &C::lrWarmupInit)));
    rows.push_back(readOnly(number(u"iters_fraction"_s, &C::lrDecayFraction)));
    rows.push_back(readOnly(number(u"lr_final"_s, &C::lrFinal)));
    // Only the modes that need a judge write it; reading it also tells a person from a model.
    rows.push_back(
            {u"judge"_s,
             [](const QJsonValue &value, C &c) {
                 // Anything but a text leaves both the judge and its kind as they were.
                 if (!value.isString())
                     return;
                 c.judge = value.toString();
                 // Only the comparison trims and ignores case: " Human " makes the judge a person,
                 // yet c.judge keeps the text exactly as read. The kind has no key of its own in
                 // run_spec.json, so this word is what carries it.
                 const bool human = c.judge.trimmed().compare(u"human"_s, Qt::CaseInsensitive) == 0;
                 c.judgeKind = human ? JudgeKind::user : JudgeKind::llm;
             },
             [](const C &c) -> std::optional<QJsonValue> {
                 if (!needsJudge(c.trainMode))
                     return std::nullopt;
                 // This writer does not look at `texts`, which is why the form's table adds a
                 // judge row of its own.
                 return trimmedWhenNotEmpty(c.judge);
             },
             wanting(QCoreApplication::translate("SpecFields", "text"),
                     [](const QJsonValue &v) { return v.isString(); }),
             &C::judge});
    // Read as a group, after the table (readQuantization).
    for (const LoadInFlag &flag : loadInFlags()) {
        // The row is write-only because a single flag cannot settle the quantization;
        // readQuantization() needs all four together. The added check still lets the strict reader
        // refuse a flag that is not a bool, such as the number 1, which the lenient reader passes
        // over.
        rows.push_back(checked(writeOnly<C>(flag.key,
                                            [quantization = flag.quantization](const C &c) {
                                                // At most one flag is true. For Quantization::none
                                                // all four are written as false, which is exactly
                                                // the state readQuantization() turns back into none.
                                                return QJsonValue(c.quantization == quantization);
                                            }),
                               wanting(QCoreApplication::translate("SpecFields", "true or false"),
                                       [](const QJsonValue &v) { return v.isBool(); })));
    }
    // Used twice: as the members of lora_parameters and, further down, as flat read-only rows.
    const Table<C> lora{
            integer(u"rank"_s, &C::rank),
            number(u"scale"_s, &C::scale),
            number(u"dropout"_s, &C::dropout),
    };
    rows.push_back(object(u"lora_parameters"_s, lora));
    // These come after the nested object, so with a rank of 8 inside lora_parameters and a flat
    // rank of 16 the configuration ends up with 16. Being read-only, they add no second copy to
    // the file.
    for (const Field &field : lora)
        rows.push_back(readOnly(field));
    // Must stay behind learning_rate and the flat schedule keys. A learning_rate of 1e-4 beside a
    // schedule whose first argument is 1e-5 then gives 1e-5.
    rows.push_back(learningRateSchedule());
    return rows;
}

const SpecFields::Table<C> &trainingSpecTable()
{
    // Built once, at the first use, and shared from then on. The wants translated while the table
    // is built keep the language that was active at that moment.
    static const SpecFields::Table<C> table = makeTrainingTable(TextWrite::trimmedWhenNotEmpty);
    return table;
}

// The form kept between launches: the keys of run_spec.json with every text as typed, and what
// the file leaves out or writes only for some settings (the run folder name, both the iteration
// and the epoch count, the schedule's values under a constant rate, the judge of every mode and
// whether it is a person), each after the file's own key so that it wins. Never a checkpoint to
// resume from nor an adapter folder: both belong to one run.
const SpecFields::Table<C> &trainingFormTable()
{
    using namespace SpecFields;
    static const Table<C> table = [] {
        Table<C> rows = makeTrainingTable(TextWrite::asStored);
        // Taking the rows out works in both directions: the form does not write these keys, and a
        // form that holds them does not set the members.
        std::erase_if(rows, [](const Field &field) {
            return field.key == u"resume_adapter_file"_s || field.key == u"adapter_path"_s;
        });
        rows.push_back(text(u"run_folder_name"_s, &C::runFolderName));
        // The file's rows for these two write null for one of them. With these later rows, epochs
        // 3 beside iters 1000 comes back as 3 and 1000, so switching the epochs off again finds
        // the old iterations.
        rows.push_back(integer(u"iters"_s, &C::iters));
        rows.push_back(integer(u"epochs"_s, &C::epochs));
        // These four are read after lr_schedule and hold the values unclamped. A fraction of 1.5
        // is 1 inside the schedule but returns to the form as 1.5 through its flat key.
        rows.push_back(integer(u"warmup"_s, &C::lrWarmupSteps));
        rows.push_back(number(u"warmup_init"_s, &C::lrWarmupInit));
        rows.push_back(number(u"iters_fraction"_s, &C::lrDecayFraction));
        rows.push_back(number(u"lr_final"_s, &C::lrFinal));
        rows.push_back(text(u"judge"_s, &C::judge));
        // Has to follow the judge rows, because reading the file's judge key sets the kind from
        // the text. A person chosen as judge while the text still names a model would otherwise
        // come back as a model.
        rows.push_back(valueSet(u"judge_kind"_s, &C::judgeKind));
        return rows;
    }();
    return table;
}

// What a refused value is, for the sentence that names it: short texts and numbers as they are.
QString describe(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return u"null"_s;
    case QJsonValue::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // toInteger() returns its argument when the value is not a whole number, so asking with
        // two different defaults tells the cases apart. For 2.5 the answers are 0 and 1, which
        // differ, and the number is shown with its decimals; for 3 both are 3, and for 0 both are
        // 0.
        const qint64 whole = value.toInteger(0);
        if (whole == value.toInteger(1))
            return QCoreApplication::translate("SpecFields", "the number %1")
                    .arg(NumberText::integer(whole));
        return QCoreApplication::translate("SpecFields", "the number %1")
                .arg(NumberText::shortest(number));
    }
    case QJsonValue::String: {
        const QString text = value.toString();
        // The limit of 40 counts UTF-16 units. A line break, or a character that takes two units,
        // is not printable here and also turns the description into "a text". An empty text passes
        // and is shown as a pair of quotes.
        const bool plain = text.size() <= 40 && std::all_of(text.begin(), text.end(), [](QChar c) {
                               return c.isPrint();
                           });
        if (!plain)
            return QCoreApplication::translate("SpecFields", "a text");
        return QCoreApplication::translate("SpecFields", "the text \"%1\"").arg(text);
    }
    case QJsonValue::Array:
        return QCoreApplication::translate("SpecFields", "a list");
    case QJsonValue::Object:
        return QCoreApplication::translate("SpecFields", "an object");
    case QJsonValue::Undefined:
        break;
    }
    return QCoreApplication::translate("SpecFields", "nothing");
}

// Starts from a default configuration, so a key that is absent or passed over leaves that member's
// default. Both the spec and the form are read through here, each with its own table.
TrainingConfig readSpec(const QJsonObject &object,
                        const SpecFields::Table<C> &table = trainingSpecTable())
{
    TrainingConfig config;
    SpecFields::read(table, object, config);
    // Without usable flags the default of four bits stays.
    readQuantization(object, config.quantization);
    return config;
}

// Quotes a word only when it holds a space: my model becomes "my model", while a path without
// spaces stays bare. The result is for display.
QString commandWord(const QString &word)
{
    return word.contains(u' ') ? u'"' + word + u'"' : word;
}

} // namespace

Expected<QByteArray, DataError> TrainingConfig::runSpecData(
        const std::optional<QString> &adapterPathOverride) const
{
    // The member pointer tells the writer which setting the override replaces. The configuration
    // itself is const and keeps its own adapter path.
    return SpecFiles::written(trainingSpecTable(), *this, &C::adapterPath, adapterPathOverride);
}

Expected<TrainingConfig, DataError> TrainingConfig::fromJsonData(const QByteArray &jsonData)
{
    const auto spec = SpecFiles::object(jsonData, RunFileNames::trainingSpec());
    if (!spec)
        return spec.error();
    return readSpec(*spec);
}

Expected<TrainingConfig, DataError> TrainingConfig::fromJsonDataStrictly(const QByteArray &jsonData)
{
    const auto spec = SpecFiles::object(jsonData, RunFileNames::trainingSpec());
    if (!spec)
        return spec.error();
    // Checks the whole table before anything is read and reports only the first unusable field. A
    // file that passes goes through the same readSpec() as in the lenient reader, so both give
    // equal configurations for it.
    if (const auto found = SpecFields::firstUnusable(trainingSpecTable(), *spec)) {
        // An undefined value marks a key that had to be there, such as the name inside
        // lr_schedule. It gets a sentence of its own, as there is no value to describe.
        const bool missing = found->found.isUndefined();
        // The texts go into one arg() call together, so a refused value that itself contains "%3"
        // is shown as it is instead of being filled in.
        return DataError{DataError::Kind::unusableValue,
                         missing ? QCoreApplication::translate(
                                           "SpecFields",
                                           "The field \"%1\" is missing, where %2 is expected.")
                                           .arg(found->key, found->wants)
                                 : QCoreApplication::translate(
                                           "SpecFields",
                                           "The field \"%1\" holds %2, where %3 is expected.")
                                           .arg(found->key, describe(found->found), found->wants)};
    }
    return readSpec(*spec);
}

Expected<TrainingConfig, DataError> TrainingConfig::strictlyDecoded(const QString &path)
{
    const auto bytes = SpecFiles::read(path);
    if (!bytes) {
        const FileReadError &error = bytes.error();
        // Two kinds get a sentence written here; for the others the detail that came with the
        // error is passed on.
        switch (error.kind) {
        case FileReadError::Kind::tooLarge:
            return DataError{DataError::Kind::readFailed,
                             QCoreApplication::translate("SpecFields",
                                                         "The file is too large for a spec file.")};
        case FileReadError::Kind::notAFile: {
            QString because = error.describe(
                    QCoreApplication::translate("SpecFields", "the file", "in: the file is ..."));
            // The subject handed in starts with a small letter in English, so the sentence is
            // given its capital here. Writing to the first character requires a text that is not
            // empty.
            because[0] = because[0].toUpper();
            return DataError{DataError::Kind::readFailed, because + u'.'};
        }
        default:
            break;
        }
        return DataError{DataError::Kind::readFailed, error.detail};
    }
    return fromJsonDataStrictly(*bytes);
}

void TrainingConfig::expandUserPaths(const QString &home)
{
    // Works from the marks in the spec table, so a new member that holds a path is expanded only
    // once its row is marked there.
    SpecFields::expandUserPaths(trainingSpecTable(), *this, home);
}

Expected<QByteArray, DataError> TrainingConfig::formData() const
{
    return SpecFiles::formLine(trainingFormTable(), *this);
}

TrainingConfig TrainingConfig::fromFormData(const QByteArray &data)
{
    auto document = SpecJson::parse(data);
    // Text that does not parse and JSON that is not an object end the same way, with a plain
    // default configuration and no error for the caller.
    if (!document || !document->isObject())
        return TrainingConfig();
    // The form keeps the spec's load_in flags, so readSpec() restores its quantization by the same
    // group rule.
    return readSpec(document->object(), trainingFormTable());
}

std::optional<TrainingConfig> TrainingConfig::decoded(const QString &path)
{
    return SpecFiles::decoded<TrainingConfig>(path);
}

QString TrainingConfig::reconstructedCommand() const
{
    // Flags and values alternate, and these five pairs are always shown. An empty adapter path is
    // shown as "adapters", so that its flag is not left without a value.
    QStringList words{
            u"--model"_s,        model,
            u"--train-mode"_s,   rawValue(trainMode),
            u"--train-type"_s,   rawValue(trainType),
            u"--data"_s,         data,
            u"--adapter-path"_s, adapterPath.isEmpty() ? u"adapters"_s : adapterPath,
    };
    if (!referenceModelPath.isEmpty())
        words << u"--reference-model-path"_s << referenceModelPath;
    // The judge member has a default even in modes without a judge, so the mode is asked first;
    // otherwise the command would show a judge that the run does not use.
    if (needsJudge(trainMode) && !judge.isEmpty())
        words << u"--judge"_s << judge;

    QString command = u"python -m velotune train"_s;
    for (const QString &word : words)
        command += u' ' + commandWord(word);
    return command;
}

} // namespace tessarine
