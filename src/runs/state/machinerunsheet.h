#pragma once

#include "model/persistedrun.h"
#include "store/machineruns.h"

#include <QLocale>
#include <QString>

#include <optional>

// What the detail sheet of a run from another machine shows beside a local run's: where the run
// is there, the copy of its adapters here (its button, progress, cancel and words), its Hub
// upload there, what its Resume does, and the question after its local folder is deleted.
namespace tessarine::MachineRunSheet {

// What the sheet knows of the run's machine and its adapters.
struct Facts
{
    bool machineKnown = false; // the machine is still among the machines in Settings
    RunUse use = RunUse::none;
    // What the mirror folder holds of the adapters; none until it has been looked at.
    std::optional<MachineRuns::AdaptersHere> here;
    // The latest copy since launch.
    std::optional<MachineRuns::Copy> copy;
    // A Hub upload runs, or its start is on its way.
    bool uploadBusy = false;
    // The repository the Upload screen names for what this run would upload (its model's for a
    // training run, its dataset's for a generation); empty while none is named.
    QString uploadRepo;

    bool operator==(const Facts &) const = default;
};

struct CopyRow
{
    QString place;      // "On gpu-box: /srv/runs/name"
    QString buttonText; // "Copy Adapters Here", "Go On Copying", "Copy Again"
    bool buttonShown = true;
    bool buttonEnabled = false;
    QString buttonHelp; // the button's tooltip: what it does, or why it cannot
    bool progressShown = false;
    int permille = 0; // the bar's value; -1 while the total is not known yet
    bool cancelShown = false;
    QString status; // how the copy went, or what is here; may be empty
    bool statusIsError = false;

    bool operator==(const CopyRow &) const = default;
};

// The row of a run from another machine; `run` must have its MachineRunRecord.
CopyRow copyRow(const PersistedRun &run, const Facts &facts, const QLocale &locale);

// "12.5 MB of 40.1 MB".
QString progressText(qint64 copied, qint64 total, const QLocale &locale);

struct Resume
{
    bool enabled = false;
    QString help;

    bool operator==(const Resume &) const = default;
};
// Resume of a run from another machine: on that machine, from the latest checkpoint in its run
// folder there, found when it starts. `canResume` is false while training runs or starts.
Resume resume(const PersistedRun &run, const Facts &facts, bool canResume);

struct Upload
{
    bool shown = false;
    bool enabled = false;
    QString help;

    bool operator==(const Upload &) const = default;
};
// The Hub upload of a run from another machine, on that machine from its folder there, as the
// Upload screen makes it: offered for a training run (its adapters) and a generation (its
// generated data); an upload run has nothing to upload.
Upload upload(const PersistedRun &run, const Facts &facts);

// After the folder here is deleted: whether to delete the run's folder on its machine too.
QString remoteDeleteTitle(const PersistedRun &run);
QString remoteDeleteQuestion(const PersistedRun &run);
// The words after the deletion there: the local folder is gone in every case, and what
// happened there.
QString remoteDeleteOutcome(const MachineRuns::Deletion &deletion);

} // namespace tessarine::MachineRunSheet
