#include "jobs/metricswriteschedule.h"

#include <QList>
#include <QTest>

#include <deque>

using namespace tessarine;
using namespace std::chrono_literals;
using Clock = MetricsWriteSchedule::Clock;

namespace {

// Times in the tests are milliseconds after this point.
const Clock::time_point Zero = Clock::time_point() + 1h;

Clock::time_point at(int ms)
{
    return Zero + std::chrono::milliseconds(ms);
}

int msOf(Clock::time_point time)
{
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(time - Zero).count());
}

// A write that ran from `started` to `ended`, in ms; none when started > ended.
struct Write
{
    int started = 1;
    int ended = 0;
};

} // namespace

Q_DECLARE_METATYPE(Write)

class TestMetricsWriteSchedule : public QObject
{
    Q_OBJECT

private slots:
    void due_data()
    {
        QTest::addColumn<QList<int>>("changes");
        QTest::addColumn<Write>("lastWrite");
        QTest::addColumn<int>("due"); // -1: nothing due

        QList<int> steady;
        for (int ms = 0; ms <= 4900; ms += 100)
            steady.append(ms);

        // A job's first write is taken to last 100 ms.
        QTest::newRow("nothing changed") << QList<int>{} << Write{} << -1;
        QTest::newRow("one change waits 650 ms") << QList<int>{0} << Write{} << 650;
        QTest::newRow("later changes do not put the write off") << steady << Write{} << 650;

        // Every later write is taken to last as long as the last one.
        const Write quick{-1000, -990};
        QTest::newRow("the wait counts the time of a write") << QList<int>{0} << quick << 740;
        QTest::newRow("steady changes after a write") << steady << quick << 740;
        QTest::newRow("a write of 100 ms does not hold the next back")
                << steady << Write{-100, 0} << 650;
        QTest::newRow("a write of 101 ms holds the next back ten times its length")
                << QList<int>{0} << Write{-101, 0} << 1010;
        QTest::newRow("the hold-back of a costly write") << steady << Write{-1000, 0} << 10000;
        QTest::newRow("a change long after a costly write")
                << QList<int>{20000} << Write{-1000, 0} << 20000 + 750 - 1000;
    }

    void due()
    {
        QFETCH(QList<int>, changes);
        QFETCH(Write, lastWrite);
        QFETCH(int, due);

        MetricsWriteSchedule schedule;
        if (lastWrite.started <= lastWrite.ended) {
            schedule.changed(at(lastWrite.started));
            schedule.taken();
            schedule.written(at(lastWrite.started), at(lastWrite.ended));
        }
        for (int change : changes)
            schedule.changed(at(change));
        QCOMPARE(schedule.isPending(), due >= 0);
        QCOMPARE(schedule.due() ? msOf(*schedule.due()) : -1, due);
    }

    // Changes after a write has taken the pending ones are timed from the first of them.
    void takenChangesStartAfresh()
    {
        MetricsWriteSchedule schedule;
        for (int ms = 0; ms <= 6000; ms += 100)
            schedule.changed(at(ms));
        schedule.taken();
        QVERIFY(!schedule.due());
        schedule.changed(at(6100));
        QCOMPARE(msOf(*schedule.due()), 6750);
        schedule.changed(at(6200));
        QCOMPARE(msOf(*schedule.due()), 6750);
    }

    // A new job's first write is not held back by the last job's.
    void resetForgetsTheLastWrite()
    {
        MetricsWriteSchedule schedule;
        schedule.changed(at(0));
        schedule.taken();
        schedule.written(at(0), at(1000));
        schedule.changed(at(1000));
        QCOMPARE(msOf(*schedule.due()), 11000);
        schedule.reset();
        QVERIFY(!schedule.due());
        schedule.changed(at(1000));
        QCOMPARE(msOf(*schedule.due()), 1650);
    }

    // A trainer that reports every 10 ms for a minute, each write made when due (one at a time,
    // holding the samples of its start) and lasting `writeMs`: while a write costs no more than
    // 100 ms, no change waits longer than 750 ms for the end of the write that holds it, and
    // there is no more than one write every 0.6 s.
    void cheapWritesKeepEveryChangeFresh_data()
    {
        QTest::addColumn<int>("writeMs");
        QTest::newRow("1 ms") << 1;
        QTest::newRow("50 ms") << 50;
        QTest::newRow("80 ms") << 80;
        QTest::newRow("100 ms") << 100;
    }

    void cheapWritesKeepEveryChangeFresh()
    {
        QFETCH(int, writeMs);
        MetricsWriteSchedule schedule;
        constexpr int Minute = 60000;
        int writes = 0;
        int writeStarted = -1;   // the write under way, which holds the changes before it
        std::deque<int> missing; // changes not on the disk yet
        int worst = 0;
        for (int ms = 0; ms < Minute; ++ms) {
            if (writeStarted >= 0 && ms == writeStarted + writeMs) {
                schedule.written(at(writeStarted), at(ms));
                for (; !missing.empty() && missing.front() <= writeStarted; missing.pop_front())
                    worst = std::max(worst, ms - missing.front());
                writeStarted = -1;
            }
            if (ms % 10 == 0) {
                schedule.changed(at(ms));
                missing.push_back(ms);
            }
            if (writeStarted < 0 && schedule.due() && at(ms) >= *schedule.due()) {
                schedule.taken();
                writeStarted = ms;
                ++writes;
            }
        }
        QVERIFY2(worst <= 750, qPrintable(QString::number(worst)));
        QVERIFY2(writes <= Minute / 600, qPrintable(QString::number(writes)));
    }

    // Over a long steady stream, writing takes no more than about a tenth of the time.
    void dutyCycleOfASteadyStream()
    {
        MetricsWriteSchedule schedule;
        constexpr int WriteMs = 800; // a large file
        int busy = 0;
        int next = -1;
        for (int ms = 0; ms < 600000; ms += 50) {
            if (next >= 0 && ms >= next) {
                schedule.taken();
                schedule.written(at(ms), at(ms + WriteMs));
                busy += WriteMs;
                ms += WriteMs;
            }
            schedule.changed(at(ms));
            next = msOf(*schedule.due());
        }
        QVERIFY2(busy <= 600000 / 10, qPrintable(QString::number(busy)));
        QVERIFY(busy >= 600000 / 20);
    }
};

QTEST_GUILESS_MAIN(TestMetricsWriteSchedule)
#include "tst_metricswriteschedule.moc"
