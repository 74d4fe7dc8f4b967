/*
 * Shows one remote machine with its check status, report and editable settings, and writes edits
 * back to the Machines store. The row keeps the machine's id, not the machine, and looks it up on
 * each use, so the store stays the one source of what is shown. User edits go through commit(),
 * which updates the store, may start a new check and redraws; store signals for this id and
 * progress changes lead to render(), which ends in showReport(). Only m_found, the interpreters
 * last seen, and the edit problem outlive a redraw on their own. Removal is merely requested by
 * signal.
 */
#include "settings/machinerow.h"

#include "controls/busyindicator.h"
#include "controls/elidedcombobox.h"
#include "controls/focusparking.h"
#include "controls/storedtext.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "controls/wheelguard.h"
#include "settings/settingsform.h"
#include "store/machines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

namespace RowState = MachinesSectionState;
using MachineTone = RowState::Status::Tone;

// Plain leaves the switch and gets the secondary colour, as would a tone added later without a
// case of its own.
Theme::Color toneColor(MachineTone tone)
{
    switch (tone) {
    case MachineTone::good:
        return Theme::Color::green;
    case MachineTone::warning:
        return Theme::Color::orange;
    case MachineTone::failure:
        return Theme::Color::red;
    case MachineTone::plain:
        break;
    }
    return Theme::Color::secondary;
}

// Plain text keeps markup characters in a message or path visible as they are, and the text can be
// selected for copying.
QLabel *machineText(const QString &text, Theme::TextStyle style, Theme::Color color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Theme::style(label, style, color);
    return label;
}

// takeAt() hands over the layout item but not its widget, so both are deleted. Taking index 0
// until null empties the layout without skipping, as the rest move down. The labels go at once, so
// old lines never show beside the new ones.
void clearMachineLines(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

QPushButton *machineButton(const QString &symbol, const QString &title, const QString &name,
                           QWidget *parent)
{
    auto *button = new QPushButton(Symbols::icon(symbol, Theme::color(Theme::Color::primary),
                                                 Theme::color(Theme::Color::quaternary)),
                                   title, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

// The store is held by reference and must outlive the row. Members are initialised in the header's
// order, so m_report and m_problems must be declared before the layouts that are built on them.
MachineRow::MachineRow(Machines &machines, const QString &id, QWidget *parent)
    : QWidget(parent)
    , m_machines(machines)
    , m_id(id)
    , m_progress(new RowState::CheckProgress(machines, id, this))
    , m_title(new QLabel(this))
    , m_check(machineButton(u"arrow.clockwise"_s, RowState::checkTitle(false), u"machine.check"_s,
                            this))
    , m_remove(machineButton(u"trash"_s, tr("Remove"), u"machine.remove"_s, this))
    , m_busy(new BusyIndicator(this))
    , m_status(machineText(QString(), Theme::TextStyle::caption, Theme::Color::secondary, this))
    , m_interpreter(new ElidedComboBox(this))
    , m_python(new QLineEdit(this))
    , m_outputFolder(new QLineEdit(this))
    , m_editProblem(machineText(QString(), Theme::TextStyle::caption, Theme::Color::orange, this))
    , m_report(new QWidget(this))
    , m_reportLines(new QGridLayout(m_report))
    , m_problems(new QWidget(this))
    , m_problemLines(new QVBoxLayout(m_problems))
{
    setObjectName(u"machines.row"_s);
    m_title->setObjectName(u"machine.title"_s);
    m_title->setTextFormat(Qt::PlainText);
    Theme::style(m_title, Theme::TextStyle::headline);
    m_status->setObjectName(u"machine.status"_s);
    m_busy->setObjectName(u"machine.busy"_s);
    m_interpreter->setObjectName(u"machine.interpreter"_s);
    WheelGuard::guardChoice(m_interpreter);
    m_python->setObjectName(u"machine.python"_s);
    m_python->setPlaceholderText(tr("Path of the interpreter there"));
    m_outputFolder->setObjectName(u"machine.outputFolder"_s);
    m_outputFolder->setPlaceholderText(RemoteMachine::defaultOutputFolder());
    m_editProblem->setObjectName(u"machine.editProblem"_s);
    // Only commit() shows or clears this line, so a redraw caused by a check does not wipe the
    // reason an edit was refused.
    m_editProblem->hide();
    m_report->setObjectName(u"machine.report"_s);
    m_reportLines->setContentsMargins(0, 0, 0, 0);
    m_reportLines->setHorizontalSpacing(12);
    m_reportLines->setVerticalSpacing(3);
    // The second column takes all spare width: the labels stay narrow and the facts beside them
    // get the room to wrap.
    m_reportLines->setColumnStretch(1, 1);
    m_problems->setObjectName(u"machine.problems"_s);
    m_problemLines->setContentsMargins(0, 0, 0, 0);
    m_problemLines->setSpacing(3);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(m_title, 1);
    header->addWidget(m_check);
    header->addWidget(m_remove);
    column->addLayout(header);
    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(6);
    statusRow->addWidget(m_busy, 0, Qt::AlignTop);
    statusRow->addWidget(m_status, 1);
    column->addLayout(statusRow);
    column->addWidget(m_report);
    column->addWidget(m_problems);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(6);
    fields->setColumnStretch(1, 1);
    const auto title = [this](const QString &text, QWidget *buddy) {
        QLabel *label = SettingsForm::rowTitle(text, this);
        label->setBuddy(buddy);
        return label;
    };
    fields->addWidget(title(tr("Python"), m_interpreter), 0, 0);
    fields->addWidget(m_interpreter, 0, 1);
    // Sits under the box without a title of its own; the accessible name set in render() says what
    // it is.
    fields->addWidget(m_python, 1, 1);
    fields->addWidget(title(tr("Output folder"), m_outputFolder), 2, 0);
    fields->addWidget(m_outputFolder, 2, 1);
    column->addLayout(fields);
    column->addWidget(m_editProblem);
    // Between this machine and what follows it: the next machine, or the Add row.
    column->addSpacing(4);
    column->addWidget(SettingsForm::divider(this));

    connect(m_check, &QPushButton::clicked, this, [this] { m_machines.check(m_id); });
    connect(m_remove, &QPushButton::clicked, this, [this] { emit removeRequested(m_id); });
    // activated comes only from a choice by the user, so refilling the box in render() never
    // commits anything. An entry without a path has nothing to store and is passed over.
    connect(m_interpreter, &QComboBox::activated, this, [this](int index) {
        const QString path = m_interpreter->itemData(index).toString();
        if (path.isEmpty())
            return;
        // setText() does not emit editingFinished, so the commit has to be made by hand. The
        // output folder goes along as it stands in its field, since commit() writes both settings.
        m_python->setText(path);
        commit(path, m_outputFolder->text());
    });
    // Fires on Return and again when the focus leaves, so the same text can be committed twice.
    // The second time the stored machine does not change, and no further check starts.
    connect(m_python, &QLineEdit::editingFinished, this,
            [this] { commit(m_python->text(), m_outputFolder->text()); });
    connect(m_outputFolder, &QLineEdit::editingFinished, this,
            [this] { commit(m_python->text(), m_outputFolder->text()); });
    // The store announces changes for all machines by id: with three rows, each hears the signal
    // and one redraws.
    connect(&m_machines, &Machines::reportChanged, this, [this](const QString &changed) {
        if (changed == m_id)
            render();
    });
    connect(&m_machines, &Machines::checkingChanged, this, [this](const QString &changed) {
        if (changed == m_id)
            render();
    });
    // Needs no id test, as m_progress was created for this machine alone.
    connect(m_progress, &RowState::CheckProgress::changed, this, &MachineRow::render);
    render();
}

void MachineRow::commit(const QString &python, const QString &outputFolder)
{
    // A copy, so the changes below reach the store only through update(). An edit that finishes
    // after the machine was removed finds nothing and is dropped.
    std::optional<RemoteMachine> machine = m_machines.machine(m_id);
    if (!machine)
        return;
    // Asked before update(), so that the answer still counts if the old report does not survive
    // the change.
    const bool wasChecked = m_machines.report(m_id).has_value();
    const RemoteMachine before = *machine;
    machine->pythonExecutable = python;
    machine->outputFolder = outputFolder;
    const std::optional<QString> problem = m_machines.update(*machine);
    // An accepted edit gives an empty text and hides the line, which also clears the reason left
    // by an earlier refusal.
    m_editProblem->setText(problem.value_or(QString()));
    m_editProblem->setVisible(problem.has_value());
    // Read back from the store instead of using the edited copy: what it actually kept decides
    // whether anything changed.
    const std::optional<RemoteMachine> after = m_machines.machine(m_id);
    // What the latest check said no longer holds for the new settings: the check runs again
    // when the user had one, so that the report shows whether the new choice works.
    if (!problem && after && *after != before && wasChecked)
        m_machines.check(m_id);
    // Runs after a refusal too, so the row is drawn from the stored machine whatever the outcome.
    render();
}

void MachineRow::render()
{
    const std::optional<RemoteMachine> machine = m_machines.machine(m_id);
    // Once the id is unknown the row keeps its last contents; taking the row away is left to its
    // owner.
    if (!machine)
        return;
    const QString name = machine->title();
    m_title->setText(name);
    const bool checking = m_machines.isChecking(m_id);
    const std::optional<MachineReport> report = m_machines.report(m_id);
    // Replaced only by a report from a machine that answered. If one check finds three
    // interpreters and the next cannot connect, the three remain on offer.
    if (report && report->reachable())
        m_found = report->interpreters;

    const RowState::Status status = RowState::status(*machine, m_progress->phase(), report);
    m_status->setText(status.text);
    Theme::style(m_status, Theme::TextStyle::caption, toneColor(status.tone));
    m_busy->setVisible(status.busy);

    m_check->setText(RowState::checkTitle(checking));
    FocusParking::setEnabled(m_check, !checking);
    m_check->setAccessibleName(tr("Check %1").arg(name));
    m_remove->setAccessibleName(tr("Remove %1").arg(name));
    m_interpreter->setAccessibleName(tr("Python on %1").arg(name));
    m_python->setAccessibleName(tr("Path of the interpreter on %1").arg(name));
    m_outputFolder->setAccessibleName(tr("Output folder on %1").arg(name));

    {
        // The rebuild passes through an empty box and an index of -1; blocking keeps those passing
        // states from anything listening to it.
        const QSignalBlocker blocker(m_interpreter);
        m_interpreter->clear();
        for (const RowState::InterpreterEntry &entry :
             RowState::interpreterEntries(m_found, machine->pythonExecutable))
            m_interpreter->addItem(entry.text, entry.path);
        // Must get the same two arguments as interpreterEntries() above, or the index could point
        // into a different list.
        m_interpreter->setCurrentIndex(
                RowState::interpreterIndex(m_found, machine->pythonExecutable));
    }
    StoredText::show(m_python, machine->pythonExecutable);
    StoredText::show(m_outputFolder, machine->outputFolder);
    showReport();
}

// Rebuilds both blocks from nothing on each call, so it can be repeated freely. Without a report
// both lists are empty and both blocks are hidden, which leaves no blank space under the status.
void MachineRow::showReport()
{
    const std::optional<RemoteMachine> machine = m_machines.machine(m_id);
    const std::optional<MachineReport> report = m_machines.report(m_id);
    clearMachineLines(m_reportLines);
    clearMachineLines(m_problemLines);
    const QList<RowState::ReportLine> lines = machine && report
                                                      ? RowState::reportLines(*machine, *report)
                                                      : QList<RowState::ReportLine>();
    // Counts from 0 again because the grid was just emptied: the first fact fills row 0, the
    // second row 1, with label and text side by side.
    int row = 0;
    for (const RowState::ReportLine &fact : lines) {
        m_reportLines->addWidget(machineText(fact.label, Theme::TextStyle::caption,
                                             Theme::Color::secondary, m_report),
                                 row, 0, Qt::AlignTop);
        m_reportLines->addWidget(machineText(fact.text, Theme::TextStyle::caption,
                                             toneColor(fact.tone), m_report),
                                 row, 1);
        ++row;
    }
    m_report->setVisible(!lines.isEmpty());
    // A machine that did not answer has no problems listed, though its report lines above are
    // still shown.
    const QStringList problems = machine && report && report->reachable()
                                         ? RowState::problems(*machine, *report)
                                         : QStringList();
    for (const QString &problem : problems)
        m_problemLines->addWidget(
                machineText(problem, Theme::TextStyle::caption, Theme::Color::orange, m_problems));
    m_problems->setVisible(!problems.isEmpty());
}

} // namespace tessarine
