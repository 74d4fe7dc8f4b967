/*
 * Builds a modal form of four text fields and judges it while the user types. Every edit runs
 * render(), which reads the fields through form(), asks MachinesSectionState what is wrong with
 * them given the listed machines, and updates the orange line and the Add button. accept() repeats
 * the test before the dialog may close, so the button's state is not the only gate. Nothing is
 * stored here: the caller reads form() after acceptance.
 */
#include "settings/addmachinesheet.h"

#include "controls/sheetbuttons.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "settings/settingsform.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace SheetState = MachinesSectionState;

// The list is taken once, at opening, and is not refreshed: duplicates are judged against the
// machines known at that moment.
AddMachineSheet::AddMachineSheet(QList<RemoteMachine> existing, QWidget *parent)
    : QDialog(parent)
    , m_existing(std::move(existing))
    , m_destination(new QLineEdit(this))
    , m_port(new QLineEdit(this))
    , m_outputFolder(new QLineEdit(RemoteMachine::defaultOutputFolder(), this))
    , m_python(new QLineEdit(this))
    , m_problem(new QLabel(this))
    , m_add(new QPushButton(tr("Add"), this))
{
    setObjectName(u"addMachineSheet"_s);
    setWindowTitle(tr("Add Machine"));
    setModal(true);
    setFixedWidth(480);

    auto *title = new QLabel(tr("Add Machine"), this);
    QFont titleFont = Theme::font(Theme::TextStyle::title3);
    titleFont.setBold(true);
    title->setFont(titleFont);

    const auto field = [](QLineEdit *edit, const QString &name, const QString &accessible,
                          const QString &placeholder) {
        edit->setObjectName(name);
        edit->setAccessibleName(accessible);
        edit->setPlaceholderText(placeholder);
        edit->setClearButtonEnabled(false);
    };
    field(m_destination, u"addMachine.destination"_s, tr("Machine"), tr("gpu-box, or user@host"));
    field(m_port, u"addMachine.port"_s, tr("Port"), tr("From your ssh config, else 22"));
    // Five characters hold the highest port, 65535, but also 99999, so the range still has to be
    // tested by the form's rules.
    m_port->setMaxLength(5);
    field(m_outputFolder, u"addMachine.outputFolder"_s, tr("Output folder there"),
          RemoteMachine::defaultOutputFolder());
    field(m_python, u"addMachine.python"_s, tr("Python there"),
          tr("Chosen after the check, or a path"));

    m_problem->setObjectName(u"addMachine.problem"_s);
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setWordWrap(true);
    m_problem->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Theme::style(m_problem, Theme::TextStyle::caption, Theme::Color::orange);
    m_problem->hide();

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    form->addRow(tr("Machine"), m_destination);
    form->addRow(tr("Port"), m_port);
    form->addRow(tr("Output folder"), m_outputFolder);
    form->addRow(tr("Python"), m_python);

    auto *help = SettingsForm::helpText(
            tr("As you reach it with `ssh`: a name from your ssh config, a host, or user@host. "
               "Your own ssh config, keys, agent and known_hosts apply; an unknown host key or "
               "a passphrase is asked in a window of Tessarine's, and nothing typed there is "
               "kept. Paths are the machine's: ~/ is your home folder there."),
            this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    column->addWidget(title);
    column->addLayout(form);
    column->addWidget(m_problem);
    column->addWidget(help);
    column->addLayout(sheetButtons(this, m_add));

    // Connected after the fields have their first texts, so no signal has reported those; the
    // direct render() below sets the first state of Add and the problem line.
    for (QLineEdit *edit : {m_destination, m_port, m_outputFolder, m_python})
        connect(edit, &QLineEdit::textChanged, this, &AddMachineSheet::render);
    render();
    m_destination->setFocus();
}

MachinesSectionState::AddForm AddMachineSheet::form() const
{
    // The texts go out exactly as typed, untrimmed, and in the order of AddForm's members:
    // swapping two would still compile, as all four are strings.
    return {m_destination->text(), m_port->text(), m_outputFolder->text(), m_python->text()};
}

void AddMachineSheet::accept()
{
    // Return reaches here whatever the button's state.
    if (!SheetState::canAdd(form(), m_existing))
        return;
    QDialog::accept();
}

void AddMachineSheet::render()
{
    // No problem becomes an empty string, which below both hides the label and clears the field's
    // accessible description.
    const QString problem = SheetState::addProblem(form(), m_existing).value_or(QString());
    // Compared before setText() overwrites the old text; afterwards the two would always match and
    // the sheet would never be resized.
    const bool changed = problem != m_problem->text();
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    m_destination->setAccessibleDescription(problem);
    m_add->setEnabled(SheetState::canAdd(form(), m_existing));
    // The width is fixed: the height follows the lines the problem wraps to.
    if (changed)
        adjustSize();
}

} // namespace tessarine
