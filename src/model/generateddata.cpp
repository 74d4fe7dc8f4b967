/*
 * Counts the records in a folder of JSON Lines files, a record being any line that is not blank;
 * the lines are not parsed. Both public functions share one count that stops at a given number,
 * and a folder with no such file gives nothing rather than zero.
 */
#include "model/generateddata.h"

#include "model/coreguard.h"
#include "model/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace tessarine::GeneratedData {

namespace {

// The files that hold the records; empty when there are none.
QStringList recordFiles(const QDir &folder)
{
    const QString full = u"output_full.jsonl"_s;
    // Where this file exists it is counted alone, even if it is empty.
    if (folder.exists(full))
        return {full};
    return folder.entryList({u"*.jsonl"_s}, QDir::Files);
}

// Counts the records of each file until `enough` of them are found.
std::optional<qsizetype> count(const QString &path, qsizetype enough, QDateTime *lastChanged)
{
    const QDir folder(path);
    const QStringList files = recordFiles(folder);
    if (files.isEmpty())
        return std::nullopt;
    qsizetype records = 0;
    for (const QString &name : files) {
        if (records >= enough)
            break;
        QFile file(folder.filePath(name));
        // A file that does not open adds nothing, so the result may be 0 although files were
        // found.
        if (!RegularFile::open(file))
            continue;
        // Only ever raised, so the time the caller passes in is a lower bound.
        if (lastChanged)
            *lastChanged = std::max(*lastChanged, QFileInfo(file).lastModified());
        while (records < enough && !file.atEnd()) {
            if (!file.readLine().trimmed().isEmpty())
                ++records;
        }
    }
    return records;
}

} // namespace

std::optional<qsizetype> countRecords(const QString &folder, QDateTime *lastChanged)
{
    return count(folder, std::numeric_limits<qsizetype>::max(), lastChanged);
}

std::optional<bool> holdsRecords(const QString &folder)
{
    // One record settles it, so reading ends at the first line that is not blank.
    const std::optional<qsizetype> records = count(folder, 1, nullptr);
    return records ? std::optional(*records > 0) : std::nullopt;
}

} // namespace tessarine::GeneratedData
