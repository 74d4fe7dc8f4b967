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

        QTest::newRow("exit 0") << ProcessOutcome::exited(0) << false << u"Completed"_s;
        QTest::newRow("exit 1") << ProcessOutcome::exited(1) << false << u"Failed (exit 1)"_s;
        QTest::newRow("an exit code that is a signal's number")
                << ProcessOutcome::exited(9) << false << u"Failed (exit 9)"_s;
        QTest::newRow("a signal nobody asked for")
                << ProcessOutcome::signalled(9) << false << u"Failed (signal 9)"_s;
        QTest::newRow("stopped, ended by the stop's signal")
                << ProcessOutcome::signalled(15) << true << u"Stopped"_s;
        QTest::newRow("stopped, exited with an error from its handler")
                << ProcessOutcome::exited(3) << true << u"Stopped"_s;
        QTest::newRow("stopped, then completed anyway")
                << ProcessOutcome::exited(0) << true << u"Stopped"_s;
    }

    void jobRecordStatus()
    {
        QFETCH(ProcessOutcome, outcome);
        QFETCH(bool, stoppedByUser);
        QFETCH(QString, status);
        QCOMPARE(tessarine::jobRecordStatus(outcome, stoppedByUser), status);
    }
};

QTEST_GUILESS_MAIN(TestProcessOutcome)
#include "tst_processoutcome.moc"
