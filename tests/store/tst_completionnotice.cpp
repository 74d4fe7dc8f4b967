#include "store/completionnotice.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestCompletionNotice : public QObject
{
    Q_OBJECT

private slots:
    void tellsHowTheJobEnded_data()
    {
        QTest::addColumn<ProcessOutcome>("outcome");
        QTest::addColumn<bool>("stoppedByUser");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");

        QTest::newRow("exit 0") << ProcessOutcome::exited(0) << false << u"SFT training finished"_s
                                << u"The training run has completed."_s;
        QTest::newRow("exit 1") << ProcessOutcome::exited(1) << false << u"SFT training failed"_s
                                << u"The training run exited before completing successfully. "
                                   "Exit status: 1."_s;
        QTest::newRow("killed") << ProcessOutcome::signalled(9) << false << u"SFT training killed"_s
                                << u"The training run was killed (signal 9): by the system when "
                                   "the computer ran out of memory, or by another program. If "
                                   "memory ran out, close other programs or choose smaller "
                                   "settings, then try again."_s;
        QTest::newRow("crashed") << ProcessOutcome::signalled(11) << false
                                 << u"SFT training crashed"_s
                                 << u"The training run crashed (signal 11)."_s;
        // The signal the stop sent is no fault, nor is the status a trainer picks on SIGTERM,
        // nor a clean exit the stop hurried.
        QTest::newRow("stopped, SIGTERM")
                << ProcessOutcome::signalled(15) << true << u"SFT training stopped"_s
                << u"You stopped the training run."_s;
        QTest::newRow("stopped, exit 3")
                << ProcessOutcome::exited(3) << true << u"SFT training stopped"_s
                << u"You stopped the training run."_s;
        QTest::newRow("stopped, exit 0")
                << ProcessOutcome::exited(0) << true << u"SFT training stopped"_s
                << u"You stopped the training run."_s;
        QTest::newRow("not started")
                << ProcessOutcome::failedToStart(u"No such file"_s) << false
                << u"SFT training failed"_s << u"The training run could not be started."_s;
    }

    void tellsHowTheJobEnded()
    {
        QFETCH(ProcessOutcome, outcome);
        QFETCH(bool, stoppedByUser);
        QFETCH(QString, title);
        QFETCH(QString, body);
        const CompletionNotice::Notice notice = CompletionNotice::of({u"SFT training"_s,
                                                                      u"The training run"_s},
                                                                     outcome, stoppedByUser);
        QCOMPARE(notice.title, title);
        QCOMPARE(notice.body, body);
    }
};

QTEST_GUILESS_MAIN(TestCompletionNotice)
#include "tst_completionnotice.moc"
