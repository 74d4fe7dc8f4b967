/*
 * Prepares a data-generation job: turns its config into a command line and looks at what an
 * earlier run left on disk. The three public functions share no state and do not call one another;
 * each takes a config or a path and returns a plain value. A file that cannot be opened is not
 * reported as an error: the record count is then 0 and the comparison finds no conflict.
 */
#include "jobs/syntheticjob.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/regularfile.h"
#include "model/runfilenames.h"
#include "model/specfiles.h"
#include "model/specjson.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace tessarine::SyntheticJob {

// Each option and its value are separate, unquoted list entries. The module and subcommand come
// first, then the options of the chosen kind, then those both kinds take.
QStringList arguments(const SyntheticConfig &config, const QString &outputDir, bool resumed)
{
    QStringList args{u"-m"_s, u"velotune"_s};
    const auto integer = [&](const QString &option, qint64 value) {
        args << option << NumberText::integer(value);
    };
    const auto decimal = [&](const QString &option, double value) {
        args << option << NumberText::shortest(value);
    };
    // An empty text drops the option as well as the value, since an option alone would be left
    // without its argument.
    const auto textIfSet = [&](const QString &option, const QString &value) {
        if (!value.isEmpty())
            args << option << value;
    };

    const bool sft = config.kind == SyntheticKind::sft;
    args << (sft ? u"synthetic_sft"_s : u"synthetic_dpo"_s);
    args << u"--dataset-path"_s << config.datasetPath;
    if (sft) {
        args << u"--model"_s << config.model;
        args << u"--backend"_s << rawValue(config.backend);
        textIfSet(u"--base-url"_s, config.baseURL);
        if (config.multiturn)
            args << u"--multiturn"_s;
        integer(u"--max-turns"_s, config.maxTurns);
        integer(u"--max-concurrent"_s, config.maxConcurrent);
        decimal(u"--multiturn-percentile"_s, config.multiturnPercentile);
        textIfSet(u"--human-role-model"_s, config.humanRoleModel);
        if (config.includeSystemPrompt)
            args << u"--include-system-prompt"_s;
        // One of the two flags is passed either way, so the choice is explicit; --multiturn above
        // is simply absent when off.
        args << (config.useGroundTruth ? u"--use-ground-truth"_s : u"--no-use-ground-truth"_s);
    } else {
        args << u"--base-model"_s << config.baseModel;
        args << u"--teacher-model"_s << config.teacherModel;
        args << u"--generation-target"_s << rawValue(config.dpoGenerationTarget);
        args << u"--backend"_s << rawValue(config.backend);
        textIfSet(u"--base-url"_s, config.baseURL);
        integer(u"--max-concurrent"_s, config.maxConcurrent);
    }
    args << u"--output-dir"_s << outputDir;
    if (resumed)
        args << u"--resume-output"_s;
    textIfSet(u"--system-prompt"_s, config.systemPrompt);
    integer(u"--num-samples"_s, config.numSamples);
    textIfSet(u"--valid-split"_s, config.validSplit);
    textIfSet(u"--test-split"_s, config.testSplit);
    integer(u"--batch-size"_s, config.batchSize);
    // When this is off, the sampling values in the config are not passed at all, whatever they
    // hold.
    if (config.useGenerationSettings) {
        args << u"--use-generation-settings"_s;
        integer(u"--max-tokens"_s, config.maxTokens);
        decimal(u"--temperature"_s, config.temperature);
        decimal(u"--top-p"_s, config.topP);
        decimal(u"--min-p"_s, config.minP);
        integer(u"--top-k"_s, config.topK);
        integer(u"--min-tokens-to-keep"_s, config.minTokensToKeep);
        decimal(u"--xtc-probability"_s, config.xtcProbability);
        decimal(u"--xtc-threshold"_s, config.xtcThreshold);
    } else {
        args << u"--no-use-generation-settings"_s;
    }
    integer(u"--seed"_s, config.seed);
    return args;
}

qint64 countJSONLRecords(const QString &path)
{
    QFile file(path);
    if (!RegularFile::open(file))
        return 0;
    // A continued generation's file may be large, and this runs as the job starts: it is read a
    // line at a time, never held whole. A line feed never stands inside a UTF-8 sequence, so
    // the file is valid exactly when each of its lines is. Only the file's first line may begin
    // with a byte order mark that is no text.
    qint64 count = 0;
    for (bool first = true; !file.atEnd(); first = false) {
        QByteArray line = file.readLine();
        if (line.isEmpty())
            break; // a read error: what was read so far counts
        // Without its line feed a blank line is empty and goes uncounted: "{}\n\n{}" is read as
        // three lines and counts 2.
        if (line.endsWith('\n'))
            line.chop(1);
        if (first && line.startsWith("\xef\xbb\xbf"))
            line.remove(0, 3);
        // A fresh decoder per line would take a mark at the start of any line for a byte order
        // mark and drop it. ConvertInitialBom keeps it as text, so a later line holding only those
        // three bytes still counts. Stateless makes a sequence cut off at the line's end an error.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless
                                       | QStringDecoder::Flag::ConvertInitialBom);
        // The decoding happens on conversion to QString, so hasError() means something only after
        // this line.
        const QString text = decoder.decode(line);
        // One invalid line voids the whole count, including the records already counted.
        if (decoder.hasError())
            return 0;
        if (!text.isEmpty())
            ++count;
    }
    return count;
}

namespace {

// The value the earlier run's file holds under `key`, when it is one of the set's raw values.
template<ValueSetEnum E>
std::optional<E> storedValue(const QJsonObject &spec, const QString &key)
{
    const QJsonValue value = spec.value(key);
    return value.isString() ? fromRawValue<E>(value.toString()) : std::nullopt;
}

} // namespace

std::optional<QString> continuationConflict(const SyntheticConfig &config, const QString &runFolder)
{
    const auto bytes = SpecFiles::read(QDir(runFolder).filePath(RunFileNames::syntheticSpec()));
    if (!bytes)
        return std::nullopt;
    const auto document = SpecJson::parse(*bytes);
    if (!document || !document->isObject())
        return std::nullopt;
    const QJsonObject spec = document->object();
    const std::optional<SyntheticKind> kind = storedValue<SyntheticKind>(spec, u"kind"_s);
    const std::optional<SyntheticBackend> backend = storedValue<SyntheticBackend>(spec,
                                                                                  u"backend"_s);
    // A value that is missing or unknown counts as agreeing, so only a known difference in kind or
    // backend is a conflict.
    if ((!kind || *kind == config.kind) && (!backend || *backend == config.backend))
        return std::nullopt;
    // At least one value is known to differ here; the other may be missing, and the message then
    // names the config's own in its place.
    const SyntheticKind madeKind = kind.value_or(config.kind);
    const SyntheticBackend madeBackend = backend.value_or(config.backend);
    // The arguments go in through one arg() call, so a "%2" in the folder's path is not itself
    // replaced.
    return QCoreApplication::translate(
                   "SyntheticJob",
                   "The run folder %1 holds %2 data made with the %3 backend, so it cannot be "
                   "continued as %4 data with the %5 backend. Continue it as %2 with %3, or "
                   "choose \"Start fresh\" under \"Continue run\".")
            .arg(runFolder, title(madeKind), title(madeBackend), title(config.kind),
                 title(config.backend));
}

} // namespace tessarine::SyntheticJob
