#pragma once

#include "model/dataerror.h"
#include "model/expected.h"
#include "model/judgekind.h"
#include "model/learningrateschedulekind.h"
#include "model/modelfamily.h"
#include "model/optimizerkind.h"
#include "model/quantization.h"
#include "model/trainmode.h"
#include "model/traintype.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessarine {

// Every setting of one training run. A plain value: no validation, no range checks; every value
// of a field's type is stored unchanged, and what the trainer makes of it is its own business.
// Comments name the run_spec.json key where it differs from the field name in snake case.
struct TrainingConfig
{
    QString model = defaultModel();
    ModelFamily modelFamily = ModelFamily::text;
    QString vlmModel;
    QString vlmOutputPath; // empty: the trainer exports inside the run folder
    bool vlmDequantize = true;
    QString data = defaultDataset(TrainMode::sft);
    QString adapterPath = QStringLiteral("adapters"); // the launch writes the run's own folder
    QString runFolderName; // empty or blank: the automatic name; never written
    QString lmStudioName;
    TrainMode trainMode = TrainMode::sft;
    TrainType trainType = TrainType::lora;
    Quantization quantization = Quantization::fourBit; // load_in_4bits ... load_in_mxfp4
    OptimizerKind optimizer = OptimizerKind::adamw;
    qint64 seed = 0;
    qint64 numLayers = 16;
    qint64 batchSize = 1;
    qint64 iters = 1000; // counts only while epochs <= 0
    qint64 epochs = 0;
    qint64 gradientAccumulationSteps = 1;
    qint64 valBatches = 25; // -1: the whole validation set
    double learningRate = 1e-5;
    LearningRateScheduleKind learningRateSchedule = LearningRateScheduleKind::constant;
    qint64 lrWarmupSteps = 40;    // lr_schedule "warmup"
    double lrWarmupInit = 1e-7;   // lr_schedule "warmup_init"
    double lrDecayFraction = 0.8; // lr_schedule "iters_fraction"
    double lrFinal = 2e-6;
    qint64 stepsPerReport = 10;
    qint64 stepsPerEval = 200; // -1: no validation
    qint64 saveEvery = 100;
    bool test = false;
    qint64 testBatches = 100;
    qint64 maxSeqLength = 2048;
    bool gradCheckpoint = true;
    bool efficientLongContext = false;
    qint64 seqStepSize = 512;
    bool maskPrompt = false;
    bool fuse = true;
    bool fuseDequantize = true;
    bool fuseRemoveAdapters = true;
    QString resumeAdapterFile;
    qint64 rank = 8;      // lora_parameters "rank"
    double scale = 20.0;  // lora_parameters "scale"
    double dropout = 0.0; // lora_parameters "dropout"
    double beta = 0.1;
    double rewardScaling = 1.0;
    QString dpoCpoLossType = QStringLiteral("sigmoid");
    double delta = 50.0;
    QString referenceModelPath;
    JudgeKind judgeKind = JudgeKind::llm; // never written; read back from "judge"
    QString judge = defaultModel();       // written only for the modes that need a judge
    qint64 groupSize = 4;
    double epsilon = 1e-4;
    QString epsilonHigh; // a number held as text
    qint64 maxCompletionLength = 512;
    double temperature = 0.8;
    double topP = 0.95;
    qint64 topK = 20;
    double minP = 0.0;
    QString rewardWeights;
    QString rewardFunctions; // comma-separated; empty means every default reward function
    QString rewardFunctionsFile;
    QString grpoLossType = QStringLiteral("grpo");
    QString importanceSamplingLevel;
    QString judgeSystem;
    QString alpha = QStringLiteral("0.00001"); // one number, or a bracketed per-epoch list
    QString promptFeature;
    QString completionFeature;
    QString chosenFeature;
    QString rejectedFeature;
    QString chatFeature;
    QString textFeature;
    QString systemFeature;
    QString preferenceScoreFeature;
    QString answerFeature;
    QString typeFeature;
    bool qatEnable = false;
    qint64 qatBits = 8;
    qint64 qatGroupSize = 64;
    qint64 qatStartStep = 1;
    qint64 qatInterval = 1;

    bool operator==(const TrainingConfig &) const = default;

    // "Qwen/Qwen3-0.6B": the default of `model` and of `judge`.
    static QString defaultModel();
    // Every mode's default dataset and "data/": a `data` among these follows a change of mode.
    static const QSet<QString> &builtInDatasets();

    // The names listed in `rewardFunctions` (split at ",", trimmed, blanks dropped, order and
    // duplicates kept), or every default reward function's name when none is listed.
    QStringList selectedGRPORewardFunctionNames() const;
    // Removes every entry equal to `name` from the selection, or appends it when absent, and
    // stores the list joined with ", " (an emptied list stores "", meaning all defaults).
    void toggleDefaultGRPORewardFunction(const QString &name);
    void useDefaultGRPORewardFunctions();
    // Sets `data` to the mode's default dataset unless the user chose a dataset of their own.
    void applyDefaultDataset(TrainMode mode);

    // The last part of `model`, the fine-tune type and the mode, stamped with `date`.
    QString automaticRunFolderName(const QDateTime &date) const;
    // The user's `runFolderName`, sanitised and without a stamp, or the automatic name.
    QString resolvedRunFolderName(const QDateTime &date) const;

    // The bytes of run_spec.json. `adapterPath`, when given, replaces the configuration's own
    // (even when empty). Fails on a number that JSON cannot hold (NaN or infinite).
    Expected<QByteArray, DataError> runSpecData(
            const std::optional<QString> &adapterPath = std::nullopt) const;

    // Reads run_spec.json leniently: starts from the defaults and applies each known key only
    // when it is present and usable. Fails only when the bytes are not JSON or not an object.
    static Expected<TrainingConfig, DataError> fromJsonData(const QByteArray &jsonData);
    // A typed "~" expanded to the home folder in every member that names a file or folder of
    // the user's (the models, data, adapters, reward functions and judge): the trainer takes
    // paths as given, where no shell expands one.
    void expandUserPaths(const QString &home);
    // The configuration of the run_spec.json at `path`, or nothing on any failure.
    static std::optional<TrainingConfig> decoded(const QString &path);
    // Reads run_spec.json for a run that is to go on training from it: as fromJsonData, but a
    // known key whose value the lenient reader would pass over (a number for the model, a mode
    // it does not know) fails with the field, what it holds and what it should, instead of
    // quietly becoming the default. Unknown keys are ignored as ever.
    static Expected<TrainingConfig, DataError> fromJsonDataStrictly(const QByteArray &jsonData);
    // The same for the file at `path`; a file that cannot be read fails with the system's reason.
    static Expected<TrainingConfig, DataError> strictlyDecoded(const QString &path);

    // The form as the user left it, kept between launches: the keys of run_spec.json with every
    // text as typed, and what the file leaves out of the settings the form shows (the run folder
    // name, the iterations beside a count of epochs, ...); never a checkpoint to resume from or
    // an adapter folder. Fails as runSpecData() does.
    Expected<QByteArray, DataError> formData() const;
    // The form read back leniently onto the defaults, as run_spec.json is: a value that does not
    // read leaves its default. The defaults for anything that is not a JSON object.
    static TrainingConfig fromFormData(const QByteArray &data);

    // The display command of a stored spec: "python -m velotune train --model ... --data ...".
    QString reconstructedCommand() const;
};

} // namespace tessarine
