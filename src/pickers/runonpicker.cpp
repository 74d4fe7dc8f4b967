/*
 * Shows a combo box of the places a job can run and writes the user's choice to the shared
 * Machines object. The widget keeps no copy of the choice: state() reads the machines, the chosen
 * id and the job's flags afresh, and refresh() refills the box from the result. The constructor
 * connects the change signals of both objects to refresh() and calls it once for the first fill.
 */
#include "pickers/runonpicker.h"

#include "controls/wheelguard.h"
#include "pickers/state/runonchoice.h"
#include "store/machines.h"
#include "store/runview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace tessarine {

RunOnPicker::RunOnPicker(Machines &machines, RunView &job, QWidget *parent, RunOnChoice::Job kind)
    : QWidget(parent)
    , m_machines(machines)
    , m_training(job)
    , m_kind(kind)
    , m_label(new QLabel(tr("Run on:"), this))
    , m_menu(new QComboBox(this))
{
    const bool synthetic = kind == RunOnChoice::Job::synthetic;
    m_menu->setObjectName(synthetic ? u"synthetic.runOn"_s : u"train.runOn"_s);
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
    // activated comes only from the user, so a refill cannot write a choice back. The row is
    // looked up in a state built at that moment, and row 0 yields the empty id of this computer.
    connect(m_menu, &QComboBox::activated, this, [this](int index) {
        const QString chosen = RunOnChoice::choice(state(), index);
        if (m_kind == RunOnChoice::Job::synthetic)
            m_machines.setSyntheticMachine(chosen);
        else
            m_machines.setTrainingMachine(chosen);
    });
    connect(&m_machines, &Machines::machinesChanged, this, &RunOnPicker::refresh);
    // Must pick by kind as state() does, or the box would miss changes to the id it shows.
    connect(&m_machines,
            synthetic ? &Machines::syntheticMachineChanged : &Machines::trainingMachineChanged,
            this, &RunOnPicker::refresh);
    connect(&m_training, &RunView::runningChanged, this, &RunOnPicker::refresh);
    connect(&m_training, &RunView::startingChanged, this, &RunOnPicker::refresh);
    refresh();
}

RunOnChoice::State RunOnPicker::state() const
{
    const bool synthetic = m_kind == RunOnChoice::Job::synthetic;
    return RunOnChoice::state(m_machines.machines(),
                              synthetic ? m_machines.syntheticMachine()
                                        : m_machines.trainingMachine(),
                              m_training.isRunning() || m_training.isStarting(), m_kind);
}

void RunOnPicker::refresh()
{
    const RunOnChoice::State state = this->state();
    // Clearing and refilling move the current index; the blocker keeps these steps from going out
    // as signals.
    const QSignalBlocker blocker(m_menu);
    m_menu->clear();
    for (const RunOnChoice::Item &item : state.items)
        m_menu->addItem(item.text, item.machineId);
    // Has to follow the inserts, since an index without a row selects nothing.
    m_menu->setCurrentIndex(state.current);
    m_menu->setEnabled(state.enabled);
    m_menu->setAccessibleName(state.accessibleName);
    m_menu->setToolTip(state.toolTip);
}

} // namespace tessarine
