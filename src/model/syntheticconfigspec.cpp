// synthetic_spec.json: the writer and the lenient reader of SyntheticConfig.
#include "model/syntheticconfig.h"

#include "model/coreguard.h"
#include "model/specfields.h"
#include "model/specfiles.h"
#include "model/specjson.h"

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

using Synthetic = SyntheticConfig;

// Every key of synthetic_spec.json, its texts written as `texts` says. The API key and the run
// folder name have no row: they are never written and never read.
SpecFields::Table<Synthetic> makeTable(SpecFields::TextWrite texts)
{
    using namespace SpecFields;
    // Each row ties a key to a member for the writer and the reader alike. A member without a row
    // is left out of the output without any error and keeps its initial value on reading, so a new
    // setting needs a row here. Renaming a key means that the value in files already written is no
    // longer found.
    return {
            valueSet(u"kind"_s, &Synthetic::kind),
            valueSet(u"backend"_s, &Synthetic::backend),
            text(u"dataset_path"_s, &Synthetic::datasetPath, texts),
            text(u"model"_s, &Synthetic::model, texts),
            text(u"base_url"_s, &Synthetic::baseURL, texts),
            flag(u"multiturn"_s, &Synthetic::multiturn),
            integer(u"max_turns"_s, &Synthetic::maxTurns),
            integer(u"max_concurrent"_s, &Synthetic::maxConcurrent),
            number(u"multiturn_percentile"_s, &Synthetic::multiturnPercentile),
            text(u"human_role_model"_s, &Synthetic::humanRoleModel, texts),
            text(u"base_model"_s, &Synthetic::baseModel, texts),
            text(u"teacher_model"_s, &Synthetic::teacherModel, texts),
            valueSet(u"dpo_generation_target"_s, &Synthetic::dpoGenerationTarget),
            text(u"output_dir"_s, &Synthetic::outputDir, texts),
            text(u"resume_output_dir"_s, &Synthetic::resumeOutputDir, texts),
            text(u"system_prompt"_s, &Synthetic::systemPrompt, texts),
            flag(u"include_system_prompt"_s, &Synthetic::includeSystemPrompt),
            flag(u"use_ground_truth"_s, &Synthetic::useGroundTruth),
            integer(u"num_samples"_s, &Synthetic::numSamples),
            text(u"valid_split"_s, &Synthetic::validSplit, texts),
            text(u"test_split"_s, &Synthetic::testSplit, texts),
            integer(u"batch_size"_s, &Synthetic::batchSize),
            flag(u"use_generation_settings"_s, &Synthetic::useGenerationSettings),
            integer(u"max_tokens"_s, &Synthetic::maxTokens),
            number(u"temperature"_s, &Synthetic::temperature),
            number(u"top_p"_s, &Synthetic::topP),
            number(u"min_p"_s, &Synthetic::minP),
            integer(u"top_k"_s, &Synthetic::topK),
            integer(u"min_tokens_to_keep"_s, &Synthetic::minTokensToKeep),
            number(u"xtc_probability"_s, &Synthetic::xtcProbability),
            number(u"xtc_threshold"_s, &Synthetic::xtcThreshold),
            integer(u"seed"_s, &Synthetic::seed),
    };
}

// The file: texts written trimmed, blank ones as "".
const SpecFields::Table<Synthetic> &syntheticSpecTable()
{
    // Built on the first call and then shared by runSpecData() and fromJsonData(), which keeps the
    // keys written and the keys read the same.
    static const SpecFields::Table<Synthetic> table = makeTable(SpecFields::TextWrite::trimmed);
    return table;
}

// The form kept between launches: every text as typed, and the run folder name the user typed.
// Still never the API key.
const SpecFields::Table<Synthetic> &formTable()
{
    static const SpecFields::Table<Synthetic> table = [] {
        // Starting from the same rows means that a key added to makeTable() reaches the form as
        // well as the file.
        SpecFields::Table<Synthetic> rows = makeTable(SpecFields::TextWrite::asStored);
        // Added to this table alone, so the name survives in the form but stays out of
        // synthetic_spec.json.
        rows.push_back(SpecFields::text(u"run_folder_name"_s, &Synthetic::runFolderName));
        return rows;
    }();
    return table;
}

} // namespace

Expected<QByteArray, DataError> SyntheticConfig::runSpecData(
        const std::optional<QString> &outputDirOverride) const
{
    // An override is put into a copy, so this configuration keeps its own `outputDir`. An override
    // holding an empty string still replaces the folder; only nullopt leaves it as it is.
    return SpecFiles::written(syntheticSpecTable(), *this, &Synthetic::outputDir, outputDirOverride);
}

Expected<SyntheticConfig, DataError> SyntheticConfig::fromJsonData(const QByteArray &jsonData)
{
    // Parses directly instead of through SpecFiles::object(), which would turn a top-level array
    // into an error.
    auto document = SpecJson::parse(jsonData);
    if (!document)
        return document.error();
    // Starts from the member initialisers, so `apiKey` comes back empty and the caller has to fill
    // it in. For the same reason a configuration that had a key does not compare equal to itself
    // after being written and read.
    SyntheticConfig config;
    if (document->isObject())
        SpecFields::read(syntheticSpecTable(), document->object(), config);
    return config;
}

Expected<QByteArray, DataError> SyntheticConfig::formData() const
{
    // A NaN in `temperature`, for example, gives an error naming "temperature" and no bytes, so
    // the caller must check the result before storing it.
    return SpecFiles::formLine(formTable(), *this);
}

SyntheticConfig SyntheticConfig::fromFormData(const QByteArray &data)
{
    SyntheticConfig config;
    // A parse error is dropped on purpose of the return type, which has no room for one: empty or
    // damaged data gives the initial values.
    auto document = SpecJson::parse(data);
    // The first test guards the second, as a failed parse has no document to look into.
    if (document && document->isObject())
        SpecFields::read(formTable(), document->object(), config);
    return config;
}

std::optional<SyntheticConfig> SyntheticConfig::decoded(const QString &path)
{
    // Calls back into fromJsonData() once the bytes are read. An unreadable file, one refused by
    // the size limit and malformed JSON all give the same nullopt, without the reason. A file
    // holding an array still gives a configuration, with the initial values.
    return SpecFiles::decoded<SyntheticConfig>(path);
}

} // namespace tessarine
