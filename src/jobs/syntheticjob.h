#pragma once

#include "model/syntheticconfig.h"

#include <QString>
#include <QStringList>

#include <optional>

// The pieces of a synthetic-data job that need no runner: its command line and the count of the
// records a generation has already written.
namespace tessarine::SyntheticJob {

// The interpreter's arguments: "-m velotune synthetic_sft|synthetic_dpo" and every setting as
// an option, with `outputDir` as the output folder and "--resume-output" when continuing.
QStringList arguments(const SyntheticConfig &config, const QString &outputDir, bool resumed);

// The non-empty lines of the file's text; 0 for a missing, unreadable or non-UTF-8 file.
qint64 countJSONLRecords(const QString &path);

// Why `config` may not continue the generation in `runFolder`: its synthetic_spec.json names
// another kind of data or another backend. A continued job would rewrite that file and add its
// records to the others, so a folder of SFT records would end up described, and filled, as
// DPO. Nothing when the file agrees, or is missing or says nothing usable about either.
std::optional<QString> continuationConflict(const SyntheticConfig &config, const QString &runFolder);

} // namespace tessarine::SyntheticJob
