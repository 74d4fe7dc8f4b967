#pragma once

#include <QString>

// The names of the files the application and its jobs keep in a run folder. The Python side
// reads and writes the same names, and the run history tells a folder's kind by which spec file
// it holds: they are named here once.
namespace tessarine::RunFileNames {

// A training run's settings, which the trainer reads.
inline QString trainingSpec()
{
    return QStringLiteral("run_spec.json");
}

// A generation's settings, which the generator reads.
inline QString syntheticSpec()
{
    return QStringLiteral("synthetic_spec.json");
}

// An upload's settings, which the upload script reads.
inline QString hfUploadSpec()
{
    return QStringLiteral("hf_upload_spec.json");
}

// The job's samples (TrainingMetricIO).
inline QString metrics()
{
    return QStringLiteral("metrics.json");
}

// How the job went (RunOutcome).
inline QString outcome()
{
    return QStringLiteral("run_outcome.json");
}

// In the folder here of a run on another machine: held by the application that follows its job
// (a QLockFile, let go when the process ends), so that no two follow it at once.
inline QString followLock()
{
    return QStringLiteral("machine_run.lock");
}

} // namespace tessarine::RunFileNames
