#pragma once

#include "model/syntheticconfig.h"

#include <QString>
#include <QStringList>

// The pieces of a synthetic-data job that need no runner: its command line and the count of the
// records a generation has already written.
namespace tessarine::SyntheticJob {

// The interpreter's arguments: "-m velotune synthetic_sft|synthetic_dpo" and every setting as
// an option, with `outputDir` as the output folder and "--resume-output" when continuing.
QStringList arguments(const SyntheticConfig &config, const QString &outputDir, bool resumed);

// The non-empty lines of the file's text; 0 for a missing, unreadable or non-UTF-8 file.
qint64 countJSONLRecords(const QString &path);

} // namespace tessarine::SyntheticJob
