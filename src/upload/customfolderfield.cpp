/*
 * Pairs a line edit with a Browse button to give one folder path. User typing is forwarded
 * straight from the line edit, while a browsed folder is written with setPath and then announced
 * by hand, so both arrive as pathEdited. A path set from outside is shown silently, so an owner
 * can write its stored value back without starting a loop.
 */
#include "upload/customfolderfield.h"

#include "controls/symbols.h"
#include "controls/theme.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine {

CustomFolderField::CustomFolderField(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_entry(new QLineEdit(this))
    , m_browse(new QPushButton(Symbols::icon(u"folder"_s, Theme::color(Theme::Color::primary)),
                               tr("Browse"), this))
{
    m_entry->setObjectName(u"folderField.entry"_s);
    m_browse->setObjectName(u"folderField.browse"_s);
    m_entry->setPlaceholderText(title);
    m_entry->setAccessibleName(title);
    // The upload screen has one of these for the model and one for the dataset.
    m_browse->setAccessibleName(tr("Browse for %1").arg(title));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(m_entry, 1);
    row->addWidget(m_browse);
    connect(m_entry, &QLineEdit::textEdited, this, &CustomFolderField::pathEdited);
    connect(m_browse, &QPushButton::clicked, this, &CustomFolderField::pickFolder);
}

QString CustomFolderField::path() const
{
    return m_entry->text();
}

void CustomFolderField::setPath(const QString &path)
{
    // An owner that echoes each typed path back ends here; setting the same text again would throw
    // the cursor to the start in mid-word.
    if (m_entry->text() == path)
        return;
    m_entry->setText(path);
    // setText leaves the cursor at the end, which would scroll a long path to its tail.
    m_entry->setCursorPosition(0);
}

void CustomFolderField::setStartFolder(std::function<QString(const QString &)> startFolder)
{
    m_startFolder = std::move(startFolder);
}

QString CustomFolderField::startFolder() const
{
    // An empty result, with or without a function set, makes pickFolder leave the dialog's
    // directory alone.
    return m_startFolder ? m_startFolder(path()) : QString();
}

void CustomFolderField::pickFolder()
{
    QFileDialog dialog(window());
    // Not the process's current folder, which means nothing to the user.
    if (const QString start = startFolder(); !start.isEmpty())
        dialog.setDirectory(start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, tr("Choose"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString folder = dialog.selectedFiles().first();
    setPath(folder);
    // setText does not trigger textEdited, so the choice is reported here, even if it equals the
    // path already shown.
    emit pathEdited(folder);
}

} // namespace tessarine
