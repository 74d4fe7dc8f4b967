#include "controls/folderopening.h"

#include "model/userpath.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace tessarine::FolderOpening {

QString target(const QString &path, const QString &home)
{
    if (path.trimmed().isEmpty())
        return {};
    QString candidate = UserPath::absolute(path, home);
    QFileInfo info(candidate);
    if (info.exists() && info.isDir())
        return candidate;
    // A file, or nothing: climb until a folder that exists.
    while (true) {
        const QString parent = QFileInfo(candidate).path();
        if (parent == candidate)
            return QFileInfo(parent).isDir() ? parent : QString();
        candidate = parent;
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
}

bool show(const QString &folder, QWidget *parent)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return true;
    auto *box = new QMessageBox(
            QMessageBox::Warning, QObject::tr("Could Not Open the Folder"),
            QObject::tr("No file manager could be started to show “%1”. Open the folder "
                        "yourself, or install a file manager that xdg-open can start.")
                    .arg(UserPath::abbreviated(folder, QDir::homePath())),
            QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("folderOpening.failed"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
    return false;
}

} // namespace tessarine::FolderOpening
