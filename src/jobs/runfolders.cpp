/*
 * Picks and creates a fresh folder for a run, and deletes one again when its job recorded nothing.
 * make() ensures the root exists, asks uniquePath() for a free name, which probes the disk through
 * occupied(), and creates that folder. takeBackEmptyGeneration() checks the entries it listed
 * before it removes the first, so a refusal leaves the disk untouched. No state is kept between
 * calls: the file system alone decides.
 */
#include "jobs/runfolders.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/regularfile.h"
#include "model/runfoldernamer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::RunFolders {

bool occupied(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows a link to its target and is false for a dangling one, so the link itself is
    // asked about too.
    return !path.isEmpty() && (info.exists() || info.isSymLink());
}

QString uniquePath(const QString &root, const QString &folderName)
{
    const QDir dir(root);
    const QString base = RunFolderNamer::sanitize(folderName);
    const QString plain = dir.filePath(base);
    if (!occupied(plain))
        return plain;
    // With "run" and "run-2" taken, this gives "run-3".
    for (qint64 number = 2; number <= 999; ++number) {
        const QString candidate = dir.filePath(base + u'-' + NumberText::integer(number));
        if (!occupied(candidate))
            return candidate;
    }
    // Not looked up on disk: a random UUID is relied on to be new.
    return dir.filePath(base + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

Expected<QString, RunnerError> make(const QString &outputRoot, const QString &folderName)
{
    // Absolute, because jobs run in their own working directory and get paths inside it.
    const QString root = QFileInfo(outputRoot).absoluteFilePath();
    if (!QDir().mkpath(root))
        return RunnerError::invalidOutputRoot;
    const QString folder = uniquePath(root, folderName);
    if (!QDir().mkpath(folder))
        return RunnerError::invalidOutputRoot;
    return folder;
}

namespace {

// A file a generation leaves when it has written nothing: empty, or a record file of blanks.
bool holdsNoRecord(const QFileInfo &file)
{
    if (file.isSymLink() || !file.isFile())
        return false;
    if (file.size() == 0)
        return true;
    if (!file.fileName().endsWith(u".jsonl"_s) || file.size() > 64 * 1024)
        return false;
    QFile records(file.absoluteFilePath());
    // A file that cannot be opened counts as holding a record, which keeps the folder.
    return RegularFile::open(records) && records.readAll().trimmed().isEmpty();
}

// Without the hidden and system flags, a dotfile or a broken link would go unseen by the check
// below.
constexpr QDir::Filters everyEntry = QDir::AllEntries | QDir::Hidden | QDir::System
                                     | QDir::NoDotAndDotDot;

} // namespace

bool takeBackEmptyGeneration(const QString &runFolder, const QString &recordsFolder,
                             const QString &specFile, const QString &outcomeFile)
{
    const QFileInfo run(runFolder);
    if (runFolder.isEmpty() || run.isSymLink() || !run.isDir())
        return false;
    // Entries are compared by absolute path as text, so the arguments must be absolute and spelled
    // through the same folders as `runFolder`.
    const QString records = QDir::cleanPath(recordsFolder);
    const QString spec = QDir::cleanPath(specFile);
    const QString outcome = outcomeFile.isEmpty() ? QString() : QDir::cleanPath(outcomeFile);
    const QFileInfo recordsInfo(records);
    QFileInfoList recordFiles;
    for (const QFileInfo &entry : QDir(runFolder).entryInfoList(everyEntry)) {
        const QString path = QDir::cleanPath(entry.absoluteFilePath());
        if ((path == spec || path == outcome) && entry.isFile() && !entry.isSymLink())
            continue;
        if (path != records || recordsInfo.isSymLink() || !recordsInfo.isDir())
            return false;
        recordFiles = QDir(records).entryInfoList(everyEntry);
        if (!std::all_of(recordFiles.cbegin(), recordFiles.cend(), holdsNoRecord))
            return false;
    }
    for (const QFileInfo &file : std::as_const(recordFiles))
        QFile::remove(file.absoluteFilePath());
    QDir().rmdir(records);
    QFile::remove(spec);
    if (!outcome.isEmpty())
        QFile::remove(outcome);
    // rmdir() takes only an empty folder, so a file that could not be removed, or that arrived
    // since the listing, shows here as false.
    return QDir().rmdir(runFolder);
}

} // namespace tessarine::RunFolders
