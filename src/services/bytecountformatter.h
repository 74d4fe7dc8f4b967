#pragma once

#include <QString>

namespace tessarine::ByteCountFormatter {

// Memory sizes as people read them: units of 1024 named KB, MB, GB, TB, PB, EB; whole kilobytes,
// one decimal for megabytes and two above, trailing zeros dropped ("16 GB", "3.11 GB").
// The decimal point of the interface's language (NumberText::shown). Counts above the largest signed 64-bit value read as that value.
QString memoryString(quint64 count);

} // namespace tessarine::ByteCountFormatter
