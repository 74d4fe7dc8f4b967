// synthetic_spec.json: the writer and the lenient reader of SyntheticConfig.
#include "model/syntheticconfig.h"

#include "model/coreguard.h"
#include "model/specjson.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

void applySpec(const QJsonObject &object, SyntheticConfig &config)
{
    for (const auto &[key, field] : std::initializer_list<std::pair<QString, QString *>>{
                 {u"dataset_path"_s, &config.datasetPath},
                 {u"model"_s, &config.model},
                 {u"base_url"_s, &config.baseURL},
                 {u"human_role_model"_s, &config.humanRoleModel},
                 {u"base_model"_s, &config.baseModel},
                 {u"teacher_model"_s, &config.teacherModel},
                 {u"output_dir"_s, &config.outputDir},
                 {u"resume_output_dir"_s, &config.resumeOutputDir},
                 {u"system_prompt"_s, &config.systemPrompt},
                 {u"valid_split"_s, &config.validSplit},
                 {u"test_split"_s, &config.testSplit},
         }) {
        SpecJson::readText(object, key, *field);
    }

    SpecJson::readValueSet(object, u"kind"_s, config.kind);
    SpecJson::readValueSet(object, u"backend"_s, config.backend);
    SpecJson::readValueSet(object, u"dpo_generation_target"_s, config.dpoGenerationTarget);

    for (const auto &[key, field] : std::initializer_list<std::pair<QString, bool *>>{
                 {u"multiturn"_s, &config.multiturn},
                 {u"include_system_prompt"_s, &config.includeSystemPrompt},
                 {u"use_ground_truth"_s, &config.useGroundTruth},
                 {u"use_generation_settings"_s, &config.useGenerationSettings},
         }) {
        SpecJson::readBool(object, key, *field);
    }

    for (const auto &[key, field] : std::initializer_list<std::pair<QString, qint64 *>>{
                 {u"max_turns"_s, &config.maxTurns},
                 {u"max_concurrent"_s, &config.maxConcurrent},
                 {u"num_samples"_s, &config.numSamples},
                 {u"batch_size"_s, &config.batchSize},
                 {u"max_tokens"_s, &config.maxTokens},
                 {u"top_k"_s, &config.topK},
                 {u"min_tokens_to_keep"_s, &config.minTokensToKeep},
                 {u"seed"_s, &config.seed},
         }) {
        SpecJson::readInt(object, key, *field);
    }

    for (const auto &[key, field] : std::initializer_list<std::pair<QString, double *>>{
                 {u"multiturn_percentile"_s, &config.multiturnPercentile},
                 {u"temperature"_s, &config.temperature},
                 {u"top_p"_s, &config.topP},
                 {u"min_p"_s, &config.minP},
                 {u"xtc_probability"_s, &config.xtcProbability},
                 {u"xtc_threshold"_s, &config.xtcThreshold},
         }) {
        SpecJson::readDouble(object, key, *field);
    }
}

} // namespace

Expected<QByteArray, DataError> SyntheticConfig::runSpecData(
        const std::optional<QString> &outputDirOverride) const
{
    const QJsonObject spec{
            {u"kind"_s, rawValue(kind)},
            {u"backend"_s, rawValue(backend)},
            {u"dataset_path"_s, datasetPath.trimmed()},
            {u"model"_s, model.trimmed()},
            {u"base_url"_s, baseURL.trimmed()},
            {u"multiturn"_s, multiturn},
            {u"max_turns"_s, maxTurns},
            {u"max_concurrent"_s, maxConcurrent},
            {u"multiturn_percentile"_s, multiturnPercentile},
            {u"human_role_model"_s, humanRoleModel.trimmed()},
            {u"base_model"_s, baseModel.trimmed()},
            {u"teacher_model"_s, teacherModel.trimmed()},
            {u"dpo_generation_target"_s, rawValue(dpoGenerationTarget)},
            {u"output_dir"_s, outputDirOverride.value_or(outputDir).trimmed()},
            {u"resume_output_dir"_s, resumeOutputDir.trimmed()},
            {u"system_prompt"_s, systemPrompt.trimmed()},
            {u"include_system_prompt"_s, includeSystemPrompt},
            {u"use_ground_truth"_s, useGroundTruth},
            {u"num_samples"_s, numSamples},
            {u"valid_split"_s, validSplit.trimmed()},
            {u"test_split"_s, testSplit.trimmed()},
            {u"batch_size"_s, batchSize},
            {u"use_generation_settings"_s, useGenerationSettings},
            {u"max_tokens"_s, maxTokens},
            {u"temperature"_s, temperature},
            {u"top_p"_s, topP},
            {u"min_p"_s, minP},
            {u"top_k"_s, topK},
            {u"min_tokens_to_keep"_s, minTokensToKeep},
            {u"xtc_probability"_s, xtcProbability},
            {u"xtc_threshold"_s, xtcThreshold},
            {u"seed"_s, seed},
    };
    return SpecJson::serialize(spec);
}

Expected<SyntheticConfig, DataError> SyntheticConfig::fromJsonData(const QByteArray &jsonData)
{
    auto document = SpecJson::parse(jsonData);
    if (!document)
        return document.error();
    SyntheticConfig config;
    if (document->isObject())
        applySpec(document->object(), config);
    return config;
}

std::optional<SyntheticConfig> SyntheticConfig::decoded(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    auto config = fromJsonData(file.readAll());
    if (!config)
        return std::nullopt;
    return std::move(config).value();
}

} // namespace tessarine
