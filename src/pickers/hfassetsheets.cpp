#include "pickers/hfassetsheets.h"

#include "controls/sheetbuttons.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "pickers/state/hfassetpickerstate.h"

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
    heading->setTextFormat(Qt::PlainText);
    Theme::style(heading, Theme::TextStyle::headline);
    auto *helpText = new WrappedLabel(help, this);
    helpText->setObjectName(u"sheet.help"_s);
    helpText->setInlineCode(true);
    Theme::style(helpText, Theme::TextStyle::body, Theme::Color::secondary);

    m_field->setObjectName(u"sheet.field"_s);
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
    follow();
    connect(this, &QDialog::accepted, this, [this] { Q_EMIT committed(m_field->text()); });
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
    browse->setAutoDefault(false);
    fieldRow()->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, &AddLocalPathSheet::pickWithPanel);
}

} // namespace tessarine
