// run_spec.json: the writer, the lenient reader and the display command of TrainingConfig.
#include "model/trainingconfig.h"

#include "model/coreguard.h"
#include "model/specjson.h"

#include <QFile>
#include <QJsonArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Optional texts go in trimmed, and only when something is left.
void appendSpecString(QJsonObject &object, const QString &key, const QString &value)
{
    const QString trimmed = value.trimmed();
    if (!trimmed.isEmpty())
        object.insert(key, trimmed);
}

QJsonObject learningRateScheduleSpec(const TrainingConfig &config)
{
    const QJsonArray arguments{
            config.learningRate,
            QJsonObject{{u"iters_fraction"_s, std::clamp(config.lrDecayFraction, 0.0, 1.0)}},
            config.lrFinal,
    };
    return QJsonObject{
            {u"name"_s, rawValue(LearningRateScheduleKind::cosineDecay)},
            {u"warmup"_s, std::max<qint64>(0, config.lrWarmupSteps)},
            {u"warmup_init"_s, config.lrWarmupInit},
            {u"arguments"_s, arguments},
    };
}

void applyQuantization(const QJsonObject &object, Quantization &quantization)
{
    static const std::pair<QString, Quantization> flags[] = {
            {u"load_in_4bits"_s, Quantization::fourBit},
            {u"load_in_6bits"_s, Quantization::sixBit},
            {u"load_in_8bits"_s, Quantization::eightBit},
            {u"load_in_mxfp4"_s, Quantization::mxfp4},
    };
    bool allPresentAndFalse = true;
    for (const auto &[key, value] : flags) {
        const QJsonValue flag = object.value(key);
        if (flag.isBool() && flag.toBool()) {
            quantization = value;
            return;
        }
        if (!flag.isBool())
            allPresentAndFalse = false;
    }
    if (allPresentAndFalse)
        quantization = Quantization::none;
}

void applyLearningRateSchedule(const QJsonValue &value, TrainingConfig &config)
{
    if (!value.isObject())
        return;
    const QJsonObject schedule = value.toObject();
    const QJsonValue name = schedule.value(u"name"_s);
    if (!name.isString())
        return;
    const auto kind = fromRawValue<LearningRateScheduleKind>(name.toString());
    if (!kind)
        return;
    config.learningRateSchedule = *kind;
    SpecJson::readInt(schedule, u"warmup"_s, config.lrWarmupSteps);
    SpecJson::readDouble(schedule, u"warmup_init"_s, config.lrWarmupInit);
    const QJsonValue arguments = schedule.value(u"arguments"_s);
    if (!arguments.isArray() || arguments.toArray().size() < 3)
        return;
    const QJsonArray list = arguments.toArray();
    if (auto rate = SpecJson::doubleValue(list.at(0)))
        config.learningRate = *rate;
    if (list.at(1).isObject())
        SpecJson::readDouble(list.at(1).toObject(), u"iters_fraction"_s, config.lrDecayFraction);
    if (auto finalRate = SpecJson::doubleValue(list.at(2)))
        config.lrFinal = *finalRate;
}

void applySpec(const QJsonObject &object, TrainingConfig &config)
{
    for (const auto &[key, field] : std::initializer_list<std::pair<QString, QString *>>{
                 {u"model"_s, &config.model},
                 {u"vlm_model"_s, &config.vlmModel},
                 {u"vlm_output_path"_s, &config.vlmOutputPath},
                 {u"data"_s, &config.data},
                 {u"adapter_path"_s, &config.adapterPath},
                 {u"dpo_cpo_loss_type"_s, &config.dpoCpoLossType},
                 {u"grpo_loss_type"_s, &config.grpoLossType},
                 {u"epsilon_high"_s, &config.epsilonHigh},
                 {u"reward_weights"_s, &config.rewardWeights},
                 {u"reward_functions"_s, &config.rewardFunctions},
                 {u"reward_functions_file"_s, &config.rewardFunctionsFile},
                 {u"importance_sampling_level"_s, &config.importanceSamplingLevel},
                 {u"judge_system"_s, &config.judgeSystem},
                 {u"alpha"_s, &config.alpha},
                 {u"reference_model_path"_s, &config.referenceModelPath},
                 {u"resume_adapter_file"_s, &config.resumeAdapterFile},
                 {u"lm_studio_name"_s, &config.lmStudioName},
                 {u"prompt_feature"_s, &config.promptFeature},
                 {u"completion_feature"_s, &config.completionFeature},
                 {u"chosen_feature"_s, &config.chosenFeature},
                 {u"rejected_feature"_s, &config.rejectedFeature},
                 {u"chat_feature"_s, &config.chatFeature},
                 {u"text_feature"_s, &config.textFeature},
                 {u"system_feature"_s, &config.systemFeature},
                 {u"preference_score_feature"_s, &config.preferenceScoreFeature},
                 {u"answer_feature"_s, &config.answerFeature},
                 {u"type_feature"_s, &config.typeFeature},
         }) {
        SpecJson::readText(object, key, *field);
    }

    SpecJson::readValueSet(object, u"model_family"_s, config.modelFamily);
    SpecJson::readValueSet(object, u"train_mode"_s, config.trainMode);
    SpecJson::readValueSet(object, u"train_type"_s, config.trainType);
    SpecJson::readValueSet(object, u"optimizer"_s, config.optimizer);

    for (const auto &[key, field] : std::initializer_list<std::pair<QString, qint64 *>>{
                 {u"seed"_s, &config.seed},
                 {u"num_layers"_s, &config.numLayers},
                 {u"batch_size"_s, &config.batchSize},
                 {u"iters"_s, &config.iters},
                 {u"epochs"_s, &config.epochs},
                 {u"gradient_accumulation_steps"_s, &config.gradientAccumulationSteps},
                 {u"val_batches"_s, &config.valBatches},
                 {u"steps_per_report"_s, &config.stepsPerReport},
                 {u"steps_per_eval"_s, &config.stepsPerEval},
                 {u"save_every"_s, &config.saveEvery},
                 {u"test_batches"_s, &config.testBatches},
                 {u"max_seq_length"_s, &config.maxSeqLength},
                 {u"seq_step_size"_s, &config.seqStepSize},
                 {u"group_size"_s, &config.groupSize},
                 {u"max_completion_length"_s, &config.maxCompletionLength},
                 {u"top_k"_s, &config.topK},
                 {u"qat_bits"_s, &config.qatBits},
                 {u"qat_group_size"_s, &config.qatGroupSize},
                 {u"qat_start_step"_s, &config.qatStartStep},
                 {u"qat_interval"_s, &config.qatInterval},
                 {u"warmup"_s, &config.lrWarmupSteps},
         }) {
        SpecJson::readInt(object, key, *field);
    }

    for (const auto &[key, field] : std::initializer_list<std::pair<QString, double *>>{
                 {u"learning_rate"_s, &config.learningRate},
                 {u"beta"_s, &config.beta},
                 {u"reward_scaling"_s, &config.rewardScaling},
                 {u"delta"_s, &config.delta},
                 {u"epsilon"_s, &config.epsilon},
                 {u"temperature"_s, &config.temperature},
                 {u"top_p"_s, &config.topP},
                 {u"min_p"_s, &config.minP},
                 {u"warmup_init"_s, &config.lrWarmupInit},
                 {u"iters_fraction"_s, &config.lrDecayFraction},
                 {u"lr_final"_s, &config.lrFinal},
         }) {
        SpecJson::readDouble(object, key, *field);
    }

    for (const auto &[key, field] : std::initializer_list<std::pair<QString, bool *>>{
                 {u"test"_s, &config.test},
                 {u"grad_checkpoint"_s, &config.gradCheckpoint},
                 {u"efficient_long_context"_s, &config.efficientLongContext},
                 {u"mask_prompt"_s, &config.maskPrompt},
                 {u"fuse"_s, &config.fuse},
                 {u"fuse_dequantize"_s, &config.fuseDequantize},
                 {u"fuse_remove_adapters"_s, &config.fuseRemoveAdapters},
                 {u"qat_enable"_s, &config.qatEnable},
                 {u"vlm_dequantize"_s, &config.vlmDequantize},
         }) {
        SpecJson::readBool(object, key, *field);
    }

    const QJsonValue judge = object.value(u"judge"_s);
    if (judge.isString()) {
        config.judge = judge.toString();
        const bool human = config.judge.trimmed().compare(u"human"_s, Qt::CaseInsensitive) == 0;
        config.judgeKind = human ? JudgeKind::user : JudgeKind::llm;
    }

    applyQuantization(object, config.quantization);

    // Flat keys come after the nested object, so a top-level value wins.
    const QJsonValue lora = object.value(u"lora_parameters"_s);
    if (lora.isObject()) {
        const QJsonObject parameters = lora.toObject();
        SpecJson::readInt(parameters, u"rank"_s, config.rank);
        SpecJson::readDouble(parameters, u"scale"_s, config.scale);
        SpecJson::readDouble(parameters, u"dropout"_s, config.dropout);
    }
    SpecJson::readInt(object, u"rank"_s, config.rank);
    SpecJson::readDouble(object, u"scale"_s, config.scale);
    SpecJson::readDouble(object, u"dropout"_s, config.dropout);

    applyLearningRateSchedule(object.value(u"lr_schedule"_s), config);
}

QString commandWord(const QString &word)
{
    return word.contains(u' ') ? u'"' + word + u'"' : word;
}

} // namespace

Expected<QByteArray, DataError> TrainingConfig::runSpecData(
        const std::optional<QString> &adapterPathOverride) const
{
    QJsonObject spec{
            {u"model"_s, model},
            {u"model_family"_s, rawValue(modelFamily)},
            {u"train"_s, true},
            {u"train_type"_s, rawValue(trainType)},
            {u"train_mode"_s, rawValue(trainMode)},
            {u"optimizer"_s, rawValue(optimizer)},
            {u"data"_s, data},
            {u"seed"_s, seed},
            {u"num_layers"_s, numLayers},
            {u"batch_size"_s, batchSize},
            {u"gradient_accumulation_steps"_s, gradientAccumulationSteps},
            {u"val_batches"_s, valBatches},
            {u"learning_rate"_s, learningRate},
            {u"steps_per_report"_s, stepsPerReport},
            {u"steps_per_eval"_s, stepsPerEval},
            {u"adapter_path"_s, adapterPathOverride.value_or(adapterPath)},
            {u"save_every"_s, saveEvery},
            {u"test"_s, test},
            {u"test_batches"_s, testBatches},
            {u"max_seq_length"_s, maxSeqLength},
            {u"grad_checkpoint"_s, gradCheckpoint},
            {u"efficient_long_context"_s, efficientLongContext},
            {u"seq_step_size"_s, seqStepSize},
            {u"mask_prompt"_s, maskPrompt},
            {u"fuse"_s, fuse},
            {u"fuse_dequantize"_s, fuseDequantize},
            {u"fuse_remove_adapters"_s, fuseRemoveAdapters},
            {u"beta"_s, beta},
            {u"reward_scaling"_s, rewardScaling},
            {u"dpo_cpo_loss_type"_s, dpoCpoLossType},
            {u"delta"_s, delta},
            {u"group_size"_s, groupSize},
            {u"epsilon"_s, epsilon},
            {u"max_completion_length"_s, maxCompletionLength},
            {u"temperature"_s, temperature},
            {u"top_p"_s, topP},
            {u"top_k"_s, topK},
            {u"min_p"_s, minP},
            {u"grpo_loss_type"_s, grpoLossType},
            {u"lora_parameters"_s,
             QJsonObject{{u"rank"_s, rank}, {u"scale"_s, scale}, {u"dropout"_s, dropout}}},
            {u"load_in_4bits"_s, quantization == Quantization::fourBit},
            {u"load_in_6bits"_s, quantization == Quantization::sixBit},
            {u"load_in_8bits"_s, quantization == Quantization::eightBit},
            {u"load_in_mxfp4"_s, quantization == Quantization::mxfp4},
            {u"qat_enable"_s, qatEnable},
            {u"qat_bits"_s, qatBits},
            {u"qat_group_size"_s, qatGroupSize},
            {u"qat_mode"_s, u"affine"_s},
            {u"qat_start_step"_s, qatStartStep},
            {u"qat_interval"_s, qatInterval},
    };

    if (epochs > 0) {
        spec.insert(u"epochs"_s, epochs);
        spec.insert(u"iters"_s, QJsonValue::Null);
    } else {
        spec.insert(u"iters"_s, iters);
        spec.insert(u"epochs"_s, QJsonValue::Null);
    }
    if (learningRateSchedule == LearningRateScheduleKind::cosineDecay)
        spec.insert(u"lr_schedule"_s, learningRateScheduleSpec(*this));

    appendSpecString(spec, u"lm_studio_name"_s, lmStudioName);
    appendSpecString(spec, u"vlm_model"_s, vlmModel);
    appendSpecString(spec, u"vlm_output_path"_s, vlmOutputPath);
    spec.insert(u"vlm_dequantize"_s, vlmDequantize);
    appendSpecString(spec, u"reference_model_path"_s, referenceModelPath);
    if (needsJudge(trainMode))
        appendSpecString(spec, u"judge"_s, judge);
    appendSpecString(spec, u"epsilon_high"_s, epsilonHigh);
    appendSpecString(spec, u"reward_weights"_s, rewardWeights);
    appendSpecString(spec, u"reward_functions"_s, rewardFunctions);
    appendSpecString(spec, u"reward_functions_file"_s, rewardFunctionsFile);
    appendSpecString(spec, u"importance_sampling_level"_s, importanceSamplingLevel);
    appendSpecString(spec, u"judge_system"_s, judgeSystem);
    appendSpecString(spec, u"alpha"_s, alpha);
    appendSpecString(spec, u"prompt_feature"_s, promptFeature);
    appendSpecString(spec, u"completion_feature"_s, completionFeature);
    appendSpecString(spec, u"chosen_feature"_s, chosenFeature);
    appendSpecString(spec, u"rejected_feature"_s, rejectedFeature);
    appendSpecString(spec, u"chat_feature"_s, chatFeature);
    appendSpecString(spec, u"text_feature"_s, textFeature);
    appendSpecString(spec, u"system_feature"_s, systemFeature);
    appendSpecString(spec, u"preference_score_feature"_s, preferenceScoreFeature);
    appendSpecString(spec, u"answer_feature"_s, answerFeature);
    appendSpecString(spec, u"type_feature"_s, typeFeature);
    appendSpecString(spec, u"resume_adapter_file"_s, resumeAdapterFile);

    return SpecJson::serialize(spec);
}

Expected<TrainingConfig, DataError> TrainingConfig::fromJsonData(const QByteArray &jsonData)
{
    auto document = SpecJson::parse(jsonData);
    if (!document)
        return document.error();
    if (!document->isObject())
        return DataError{DataError::Kind::notAnObject, u"run_spec.json"_s};
    TrainingConfig config;
    applySpec(document->object(), config);
    return config;
}

std::optional<TrainingConfig> TrainingConfig::decoded(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    auto config = fromJsonData(file.readAll());
    if (!config)
        return std::nullopt;
    return std::move(config).value();
}

QString TrainingConfig::reconstructedCommand() const
{
    QStringList words{
            u"--model"_s,        model,
            u"--train-mode"_s,   rawValue(trainMode),
            u"--train-type"_s,   rawValue(trainType),
            u"--data"_s,         data,
            u"--adapter-path"_s, adapterPath.isEmpty() ? u"adapters"_s : adapterPath,
    };
    if (!referenceModelPath.isEmpty())
        words << u"--reference-model-path"_s << referenceModelPath;
    if (needsJudge(trainMode) && !judge.isEmpty())
        words << u"--judge"_s << judge;

    QString command = u"python -m velotune train"_s;
    for (const QString &word : words)
        command += u' ' + commandWord(word);
    return command;
}

} // namespace tessarine
