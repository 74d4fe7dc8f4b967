#pragma once

#include "model/machinerunrecord.h"
#include "model/regularfile.h"
#include "model/runoutcome.h"
#include "model/runsummary.h"
#include "model/trainingconfig.h"
#include "model/trainingmetric.h"
#include "model/valueset.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace tessarine {

// One run folder found under the output root, with what it holds. Made by the run archive,
// shown by the run history. Built by aggregate initialisation in field order:
// PersistedRun{id, folderURL, kind, createdAt, title, spec, metrics, command, summary, outcome,
// specUnreadable, outcomeUnreadable, machineRun}.
//
// A run in a listing of the output folder carries the summary of its samples and no samples:
// `metrics` is filled only where one run is read in full (RunArchive::run, or the samples loaded
// for it later); setSamples() keeps the two in step.
struct PersistedRun
{
    // What the folder holds, decided by which of the three job files it contains.
    enum class Kind {
        training,  // run_spec.json
        synthetic, // synthetic_spec.json
        hfUpload,  // hf_upload_spec.json
    };

    QString id;     // the folder's name
    QUrl folderURL; // a local file URL
    Kind kind = Kind::training;
    QDateTime createdAt; // the content-modification date of the folder
    QString title;
    std::optional<TrainingConfig> spec; // training runs whose run_spec.json could be read
    QList<TrainingMetric> metrics;      // ascending by step; empty in a listing
    QString command;                    // the display command line
    RunSummary summary;                 // of every sample, loaded or not
    // How its job went, as the folder's run_outcome.json tells; none for a folder without one
    // (one made before the record was kept).
    std::optional<RunOutcome> outcome;
    // Why its run_spec.json or its run_outcome.json, which is there, could not be read at all:
    // its permissions, or something other than a regular file in its place (RegularFile). None
    // when it was read, whatever it held.
    std::optional<FileReadError> specUnreadable;
    std::optional<FileReadError> outcomeUnreadable;
    // For a run on another machine, whose files here mirror it: which machine, and where there.
    std::optional<MachineRunRecord> machineRun;

    bool operator==(const PersistedRun &) const = default;

    // The samples and their summary.
    void setSamples(QList<TrainingMetric> samples);

    // The loss of the highest step that reported one; none when no sample has one.
    std::optional<double> finalLoss() const { return summary.finalLoss; }
    // The same for the validation loss, found on its own (it may come from another sample).
    std::optional<double> finalValidationLoss() const { return summary.finalValidationLoss; }
};

// How the running jobs use a run's folder: not at all, by reading from it (a checkpoint to resume
// from, a generation to continue, files to upload), or by writing it as their own run folder.
enum class RunUse { none, read, written };

template<>
struct ValueSet<PersistedRun::Kind>
{
    static constexpr bool hasTitles = false;
    static std::span<const ValueSetEntry<PersistedRun::Kind>> entries()
    {
        static constexpr ValueSetEntry<PersistedRun::Kind> table[] = {
                {PersistedRun::Kind::training, u"training", {}},
                {PersistedRun::Kind::synthetic, u"synthetic", {}},
                {PersistedRun::Kind::hfUpload, u"hfUpload", {}},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

} // namespace tessarine
