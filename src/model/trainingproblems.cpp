#include "model/trainingproblems.h"

#include "model/numbertext.h"

using namespace Qt::StringLiterals;

namespace tessarine::TrainingProblems {

QList<Problem> numberProblems(const TrainingConfig &config)
{
    // Only the rows the form shows for this configuration are checked.
    const bool gradientAccumulationShown = config.gradCheckpoint;
    const bool loraShown = config.trainType != TrainType::full;
    QList<Problem> problems;
    const auto atLeastOne = [&](qint64 value, const QString &field, const QString &title) {
        FieldProblems::needAtLeastOne(problems, value, field, title);
    };
    const auto positive = [&](double value, const QString &field, const QString &title) {
        if (!(value > 0)) {
            problems.append({field, title + u" must be greater than 0; it is "_s
                                            + NumberText::shortest(value) + u'.'});
        }
    };
    if (config.epochs < 0) {
        problems.append({u"epochs"_s, u"Epochs must be 0 (train by iterations) or more; it is "_s
                                              + NumberText::integer(config.epochs) + u'.'});
    } else if (config.epochs == 0) {
        atLeastOne(config.iters, u"iters"_s, u"Iterations"_s);
    }
    atLeastOne(config.batchSize, u"batchSize"_s, u"Batch"_s);
    atLeastOne(config.maxSeqLength, u"maxSeqLength"_s, u"Max Seq"_s);
    positive(config.learningRate, u"learningRate"_s, u"Learning Rate"_s);
    atLeastOne(config.stepsPerReport, u"stepsPerReport"_s, u"Report"_s);
    atLeastOne(config.saveEvery, u"saveEvery"_s, u"Save"_s);
    if (gradientAccumulationShown) {
        atLeastOne(config.gradientAccumulationSteps, u"gradientAccumulationSteps"_s,
                   u"Gradient accumulation steps"_s);
    }
    if (loraShown)
        atLeastOne(config.rank, u"rank"_s, u"Rank"_s);
    return problems;
}

QString numberProblem(const TrainingConfig &config, const QString &field)
{
    return FieldProblems::of(numberProblems(config), field);
}

bool isLocalPath(const QString &text)
{
    const QString typed = text.trimmed();
    return typed.startsWith(u'/') || typed.startsWith(u'~') || typed == u"."_s || typed == u".."_s
           || typed.startsWith(u"./"_s) || typed.startsWith(u"../"_s);
}

QList<Problem> runProblems(const TrainingConfig &config,
                           const std::function<bool(const QString &path)> &exists)
{
    QList<Problem> problems = numberProblems(config);
    const auto mustExist = [&](const QString &value, const QString &field, const QString &title) {
        const QString typed = value.trimmed();
        if (isLocalPath(typed) && !exists(typed)) {
            problems.append({field, title
                                            + u" must be a Hugging Face id or a file or folder on "
                                              "this computer; "_s
                                            + typed + u" does not exist."_s});
        }
    };
    mustExist(config.model, u"model"_s, u"Model"_s);
    if (config.modelFamily == ModelFamily::visionLanguage)
        mustExist(config.vlmModel, u"vlmModel"_s, u"Original VLM"_s);
    mustExist(config.data, u"data"_s, u"Dataset"_s);
    return problems;
}

} // namespace tessarine::TrainingProblems
