/*
 * Keeps one row widget for each machine in the store and turns the section's buttons into calls on
 * that store. Control runs in a circle: a handler changes the store, machinesChanged leads to
 * syncRows, and only syncRows adds or drops rows. The add sheet and the remove question open
 * without blocking, so their outcome arrives later through a signal, and a QPointer to each tells
 * whether it still exists.
 */
#include "settings/machinessection.h"

#include "controls/sheetbuttons.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "settings/addmachinesheet.h"
#include "settings/machinerow.h"
#include "settings/settingsform.h"
#include "settings/state/machinessectionstate.h"
#include "store/machines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace ListState = MachinesSectionState;

MachinesSection::MachinesSection(Machines &machines, QWidget *parent)
    : QWidget(parent)
    , m_machines(machines)
    , m_rows(new QVBoxLayout)
    , m_empty(SettingsForm::statusText(this))
    , m_askpassStatus(SettingsForm::statusText(this))
    , m_add(new QPushButton(Symbols::icon(u"plus.circle"_s, Theme::color(Theme::Color::primary),
                                          Theme::color(Theme::Color::quaternary)),
                            tr("Add Machine…"), this))
{
    setObjectName(u"settings.machines"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(8);
    column->addLayout(m_rows);

    m_empty->setObjectName(u"machines.empty"_s);
    m_empty->setText(tr("No machines yet: jobs run on this computer."));
    column->addWidget(m_empty);
    m_askpassStatus->setObjectName(u"machines.askpassStatus"_s);
    Theme::style(m_askpassStatus, Theme::TextStyle::caption, Theme::Color::orange);
    m_askpassStatus->setText(m_machines.askpassStatus());
    m_askpassStatus->setVisible(!m_machines.askpassStatus().isEmpty());
    column->addWidget(m_askpassStatus);

    auto *row = new QHBoxLayout;
    row->addWidget(SettingsForm::helpText(
                           tr("Train on a computer you reach with `ssh`: a server, a rented GPU "
                              "box. Tessarine uses your own ssh config, keys and known_hosts, "
                              "and never keeps a password."),
                           this),
                   1);
    m_add->setObjectName(u"machines.add"_s);
    row->addWidget(m_add, 0, Qt::AlignTop);
    column->addLayout(row);

    connect(m_add, &QPushButton::clicked, this, &MachinesSection::openAddSheet);
    connect(&m_machines, &Machines::machinesChanged, this, &MachinesSection::syncRows);
    // The signal tells only of later changes, so machines already stored get their rows from this
    // call, which also settles whether the empty line shows.
    syncRows();
}

void MachinesSection::syncRows()
{
    QList<MachineRow *> rows;
    // The rows are gathered before any is removed: removing one while walking the layout would
    // shift the later indexes and skip a row.
    for (int i = 0; i < m_rows->count(); ++i) {
        if (auto *row = qobject_cast<MachineRow *>(m_rows->itemAt(i)->widget()))
            rows.append(row);
    }
    // Rows are kept across changes: a field being typed in keeps its text and its focus.
    for (MachineRow *row : rows) {
        if (!m_machines.machine(row->id())) {
            m_rows->removeWidget(row);
            delete row;
        }
    }
    const QList<RemoteMachine> &machines = m_machines.machines();
    for (qsizetype i = 0; i < machines.size(); ++i) {
        MachineRow *row = nullptr;
        for (int j = 0; j < m_rows->count(); ++j) {
            auto *candidate = qobject_cast<MachineRow *>(m_rows->itemAt(j)->widget());
            if (candidate && candidate->id() == machines[i].id)
                row = candidate;
        }
        if (!row) {
            row = new MachineRow(m_machines, machines[i].id, this);
            connect(row, &MachineRow::removeRequested, this, &MachinesSection::askToRemove);
            // The store's index serves as the layout's: with rows A and C and the stored list A,
            // B, C, the row for B goes in at 1 and pushes C to 2. Kept rows are not moved, so this
            // holds while machines keep their relative order.
            m_rows->insertWidget(int(i), row);
        } else {
            row->render();
        }
    }
    m_empty->setVisible(machines.isEmpty());
}

void MachinesSection::openAddSheet()
{
    if (m_sheet) {
        m_sheet->raise();
        m_sheet->activateWindow();
        return;
    }
    auto *sheet = new AddMachineSheet(m_machines.machines(), this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::accepted, this, [this, sheet] {
        const ListState::AddForm form = sheet->form();
        const RemoteMachine wanted = ListState::machineOf(form);
        // Adding takes only the destination and port and gives back the stored machine, whose id
        // the update and the check need. If nothing comes back, both are skipped.
        const std::optional<RemoteMachine> added = m_machines.add(wanted.destination, wanted.port);
        if (!added)
            return;
        RemoteMachine machine = *added;
        machine.outputFolder = wanted.outputFolder;
        machine.pythonExecutable = wanted.pythonExecutable;
        // This comes before the check because an edit makes the store forget the machine's check;
        // the other way round, the result would be lost.
        m_machines.update(machine);
        // What a user adds a machine for: to see whether jobs can run there.
        m_machines.check(machine.id);
    });
    m_sheet = sheet;
    returnKeyboardOnClose(sheet);
    sheet->open();
}

void MachinesSection::askToRemove(const QString &id)
{
    const std::optional<RemoteMachine> machine = m_machines.machine(id);
    if (!machine)
        return;
    // A question still up is replaced. Deleting a dialog does not emit finished, so the older one
    // removes nothing.
    if (m_confirmation)
        m_confirmation->deleteLater();
    auto *box = new QMessageBox(QMessageBox::Question, ListState::removeTitle(),
                                ListState::removeQuestion(*machine), QMessageBox::NoButton, this);
    box->setObjectName(u"machines.confirmRemove"_s);
    // The question is built from the machine's data, which automatic format detection could take
    // for markup.
    box->setTextFormat(Qt::PlainText);
    QPushButton *remove = box->addButton(tr("Remove"), QMessageBox::DestructiveRole);
    remove->setObjectName(u"machines.confirmRemove.remove"_s);
    QPalette palette = remove->palette();
    palette.setColor(QPalette::ButtonText, Theme::color(Theme::Color::red));
    remove->setPalette(palette);
    QPushButton *cancel = box->addButton(QMessageBox::Cancel);
    cancel->setObjectName(u"machines.confirmRemove.cancel"_s);
    // Return then cancels, and so does Escape, since Cancel is the only button with the reject
    // role.
    box->setDefaultButton(cancel);
    // The id is captured by value, since the reference passed in may be gone when the answer
    // comes. Comparing the clicked button covers each way out: Cancel, Escape and closing the box
    // all differ from the remove button.
    connect(box, &QDialog::finished, this, [this, box, remove, id] {
        if (box->clickedButton() == remove)
            m_machines.remove(id);
        box->deleteLater();
    });
    m_confirmation = box;
    returnKeyboardOnClose(box);
    box->open();
}

} // namespace tessarine
