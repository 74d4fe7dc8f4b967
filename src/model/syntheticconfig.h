#pragma once

#include "model/dataerror.h"
#include "model/expected.h"
#include "model/syntheticbackend.h"
#include "model/syntheticdpogenerationtarget.h"
#include "model/synthetickind.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

namespace tessarine {

// Every setting of one synthetic-data generation. A plain value: no validation, no range checks.
// The fields of both kinds are always there: an SFT configuration still carries the DPO models.
struct SyntheticConfig
{
    SyntheticKind kind = SyntheticKind::sft;
    SyntheticBackend backend = SyntheticBackend::mlx;
    QString datasetPath = defaultDataset(SyntheticKind::sft);
    QString model = defaultModel(); // the generator (SFT)
    QString baseURL;                // empty for mlx
    // Held in memory only: never written to synthetic_spec.json, never read from it, and handed
    // to the generator only through its environment.
    QString apiKey;
    bool multiturn = false;
    qint64 maxTurns = 4;
    qint64 maxConcurrent = 4; // in-flight requests of every backend but mlx
    double multiturnPercentile = 0.6;
    QString humanRoleModel;                                                          // empty: none
    QString baseModel = QStringLiteral("mlx-community/Qwen3-4B-Instruct-2507-4bit"); // rejected side
    QString teacherModel = defaultModel();                                           // chosen side
    SyntheticDPOGenerationTarget dpoGenerationTarget = SyntheticDPOGenerationTarget::both;
    QString outputDir = QStringLiteral("./output"); // written when the job gives no folder
    QString resumeOutputDir; // a generated-data folder to continue; empty: start fresh
    QString runFolderName;   // empty or blank: the automatic name; never written
    QString systemPrompt;
    bool includeSystemPrompt = false;
    bool useGroundTruth = true;
    qint64 numSamples = 10000; // when continuing, the desired final total
    QString validSplit;
    QString testSplit;
    qint64 batchSize = 2;               // mlx only
    bool useGenerationSettings = false; // when false the fields below are kept but not sent
    qint64 maxTokens = 4096;
    double temperature = 0.6;
    double topP = 0.95;
    double minP = 0.0;
    qint64 topK = 20;
    qint64 minTokensToKeep = 1;
    double xtcProbability = 0.0;
    double xtcThreshold = 0.0;
    qint64 seed = 42;

    bool operator==(const SyntheticConfig &) const = default;

    // "Halvquist/ORVELLE-1.1-4B-Instruct": the default of `model` and `teacherModel`.
    static QString defaultModel();
    // The kinds' default datasets (a single entry, as both kinds share one).
    static const QSet<QString> &builtInDatasets();

    // Sets `datasetPath` to the kind's default unless the user chose a dataset of their own.
    void applyDefaultDataset(SyntheticKind newKind);
    // A base URL that is empty or some backend's default follows the switch; one the user typed
    // stays. For mlx an empty `model` or `teacherModel` takes the default model.
    void applyBackendDefaults(SyntheticBackend newBackend);
    // Whether a base URL follows a switch of backend: it is empty or some backend's default.
    static bool baseURLFollowsBackend(const QString &baseURL);

    // "synthetic", the kind and the last part of `datasetPath`, stamped with `date`.
    QString automaticRunFolderName(const QDateTime &date) const;
    // The user's `runFolderName`, sanitised and without a stamp, or the automatic name.
    QString resolvedRunFolderName(const QDateTime &date) const;

    // Whether the generation may run on another machine: a new one with the local-model backend
    // (a provider's backend runs here, and a generation continued is this computer's folder).
    bool mayRunOnMachine() const;

    // The bytes of synthetic_spec.json: always the same 32 keys, strings trimmed. `outputDir`,
    // when given, is written in place of the configuration's own. Fails on a number that JSON
    // cannot hold (NaN or infinite).
    Expected<QByteArray, DataError> runSpecData(
            const std::optional<QString> &outputDirOverride = std::nullopt) const;

    // Reads synthetic_spec.json leniently onto the initial values. Fails only when the bytes are
    // not JSON; a top-level array gives the initial values.
    static Expected<SyntheticConfig, DataError> fromJsonData(const QByteArray &jsonData);
    // The configuration of the synthetic_spec.json at `path`, or nothing on any failure.
    static std::optional<SyntheticConfig> decoded(const QString &path);

    // The form as the user left it, kept between launches: the keys of synthetic_spec.json with
    // every text as typed, and the run folder name; never the API key, which lives in the
    // keyring. Fails as runSpecData() does.
    Expected<QByteArray, DataError> formData() const;
    // The form read back leniently onto the initial values, as a spec file is; the initial values
    // for anything that is not a JSON object.
    static SyntheticConfig fromFormData(const QByteArray &data);
};

} // namespace tessarine
