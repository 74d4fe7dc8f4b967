#pragma once

#include "remote/remotemachine.h"

#include <QList>
#include <QString>

// The Train screen's "Run on" picker: this computer, or one of the machines of Settings.
namespace tessarine::RunOnChoice {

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
    // The picker cannot change where a run goes while a training job runs or starts.
    bool enabled = true;
    QString accessibleName;
    QString toolTip;

    bool operator==(const State &) const = default;
};

State state(const QList<RemoteMachine> &machines, const QString &chosenMachineId, bool trainingBusy);

// What choosing the item at `index` writes: the machine's id, empty for this computer (and for
// an index out of range).
QString choice(const State &state, int index);

} // namespace tessarine::RunOnChoice
