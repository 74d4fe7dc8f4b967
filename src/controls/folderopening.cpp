/*
 * Finds the nearest existing folder for a path, and has the desktop show a folder. show() starts
 * xdg-open and returns at once; the outcome arrives later from the process or a timer, and the
 * first answer decides between the caller's callback and the warning box. Without xdg-open, Qt's
 * own service gives the answer before show() returns.
 */
#include "controls/folderopening.h"

#include "model/userpath.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace tessarine::FolderOpening {

// If /data exists but /data/run does not, "/data/run/log.txt" gives "/data". A blank path gives an
// empty string, as does a climb that ends without a folder.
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
        // The root is its own parent, which is what ends the climb.
        if (parent == candidate)
            return QFileInfo(parent).isDir() ? parent : QString();
        candidate = parent;
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
}

void sayNoFileManager(const QString &folder, QWidget *parent)
{
    const QString path = QDir::toNativeSeparators(folder);
    // On the heap because open() returns while the box is still up; WA_DeleteOnClose frees it.
    auto *box = new QMessageBox(
            QMessageBox::Warning, QObject::tr("Could Not Open the Folder"),
            QObject::tr("No file manager could be started to show this folder:\n\n%1\n\nCopy "
                        "its path to open it yourself, or install a file manager that xdg-open "
                        "can start.")
                    .arg(path),
            QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("folderOpening.failed"));
    // Keeps a path that contains markup characters from being read as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPushButton *copy = box->addButton(QObject::tr("Copy Path"), QMessageBox::ActionRole);
    copy->setObjectName(QStringLiteral("folderOpening.copy"));
    QObject::connect(copy, &QPushButton::clicked, box,
                     [path] { QGuiApplication::clipboard()->setText(path); });
    QPushButton *ok = box->addButton(QMessageBox::Ok);
    box->setDefaultButton(ok);
    // Neither button has a reject role, so without this Escape would not close the box.
    box->setEscapeButton(ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

// `opened` may be empty. It can run up to ten seconds after the call, even when `parent` is gone,
// so what it captures must live that long.
void show(const QString &folder, QWidget *parent, std::function<void()> opened)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
            if (opened)
                opened();
        } else {
            sayNoFileManager(folder, parent);
        }
        return;
    }
    // xdg-open tells by its exit status whether it found a file manager (3: none), which the
    // platform's service does not pass on: its failure would go to stderr only. Some file
    // managers it runs in the foreground, so one still running after a while counts as shown.
    // The process has no parent: it outlives the window that asked, and is never killed.
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({folder});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Shared by the copies of `answer` in the three handlers below. If the timer has already
    // reported the folder as shown, a later failing exit is ignored and only frees the process.
    auto answered = std::make_shared<bool>(false);
    // Turns null if the window is destroyed during the wait; a failure then goes unreported.
    QPointer<QWidget> asker(parent);
    const auto answer = [answered, asker, folder, opened](bool shown) {
        if (std::exchange(*answered, true))
            return;
        if (shown) {
            if (opened)
                opened();
        } else if (asker) {
            sayNoFileManager(folder, asker);
        }
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, answer](int exitCode, QProcess::ExitStatus status) {
                         answer(status == QProcess::NormalExit && exitCode == 0);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, answer](QProcess::ProcessError error) {
                         // Other errors, such as a crash, are followed by finished(), which
                         // answers and frees the process. A failed start is not, so both happen
                         // here.
                         if (error != QProcess::FailedToStart)
                             return;
                         answer(false);
                         process->deleteLater();
                     });
    QTimer::singleShot(std::chrono::seconds(10), process, [answer] { answer(true); });
    // Started last, so that no signal comes before its handler is connected.
    process->start();
}

} // namespace tessarine::FolderOpening
