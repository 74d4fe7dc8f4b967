#pragma once

#include "remote/remotemachine.h"

#include <QList>
#include <QString>

// The "Run on" picker of the Train screen, and of the Synthetic Data screen with the local-model
// backend: this computer, or one of the machines of Settings.
namespace tessarine::RunOnChoice {

// Which job the picker places: its texts speak of runs or of generations.
enum class Job { training, synthetic };

struct Item
{
    QString machineId; // empty: this computer
    QString text;

    bool operator==(const Item &) const = default;
};

struct State
{
    // "This computer" first, then each machine by its destination, in the list's order.
    QList<Item> items;
    // The chosen one; "This computer" when the chosen machine is not in the list.
    int current = 0;
    // The picker cannot change where a job goes while one of its kind runs or starts.
    bool enabled = true;
    QString accessibleName;
    QString toolTip;

    bool operator==(const State &) const = default;
};

// `busy`: a job of that kind runs or starts.
State state(const QList<RemoteMachine> &machines, const QString &chosenMachineId, bool busy,
            Job job = Job::training);

// What choosing the item at `index` writes: the machine's id, empty for this computer (and for
// an index out of range).
QString choice(const State &state, int index);

} // namespace tessarine::RunOnChoice
