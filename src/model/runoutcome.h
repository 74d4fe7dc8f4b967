#pragma once

#include "model/expected.h"
#include "model/processoutcome.h"
#include "model/regularfile.h"
#include "model/valueset.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tessarine {

// How a job in a run folder ended, kept in the folder beside its settings (run_outcome.json,
// RunFileNames::outcome()), so that
// the run history tells a finished run from one stopped, failed or cut short, also after a
// relaunch. The application writes it when the job starts ("running"), when the user stops it,
// and when its process ends. A record that still says "running" of a job that no process runs
// any longer was cut short with the application (a crash, a power cut): its end is unknown, and
// it reads as such, never as finished. A folder without one (made before the record was kept)
// tells nothing.
struct RunOutcome
{
    enum class State {
        running,  // started; no end written (yet)
        finished, // its process exited with status 0
        stopped,  // the user stopped it
        failed,   // its process ended otherwise: `exitCode` or `signal` says how
    };

    State state = State::running;
    std::optional<int> exitCode; // failed with this exit status
    std::optional<int> signal;   // failed by this signal, which the user did not send
    // Units done (training steps, generated records) and expected, as the job's progress
    // counted them; none where it counts none.
    std::optional<qint64> steps;
    std::optional<qint64> total;
    QDateTime startedAt;
    std::optional<QDateTime> endedAt;

    bool operator==(const RunOutcome &) const = default;

    static RunOutcome started(const QDateTime &at, std::optional<qint64> steps,
                              std::optional<qint64> total);
    // The end: stopped by the user, or its process's outcome.
    RunOutcome ended(const JobEnding &ending, const QDateTime &at, std::optional<qint64> steps,
                     std::optional<qint64> total) const;

    // The file's bytes: a small JSON object with sorted keys.
    QByteArray encoded() const;
    // A record read back; none for anything that is not one (damaged, another program's).
    static std::optional<RunOutcome> decoded(const QByteArray &bytes);
    // The record in a run folder; none when there is none, or none that can be read.
    static std::optional<RunOutcome> read(const QString &runFolder);
    // The same, with why a file that is there cannot be read: its permissions, or something
    // other than a regular file in its place (RegularFile), which is never opened for a read. A
    // file that holds no record (damaged, another program's, or far larger than a record) is
    // none, as a folder made before the record was kept.
    static Expected<std::optional<RunOutcome>, FileReadError> readRecord(const QString &runFolder);
};

template<>
struct ValueSet<RunOutcome::State>
{
    static constexpr bool hasTitles = false;
    static std::span<const ValueSetEntry<RunOutcome::State>> entries()
    {
        static constexpr ValueSetEntry<RunOutcome::State> table[] = {
                {RunOutcome::State::running, u"running", {}},
                {RunOutcome::State::finished, u"finished", {}},
                {RunOutcome::State::stopped, u"stopped", {}},
                {RunOutcome::State::failed, u"failed", {}},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

} // namespace tessarine
