#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Names of run folders. A run folder's name is also the run's identity in the run history.
namespace tessarine::RunFolderNamer {

// A safe single path component for any text, never empty: every Unicode scalar that is not a
// letter, mark or number (of any script) nor one of "-", "_", "." becomes "-"; runs of "-"
// collapse to one; "-", "_", "." and spaces are trimmed from both ends; nothing left gives "run".
// Case is kept, and so are runs of "_" or "." inside the name. So "../x" gives "x" and "/" or ".."
// give "run": a name can never leave the folder it is made in.
QString sanitize(const QString &text);

// The automatic name: each piece sanitised (an empty one becomes "run", none is left out), joined
// with "-", then "-" and the local time stamp "yyyy-MM-dd-HHmmss" (24-hour clock, ASCII digits,
// whatever the user's region): {"Qwen3-0.6B", "lora", "sft"} at 14:05:09 on 7 March 2025 gives
// "Qwen3-0.6B-lora-sft-2025-03-07-140509".
QString makeName(const QStringList &pieces, const QDateTime &date);

} // namespace tessarine::RunFolderNamer
