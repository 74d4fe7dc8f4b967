// synthetic_spec.json: the writer and the lenient reader of SyntheticConfig.
#include "model/syntheticconfig.h"

#include "model/coreguard.h"
#include "model/specfields.h"
#include "model/specfiles.h"
#include "model/specjson.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

using C = SyntheticConfig;

// Every key of synthetic_spec.json, its texts written as `texts` says. The API key and the run
// folder name have no row: they are never written and never read.
SpecFields::Table<C> makeTable(SpecFields::TextWrite texts)
{
    using namespace SpecFields;
    return {
            valueSet(u"kind"_s, &C::kind),
            valueSet(u"backend"_s, &C::backend),
            text(u"dataset_path"_s, &C::datasetPath, texts),
            text(u"model"_s, &C::model, texts),
            text(u"base_url"_s, &C::baseURL, texts),
            flag(u"multiturn"_s, &C::multiturn),
            integer(u"max_turns"_s, &C::maxTurns),
            integer(u"max_concurrent"_s, &C::maxConcurrent),
            number(u"multiturn_percentile"_s, &C::multiturnPercentile),
            text(u"human_role_model"_s, &C::humanRoleModel, texts),
            text(u"base_model"_s, &C::baseModel, texts),
            text(u"teacher_model"_s, &C::teacherModel, texts),
            valueSet(u"dpo_generation_target"_s, &C::dpoGenerationTarget),
            text(u"output_dir"_s, &C::outputDir, texts),
            text(u"resume_output_dir"_s, &C::resumeOutputDir, texts),
            text(u"system_prompt"_s, &C::systemPrompt, texts),
            flag(u"include_system_prompt"_s, &C::includeSystemPrompt),
            flag(u"use_ground_truth"_s, &C::useGroundTruth),
            integer(u"num_samples"_s, &C::numSamples),
            text(u"valid_split"_s, &C::validSplit, texts),
            text(u"test_split"_s, &C::testSplit, texts),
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
}

// The file: texts written trimmed, blank ones as "".
const SpecFields::Table<C> &specTable()
{
    static const SpecFields::Table<C> table = makeTable(SpecFields::TextWrite::trimmed);
    return table;
}

// The form kept between launches: every text as typed, and the run folder name the user typed.
// Still never the API key.
const SpecFields::Table<C> &formTable()
{
    static const SpecFields::Table<C> table = [] {
        SpecFields::Table<C> rows = makeTable(SpecFields::TextWrite::asStored);
        rows.push_back(SpecFields::text(u"run_folder_name"_s, &C::runFolderName));
        return rows;
    }();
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

Expected<QByteArray, DataError> SyntheticConfig::formData() const
{
    const QJsonObject form = SpecFields::written(formTable(), *this);
    // The file writer's checks (a number that JSON cannot hold), on one line: a settings value.
    if (auto checked = SpecJson::serialize(form); !checked)
        return checked.error();
    return QJsonDocument(form).toJson(QJsonDocument::Compact);
}

SyntheticConfig SyntheticConfig::fromFormData(const QByteArray &data)
{
    SyntheticConfig config;
    auto document = SpecJson::parse(data);
    if (document && document->isObject())
        SpecFields::read(formTable(), document->object(), config);
    return config;
}

std::optional<SyntheticConfig> SyntheticConfig::decoded(const QString &path)
{
    return SpecFiles::decoded<SyntheticConfig>(path);
}

} // namespace tessarine
