#pragma once

#include <QString>

#include <optional>

class QByteArray;

namespace tessarine::HostMemory {

// Where the host figures come from. Tests point these at fixture files.
struct Sources
{
    QString meminfoPath = QStringLiteral("/proc/meminfo");
    QString cpuinfoPath = QStringLiteral("/proc/cpuinfo");
    QString deviceTreeModelPath = QStringLiteral("/sys/firmware/devicetree/base/model");

    bool operator==(const Sources &) const = default;
};

// Shown in place of a processor name that cannot be read.
QString fallbackChipLabel();

// Pure readers over the text of /proc/meminfo (values in kB, that is units of 1024 bytes).
// Nothing when the figure is missing or malformed; byte counts saturate instead of wrapping.
std::optional<quint64> totalMemoryFromMeminfo(const QByteArray &text);
// MemTotal minus MemAvailable: what the kernel could not hand out without swapping.
std::optional<quint64> usedMemoryFromMeminfo(const QByteArray &text);

// The first "model name" of /proc/cpuinfo (x86 and some other kernels).
std::optional<QString> brandFromCpuinfo(const QByteArray &text);
// The device-tree model string: bytes up to the first NUL, decoded as UTF-8 (invalid sequences
// become U+FFFD). Nothing for empty content.
std::optional<QString> brandFromDeviceTreeModel(const QByteArray &content);

// Removes every "Apple " and trims spaces and tabs (not line breaks); an empty result becomes
// fallbackChipLabel().
QString humaniseChip(const QString &brand);

struct MemoryUse
{
    quint64 total = 0;
    quint64 used = 0;

    bool operator==(const MemoryUse &) const = default;
};

// The same figures read from the files; 0 or the fallback label when a file cannot be read.
quint64 totalMemory(const Sources &sources = {});
// Total and used from one reading of the file, so the two belong together.
MemoryUse memoryUse(const Sources &sources = {});
std::optional<QString> processorBrand(const Sources &sources = {});
QString chipLabel(const Sources &sources = {});

} // namespace tessarine::HostMemory
