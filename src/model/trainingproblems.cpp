/*
 * Collects the reasons a training configuration cannot be run, as a list of field names with
 * translated messages. runProblems() starts from the list of numberProblems() and appends its path
 * checks, so number problems come first, while numberProblem() looks one field up in that same
 * list. Nothing is kept between calls, and the file system is reached only through the caller's
 * `exists`.
 */
#include "model/trainingproblems.h"

#include "model/numbertext.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine::TrainingProblems {

namespace {

struct TrainingProblemsText
{
    // Gives the free functions below a tr() with the context "TrainingProblems".
    Q_DECLARE_TR_FUNCTIONS(TrainingProblems)
};

} // namespace

QList<Problem> numberProblems(const TrainingConfig &config)
{
    // Only the rows the form shows for this configuration are checked.
    const bool gradientAccumulationShown = config.gradCheckpoint;
    // A rank of 0 left over from a LoRA setup does not block full training.
    const bool loraShown = config.trainType != TrainType::full;
    QList<Problem> problems;
    const auto atLeastOne = [&](qint64 value, const QString &field, const QString &title) {
        FieldProblems::needAtLeastOne(problems, value, field, title);
    };
    const auto positive = [&](double value, const QString &field, const QString &title) {
        // Negated rather than written as `value <= 0` so that NaN, which fails every comparison,
        // is reported too.
        if (!(value > 0)) {
            problems.append({field, TrainingProblemsText::tr("%1 must be greater than 0; it is %2.")
                                            .arg(title, NumberText::shortest(value))});
        }
    };
    // Iterations matter only at exactly 0 epochs: epochs 3 with iters 0 passes, epochs 0 with
    // iters 0 is reported on iters, and epochs -1 on epochs alone.
    if (config.epochs < 0) {
        problems.append(
                {u"epochs"_s, TrainingProblemsText::tr(
                                      "Epochs must be 0 (train by iterations) or more; it is %1.")
                                      .arg(NumberText::integer(config.epochs))});
    } else if (config.epochs == 0) {
        atLeastOne(config.iters, u"iters"_s, TrainingProblemsText::tr("Iterations"));
    }
    atLeastOne(config.batchSize, u"batchSize"_s, TrainingProblemsText::tr("Batch"));
    atLeastOne(config.maxSeqLength, u"maxSeqLength"_s, TrainingProblemsText::tr("Max Seq"));
    positive(config.learningRate, u"learningRate"_s, TrainingProblemsText::tr("Learning Rate"));
    atLeastOne(config.stepsPerReport, u"stepsPerReport"_s, TrainingProblemsText::tr("Report"));
    atLeastOne(config.saveEvery, u"saveEvery"_s, TrainingProblemsText::tr("Save"));
    if (gradientAccumulationShown) {
        atLeastOne(config.gradientAccumulationSteps, u"gradientAccumulationSteps"_s,
                   TrainingProblemsText::tr("Gradient accumulation steps"));
    }
    if (loraShown)
        atLeastOne(config.rank, u"rank"_s, TrainingProblemsText::tr("Rank"));
    return problems;
}

QString numberProblem(const TrainingConfig &config, const QString &field)
{
    // A field whose check is skipped, such as rank in full training, yields no problem whatever
    // its value.
    return FieldProblems::of(numberProblems(config), field);
}

bool isLocalPath(const QString &text)
{
    const QString typed = text.trimmed();
    // Dots count only alone or before a slash, so ".cache" and "models/x" are both taken for Hub
    // ids and never looked up on disk.
    return typed.startsWith(u'/') || typed.startsWith(u'~') || typed == u"."_s || typed == u".."_s
           || typed.startsWith(u"./"_s) || typed.startsWith(u"../"_s);
}

QList<Problem> runProblems(const TrainingConfig &config,
                           const std::function<bool(const QString &path)> &exists)
{
    QList<Problem> problems = numberProblems(config);
    const auto mustExist = [&](const QString &value, const QString &field, const QString &title) {
        const QString typed = value.trimmed();
        // Hub ids and empty text pass without a call to `exists`, which receives the trimmed path.
        if (isLocalPath(typed) && !exists(typed)) {
            // Both arguments go into one arg() call, so a "%1" inside the typed path is not
            // replaced in turn.
            problems.append({field, TrainingProblemsText::tr(
                                            "%1 must be a Hugging Face id or a file or folder on "
                                            "this computer; %2 does not exist.")
                                            .arg(title, typed)});
        }
    };
    mustExist(config.model, u"model"_s, TrainingProblemsText::tr("Model"));
    // A stale path left here does not refuse a run of another model family.
    if (config.modelFamily == ModelFamily::visionLanguage)
        mustExist(config.vlmModel, u"vlmModel"_s, TrainingProblemsText::tr("Original VLM"));
    mustExist(config.data, u"data"_s, TrainingProblemsText::tr("Dataset"));
    return problems;
}

} // namespace tessarine::TrainingProblems
