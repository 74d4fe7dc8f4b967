#include "model/syntheticproblems.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/runtext.h"
#include "model/userpath.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace tessarine::SyntheticProblems {

namespace {

// What to put into an empty model field, for the backend that runs the model.
QString modelHint(SyntheticBackend backend)
{
    if (backend == SyntheticBackend::mlx)
        return u"choose a Hugging Face model id or a model folder on this computer."_s;
    return u"type the id of a model that "_s + title(backend)
           + u" serves, or pick one from its list."_s;
}

} // namespace

QList<Problem> problems(const SyntheticConfig &config, std::optional<qsizetype> heldRecords)
{
    QList<Problem> found;
    const auto required = [&](const QString &value, const QString &field, const QString &title,
                              const QString &hint) {
        if (value.trimmed().isEmpty())
            found.append({field, title + u" is empty: "_s + hint});
    };
    const auto atLeastOne = [&](qint64 value, const QString &field, const QString &title) {
        FieldProblems::needAtLeastOne(found, value, field, title);
    };
    required(config.datasetPath, u"datasetPath"_s, u"Prompt dataset"_s,
             u"choose a Hugging Face dataset id or a file or folder of prompts on this "
             "computer."_s);
    if (config.kind == SyntheticKind::sft) {
        required(config.model, u"model"_s, u"Generator model"_s, modelHint(config.backend));
    } else {
        // A side the job keeps from the dataset needs no model to write it.
        if (config.dpoGenerationTarget != SyntheticDPOGenerationTarget::chosen) {
            required(config.baseModel, u"baseModel"_s, u"Base model"_s,
                     modelHint(SyntheticBackend::mlx));
        }
        if (config.dpoGenerationTarget != SyntheticDPOGenerationTarget::rejected) {
            required(config.teacherModel, u"teacherModel"_s, u"Teacher model"_s,
                     modelHint(config.backend));
        }
    }
    // A custom server has no address of its own to fall back on; the others have their default.
    // Not asked for when the provider writes nothing (DPO keeping the chosen side).
    const bool providerWrites = config.kind == SyntheticKind::sft
                                || config.dpoGenerationTarget
                                           != SyntheticDPOGenerationTarget::rejected;
    if (config.backend == SyntheticBackend::custom && providerWrites) {
        required(config.baseURL, u"baseURL"_s, u"Base URL"_s,
                 u"type the address of the server's OpenAI-compatible interface, such as "
                 "http://localhost:8000/v1."_s);
    }
    if (config.backend != SyntheticBackend::mlx)
        atLeastOne(config.maxConcurrent, u"maxConcurrent"_s, u"Concurrent"_s);
    atLeastOne(config.numSamples, u"numSamples"_s, u"Samples"_s);
    if (config.numSamples > maximumSamples) {
        // Grouped, so that the two long numbers read at a glance.
        found.append({u"numSamples"_s, u"Samples must be at most "_s
                                               + NumberText::grouped(maximumSamples) + u"; it is "_s
                                               + NumberText::grouped(config.numSamples) + u'.'});
    } else if (heldRecords && config.numSamples >= 1 && config.numSamples <= *heldRecords
               && !config.resumeOutputDir.trimmed().isEmpty()) {
        // The job would end at once with nothing generated, and say it succeeded.
        const QString held = NumberText::integer(*heldRecords);
        found.append({u"numSamples"_s,
                      u"The run being continued already holds "_s
                              + RunText::recordCount(*heldRecords)
                              + u" and Samples is the total to reach: set Samples above "_s + held
                              + u" to add any; it is "_s + NumberText::integer(config.numSamples)
                              + u'.'});
    }
    atLeastOne(config.batchSize, u"batchSize"_s, u"Batch"_s);
    return found;
}

QString problem(const SyntheticConfig &config, const QString &field,
                std::optional<qsizetype> heldRecords)
{
    return FieldProblems::of(problems(config, heldRecords), field);
}

std::optional<qsizetype> heldRecords(const SyntheticConfig &config,
                                     const QList<LocalRunOutput> &listed, const QString &home)
{
    const QString resume = config.resumeOutputDir.trimmed();
    if (resume.isEmpty())
        return std::nullopt;
    // The menu writes a listed folder's path as it was listed; a "~" or a trailing slash from
    // elsewhere still names the same folder.
    const QString folder = UserPath::absolute(resume, home);
    for (const LocalRunOutput &output : listed) {
        if (QDir::cleanPath(output.path) == folder)
            return output.records;
    }
    return std::nullopt;
}

} // namespace tessarine::SyntheticProblems
