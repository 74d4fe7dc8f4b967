#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

namespace tessarine {

class Machines;
class RunView;

// "Run on: This computer / <machine>" above the Train form: where the next run trains
// (Machines::trainingMachine), fixed while a training job runs or starts. The picker
// "train.runOn"; its state is RunOnChoice's.
class RunOnPicker : public QWidget
{
    Q_OBJECT

public:
    RunOnPicker(Machines &machines, RunView &training, QWidget *parent = nullptr);

private:
    void refresh();

    Machines &m_machines;
    RunView &m_training;
    QLabel *m_label;
    QComboBox *m_menu;
};

} // namespace tessarine
