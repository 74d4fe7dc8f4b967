#pragma once

#include "jobs/joblaunch.h"
#include "jobs/joblaunches.h"
#include "jobs/runnererror.h"
#include "model/expected.h"
#include "model/hfuploadconfig.h"
#include "model/hfuploadtarget.h"
#include "model/syntheticconfig.h"
#include "model/trainingconfig.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Each kind of job prepared for a runner's start(): the launch description with the folders it
// will be started in, picked by looking at the disk (nothing is made or written here), and the
// checks the runner makes once it has taken the job.
namespace tessarine::JobPlans {

struct Context
{
    JobLaunches::Inputs inputs;
    QString outputRoot; // an absolute path: "~" means nothing here
    QDateTime now;      // what a new run folder is named by
    QString loginShell; // runs the package-update script
    QString home;       // what "~" in an upload's folders stands for
};

// A new run folder below the output folder, named by the configuration and the time.
JobLaunch training(const TrainingConfig &config, qint64 resourceGuardMemoryPercent,
                   const Context &context);

// A new run folder, or the generation that `config.resumeOutputDir` (absolute) names, continued
// with its records counted.
JobLaunch synthetic(const SyntheticConfig &config,
                    const std::optional<QString> &savedSyntheticAPIKey, const Context &context);

// Refused, before anything else, when a folder the target uploads is missing or may not leave the
// machine; the upload takes the checked, absolute folders.
Expected<JobLaunch, JobStartError> hfUpload(const HFUploadConfig &config, HFUploadTarget target,
                                            const Context &context);

JobLaunch packageUpdate(bool forceReinstall, const Context &context);

} // namespace tessarine::JobPlans
