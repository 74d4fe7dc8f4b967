/*
 * Reads the memory figures and the processor's name from text files whose paths the caller passes
 * in. The parsers take bytes and return nothing when the text does not fit; the functions that
 * take Sources read the files and turn that into 0 or the fallback label.
 */
#include "services/hostmemory.h"

#include "model/coreguard.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>

#include <limits>

using namespace Qt::StringLiterals;

namespace tessarine::HostMemory {

namespace {

constexpr quint64 maxBytes = std::numeric_limits<quint64>::max();

// /proc files report a size of 0, so QFile::readAll (which reads to end of file) is the way.
std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// "Key:   12345 kB" -> bytes. Only the kB unit is a size in this file.
std::optional<quint64> meminfoBytes(const QByteArray &text, QByteArrayView key)
{
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // The key must match exactly, up to the colon. The first line that matches decides: if its
        // value is malformed the result is nothing, and later lines are not tried.
        if (colon <= 0 || QByteArrayView(line).first(colon) != key)
            continue;
        // Collapsing the padding makes "   16384 kB" two words, which gives 16777216 bytes.
        const QList<QByteArray> words = line.mid(colon + 1).simplified().split(' ');
        if (words.size() != 2 || words.at(1) != "kB")
            return std::nullopt;
        bool ok = false;
        const quint64 kibibytes = words.at(0).toULongLong(&ok);
        if (!ok)
            return std::nullopt;
        // Tested before multiplying, since the product would wrap; such a size reads as the
        // largest value instead.
        if (kibibytes > maxBytes / 1024)
            return maxBytes;
        return kibibytes * 1024;
    }
    return std::nullopt;
}

bool isSpaceOrTab(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

QString fallbackChipLabel()
{
    return QCoreApplication::translate("HostMemory", "Unknown processor");
}

std::optional<quint64> totalMemoryFromMeminfo(const QByteArray &text)
{
    return meminfoBytes(text, "MemTotal");
}

std::optional<quint64> usedMemoryFromMeminfo(const QByteArray &text)
{
    const auto total = meminfoBytes(text, "MemTotal");
    const auto available = meminfoBytes(text, "MemAvailable");
    if (!total || !available)
        return std::nullopt;
    // The subtraction is unsigned and would wrap to a huge number if more were available than the
    // total, so that case reads as 0.
    return *available >= *total ? 0 : *total - *available;
}

std::optional<QString> brandFromCpuinfo(const QByteArray &text)
{
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Unlike the meminfo key, this one is trimmed, because cpuinfo pads its names with tabs
        // before the colon.
        if (colon <= 0 || line.first(colon).trimmed() != "model name")
            continue;
        const QString brand = QString::fromUtf8(line.mid(colon + 1)).trimmed();
        if (brand.isEmpty())
            return std::nullopt;
        return brand;
    }
    return std::nullopt;
}

std::optional<QString> brandFromDeviceTreeModel(const QByteArray &content)
{
    // Device tree strings end in a NUL byte, which must not reach the label; without one the whole
    // content is taken.
    const qsizetype nul = content.indexOf('\0');
    const QByteArray bytes = nul < 0 ? content : content.first(nul);
    if (bytes.isEmpty())
        return std::nullopt;
    // QString::fromUtf8 already replaces invalid sequences with U+FFFD.
    return QString::fromUtf8(bytes);
}

QString humaniseChip(const QString &brand)
{
    QString label = brand;
    // Removes every occurrence, in this exact case: "Apple M2" becomes "M2". A brand of only
    // "Apple " ends up empty and gets the fallback label.
    label.remove(u"Apple "_s, Qt::CaseSensitive);
    qsizetype begin = 0;
    qsizetype end = label.size();
    while (begin < end && isSpaceOrTab(label.at(begin)))
        ++begin;
    while (end > begin && isSpaceOrTab(label.at(end - 1)))
        --end;
    label = label.mid(begin, end - begin);
    return label.isEmpty() ? fallbackChipLabel() : label;
}

quint64 totalMemory(const Sources &sources)
{
    const auto text = readFile(sources.meminfoPath);
    return text ? totalMemoryFromMeminfo(*text).value_or(0) : 0;
}

MemoryUse memoryUse(const Sources &sources)
{
    const auto text = readFile(sources.meminfoPath);
    if (!text)
        return {};
    // Both figures come from one reading of the file, so they belong to the same moment. Without a
    // usable MemAvailable line the total still stands and the use reads 0.
    return {totalMemoryFromMeminfo(*text).value_or(0), usedMemoryFromMeminfo(*text).value_or(0)};
}

std::optional<QString> processorBrand(const Sources &sources)
{
    // The kernel writes /proc/cpuinfo one processor at a time as it is read; stopping at the first
    // "model name" keeps this cheap on machines with many cores.
    QFile cpuinfo(sources.cpuinfoPath);
    if (cpuinfo.open(QIODevice::ReadOnly)) {
        // atEnd() is no test here: /proc files report a size of 0.
        for (QByteArray line = cpuinfo.readLine(); !line.isEmpty(); line = cpuinfo.readLine()) {
            // A blank line between processors still holds its line break, so it does not end the
            // loop as an empty read does.
            if (!line.trimmed().startsWith("model name"))
                continue;
            if (auto brand = brandFromCpuinfo(line))
                return brand;
            // A first "model name" without a value ends the search here, and the device tree is
            // tried next.
            break;
        }
    }
    if (const auto model = readFile(sources.deviceTreeModelPath))
        return brandFromDeviceTreeModel(*model);
    return std::nullopt;
}

QString chipLabel(const Sources &sources)
{
    const auto brand = processorBrand(sources);
    return brand ? humaniseChip(*brand) : fallbackChipLabel();
}

} // namespace tessarine::HostMemory
