/*
 * Turns the machine list, the chosen id and the busy flag into what a run-on picker displays, and
 * a picked row back into a machine id. state() lists the rows, marks the current one and then
 * words the tooltip for the kind of job; choice() reads the id from such a state. An index
 * therefore has to be resolved against a state with the same rows as the one displayed.
 */
#include "pickers/state/runonchoice.h"

#include "model/coreguard.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine::RunOnChoice {

State state(const QList<RemoteMachine> &machines, const QString &chosenMachineId, bool busy, Job job)
{
    const bool trainingBusy = busy;
    State state;
    // This computer is row 0 with an empty id, so the list always has a row, and the first machine
    // sits at row 1.
    state.items.append({QString(), QCoreApplication::translate("RunOnChoice", "This computer")});
    for (const RemoteMachine &machine : machines) {
        // The size is read before the append, so it is the row this machine is about to get: for
        // the second machine two rows exist and current becomes 2. A chosen id that matches no
        // machine leaves current as it was.
        if (!chosenMachineId.isEmpty() && machine.id == chosenMachineId)
            state.current = int(state.items.size());
        state.items.append({machine.id, machine.title()});
    }
    state.enabled = !trainingBusy;
    state.accessibleName = QCoreApplication::translate("RunOnChoice", "Run on");
    // A reference into the list, so nothing may be appended to items after this.
    const Item &chosen = state.items.at(state.current);
    if (job == Job::synthetic) {
        // The order of the cases matters: a busy job gets the text about waiting even when there
        // are no machines, and the chosen row counts only when idle with machines listed.
        if (!busy && machines.isEmpty()) {
            state.toolTip = QCoreApplication::translate(
                    "RunOnChoice", "Generations run on this computer. Add a machine in Settings, "
                                   "Machines, to generate on it over SSH.");
        } else if (busy) {
            state.toolTip = QCoreApplication::translate(
                    "RunOnChoice",
                    "Where the next generation goes can change once this one has ended.");
        } else if (chosen.machineId.isEmpty()) {
            state.toolTip
                    = QCoreApplication::translate("RunOnChoice",
                                                  "The next generation runs on this computer.");
        } else {
            state.toolTip = QCoreApplication::translate(
                                    "RunOnChoice",
                                    "The next generation runs on %1 over SSH with its local "
                                    "model; its data is copied into this computer's output "
                                    "folder when it ends.")
                                    .arg(chosen.text);
        }
        return state;
    }
    // Same order of cases as for a synthetic job, worded for training.
    if (!trainingBusy && machines.isEmpty()) {
        state.toolTip = QCoreApplication::translate(
                "RunOnChoice", "Runs train on this computer. Add a machine in Settings, Machines, "
                               "to train on it over SSH.");
    } else if (trainingBusy) {
        state.toolTip = QCoreApplication::translate(
                "RunOnChoice", "Where the next run goes can change once this one has ended.");
    } else if (chosen.machineId.isEmpty()) {
        state.toolTip = QCoreApplication::translate("RunOnChoice", "The next run trains on this "
                                                                   "computer.");
    } else {
        state.toolTip = QCoreApplication::translate(
                                "RunOnChoice",
                                "The next run trains on %1 over SSH; its files are mirrored in "
                                "this computer's output folder.")
                                .arg(chosen.text);
    }
    return state;
}

QString choice(const State &state, int index)
{
    // A combo box uses -1 for no selection. An index out of range gives an empty id, which reads
    // the same as choosing this computer.
    if (index < 0 || index >= state.items.size())
        return {};
    return state.items.at(index).machineId;
}

} // namespace tessarine::RunOnChoice
