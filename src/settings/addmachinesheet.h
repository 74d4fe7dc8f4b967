#pragma once

#include "settings/state/machinessectionstate.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessarine {

class WrappedLabel;

// The sheet that adds a machine jobs can run on: its destination as ssh takes it (a name from
// the user's ssh config, a host, user@host), a port, its output folder there and, when known,
// its interpreter. What cannot be added (a destination ssh would read as an option, a port out of
// range, a machine already listed) says why under the fields, and Add stays off. It adds nothing
// itself: accepted, form() holds what was typed. Escape closes it.
// objectNames: "addMachine.destination", "addMachine.port", "addMachine.outputFolder",
// "addMachine.python", "addMachine.problem", "sheet.add", "sheet.cancel".
class AddMachineSheet : public QDialog
{
    Q_OBJECT

public:
    AddMachineSheet(QList<RemoteMachine> existing, QWidget *parent = nullptr);

    MachinesSectionState::AddForm form() const;

    void accept() override;

private:
    void render();

    QList<RemoteMachine> m_existing;
    QLineEdit *m_destination;
    QLineEdit *m_port;
    QLineEdit *m_outputFolder;
    QLineEdit *m_python;
    QLabel *m_problem;
    QPushButton *m_add;
};

} // namespace tessarine
