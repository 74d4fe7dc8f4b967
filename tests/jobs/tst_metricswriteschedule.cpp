#include "jobs/metricswriteschedule.h"

#include <QList>
#include <QTest>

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

        // A job's first write: until it is made, a crash leaves no file at all.
        QTest::newRow("nothing changed") << QList<int>{} << Write{} << -1;
        QTest::newRow("the first change is written soon") << QList<int>{0} << Write{} << 500;

        QList<int> steady;
        for (int ms = 0; ms <= 4900; ms += 100)
            steady.append(ms);
        QTest::newRow("steady changes wait no longer than the first wait")
                << steady << Write{} << 500;

        // Every later write.
        const Write quick{-1000, -990};
        QTest::newRow("one change waits for the quiet period") << QList<int>{0} << quick << 750;
        QTest::newRow("each change restarts the wait") << QList<int>{0, 500} << quick << 1250;
        QTest::newRow("steady changes wait no longer than the longest wait")
                << steady << quick << 5000;
        QTest::newRow("a pause inside the longest wait writes at the pause")
                << QList<int>{0, 1000, 2000} << quick << 2750;

        QTest::newRow("a write holds the next back for ten times its length after its end")
                << QList<int>{0} << Write{-200, 0} << 2000;
        QTest::newRow("the hold-back rules over the longest wait")
                << steady << Write{-1000, 0} << 10000;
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

    // Changes after a write has taken the pending ones start a longest wait of their own.
    void takenChangesStartAfresh()
    {
        MetricsWriteSchedule schedule({750ms, 5000ms, 10});
        for (int ms = 0; ms <= 6000; ms += 100)
            schedule.changed(at(ms));
        schedule.taken();
        QVERIFY(!schedule.due());
        schedule.changed(at(6100));
        QCOMPARE(msOf(*schedule.due()), 6850);
        for (int ms = 6200; ms <= 12000; ms += 100)
            schedule.changed(at(ms));
        QCOMPARE(msOf(*schedule.due()), 11100);
    }

    // A new job's first write is soon again, and not held back by the last job's.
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
        QCOMPARE(msOf(*schedule.due()), 1500);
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
