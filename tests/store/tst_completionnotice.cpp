/*
 * Checks the title and body that CompletionNotice::of() makes from a job's texts, its process
 * outcome and whether the user stopped it. Both tests are table-driven. The first keeps the job
 * fixed as SFT training and varies how it ended; the second varies the job and where it runs, and
 * looks only at the title of a finished job and the body of a stopped one. Neither needs a store
 * or an event loop.
 */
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
        // The outcome alone does not settle the wording: the same exit code reads differently once
        // stoppedByUser is true, so the two are separate columns.
        QTest::addColumn<ProcessOutcome>("outcome");
        QTest::addColumn<bool>("stoppedByUser");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");

        QTest::newRow("exit 0") << ProcessOutcome::exited(0) << false << u"SFT training finished"_s
                                << u"The training run has completed."_s;
        // A non-zero exit adds the code to the body, since it is the only detail the outcome has
        // to offer.
        QTest::newRow("exit 1") << ProcessOutcome::exited(1) << false << u"SFT training failed"_s
                                << u"The training run exited before completing successfully. "
                                   "Exit status: 1."_s;
        // Signal 9 gets a wording of its own, with advice about memory, because the process cannot
        // catch it and the system uses it when memory runs out. Signal 11, in the next row, is
        // told as a crash.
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
        // Without the stop, exit code 3 would be a failure; with it, the user's action decides
        // both the title and the body.
        QTest::newRow("stopped, exit 3")
                << ProcessOutcome::exited(3) << true << u"SFT training stopped"_s
                << u"You stopped the training run."_s;
        QTest::newRow("stopped, exit 0")
                << ProcessOutcome::exited(0) << true << u"SFT training stopped"_s
                << u"You stopped the training run."_s;
        // The system's reason, "No such file", does not appear in the notice, which only says that
        // the run could not be started.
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
        // The job name goes into the title only, as in "SFT training failed"; the body speaks of
        // "the training run".
        const CompletionNotice::Notice notice = CompletionNotice::of(CompletionNotice::training(
                                                                             u"SFT"_s),
                                                                     outcome, stoppedByUser);
        QCOMPARE(notice.title, title);
        QCOMPARE(notice.body, body);
    }

    void namesEachJobAsAWhole_data()
    {
        QTest::addColumn<CompletionNotice::Texts>("texts");
        QTest::addColumn<QString>("finished");
        QTest::addColumn<QString>("stopped");

        // A host name adds "on gpu-box" to both texts, before the verb in the title and at the end
        // of the stopped sentence.
        QTest::newRow("training there") << CompletionNotice::training(u"DPO"_s, u"gpu-box"_s)
                                        << u"DPO training on gpu-box finished"_s
                                        << u"You stopped the training run on gpu-box."_s;
        // A followed run is given no method name, so its title starts with plain "Training".
        QTest::newRow("followed") << CompletionNotice::followedTraining(u"gpu-box"_s)
                                  << u"Training on gpu-box finished"_s
                                  << u"You stopped the training run on gpu-box."_s;
        QTest::newRow("synthetic")
                << CompletionNotice::synthetic(u"SFT"_s) << u"SFT data generation finished"_s
                << u"You stopped the synthetic data job."_s;
        QTest::newRow("synthetic there") << CompletionNotice::synthetic(u"GRPO"_s, u"gpu-box"_s)
                                         << u"GRPO data generation on gpu-box finished"_s
                                         << u"You stopped the synthetic data job on gpu-box."_s;
        // With no host given, neither text mentions a place.
        QTest::newRow("upload") << CompletionNotice::upload() << u"Hugging Face upload finished"_s
                                << u"You stopped the upload job."_s;
        QTest::newRow("upload there") << CompletionNotice::upload(u"gpu-box"_s)
                                      << u"Hugging Face upload on gpu-box finished"_s
                                      << u"You stopped the upload job on gpu-box."_s;
    }

    // The stop is told in a sentence of its own: no job's subject is lowered into another one.
    void namesEachJobAsAWhole()
    {
        QFETCH(CompletionNotice::Texts, texts);
        QFETCH(QString, finished);
        QFETCH(QString, stopped);
        // Exit code 0 without a stop gives the finished title, and signal 15 with a stop gives the
        // stopped body, so one set of texts is tried in both roles.
        QCOMPARE(CompletionNotice::of(texts, ProcessOutcome::exited(0), false).title, finished);
        QCOMPARE(CompletionNotice::of(texts, ProcessOutcome::signalled(15), true).body, stopped);
    }
};

QTEST_GUILESS_MAIN(TestCompletionNotice)
#include "tst_completionnotice.moc"
