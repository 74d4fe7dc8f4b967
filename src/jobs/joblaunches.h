#pragma once

#include "jobs/joblaunch.h"
#include "model/hfuploadconfig.h"
#include "model/hfuploadtarget.h"
#include "model/syntheticconfig.h"
#include "model/trainingconfig.h"

#include <QProcessEnvironment>
#include <QString>

#include <optional>

// The four kinds of job as launch descriptions: pure functions of the job's settings and of
// what the runner has found or made on disk (the run folder), so that each kind's command line,
// environment, display text, files and progress are tested without a process.
namespace tessarine::JobLaunches {

// What every job is given.
struct Inputs
{
    QString pythonExecutable;
    QString packagePath; // first on PYTHONPATH
    QString workingDirectory;
    QProcessEnvironment environment; // what the job inherits, before the job's own variables
    std::optional<QString> huggingFaceToken;
};

// The memory guard as the fraction the trainer reads: 10 to 98 percent, two decimals.
QString memoryLimitFraction(qint64 percent);

// The trainer on run_spec.json in `runFolder`, with its adapters folder.
JobLaunch training(const TrainingConfig &config, const Inputs &inputs,
                   qint64 resourceGuardMemoryPercent, const QString &runFolder);

// Where a synthetic-data job writes: a fresh run folder with its generated-data folder, or the
// output folder of an earlier generation being continued (and its parent as the run folder).
struct SyntheticFolders
{
    QString runFolder;
    QString outputDir;
    bool resumed = false;
    qint64 existingRecords = 0; // what the continued generation has already written
};

// The generator module with every setting as an option; the provider key (typed, else the saved
// one) reaches it through its environment only.
JobLaunch synthetic(const SyntheticConfig &config, const Inputs &inputs,
                    const std::optional<QString> &savedSyntheticAPIKey,
                    const SyntheticFolders &folders);

// The upload script on hf_upload_spec.json in `runFolder`.
JobLaunch hfUpload(const HFUploadConfig &config, HFUploadTarget target, const Inputs &inputs,
                   const QString &runFolder);

// The update script in `loginShell` with "-lc"; no token reaches it, whatever `inputs` holds.
JobLaunch packageUpdate(const Inputs &inputs, const QString &loginShell, bool forceReinstall);

} // namespace tessarine::JobLaunches
