#include "model/syntheticproblems.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/runtext.h"
#include "model/userpath.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

namespace tessarine::SyntheticProblems {

namespace {

struct SyntheticProblemsText
{
    Q_DECLARE_TR_FUNCTIONS(SyntheticProblems)
};

} // namespace

namespace {

// What to put into an empty model field, for the backend that runs the model.
QString modelHint(SyntheticBackend backend)
{
    if (backend == SyntheticBackend::mlx)
        return SyntheticProblemsText::tr(
                "choose a Hugging Face model id or a model folder on this computer.");
    return SyntheticProblemsText::tr(
                   "type the id of a model that %1 serves, or pick one from its list.")
            .arg(title(backend));
}

} // namespace

QList<Problem> problems(const SyntheticConfig &config, std::optional<qsizetype> heldRecords)
{
    QList<Problem> found;
    const auto required = [&](const QString &value, const QString &field, const QString &title,
                              const QString &hint) {
        if (value.trimmed().isEmpty())
            found.append({field, SyntheticProblemsText::tr("%1 is empty: %2").arg(title, hint)});
    };
    const auto atLeastOne = [&](qint64 value, const QString &field, const QString &title) {
        FieldProblems::needAtLeastOne(found, value, field, title);
    };
    required(config.datasetPath, u"datasetPath"_s, SyntheticProblemsText::tr("Prompt dataset"),
             SyntheticProblemsText::tr(
                     "choose a Hugging Face dataset id or a file or folder of prompts on this "
                     "computer."));
    if (config.kind == SyntheticKind::sft) {
        required(config.model, u"model"_s, SyntheticProblemsText::tr("Generator model"),
                 modelHint(config.backend));
    } else {
        // A side the job keeps from the dataset needs no model to write it.
        if (config.dpoGenerationTarget != SyntheticDPOGenerationTarget::chosen) {
            required(config.baseModel, u"baseModel"_s, SyntheticProblemsText::tr("Base model"),
                     modelHint(SyntheticBackend::mlx));
        }
        if (config.dpoGenerationTarget != SyntheticDPOGenerationTarget::rejected) {
            required(config.teacherModel, u"teacherModel"_s,
                     SyntheticProblemsText::tr("Teacher model"), modelHint(config.backend));
        }
    }
    // A custom server has no address of its own to fall back on; the others have their default.
    // Not asked for when the provider writes nothing (DPO keeping the chosen side).
    const bool providerWrites = config.kind == SyntheticKind::sft
                                || config.dpoGenerationTarget
                                           != SyntheticDPOGenerationTarget::rejected;
    if (config.backend == SyntheticBackend::custom && providerWrites) {
        required(config.baseURL, u"baseURL"_s, SyntheticProblemsText::tr("Base URL"),
                 SyntheticProblemsText::tr(
                         "type the address of the server's OpenAI-compatible interface, such as "
                         "http://localhost:8000/v1."));
    }
    if (config.backend != SyntheticBackend::mlx)
        atLeastOne(config.maxConcurrent, u"maxConcurrent"_s,
                   SyntheticProblemsText::tr("Concurrent"));
    atLeastOne(config.numSamples, u"numSamples"_s, SyntheticProblemsText::tr("Samples"));
    if (config.numSamples > maximumSamples) {
        // Grouped, so that the two long numbers read at a glance.
        found.append(
                {u"numSamples"_s, SyntheticProblemsText::tr("Samples must be at most %1; it is %2.")
                                          .arg(NumberText::grouped(maximumSamples),
                                               NumberText::grouped(config.numSamples))});
    } else if (heldRecords && config.numSamples >= 1 && config.numSamples <= *heldRecords
               && !config.resumeOutputDir.trimmed().isEmpty()) {
        // The job would end at once with nothing generated, and say it succeeded.
        const QString held = NumberText::integer(*heldRecords);
        found.append({u"numSamples"_s,
                      SyntheticProblemsText::tr(
                              "The run being continued already holds %1 and Samples is the total "
                              "to reach: set Samples above %2 to add any; it is %3.")
                              .arg(RunText::recordCount(*heldRecords), held,
                                   NumberText::integer(config.numSamples))});
    }
    atLeastOne(config.batchSize, u"batchSize"_s, SyntheticProblemsText::tr("Batch"));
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
