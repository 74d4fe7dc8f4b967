/*
 * Collects a name, a kind and a base interpreter for a new Python environment and passes them to a
 * callback. PythonSetup supplies the environments, whether conda was found and whether a creation
 * is running; its change signals lead back here, so the sheet stays current while open.
 * fillBases() rebuilds the base list and ends in render(), which derives all visible state from
 * the widgets, m_basePath and the store. The chosen base is kept as a path and looked up again
 * when needed, so a refreshed list leaves no stale copy. create() repeats the test behind the
 * button before it calls out.
 */
#include "settings/createpythonenvsheet.h"

#include "controls/choicegroup.h"
#include "controls/theme.h"
#include "controls/wheelguard.h"
#include "settings/state/pythonpickerstate.h"
#include "store/pythonsetup.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace Sheet = CreateEnvironmentState;

namespace {

// The room the location has on one line of the fixed-width sheet.
constexpr int locationWidth = 300;

} // namespace

// The store is held by reference and must outlive the sheet. m_locationRow is declared before
// m_location in the header, and has to stay so, because it is passed as that label's parent during
// initialisation.
CreatePythonEnvSheet::CreatePythonEnvSheet(PythonSetup &python, const QString &home,
                                           std::optional<PythonEnvironment> baseInterpreter,
                                           CreateAction onCreate, QWidget *parent)
    : QDialog(parent)
    , m_python(python)
    , m_home(home)
    , m_onCreate(std::move(onCreate))
    , m_basePath(Sheet::initialBasePath(baseInterpreter, python.pythonEnvironments()))
    , m_name(new QLineEdit(Sheet::defaultName, this))
    , m_nameProblem(new QLabel(this))
    , m_venv(new QRadioButton(tr("Venv"), this))
    , m_conda(new QRadioButton(tr("Conda"), this))
    , m_base(new QComboBox(this))
    , m_locationRow(new QWidget(this))
    , m_location(new QLabel(m_locationRow))
    , m_create(new QPushButton(tr("Create"), this))
{
    setObjectName(u"createPythonEnvSheet"_s);
    setWindowTitle(tr("Create Python Environment"));
    setModal(true);
    setFixedWidth(460);
    m_name->setObjectName(u"sheet.name"_s);
    m_nameProblem->setObjectName(u"sheet.nameProblem"_s);
    m_nameProblem->setTextFormat(Qt::PlainText);
    m_nameProblem->setWordWrap(true);
    m_nameProblem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // As wide as the field above it, which the form grows.
    m_nameProblem->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Theme::style(m_nameProblem, Theme::TextStyle::caption, Theme::Color::orange);
    m_venv->setObjectName(u"sheet.venv"_s);
    m_conda->setObjectName(u"sheet.conda"_s);
    m_base->setObjectName(u"sheet.base"_s);
    WheelGuard::guard(m_base);
    m_location->setObjectName(u"sheet.location"_s);
    m_create->setObjectName(u"sheet.create"_s);
    // Checked before the toggle signal is connected: render() needs m_form, which does not exist
    // yet at this point.
    m_venv->setChecked(true);
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(m_venv);
    kinds->addButton(m_conda);

    auto *title = new QLabel(tr("Create Python Environment"), this);
    QFont titleFont = Theme::font(Theme::TextStyle::title3);
    titleFont.setBold(true);
    title->setFont(titleFont);

    m_location->setTextFormat(Qt::PlainText);
    m_location->setFont(Theme::monospacedFont(Theme::TextStyle::callout));
    m_location->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette secondary = m_location->palette();
    secondary.setColor(QPalette::WindowText, Theme::color(Theme::Color::secondary));
    m_location->setPalette(secondary);
    // An unwrapped label otherwise asks for the full width of its text as its minimum; this lets
    // the layout make it narrower.
    m_location->setMinimumWidth(1);
    auto *locationLayout = new QHBoxLayout(m_locationRow);
    locationLayout->setContentsMargins(0, 0, 0, 0);
    locationLayout->addWidget(m_location, 1);

    // One group of choices, named by its row's label.
    auto *kindGroup = new ChoiceGroup(this);
    kindGroup->setObjectName(u"sheet.kind"_s);
    auto *kindRow = new QHBoxLayout(kindGroup);
    kindRow->setContentsMargins(0, 0, 0, 0);
    m_venv->setParent(kindGroup);
    m_conda->setParent(kindGroup);
    kindRow->addWidget(m_venv);
    kindRow->addWidget(m_conda);
    kindRow->addStretch(1);

    auto *form = new QFormLayout;
    // render() shows and hides rows through this pointer, so it must be set before fillBases()
    // runs at the end of the constructor.
    m_form = form;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    form->addRow(tr("Name"), m_name);
    form->addRow(QString(), m_nameProblem);
    form->addRow(tr("Kind"), kindGroup);
    form->addRow(tr("Base interpreter"), m_base);
    form->addRow(tr("Location"), m_locationRow);

    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(u"sheet.cancel"_s);
    // Neither button answers Return: a half-typed name never starts a creation.
    cancel->setAutoDefault(false);
    m_create->setAutoDefault(false);
    m_create->setStyleSheet(
            u"QPushButton { background: %1; color: #1a100a; border: 1px solid %1; }"
            "QPushButton:disabled { background: rgba(255, 140, 66, 70);"
            " color: rgba(26, 16, 10, 150); }"_s.arg(Theme::color(Theme::Color::accent).name()));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_create);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(title);
    column->addLayout(form);
    column->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_create, &QPushButton::clicked, this, &CreatePythonEnvSheet::create);
    connect(m_name, &QLineEdit::textChanged, this, &CreatePythonEnvSheet::render);
    // Switching kinds toggles both buttons, so render() runs twice; it recomputes everything from
    // the current state, so the repeat changes nothing.
    connect(kinds, &QButtonGroup::buttonToggled, this, &CreatePythonEnvSheet::render);
    // Runs for changes by the user, as fillBases() blocks the box's signals. Row 0 carries an
    // empty path, so going back to the prompt clears the chosen base.
    connect(m_base, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_basePath = m_base->itemData(index).toString();
        render();
    });
    connect(&m_python, &PythonSetup::pythonEnvironmentsChanged, this,
            &CreatePythonEnvSheet::fillBases);
    connect(&m_python, &PythonSetup::isCreatingPythonEnvChanged, this,
            &CreatePythonEnvSheet::render);
    connect(&m_python, &PythonSetup::condaFoundChanged, this, &CreatePythonEnvSheet::render);
    // Also draws the sheet for the first time, since fillBases() ends in render().
    fillBases();
}

PythonEnvironment::Kind CreatePythonEnvSheet::kind() const
{
    return m_conda->isChecked() ? PythonEnvironment::Kind::conda : PythonEnvironment::Kind::venv;
}

void CreatePythonEnvSheet::fillBases()
{
    // Refilled from the store's list with the chosen path kept: a base that left the list
    // leaves nothing chosen.
    const QSignalBlocker blocker(m_base);
    m_base->clear();
    m_base->addItem(tr("Select base interpreter"), QString());
    for (const PythonEnvironment &environment : m_python.pythonEnvironments())
        m_base->addItem(PythonPickerState::environmentText(environment), environment.path);
    // The prompt takes row 0, so the second environment is found at row 2. A path no longer listed
    // gives -1, which max() turns into 0, the prompt. m_basePath itself is kept, so the base is
    // selected again if a later refill lists it.
    const int index = m_base->findData(m_basePath);
    m_base->setCurrentIndex(std::max(index, 0));
    // Called directly because the blocker above also holds back the index change that would have
    // led to it.
    render();
}

void CreatePythonEnvSheet::render()
{
    const bool offersConda = Sheet::offersConda(m_python.condaFound());
    // Conda can stop being offered while it is chosen, and a hidden button must not stay checked,
    // or kind() would still answer conda. Checking Venv enters render() again through the toggle
    // signal; Conda is already unchecked by then, so it goes no deeper.
    if (!offersConda && m_conda->isChecked())
        m_venv->setChecked(true);
    m_conda->setVisible(offersConda);
    const QString name = m_name->text();
    // Create greys out for a name it cannot take: the line under the field says why.
    const QString problem = Sheet::nameProblem(name).value_or(QString());
    // Taken before the label gets its new text, so that only a real change resizes the sheet and
    // ordinary typing does not.
    const bool problemChanged = problem != m_nameProblem->text();
    m_nameProblem->setText(problem);
    // Hides the whole form row, so that a valid name leaves no gap between Name and Kind.
    m_form->setRowVisible(m_nameProblem, !problem.isEmpty());
    m_name->setAccessibleDescription(problem);
    const std::optional<QString> location = Sheet::locationPreview(name, m_home);
    // Conda decides where its environments go; a name that is not a plain folder name has no
    // place at all.
    m_form->setRowVisible(m_locationRow,
                          kind() == PythonEnvironment::Kind::venv && location.has_value());
    const QString path = location.value_or(QString());
    m_location->setToolTip(path);
    // Cut in the middle to 300 pixels, which keeps the start of the path and the new folder's name
    // at its end; the tooltip above has the whole path.
    m_location->setText(m_location->fontMetrics().elidedText(path, Qt::ElideMiddle, locationWidth));
    const auto base = Sheet::baseEnvironment(m_basePath, m_python.pythonEnvironments());
    m_create->setEnabled(Sheet::canCreate(name, base, m_python.isCreatingPythonEnv()));
    // The sheet's width is fixed: its height follows the lines the problem wraps to, which a
    // window's least size does not.
    if (problemChanged)
        adjustSize();
}

void CreatePythonEnvSheet::create()
{
    // Looked up afresh, as the list or the running creation may have changed since the button was
    // last drawn. canCreate() must refuse an empty base, because it is dereferenced below.
    const auto base = Sheet::baseEnvironment(m_basePath, m_python.pythonEnvironments());
    if (!Sheet::canCreate(m_name->text(), base, m_python.isCreatingPythonEnv()))
        return;
    // The callback gets the sanitised name, not the raw field text. Nothing here closes the sheet:
    // it stays open unless the callback or the user closes it.
    m_onCreate(Sheet::sanitizedName(m_name->text()), kind(), *base);
}

} // namespace tessarine
