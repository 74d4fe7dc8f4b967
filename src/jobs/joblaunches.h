#pragma once

#include "jobs/joblaunch.h"
#include "jobs/runnererror.h"
#include "model/expected.h"
#include "model/hfuploadconfig.h"
#include "model/hfuploadtarget.h"
#include "model/syntheticconfig.h"
#include "model/trainingconfig.h"

#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

// Each kind of job as the launch description a runner's start() takes: its command line,
// environment, display text, files and progress, with the folders it will be started in, picked
// by looking at the disk (nothing is made or written here), and the checks the runner makes once
// it has taken the job. So each kind is tested without a process.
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

struct Context
{
    Inputs inputs;
    QString outputRoot; // an absolute path: "~" means nothing here
    QDateTime now;      // what a new run folder is named by
    QString loginShell; // runs the package-update script
    QString home;       // what "~" in an upload's folders stands for
};

// The memory guard as the fraction the trainer reads: 10 to 98 percent, two decimals.
QString memoryLimitFraction(qint64 percent);

// The trainer on run_spec.json in a new run folder below the output folder, named by the
// configuration and the time, with its adapters folder.
JobLaunch training(const TrainingConfig &config, qint64 resourceGuardMemoryPercent,
                   const Context &context);

// Where a job runs on another machine, its paths as the machine has them (absolute there).
struct MachinePlace
{
    QString machineId;
    QString machine;          // what the console and the run cards call it
    QString pythonExecutable; // the machine's chosen interpreter
    QString pythonSide;       // the Python side's folder there (PythonSideDeploy)
    QString outputFolder;     // the machine's output folder
};

// The trainer on run_spec.json in a new run folder below the machine's output folder, named
// as training()'s, its name kept free here too: the mirror folder of that name below the
// context's output folder holds what the screens read of the run. The job's environment holds
// only its own variables (the account's own are the machine's), and of the context's, the
// stand-in trainer's settings ("TESSARINE_STANDIN_*").
JobLaunch trainingOnMachine(const TrainingConfig &config, qint64 resourceGuardMemoryPercent,
                            const Context &context, const MachinePlace &place);

// The generator module with every setting as an option, in a new run folder, or continuing the
// generation that `config.resumeOutputDir` (absolute) names, with its records counted. The
// provider key (typed, else the saved one) reaches it through its environment only.
JobLaunch synthetic(const SyntheticConfig &config,
                    const std::optional<QString> &savedSyntheticAPIKey, const Context &context);

// A new generation on a machine (SyntheticConfig::mayRunOnMachine) in a new run folder of its
// output folder, named as synthetic()'s, its records in its generated-data folder there; the
// mirror folder of that name here holds its settings file and its record, and the generated data
// once it is copied back. The Hugging Face token reaches it as the trainer's does.
JobLaunch syntheticOnMachine(const SyntheticConfig &config,
                             const std::optional<QString> &savedSyntheticAPIKey,
                             const Context &context, const MachinePlace &place);

// The upload script on hf_upload_spec.json in a new run folder. Refused, before anything else,
// when a folder the target uploads is missing or may not leave the machine; the upload takes the
// checked, absolute folders.
Expected<JobLaunch, JobStartError> hfUpload(const HFUploadConfig &config, HFUploadTarget target,
                                            const Context &context);

// The upload script on a machine, on hf_upload_spec.json in a new run folder of the machine's
// output folder, uploading `config`'s folders as the machine has them (MachineUpload::place),
// which the machine checks. Its token reaches it only as the first line of its standard input
// (JobLaunch::inputSecret); the mirror folder here holds its settings file and its record.
JobLaunch hfUploadOnMachine(const HFUploadConfig &config, HFUploadTarget target,
                            const Context &context, const MachinePlace &place);

// The update script in the login shell with "-lc"; no token reaches it, whatever the context
// holds.
JobLaunch packageUpdate(bool forceReinstall, const Context &context);

} // namespace tessarine::JobLaunches
