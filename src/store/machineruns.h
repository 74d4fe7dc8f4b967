#pragma once

#include "model/persistedrun.h"
#include "remote/remotemachine.h"
#include "remote/remoterunfolder.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace tessarine {

class Machines;
class RemoteFolderCopy;

// What is done to the runs of other machines besides training: their adapters copied into the
// mirror folder here, and their run folders deleted there. A copy goes on when the sheet that
// started it closes, and is kept by the run's mirror folder, so that a sheet opened again shows
// it; a copy cut off (a lost connection, a cancel, a quit) goes on from the bytes that arrived
// when it is started again (RemoteFolderCopy).
class MachineRuns : public QObject
{
    Q_OBJECT

public:
    explicit MachineRuns(Machines &machines, QObject *parent = nullptr);
    ~MachineRuns() override;

    // The machine a run of another machine ran on, while it is among the machines.
    std::optional<RemoteMachine> machineOf(const PersistedRun &run) const;

    // The latest copy of a run's adapters since launch.
    struct Copy
    {
        bool running = false;
        qint64 copied = 0;
        qint64 total = 0;   // 0 until the machine has listed the files
        bool whole = false; // it ended with every file here
        std::optional<QString> error;

        bool operator==(const Copy &) const = default;
    };
    std::optional<Copy> copy(const PersistedRun &run) const;
    // Copies the run's adapters folder from its machine into "adapters" of its mirror folder,
    // going on from what an earlier copy left in "adapters.partial". Why it cannot start, in
    // words; nothing when it started (or runs already).
    std::optional<QString> copyAdapters(const PersistedRun &run);
    // Stops the run's copy where it is: what arrived stays for the next one.
    void cancelCopy(const PersistedRun &run);

    // What the mirror folder holds of the run's adapters, looked at in the background.
    enum class AdaptersHere { none, partial, whole };
    QFuture<AdaptersHere> adaptersHere(const PersistedRun &run) const;

    // Deletes the run's folder on its machine, only where it lies inside the machine's output
    // folder (RemoteRunFolder). The outcome in words, and whether the folder is gone there.
    struct Deletion
    {
        bool deleted = false; // removed, or it was gone already
        QString text;

        bool operator==(const Deletion &) const = default;
    };
    QFuture<Deletion> deleteThere(const PersistedRun &run);

    // "adapters" and "adapters.partial" of a mirror folder.
    static QString adaptersHerePath(const PersistedRun &run);

signals:
    // The copy of the run whose mirror folder is `folder` moved on, ended or started.
    void copyChanged(const QString &folder);
    // A machine was added, changed or removed: machineOf() may answer otherwise.
    void machinesChanged();

private:
    static QString key(const PersistedRun &run);
    // Why nothing can be done on the run's machine, in words; nothing when it can.
    enum class Action { copy, remove };
    std::optional<QString> refusal(const PersistedRun &run, Action action) const;

    Machines &m_machines;
    QHash<QString, RemoteFolderCopy *> m_copies;
    // The mirror folders whose latest copy ended whole.
    QSet<QString> m_copiesEnded;
    // The mirror folders whose running copy the user cancelled.
    QSet<QString> m_cancelled;
};

} // namespace tessarine
