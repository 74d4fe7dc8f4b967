#pragma once

#include "model/expected.h"
#include "model/hfuploadconfig.h"
#include "model/hfuploadtarget.h"
#include "model/machinerunrecord.h"

#include <QString>

#include <optional>

// Where a Hub upload runs: a folder of a run that ran on another machine is on that machine (its
// folder here is the mirror, which holds MachineRunRecord and none of the adapters), so its
// upload runs there, from the run's folder there; every other upload runs here as it always has.
namespace tessarine::MachineUpload {

// A folder of a machine's run as the upload settings name it.
struct Source
{
    MachineRunRecord record;
    QString mirror;     // the run's folder here
    QString remotePath; // the same folder on the machine, absolute there

    bool operator==(const Source &) const = default;
};

// The machine's run that `typed` ("~" expanded against `home`) names: its mirror folder, or a
// folder in it; nothing for any other path. Reads the mirror's record.
std::optional<Source> sourceOf(const QString &typed, const QString &home);

// An upload on a machine: which one, and the settings with its folders as they are there.
struct Place
{
    QString machineId;
    QString machine;
    HFUploadConfig config;

    bool operator==(const Place &) const = default;
};

// Where the upload of `target` runs: nothing for this computer, a Place for a machine, or why it
// can run in neither place (the model on a machine and the dataset here, or on two machines).
Expected<std::optional<Place>, QString> place(const HFUploadConfig &config, HFUploadTarget target,
                                              const QString &home);

} // namespace tessarine::MachineUpload
