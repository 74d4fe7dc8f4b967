/*
 * Builds the dialogs that take a typed repository id or local path and hand it back. The base
 * constructor lays out the whole sheet, ties the Add button to the text, and turns the dialog's
 * own accepted and rejected signals into committed() and cancelled(). The repository sheet
 * supplies only its texts. The local-path sheet adds a browse button and a problem line, and
 * overrides accept() so that an asynchronous check can hold the dialog open until its answer is
 * in.
 */
#include "pickers/hfassetsheets.h"

#include "controls/sheetbuttons.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "pickers/state/hfassetpickerstate.h"
#include "store/whenfinished.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

AssetSheet::AssetSheet(const QString &title, const QString &help, const QString &placeholder,
                       const QString &initial, int minimumWidth, QWidget *parent)
    : QDialog(parent)
    , m_field(new QLineEdit(initial, this))
    , m_fieldRow(new QHBoxLayout)
    , m_add(new QPushButton(tr("Add"), this))
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(minimumWidth);

    auto *heading = new QLabel(title, this);
    heading->setObjectName(u"sheet.title"_s);
    // Keeps a title with markup characters from being read as rich text.
    heading->setTextFormat(Qt::PlainText);
    Theme::style(heading, Theme::TextStyle::headline);
    auto *helpText = new WrappedLabel(help, this);
    helpText->setObjectName(u"sheet.help"_s);
    helpText->setInlineCode(true);
    Theme::style(helpText, Theme::TextStyle::body, Theme::Color::secondary);

    m_field->setObjectName(u"sheet.field"_s);
    // The heading names the field for a screen reader.
    heading->setBuddy(m_field);
    m_field->setPlaceholderText(placeholder);
    m_field->setMinimumWidth(360);
    m_fieldRow->setSpacing(8);
    m_fieldRow->addWidget(m_field, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(heading);
    column->addWidget(helpText);
    column->addLayout(m_fieldRow);
    column->addLayout(sheetButtons(this, m_add));

    const auto follow = [this] { m_add->setEnabled(HFAssetPickerState::canAdd(m_field->text())); };
    connect(m_field, &QLineEdit::textChanged, this, follow);
    // The initial text went in when the field was constructed, before this connection, so Add gets
    // its first state by hand.
    follow();
    // Hooking the dialog's signals instead of the buttons means that Escape also ends in
    // cancelled(), and that an accept() override holds committed() back until it calls the base.
    connect(this, &QDialog::accepted, this, [this] { emit committed(m_field->text()); });
    connect(this, &QDialog::rejected, this, &AssetSheet::cancelled);
}

QString AssetSheet::fieldText() const
{
    return m_field->text();
}

AddHFAssetSheet::AddHFAssetSheet(HFCachedAsset::Kind kind, const QString &initial, QWidget *parent)
    : AssetSheet(HFAssetPickerState::texts(kind).repoSheetTitle, HFAssetPickerState::repoHelp(),
                 HFAssetPickerState::texts(kind).repoPlaceholder, initial, 400, parent)
{
    setObjectName(u"picker.repoSheet"_s);
}

AddLocalPathSheet::AddLocalPathSheet(HFCachedAsset::Kind kind, const QString &initial,
                                     QWidget *parent)
    : AssetSheet(HFAssetPickerState::texts(kind).localSheetTitle,
                 HFAssetPickerState::texts(kind).localHelp,
                 HFAssetPickerState::localPathPlaceholder(), initial, 460, parent)
{
    setObjectName(u"picker.localSheet"_s);
    auto *browse = new QPushButton(tr("Browse…"), this);
    browse->setObjectName(u"sheet.browse"_s);
    // Push buttons in a dialog are auto-default, which could let Return press this one in place of
    // Add.
    browse->setAutoDefault(false);
    fieldRow()->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, &AddLocalPathSheet::pickWithPanel);

    m_problem = new WrappedLabel(QString(), this);
    m_problem->setObjectName(u"sheet.problem"_s);
    Theme::style(m_problem, Theme::TextStyle::callout, Theme::Color::red);
    m_problem->hide();
    // Under the field row, above the buttons.
    if (auto *column = qobject_cast<QVBoxLayout *>(layout()))
        column->insertWidget(column->indexOf(fieldRow()) + 1, m_problem);
    // A changed path is another path: what was said of the last one no longer holds.
    connect(field(), &QLineEdit::textChanged, this, [this] {
        if (!m_checking)
            showProblem(QString());
    });
}

void AddLocalPathSheet::setPath(const QString &path)
{
    // A text that differs emits textChanged, so a chosen path updates Add just as typing does.
    field()->setText(path);
    field()->setFocus(Qt::OtherFocusReason);
}

void AddLocalPathSheet::setCheck(Check check)
{
    m_check = std::move(check);
}

QString AddLocalPathSheet::problem() const
{
    // isHidden() asks about the label itself, so the answer holds even before the sheet is on
    // screen, where isVisible() would be false.
    return m_problem->isHidden() ? QString() : m_problem->text();
}

void AddLocalPathSheet::showProblem(const QString &problem)
{
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    // The sheet's height follows the problem line as it comes and goes.
    adjustSize();
}

void AddLocalPathSheet::accept()
{
    if (!m_check) {
        AssetSheet::accept();
        return;
    }
    // Return pressed again while the path is looked at adds nothing twice.
    if (m_checking || !HFAssetPickerState::canAdd(fieldText()))
        return;
    // The flag, not the disabled button, keeps a second check from starting: typing during a check
    // enables Add again through the base class's handler.
    m_checking = true;
    addButton()->setEnabled(false);
    // Kept by value in the callback, to be compared with what the field holds when the answer
    // arrives.
    const QString typed = fieldText();
    whenFinished(m_check(typed), this, [this, typed](const std::optional<QString> &problem) {
        m_checking = false;
        addButton()->setEnabled(HFAssetPickerState::canAdd(fieldText()));
        // Changed meanwhile: the answer is about a path no longer there; Add asks again.
        if (fieldText() != typed)
            return;
        if (problem) {
            showProblem(*problem);
            return;
        }
        // Names the base class because calling this override again would start another check.
        AssetSheet::accept();
    });
}

} // namespace tessarine
