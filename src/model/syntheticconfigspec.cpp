// synthetic_spec.json: the writer and the lenient reader of SyntheticConfig.
#include "model/syntheticconfig.h"

#include "model/coreguard.h"
#include "model/specfields.h"
#include "model/specfiles.h"
#include "model/specjson.h"

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

using C = SyntheticConfig;

// Every key of synthetic_spec.json. Texts are written trimmed, blank ones as "". The API key and
// the run folder name have no row: they are never written and never read.
const SpecFields::Table<C> &specTable()
{
    using namespace SpecFields;
    constexpr TextWrite trimmed = TextWrite::trimmed;
    static const Table<C> table{
            valueSet(u"kind"_s, &C::kind),
            valueSet(u"backend"_s, &C::backend),
            text(u"dataset_path"_s, &C::datasetPath, trimmed),
            text(u"model"_s, &C::model, trimmed),
            text(u"base_url"_s, &C::baseURL, trimmed),
            flag(u"multiturn"_s, &C::multiturn),
            integer(u"max_turns"_s, &C::maxTurns),
            integer(u"max_concurrent"_s, &C::maxConcurrent),
            number(u"multiturn_percentile"_s, &C::multiturnPercentile),
            text(u"human_role_model"_s, &C::humanRoleModel, trimmed),
            text(u"base_model"_s, &C::baseModel, trimmed),
            text(u"teacher_model"_s, &C::teacherModel, trimmed),
            valueSet(u"dpo_generation_target"_s, &C::dpoGenerationTarget),
            text(u"output_dir"_s, &C::outputDir, trimmed),
            text(u"resume_output_dir"_s, &C::resumeOutputDir, trimmed),
            text(u"system_prompt"_s, &C::systemPrompt, trimmed),
            flag(u"include_system_prompt"_s, &C::includeSystemPrompt),
            flag(u"use_ground_truth"_s, &C::useGroundTruth),
            integer(u"num_samples"_s, &C::numSamples),
            text(u"valid_split"_s, &C::validSplit, trimmed),
            text(u"test_split"_s, &C::testSplit, trimmed),
            integer(u"batch_size"_s, &C::batchSize),
            flag(u"use_generation_settings"_s, &C::useGenerationSettings),
            integer(u"max_tokens"_s, &C::maxTokens),
            number(u"temperature"_s, &C::temperature),
            number(u"top_p"_s, &C::topP),
            number(u"min_p"_s, &C::minP),
            integer(u"top_k"_s, &C::topK),
            integer(u"min_tokens_to_keep"_s, &C::minTokensToKeep),
            number(u"xtc_probability"_s, &C::xtcProbability),
            number(u"xtc_threshold"_s, &C::xtcThreshold),
            integer(u"seed"_s, &C::seed),
    };
    return table;
}

} // namespace

Expected<QByteArray, DataError> SyntheticConfig::runSpecData(
        const std::optional<QString> &outputDirOverride) const
{
    return SpecFiles::written(specTable(), *this, &C::outputDir, outputDirOverride);
}

Expected<SyntheticConfig, DataError> SyntheticConfig::fromJsonData(const QByteArray &jsonData)
{
    auto document = SpecJson::parse(jsonData);
    if (!document)
        return document.error();
    SyntheticConfig config;
    if (document->isObject())
        SpecFields::read(specTable(), document->object(), config);
    return config;
}

std::optional<SyntheticConfig> SyntheticConfig::decoded(const QString &path)
{
    return SpecFiles::decoded<SyntheticConfig>(path);
}

} // namespace tessarine
