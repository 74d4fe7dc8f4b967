#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The records a synthetic-data generation wrote into its generated-data folder, as the lists of
// runs to continue or upload count them: the lines of output_full.jsonl or, when that is gone, of
// the folder's split files (*.jsonl); blank lines are no records.
namespace tessarine::GeneratedData {

// The count; none when the folder has no records file (a run that failed before its first
// record, or data in other formats). `lastChanged` becomes the latest change of a file read when
// that is later.
std::optional<qsizetype> countRecords(const QString &folder, QDateTime *lastChanged = nullptr);

// Whether the folder holds a record, reading no further than the first; none when it has no
// records file.
std::optional<bool> holdsRecords(const QString &folder);

} // namespace tessarine::GeneratedData
