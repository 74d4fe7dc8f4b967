#pragma once

#include "settings/state/machinessectionstate.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tessarine {

class BusyIndicator;
class Machines;

// One machine of the Machines section: its name with Check and Remove, what its check is doing
// or found (reachable, Python, memory, GPUs, the output folder's free space, and what to do about
// each problem), and its interpreter and output folder there, which are saved when editing
// finishes. The interpreters of its latest check stay in the menu after an edit, which makes the
// store forget that check.
// objectNames: "machine.title", "machine.check", "machine.remove", "machine.status",
// "machine.busy", "machine.interpreter", "machine.python", "machine.outputFolder",
// "machine.editProblem", "machine.report", "machine.problems".
class MachineRow : public QWidget
{
    Q_OBJECT

public:
    MachineRow(Machines &machines, const QString &id, QWidget *parent = nullptr);

    QString id() const { return m_id; }
    // Shows what the store holds of the machine now.
    void render();

signals:
    void removeRequested(const QString &id);

private:
    void showReport();
    void commit(const QString &python, const QString &outputFolder);

    Machines &m_machines;
    QString m_id;
    MachinesSectionState::CheckProgress *m_progress;
    QList<PythonEnvironment> m_found;
    QLabel *m_title;
    QPushButton *m_check;
    QPushButton *m_remove;
    BusyIndicator *m_busy;
    QLabel *m_status;
    QComboBox *m_interpreter;
    QLineEdit *m_python;
    QLineEdit *m_outputFolder;
    QLabel *m_editProblem;
    QWidget *m_report;
    QGridLayout *m_reportLines;
    QWidget *m_problems;
    QVBoxLayout *m_problemLines;
};

} // namespace tessarine
