/*
 * Shows where the next run trains and writes the user's choice back to Machines. The picker holds
 * no state of its own: RunOnChoice::state works out items, selection and enabling from the
 * machines and the training state, and refresh() rebuilds the menu from that on each change
 * signal. A choice travels the other way, from menu index to machine id to pickTrainingMachine.
 */
#include "training/runonpicker.h"

#include "controls/wheelguard.h"
#include "store/machines.h"
#include "store/runview.h"
#include "training/state/runonchoice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace tessarine {

RunOnPicker::RunOnPicker(Machines &machines, RunView &training, QWidget *parent)
    : QWidget(parent)
    , m_machines(machines)
    , m_training(training)
    , m_label(new QLabel(tr("Run on:"), this))
    , m_menu(new QComboBox(this))
{
    m_menu->setObjectName(u"train.runOn"_s);
    m_menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A wheel over the closed picker scrolls the form, as over every other control of it.
    WheelGuard::guard(m_menu);
    m_label->setBuddy(m_menu);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_label);
    layout->addWidget(m_menu);
    layout->addStretch(1);
    // QComboBox::activated comes from the user's choice and not from setCurrentIndex, so a refresh
    // writes nothing. The state is computed anew to turn the index into an id: with machines a and
    // b, index 0 gives an empty id and index 2 gives b. This works because the menu is refilled
    // whenever the machines change.
    connect(m_menu, &QComboBox::activated, this, [this](int index) {
        const RunOnChoice::State state = RunOnChoice::state(m_machines.machines(),
                                                            m_machines.trainingMachine(),
                                                            m_training.isRunning()
                                                                    || m_training.isStarting());
        m_machines.pickTrainingMachine(RunOnChoice::choice(state, index));
    });
    connect(&m_machines, &Machines::machinesChanged, this, &RunOnPicker::refresh);
    connect(&m_machines, &Machines::trainingMachineChanged, this, &RunOnPicker::refresh);
    connect(&m_training, &RunView::runningChanged, this, &RunOnPicker::refresh);
    connect(&m_training, &RunView::startingChanged, this, &RunOnPicker::refresh);
    refresh();
}

void RunOnPicker::refresh()
{
    const RunOnChoice::State state = RunOnChoice::state(m_machines.machines(),
                                                        m_machines.trainingMachine(),
                                                        m_training.isRunning()
                                                                || m_training.isStarting());
    // Clearing and refilling moves the current index several times; the blocker keeps the menu's
    // signals quiet until the method ends.
    const QSignalBlocker blocker(m_menu);
    m_menu->clear();
    for (const RunOnChoice::Item &item : state.items)
        m_menu->addItem(item.text, item.machineId);
    m_menu->setCurrentIndex(state.current);
    m_menu->setEnabled(state.enabled);
    m_menu->setAccessibleName(state.accessibleName);
    m_menu->setToolTip(state.toolTip);
}

} // namespace tessarine
