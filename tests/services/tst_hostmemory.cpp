/*
 * Checks how the host's memory figures and processor name are read from system text files. The
 * parsers are first tried on text given in the test, then the whole chain runs on fixture files
 * whose paths are passed in as a set of sources, and at last on the files of the running machine.
 * The parsers report an unknown figure as an empty optional, while the functions that read from
 * files turn it into zero or the fallback label.
 */
#include "services/hostmemory.h"

#include <QFile>
#include <QTest>

#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// TESSARINE_TEST_DATA has to be a string literal set by the build, since it is joined with
// "/host/" at compile time.
QString fixture(const QString &name)
{
    return QStringLiteral(TESSARINE_TEST_DATA "/host/") + name;
}

// Without a third argument the device tree path names a file meant to be absent, so the lookup of
// the chip name has to manage without it.
HostMemory::Sources sources(const QString &meminfo, const QString &cpuinfo,
                            const QString &deviceTree = u"missing"_s)
{
    return {fixture(meminfo), fixture(cpuinfo), fixture(deviceTree)};
}

} // namespace

class TestHostMemory : public QObject
{
    Q_OBJECT

private slots:
    void meminfo_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::optional<quint64>>("total");
        QTest::addColumn<std::optional<quint64>>("used");

        const std::optional<quint64> none;
        // The file counts in units of 1024 bytes: 16777216 * 1024 = 17179869184 in total, and
        // (16777216 - 4194304) * 1024 = 12884901888 in use.
        QTest::newRow("typical") << QByteArray("MemTotal: 16777216 kB\nMemAvailable: 4194304 kB\n")
                                 << std::optional<quint64>(17179869184ULL)
                                 << std::optional<quint64>(12884901888ULL);
        QTest::newRow("available before total, tabs")
                << QByteArray("MemAvailable:\t1024 kB\nMemTotal:\t2048 kB\n")
                << std::optional<quint64>(2097152) << std::optional<quint64>(1048576);
        // MemFree is no substitute for MemAvailable: the total is still known, but the used amount
        // is not.
        QTest::newRow("no MemAvailable: used unknown")
                << QByteArray("MemTotal: 1024 kB\nMemFree: 10 kB\n")
                << std::optional<quint64>(1048576) << none;
        // 1 kB minus 2 kB would wrap around to a huge unsigned number, so the difference stops at
        // 0.
        QTest::newRow("available above total gives 0 used")
                << QByteArray("MemTotal: 1 kB\nMemAvailable: 2 kB\n")
                << std::optional<quint64>(1024) << std::optional<quint64>(0);
        QTest::newRow("empty text") << QByteArray() << none << none;
        // A line without "kB" is not accepted as a total, and without a total the used amount is
        // unknown too, even though MemAvailable is readable.
        QTest::newRow("unit missing")
                << QByteArray("MemTotal: 1024\nMemAvailable: 1 kB\n") << none << none;
        QTest::newRow("not a number") << QByteArray("MemTotal: lots kB\n") << none << none;
        QTest::newRow("negative") << QByteArray("MemTotal: -5 kB\n") << none << none;
        QTest::newRow("prefix of another key is not the key")
                << QByteArray("MemTotalX: 5 kB\n") << none << none;
        // Multiplying this count by 1024 overflows 64 bits and would wrap; the result stays at the
        // largest value instead, and with 0 available all of it counts as used.
        QTest::newRow("saturates instead of wrapping")
                << QByteArray("MemTotal: 18446744073709551615 kB\nMemAvailable: 0 kB\n")
                << std::optional<quint64>(std::numeric_limits<quint64>::max())
                << std::optional<quint64>(std::numeric_limits<quint64>::max());
    }

    void meminfo()
    {
        QFETCH(QByteArray, text);
        QFETCH(std::optional<quint64>, total);
        QFETCH(std::optional<quint64>, used);
        QCOMPARE(HostMemory::totalMemoryFromMeminfo(text), total);
        QCOMPARE(HostMemory::usedMemoryFromMeminfo(text), used);
    }

    void humaniseChip_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("label");

        QTest::newRow("apple prefix") << u"Apple M2 Pro"_s << u"M2 Pro"_s;
        // Removing just the first "Apple " would leave "Apple M1".
        QTest::newRow("every occurrence") << u"Apple Apple M1"_s << u"M1"_s;
        QTest::newRow("case-sensitive") << u"apple M1"_s << u"apple M1"_s;
        QTest::newRow("x86 brand unchanged") << u"AMD Ryzen 7 5800X 8-Core Processor"_s
                                             << u"AMD Ryzen 7 5800X 8-Core Processor"_s;
        QTest::newRow("spaces and tabs trimmed") << u" \t Intel Xeon \t"_s << u"Intel Xeon"_s;
        QTest::newRow("no-break space trimmed") << u"\u00a0M3\u00a0"_s << u"M3"_s;
        // Trimming takes spaces, tabs and no-break spaces but leaves line breaks, so
        // QString::trimmed() would not give this result.
        QTest::newRow("line breaks kept") << u"\nM3\n"_s << u"\nM3\n"_s;
        // Nothing is left once the prefix is gone, and an empty label is replaced by the fallback.
        QTest::newRow("only Apple") << u"Apple "_s << HostMemory::fallbackChipLabel();
        QTest::newRow("empty") << QString() << HostMemory::fallbackChipLabel();
    }

    void humaniseChip()
    {
        QFETCH(QString, brand);
        QFETCH(QString, label);
        QCOMPARE(HostMemory::humaniseChip(brand), label);
    }

    void brandReaders()
    {
        QCOMPARE(HostMemory::brandFromCpuinfo("model name\t: Intel Xeon\n"), u"Intel Xeon"_s);
        // The key has to be "model name"; a similar key such as "cpu model" gives no brand.
        QCOMPARE(HostMemory::brandFromCpuinfo("cpu model\t: R4000\n"), std::nullopt);
        QCOMPARE(HostMemory::brandFromCpuinfo("model name\t:   \n"), std::nullopt);
        // The length is passed explicitly because the constructor would otherwise stop at the zero
        // byte. The 12 bytes are "Board X", the terminator and "junk", and reading must end at the
        // terminator.
        QCOMPARE(HostMemory::brandFromDeviceTreeModel(QByteArray("Board X\0junk", 12)),
                 u"Board X"_s);
        QCOMPARE(HostMemory::brandFromDeviceTreeModel("No terminator"), u"No terminator"_s);
        QCOMPARE(HostMemory::brandFromDeviceTreeModel(QByteArray("\0", 1)), std::nullopt);
        // A byte that is not valid UTF-8 becomes the replacement character, and the rest of the
        // name is kept.
        QCOMPARE(HostMemory::brandFromDeviceTreeModel("Bad \xff byte"), u"Bad \ufffd byte"_s);
    }

    // The whole chain from files: x86 reads "model name"; ARM kernels without one fall back to
    // the device tree; with neither the label is the fallback.
    void fromFiles()
    {
        // The device tree file is supplied here too, which shows that a "model name" in cpuinfo
        // takes precedence over it.
        const auto x86 = sources(u"meminfo-16g"_s, u"cpuinfo-x86"_s, u"devicetree-model"_s);
        QCOMPARE(HostMemory::totalMemory(x86), 17179869184ULL);
        QCOMPARE(HostMemory::memoryUse(x86),
                 HostMemory::MemoryUse({17179869184ULL, (16777216ULL - 5577728ULL) * 1024}));
        QCOMPARE(HostMemory::chipLabel(x86), u"12th Gen Intel(R) Core(TM) i7-1260P"_s);

        const auto arm = sources(u"meminfo-16g"_s, u"cpuinfo-arm64"_s, u"devicetree-model"_s);
        QCOMPARE(HostMemory::chipLabel(arm), u"MacBook Air (M2, 2022)"_s);

        const auto bare = sources(u"meminfo-no-available"_s, u"cpuinfo-arm64"_s);
        QCOMPARE(HostMemory::chipLabel(bare), HostMemory::fallbackChipLabel());
        QCOMPARE(HostMemory::totalMemory(bare), 17179869184ULL);
        // The used amount is unknown in this file and is reported as 0 next to a valid total.
        QCOMPARE(HostMemory::memoryUse(bare), HostMemory::MemoryUse({17179869184ULL, 0}));

        const auto missing = sources(u"nothing"_s, u"nothing"_s);
        QCOMPARE(HostMemory::totalMemory(missing), 0ULL);
        QCOMPARE(HostMemory::memoryUse(missing), HostMemory::MemoryUse());
        QCOMPARE(HostMemory::chipLabel(missing), HostMemory::fallbackChipLabel());
    }

    // The real files of this machine are readable and consistent.
    void realHost()
    {
        const quint64 total = HostMemory::totalMemory();
        QVERIFY(total > 0);
        const HostMemory::MemoryUse use = HostMemory::memoryUse();
        QVERIFY(use.total > 0);
        // Holds on any machine because the used amount is derived from the total and never falls
        // below 0.
        QVERIFY(use.used <= use.total);
        // A machine that names its processor in either place gets that name, not the fallback.
        QFile cpuinfo(u"/proc/cpuinfo"_s);
        // Works out from the same two places whether a name can be found, so the test suits both
        // x86 and ARM machines, as well as those that name no processor.
        const bool named = (cpuinfo.open(QIODevice::ReadOnly)
                            && cpuinfo.readAll().contains("model name"))
                           || QFile::exists(HostMemory::Sources().deviceTreeModelPath);
        QCOMPARE(HostMemory::chipLabel() != HostMemory::fallbackChipLabel(), named);
    }
};

QTEST_GUILESS_MAIN(TestHostMemory)
#include "tst_hostmemory.moc"
