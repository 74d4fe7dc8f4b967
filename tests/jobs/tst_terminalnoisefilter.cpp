#include "jobs/terminalnoisefilter.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestTerminalNoiseFilter : public QObject
{
    Q_OBJECT

private slots:
    void shouldSuppress_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("suppressed");

        QTest::newRow("tracker path")
                << u"  File \"/usr/lib/python3.11/multiprocessing/resource_tracker.py\", line 224"_s
                << true;
        QTest::newRow("windows path")
                << u"C:\\Python\\Lib\\multiprocessing\\resource_tracker.py"_s << true;
        QTest::newRow("mixed case file name") << u"Resource_Tracker.py: warning"_s << true;
        QTest::newRow("leaked semaphores")
                << u"resource_tracker: There appear to be 1 leaked semaphore objects to clean up at shutdown"_s
                << true;
        QTest::newRow("semaphore sentence alone")
                << u"UserWarning: 3 LEAKED SEMAPHORE OBJECTS TO CLEAN UP AT SHUTDOWN"_s << true;
        QTest::newRow("warnings.warn call")
                << u"  warnings.warn('resource_tracker: process died unexpectedly'"_s << true;
        QTest::newRow("tracker word without a noise text")
                << u"resource_tracker started"_s << false;
        QTest::newRow("ordinary line") << u"Iter 10: Train loss 1.2"_s << false;
        QTest::newRow("empty") << QString() << false;
    }

    void shouldSuppress()
    {
        QFETCH(QString, line);
        QFETCH(bool, suppressed);
        QCOMPARE(TerminalNoiseFilter::shouldSuppress(line), suppressed);
    }
};

QTEST_GUILESS_MAIN(TestTerminalNoiseFilter)
#include "tst_terminalnoisefilter.moc"
