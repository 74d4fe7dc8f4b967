/*
 * Checks how the end of a process is put into words: a short status for a job's record, a full
 * last line for the console, and whether a status counts as a failure. Each case pairs an outcome
 * (an exit code, a signal or a failure to start) with whether the user stopped the job, and in
 * these rows the stop decides the wording whatever the outcome was. The failure test passes the
 * text from jobRecordStatus straight to isFailureStatus, so a new wording in the one must be
 * recognised by the other.
 */
#include "model/processoutcome.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestProcessOutcome : public QObject
{
    Q_OBJECT

private slots:
    void jobRecordStatus_data()
    {
        QTest::addColumn<ProcessOutcome>("outcome");
        QTest::addColumn<bool>("stoppedByUser");
        QTest::addColumn<QString>("status");

        QTest::newRow("exit 0") << ProcessOutcome::exited(0) << false << u"Finished"_s;
        QTest::newRow("exit 1") << ProcessOutcome::exited(1) << false << u"Failed (exit 1)"_s;
        // The same number must read differently by its origin: exit code 9 keeps its number as a
        // plain failure, while signal 9 in the next row becomes "Killed".
        QTest::newRow("an exit code that is a signal's number")
                << ProcessOutcome::exited(9) << false << u"Failed (exit 9)"_s;
        QTest::newRow("killed, as for want of memory")
                << ProcessOutcome::signalled(9) << false << u"Killed"_s;
        QTest::newRow("a crash") << ProcessOutcome::signalled(11) << false
                                 << u"Crashed (signal 11)"_s;
        // Signal 6 is SIGABRT, which a process raises on itself through abort(), so it is worded
        // like the segmentation fault above.
        QTest::newRow("an abort is a crash")
                << ProcessOutcome::signalled(6) << false << u"Crashed (signal 6)"_s;
        // SIGTERM is a request to end, so without a stop by the user it counts as a failure but
        // not as a crash.
        QTest::newRow("a terminate from outside")
                << ProcessOutcome::signalled(15) << false << u"Failed (signal 15)"_s;
        QTest::newRow("stopped, ended by the stop's signal")
                << ProcessOutcome::signalled(15) << true << u"Stopped"_s;
        QTest::newRow("stopped, exited with an error from its handler")
                << ProcessOutcome::exited(3) << true << u"Stopped"_s;
        // Even exit code 0 does not turn a stopped job into "Finished": the stop is looked at
        // before the code.
        QTest::newRow("stopped, then completed anyway")
                << ProcessOutcome::exited(0) << true << u"Stopped"_s;
    }

    void jobRecordStatus()
    {
        QFETCH(ProcessOutcome, outcome);
        QFETCH(bool, stoppedByUser);
        QFETCH(QString, status);
        // The qualifier is needed: inside the class, the plain name finds this slot, which takes
        // no arguments, and hides the function under test.
        QCOMPARE(tessarine::jobRecordStatus(outcome, stoppedByUser), status);
    }

    // The console's last line: a signal is no exit status, and the stop's own signal is no fault.
    void processEndLine_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<ProcessOutcome>("outcome");
        QTest::addColumn<bool>("stoppedByUser");
        QTest::addColumn<QString>("line");

        QTest::newRow("exit 0") << u"Job"_s << ProcessOutcome::exited(0) << false
                                << u"Job finished."_s;
        QTest::newRow("exit 15 is a code, not a signal")
                << u"Job"_s << ProcessOutcome::exited(15) << false
                << u"Job exited with status 15."_s;
        // The adjacent pieces join into one literal before the _s suffix applies, so each piece
        // must carry its own space at the break.
        QTest::newRow("killed, by the system or another program")
                << u"Job"_s << ProcessOutcome::signalled(9) << false
                << u"Job was killed (signal 9): by the system when the computer ran out of "
                   "memory, or by another program. If memory ran out, close other programs or "
                   "choose smaller settings, then try again."_s;
        QTest::newRow("a crash") << u"Job"_s << ProcessOutcome::signalled(11) << false
                                 << u"Job crashed (signal 11)."_s;
        QTest::newRow("a terminate from outside")
                << u"Job"_s << ProcessOutcome::signalled(15) << false
                << u"Job was ended by signal 15 from outside Tessarine."_s;
        QTest::newRow("stopped, ended by the stop's signal")
                << u"Job"_s << ProcessOutcome::signalled(15) << true
                << u"Job ended: stopped by the user."_s;
        // Signal 9 without a stop brings the advice about memory. After a stop it must not, since
        // the kill was then part of the stop.
        QTest::newRow("stopped, killed after the grace period")
                << u"Job"_s << ProcessOutcome::signalled(9) << true
                << u"Job ended: stopped by the user."_s;
        QTest::newRow("stopped, exited from its handler")
                << u"Job"_s << ProcessOutcome::exited(1) << true
                << u"Job ended: stopped by the user."_s;
        // The subject opens the line as given, so the wording after it has to fit any noun phrase,
        // not just "Job".
        QTest::newRow("package update") << u"Package update"_s << ProcessOutcome::exited(1) << false
                                        << u"Package update exited with status 1."_s;
    }

    void failureStatus_data()
    {
        QTest::addColumn<ProcessOutcome>("outcome");
        QTest::addColumn<bool>("stoppedByUser");
        QTest::addColumn<bool>("failed");
        QTest::newRow("completed") << ProcessOutcome::exited(0) << false << false;
        QTest::newRow("stopped") << ProcessOutcome::signalled(15) << true << false;
        QTest::newRow("exit 2") << ProcessOutcome::exited(2) << false << true;
        QTest::newRow("killed") << ProcessOutcome::signalled(9) << false << true;
        QTest::newRow("crashed") << ProcessOutcome::signalled(11) << false << true;
        QTest::newRow("terminated from outside") << ProcessOutcome::signalled(15) << false << true;
        // The reason "x" is a filler: this row checks only that the status counts as a failure,
        // not how it reads.
        QTest::newRow("not started") << ProcessOutcome::failedToStart(u"x"_s) << false << true;
    }

    // Every status a failure gets is told from the others, so that it is drawn as one.
    void failureStatus()
    {
        QFETCH(ProcessOutcome, outcome);
        QFETCH(bool, stoppedByUser);
        QFETCH(bool, failed);
        QCOMPARE(isFailureStatus(tessarine::jobRecordStatus(outcome, stoppedByUser)), failed);
        // A job that has not ended is no failure either. These two do not depend on the row, so
        // they simply repeat with each one.
        QVERIFY(!isFailureStatus(u"Running"_s));
        QVERIFY(!isFailureStatus(u"Paused"_s));
    }

    void processEndLine()
    {
        QFETCH(QString, subject);
        QFETCH(ProcessOutcome, outcome);
        QFETCH(bool, stoppedByUser);
        QFETCH(QString, line);
        QCOMPARE(tessarine::processEndLine(subject, outcome, stoppedByUser), line);
    }
};

QTEST_GUILESS_MAIN(TestProcessOutcome)
#include "tst_processoutcome.moc"
