#pragma once

#include "pickers/state/runonchoice.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace tessarine {

class Machines;
class RunView;

// "Run on: This computer / <machine>" above the Train form, where the next run trains
// (Machines::trainingMachine), or on the Synthetic Data screen, where the next local-model
// generation runs (Machines::syntheticMachine); fixed while a job of its kind runs or starts.
// The picker "train.runOn" or "synthetic.runOn"; its state is RunOnChoice's.
class RunOnPicker : public QWidget
{
    Q_OBJECT

public:
    // `job` is the view of the kind the picker places.
    RunOnPicker(Machines &machines, RunView &job, QWidget *parent = nullptr,
                RunOnChoice::Job kind = RunOnChoice::Job::training);

private:
    RunOnChoice::State state() const;
    void refresh();

    Machines &m_machines;
    RunView &m_training;
    RunOnChoice::Job m_kind;
    QLabel *m_label;
    QComboBox *m_menu;
};

} // namespace tessarine
