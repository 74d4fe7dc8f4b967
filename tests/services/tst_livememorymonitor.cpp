/*
 * Checks LiveMemoryMonitor in two ways: the static sample() reads prepared host files, and live
 * monitors run with a clock or sampler that the test injects. A monitor samples once on
 * construction, then on each tick and on refresh(), and hands the result out through snapshot()
 * and the snapshotChanged signal. The injected samplers count their own calls, so a test can
 * compare how many samples were taken before and after a step.
 */
#include "services/livememorymonitor.h"
#include "support/eventloop.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Snapshot = LiveMemoryMonitor::Snapshot;

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(TESSARINE_TEST_DATA "/host/") + name;
}

} // namespace

class TestLiveMemoryMonitor : public QObject
{
    Q_OBJECT

private slots:
    void sampleFromFiles()
    {
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000);
        const Snapshot snapshot = LiveMemoryMonitor::sample({fixture(u"meminfo-16g"_s),
                                                             fixture(u"cpuinfo-x86"_s),
                                                             fixture(u"none"_s)},
                                                            now);
        QCOMPARE(snapshot.totalMemory, 17179869184ULL);
        QCOMPARE(snapshot.usedMemory, 11468275712ULL);
        QCOMPARE(snapshot.chipLabel, u"12th Gen Intel(R) Core(TM) i7-1260P"_s);
        QCOMPARE(snapshot.sampledAt, now);
        QCOMPARE(snapshot.totalMemoryString(), u"16 GB"_s);
        // 11468275712 / 2^30 is 10.6807, shown with two decimals, while the exact 16 x 2^30 above
        // is shown without any.
        QCOMPARE(snapshot.usedMemoryString(), u"10.68 GB"_s);
        QCOMPARE(snapshot.usedRatio(), 11468275712.0 / 17179869184.0);
    }

    // Unreadable statistics give 0 used against the true total; an unknown total gives a ratio
    // of 0 whatever is used; the ratio is not capped.
    void ratio_data()
    {
        QTest::addColumn<quint64>("used");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<double>("ratio");

        QTest::newRow("statistics failed") << quint64(0) << quint64(1024) << 0.0;
        // Dividing 4096 by 0 as doubles would give infinity, so the zero total has to be caught
        // before the division.
        QTest::newRow("total unknown") << quint64(4096) << quint64(0) << 0.0;
        QTest::newRow("half") << quint64(512) << quint64(1024) << 0.5;
        QTest::newRow("above one") << quint64(3072) << quint64(1024) << 3.0;
    }

    void ratio()
    {
        QFETCH(quint64, used);
        QFETCH(quint64, total);
        QFETCH(double, ratio);
        QCOMPARE(Snapshot({u"x"_s, used, total, {}}).usedRatio(), ratio);
    }

    void sampleOfMissingFiles()
    {
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000);
        const Snapshot snapshot = LiveMemoryMonitor::sample({fixture(u"a"_s), fixture(u"b"_s),
                                                             fixture(u"c"_s)},
                                                            now);
        QCOMPARE(snapshot.totalMemory, 0ULL);
        QCOMPARE(snapshot.usedMemory, 0ULL);
        QCOMPARE(snapshot.usedRatio(), 0.0);
        QCOMPARE(snapshot.chipLabel, HostMemory::fallbackChipLabel());
        QCOMPARE(snapshot.sampledAt, now);
    }

    void firstSampleBeforeConstructionReturns()
    {
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000);
        LiveMemoryMonitor monitor([now] { return now; });
        // No event loop has run yet, so this time can only come from a sample taken inside the
        // constructor.
        QCOMPARE(monitor.snapshot().sampledAt, now);
        QVERIFY(monitor.snapshot().totalMemory > 0);
        QCOMPARE(monitor.snapshot().chipLabel, HostMemory::chipLabel());
        // Later samples keep the processor's name, read once at the start.
        monitor.refresh();
        QCOMPARE(monitor.snapshot().chipLabel, HostMemory::chipLabel());
        QVERIFY(monitor.snapshot().totalMemory > 0);
    }

    // Every tick publishes, even when the figures did not change.
    void ticksPublishEverySample()
    {
        // Declared before the monitor so that it is destroyed after it: the sampler writes to it
        // through a reference.
        int samples = 0;
        LiveMemoryMonitor monitor(
                [&samples] {
                    ++samples;
                    // The label and both figures stay fixed and only the time follows the counter,
                    // so two samples compare unequal although the memory figures are the same.
                    return Snapshot{u"chip"_s, 1, 2, QDateTime::fromSecsSinceEpoch(samples)};
                },
                std::chrono::milliseconds(10));
        QCOMPARE(samples, 1);
        QSignalSpy spy(&monitor, &LiveMemoryMonitor::snapshotChanged);
        QTRY_VERIFY(spy.size() >= 2);
        QVERIFY(spy.at(0).at(0).value<Snapshot>() != spy.at(1).at(0).value<Snapshot>());
        // The counter doubles as the time, so this shows that the stored snapshot is the newest
        // sample and not an earlier one.
        QCOMPARE(monitor.snapshot().sampledAt, QDateTime::fromSecsSinceEpoch(samples));

        const qsizetype before = spy.size();
        monitor.refresh();
        // Nothing waits between the two counts, so refresh() has to emit before it returns.
        QCOMPARE(spy.size(), before + 1);
    }

    // Destroying the monitor stops its sampling: no tick reaches a released monitor.
    void releasedMonitorIsNotSampled()
    {
        int samples = 0;
        auto *monitor = new LiveMemoryMonitor(
                [&samples] {
                    ++samples;
                    return Snapshot{};
                },
                std::chrono::milliseconds(5));
        delete monitor;
        // The constructor has already sampled, so the count is not zero here. What matters is that
        // it stays where the delete left it.
        const int after = samples;
        // Ten of its intervals, in which no tick comes.
        QVERIFY(EventLoop::watchNothingHappenFor(50ms));
        QCOMPARE(samples, after);
    }
};

// A QCoreApplication is enough: the tests need an event loop but no display.
QTEST_GUILESS_MAIN(TestLiveMemoryMonitor)
#include "tst_livememorymonitor.moc"
