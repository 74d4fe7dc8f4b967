/*
 * Builds a table in which each row holds a field name and a function that assigns fixed values to
 * a TrainingConfig passed by reference. A caller takes a fresh default config, applies one row and
 * looks at what changed; applying several rows to the same object adds their changes up. Most rows
 * set just the field they name, but the four lr rows and the judge row set a second field as well.
 * The last member of a row tells whether the change is expected in run_spec.json.
 */
#pragma once

#include "model/trainingconfig.h"

#include <functional>
#include <utility>

// One change per field of TrainingConfig, each away from the default. Tests use the table to show
// that equality sees every field and that run_spec.json carries every field it should.
namespace tessarine::testing {

using ConfigMutation = std::function<void(TrainingConfig &)>;

// The struct is an aggregate, and the rows below fill it by position: name, function, then
// optionally the flag. Reordering the members or adding one in front breaks every row.
struct FieldMutation
{
    // Points at a string literal, which lives as long as the program, so a row can be copied or
    // outlive the list. A pointer into a temporary string would dangle here.
    const char *field;
    // Changes the object in place. The functions capture nothing and assign constants, so calling
    // one twice gives the same config as calling it once.
    ConfigMutation mutate;
    // Rows that leave this out get true from the initializer; only runFolderName and judgeKind
    // pass false.
    bool writtenToSpec = true; // false: run_spec.json does not carry the change
};

// The list is built anew and returned by value on each call. Nothing here enumerates the members
// of TrainingConfig, so a field added there stays uncovered until a row is written for it by hand.
inline QList<FieldMutation> trainingConfigMutations()
{
    using C = TrainingConfig;
    // A row is of use only while its value differs from the field's default. For instance, the
    // fuse row assigns false, which changes something only as long as the default is true. After
    // changing a default, check the row of that field too.
    return {
            {"model", [](C &c) { c.model = QStringLiteral("org/other-model"); }},
            {"modelFamily", [](C &c) { c.modelFamily = ModelFamily::visionLanguage; }},
            {"vlmModel", [](C &c) { c.vlmModel = QStringLiteral("org/vlm"); }},
            {"vlmOutputPath", [](C &c) { c.vlmOutputPath = QStringLiteral("/tmp/vlm out"); }},
            {"vlmDequantize", [](C &c) { c.vlmDequantize = false; }},
            {"data", [](C &c) { c.data = QStringLiteral("/home/me/data set"); }},
            {"adapterPath", [](C &c) { c.adapterPath = QStringLiteral("my-adapters"); }},
            {"runFolderName", [](C &c) { c.runFolderName = QStringLiteral("mine"); }, false},
            {"lmStudioName", [](C &c) { c.lmStudioName = QStringLiteral("export"); }},
            {"trainMode", [](C &c) { c.trainMode = TrainMode::rlhfReinforce; }},
            {"trainType", [](C &c) { c.trainType = TrainType::dora; }},
            {"quantization", [](C &c) { c.quantization = Quantization::mxfp4; }},
            {"optimizer", [](C &c) { c.optimizer = OptimizerKind::muon; }},
            {"seed", [](C &c) { c.seed = -7; }},
            {"numLayers", [](C &c) { c.numLayers = 32; }},
            {"batchSize", [](C &c) { c.batchSize = 4; }},
            {"iters", [](C &c) { c.iters = 9007199254740993; }},
            {"epochs", [](C &c) { c.epochs = 3; }},
            {"gradientAccumulationSteps", [](C &c) { c.gradientAccumulationSteps = 8; }},
            {"valBatches", [](C &c) { c.valBatches = -1; }},
            {"learningRate", [](C &c) { c.learningRate = 3.3e-4; }},
            {"learningRateSchedule",
             [](C &c) { c.learningRateSchedule = LearningRateScheduleKind::cosineDecay; }},
            {"lrWarmupSteps",
             [](C &c) {
                 // This row and the next three set the schedule along with their own field. The
                 // resulting config therefore differs from the default in two fields, and from the
                 // config of the learningRateSchedule row in just one, here the step count of 7.
                 c.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
                 c.lrWarmupSteps = 7;
             }},
            {"lrWarmupInit",
             [](C &c) {
                 c.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
                 // One third has no finite binary or decimal form. It needs sixteen digits,
                 // 0.3333333333333333, to read back as the same double; text cut to 0.333333 would
                 // give a different number.
                 c.lrWarmupInit = 1.0 / 3;
             }},
            {"lrDecayFraction",
             [](C &c) {
                 c.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
                 // A quarter is a power of two, so both the double and its decimal text are exact,
                 // unlike the value in the row above.
                 c.lrDecayFraction = 0.25;
             }},
            {"lrFinal",
             [](C &c) {
                 c.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
                 // Small enough that fixed notation with six decimals would print 0.000000. Text
                 // that keeps this value needs an exponent or at least nine decimals.
                 c.lrFinal = 1e-9;
             }},
            {"stepsPerReport", [](C &c) { c.stepsPerReport = 1; }},
            {"stepsPerEval", [](C &c) { c.stepsPerEval = -1; }},
            {"saveEvery", [](C &c) { c.saveEvery = 50; }},
            {"test", [](C &c) { c.test = true; }},
            {"testBatches", [](C &c) { c.testBatches = 5; }},
            {"maxSeqLength", [](C &c) { c.maxSeqLength = 8192; }},
            {"gradCheckpoint", [](C &c) { c.gradCheckpoint = false; }},
            {"efficientLongContext", [](C &c) { c.efficientLongContext = true; }},
            {"seqStepSize", [](C &c) { c.seqStepSize = 256; }},
            {"maskPrompt", [](C &c) { c.maskPrompt = true; }},
            {"fuse", [](C &c) { c.fuse = false; }},
            {"fuseDequantize", [](C &c) { c.fuseDequantize = false; }},
            {"fuseRemoveAdapters", [](C &c) { c.fuseRemoveAdapters = false; }},
            {"resumeAdapterFile",
             [](C &c) {
                 // Only the text of the path matters here; the row neither opens the file nor
                 // needs it to exist.
                 c.resumeAdapterFile = QStringLiteral("/runs/a/0100_adapters.safetensors");
             }},
            {"rank", [](C &c) { c.rank = 64; }},
            {"scale", [](C &c) { c.scale = 12.5; }},
            {"dropout", [](C &c) { c.dropout = 0.05; }},
            {"beta", [](C &c) { c.beta = 0.25; }},
            {"rewardScaling", [](C &c) { c.rewardScaling = 2.0; }},
            {"dpoCpoLossType", [](C &c) { c.dpoCpoLossType = QStringLiteral("hinge"); }},
            {"delta", [](C &c) { c.delta = 10.0; }},
            {"referenceModelPath", [](C &c) { c.referenceModelPath = QStringLiteral("org/ref"); }},
            {"judgeKind", [](C &c) { c.judgeKind = JudgeKind::user; }, false},
            {"judge",
             [](C &c) {
                 // The mode is switched together with the judge, so this config differs from the
                 // default in two fields. The value is also another one than the rlhfReinforce of
                 // the trainMode row, so the two rows do not yield the same mode.
                 c.trainMode = TrainMode::ppo;
                 c.judge = QStringLiteral("org/judge");
             }},
            {"groupSize", [](C &c) { c.groupSize = 8; }},
            {"epsilon", [](C &c) { c.epsilon = 0.2; }},
            {"epsilonHigh", [](C &c) { c.epsilonHigh = QStringLiteral("0.28"); }},
            {"maxCompletionLength", [](C &c) { c.maxCompletionLength = 1024; }},
            {"temperature", [](C &c) { c.temperature = 1.1; }},
            {"topP", [](C &c) { c.topP = 0.5; }},
            {"topK", [](C &c) { c.topK = 0; }},
            {"minP", [](C &c) { c.minP = 0.1; }},
            {"rewardWeights", [](C &c) { c.rewardWeights = QStringLiteral("[2.0, 0.5]"); }},
            {"rewardFunctions", [](C &c) { c.rewardFunctions = QStringLiteral("r1_count_xml"); }},
            {"rewardFunctionsFile",
             [](C &c) { c.rewardFunctionsFile = QStringLiteral("/home/me/rewards.py"); }},
            {"grpoLossType", [](C &c) { c.grpoLossType = QStringLiteral("dr_grpo"); }},
            {"importanceSamplingLevel",
             [](C &c) { c.importanceSamplingLevel = QStringLiteral("sequence"); }},
            {"judgeSystem", [](C &c) { c.judgeSystem = QStringLiteral("Be strict.\nBe fair."); }},
            {"alpha", [](C &c) { c.alpha = QStringLiteral("[1e-5, 2e-5]"); }},
            {"promptFeature", [](C &c) { c.promptFeature = QStringLiteral("q"); }},
            {"completionFeature", [](C &c) { c.completionFeature = QStringLiteral("a"); }},
            {"chosenFeature", [](C &c) { c.chosenFeature = QStringLiteral("good"); }},
            {"rejectedFeature", [](C &c) { c.rejectedFeature = QStringLiteral("bad"); }},
            {"chatFeature", [](C &c) { c.chatFeature = QStringLiteral("messages"); }},
            {"textFeature", [](C &c) { c.textFeature = QStringLiteral("body"); }},
            {"systemFeature", [](C &c) { c.systemFeature = QStringLiteral("sys"); }},
            {"preferenceScoreFeature",
             [](C &c) { c.preferenceScoreFeature = QStringLiteral("score"); }},
            {"answerFeature", [](C &c) { c.answerFeature = QStringLiteral("answer"); }},
            {"typeFeature", [](C &c) { c.typeFeature = QStringLiteral("kind"); }},
            {"qatEnable", [](C &c) { c.qatEnable = true; }},
            {"qatBits", [](C &c) { c.qatBits = 4; }},
            {"qatGroupSize", [](C &c) { c.qatGroupSize = 32; }},
            {"qatStartStep", [](C &c) { c.qatStartStep = 10; }},
            {"qatInterval", [](C &c) { c.qatInterval = 5; }},
    };
}

} // namespace tessarine::testing
