#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QMessageBox;
class QPushButton;
class QVBoxLayout;

namespace tessarine {

class AddMachineSheet;
class Machines;
class MachineRow;

// The machines jobs can run on, in the Settings window: one row per machine (MachineRow), "Add
// Machine…", which opens the sheet that names one and checks it once added, and the question
// before one is removed. Everything shown is the store's; nothing is kept here but the rows.
// objectNames: "machines.empty", "machines.add", "machines.askpassStatus",
// "machines.confirmRemove" with "machines.confirmRemove.remove" and ".cancel".
class MachinesSection : public QWidget
{
    Q_OBJECT

public:
    explicit MachinesSection(Machines &machines, QWidget *parent = nullptr);

    // The sheet while it is open.
    AddMachineSheet *addSheet() const { return m_sheet; }
    // The remove question while it is up.
    QMessageBox *removeQuestion() const { return m_confirmation; }

    void openAddSheet();

private:
    void syncRows();
    void askToRemove(const QString &id);

    Machines &m_machines;
    QVBoxLayout *m_rows;
    QLabel *m_empty;
    QLabel *m_askpassStatus;
    QPushButton *m_add;
    QPointer<AddMachineSheet> m_sheet;
    QPointer<QMessageBox> m_confirmation;
};

} // namespace tessarine
