/*
 * Pins how a job's progress is set up from a total, a label and a starting count, and how output
 * lines and reported steps then move it. Most slots are table-driven: Qt Test calls the _data slot
 * first and then its namesake once per row. Lines go in through readLine and steps through raise,
 * and the outcome is compared as optionals, so that an unknown count stays distinct from zero. The
 * search for a fraction is also compared with a regular expression on random lines from a fixed
 * seed.
 */
#include "jobs/jobprogress.h"

#include "randomtext.h"

#include <QRegularExpression>
#include <QTest>

#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

using OptionalCount = std::optional<qint64>;
// QTest stores and fetches table cells by metatype, so the optional has to be declared as one.
Q_DECLARE_METATYPE(OptionalCount)

namespace {
// Typed like the columns it is streamed into; std::nullopt has a type of its own and would not
// match them.
const OptionalCount None;
}

class TestJobProgress : public QObject
{
    Q_OBJECT

private slots:
    // The count starts at the initial value held between 0 and the total, while the base keeps the
    // initial value unless it is negative.
    void configured_data()
    {
        QTest::addColumn<OptionalCount>("total");
        QTest::addColumn<qint64>("initial");
        QTest::addColumn<OptionalCount>("expectedTotal");
        QTest::addColumn<OptionalCount>("expectedCurrent");
        QTest::addColumn<qint64>("expectedBase");

        QTest::newRow("zero total is no total")
                << OptionalCount(0) << qint64(0) << None << None << qint64(0);
        QTest::newRow("negative total is no total")
                << OptionalCount(-3) << qint64(0) << None << None << qint64(0);
        // 130 done of 100: the count stops at 100, yet the base stays 130.
        QTest::newRow("base above total") << OptionalCount(100) << qint64(130) << OptionalCount(100)
                                          << OptionalCount(100) << qint64(130);
        QTest::newRow("negative initial") << OptionalCount(100) << qint64(-5) << OptionalCount(100)
                                          << OptionalCount(0) << qint64(0);
        // Without a total there is no count either, but the base still remembers the 7.
        QTest::newRow("no total keeps the base") << None << qint64(7) << None << None << qint64(7);
    }

    void configured()
    {
        QFETCH(OptionalCount, total);
        QFETCH(qint64, initial);
        QFETCH(OptionalCount, expectedTotal);
        QFETCH(OptionalCount, expectedCurrent);
        QFETCH(qint64, expectedBase);
        const JobProgress progress = JobProgress::configured(total, u"Training"_s, initial);
        QCOMPARE(progress.total, expectedTotal);
        QCOMPARE(progress.current, expectedCurrent);
        QCOMPARE(progress.base, expectedBase);
        QCOMPARE(progress.label, u"Training"_s);
    }

    void finish()
    {
        // Members go by position: current, total, label, base. The first two are both optional
        // counts, so swapping them would still compile.
        JobProgress progress{None, 100, u"x"_s, 0};
        progress.finish();
        QCOMPARE(progress.current, OptionalCount(0)); // never filled up to the total
        progress.current = 40;
        progress.finish();
        QCOMPARE(progress.current, OptionalCount(40));
        JobProgress noTotal{None, None, u"x"_s, 0};
        noTotal.finish();
        QCOMPARE(noTotal.current, None);
    }

    // A sequence of lines read with a starting total and base; the state after each line.
    void readLines_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("base");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qint64>("expectedCurrent");
        QTest::addColumn<qint64>("expectedTotal");

        // 12 becomes the count; 1000 equals the known total and changes nothing.
        QTest::newRow("fraction raises") << qint64(1000) << qint64(0) << QStringList{u"12/1000"_s}
                                         << qint64(12) << qint64(1000);
        QTest::newRow("never goes down")
                << qint64(1000) << qint64(0) << QStringList{u"12/1000"_s, u"5/1000"_s} << qint64(12)
                << qint64(1000);
        // The total has to grow to 1500 before the count is held to it; against the old total,
        // 1200 would stop at 1000.
        QTest::newRow("larger total grows")
                << qint64(1000) << qint64(0) << QStringList{u"12/1000"_s, u"1200/1500"_s}
                << qint64(1200) << qint64(1500);
        // The base is added to both numbers: 12 becomes 52, and 50 becomes 90, which is below the
        // known total of 100 and leaves it alone.
        QTest::newRow("base is added") << qint64(100) << qint64(40) << QStringList{u"12/50"_s}
                                       << qint64(52) << qint64(100);
        QTest::newRow("progress bar with blanks")
                << qint64(100) << qint64(0)
                << QStringList{u"Generating:  45%|####   | 45 / 100 [00:10<00:12, 4.50it/s]"_s}
                << qint64(45) << qint64(100);
        // 2024/06 is the leftmost fraction, so it is read as 2024 of 6 and 3/4 is not reached. The
        // total of 5000 is large enough to show the 2024 uncut.
        QTest::newRow("first fraction counts, a date too")
                << qint64(5000) << qint64(0) << QStringList{u"2024/06/01 3/4"_s} << qint64(2024)
                << qint64(5000);
        // A line about saved examples gives an absolute count, so the base of 10 is left out: 30,
        // not 40.
        QTest::newRow("saved SFT examples, no base")
                << qint64(100) << qint64(10) << QStringList{u"saved 30 sft examples"_s}
                << qint64(30) << qint64(100);
        QTest::newRow("saved examples")
                << qint64(100) << qint64(0) << QStringList{u"Saved 30 examples to x"_s}
                << qint64(30) << qint64(100);
        QTest::newRow("saved words are no count")
                << qint64(100) << qint64(0) << QStringList{u"Saved thirty examples"_s} << qint64(0)
                << qint64(100);
        QTest::newRow("fraction with zero total still counts")
                << qint64(100) << qint64(0) << QStringList{u"7/0"_s} << qint64(7) << qint64(100);
        // 5000 is cut to 100, and the fraction's own smaller total of 10 does not lower the known
        // one.
        QTest::newRow("never past the total")
                << qint64(100) << qint64(0) << QStringList{u"5000/10"_s} << qint64(100)
                << qint64(100);
        QTest::newRow("non-ASCII digits stop the search")
                << qint64(100) << qint64(0) << QStringList{u"\u0661/2 then 5/10"_s} << qint64(0)
                << qint64(100);
        QTest::newRow("too large a number stops the search")
                << qint64(100) << qint64(0) << QStringList{u"99999999999999999999/2 then 5/10"_s}
                << qint64(0) << qint64(100);
        // Adding 5 or 10 to this base would overflow qint64. Both sums stop at the maximum, so
        // count and total meet there.
        QTest::newRow("saturating base")
                << qint64(100) << std::numeric_limits<qint64>::max() << QStringList{u"5/10"_s}
                << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::max();
    }

    void readLines()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, base);
        QFETCH(QStringList, lines);
        QFETCH(qint64, expectedCurrent);
        QFETCH(qint64, expectedTotal);
        // Built member by member so that the count starts at 0; configured would start it at the
        // base, held to the total.
        JobProgress progress{0, total, u"x"_s, base};
        for (const QString &line : lines)
            progress.readLine(line);
        QCOMPARE(progress.current, OptionalCount(expectedCurrent));
        QCOMPARE(progress.total, OptionalCount(expectedTotal));
    }

    // The hand-written search for "12/1000" is the regular expression it stands for: the same
    // leftmost match over random lines of digits (ASCII and others), blanks and slashes.
    void fractionIsTheRegularExpression()
    {
        // The option widens \d to digits of other scripts and \s to blanks such as the no-break
        // space, both of which the random lines can hold.
        static const QRegularExpression pattern(u"(\\d+)\\s*/\\s*(\\d+)"_s,
                                                QRegularExpression::UseUnicodePropertiesOption);
        QRandomGenerator random(5);
        for (int round = 0; round < 20000; ++round) {
            const QString line = randomText(random, u"0189 //\t\u0663\u00a0x"_s, 16);
            const QRegularExpressionMatch match = pattern.match(line);
            // Stays empty without a match, and also when the leftmost match cannot be used; later
            // fractions in the line are not tried.
            std::optional<std::pair<qint64, qint64>> expected;
            if (match.hasMatch()) {
                bool doneRead = false;
                bool totalRead = false;
                const qint64 done = match.captured(1).toLongLong(&doneRead);
                const qint64 total = match.captured(2).toLongLong(&totalRead);
                const auto ascii = [](const QString &digits) {
                    return std::all_of(digits.cbegin(), digits.cend(),
                                       [](QChar c) { return c >= u'0' && c <= u'9'; });
                };
                if (doneRead && totalRead && ascii(match.captured(1)) && ascii(match.captured(2)))
                    expected = std::pair{done, total};
            }
            QCOMPARE(JobProgress::fraction(line), expected);
        }
    }

    // Without a total, and without being told to take one from the output, the object ignores
    // both: 12/100 gives no total and 5 gives no count.
    void withoutTotalNothingChanges()
    {
        JobProgress progress = JobProgress::configured(None, u"Upload"_s);
        progress.readLine(u"12/100"_s);
        progress.raise(5);
        QCOMPARE(progress, JobProgress::configured(None, u"Upload"_s));
    }

    // A run by epochs: the steps are counted from the start, and only the trainer's own
    // announcement gives the total; a fraction of anything else it prints does not.
    void totalFromOutput_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<qint64>>("steps");
        QTest::addColumn<OptionalCount>("current");
        QTest::addColumn<OptionalCount>("total");
        QTest::newRow("counted before the total")
                << QStringList() << QList<qint64>{10, 20} << OptionalCount(20) << None;
        QTest::newRow("a download's fraction is no total")
                << QStringList{u"Fetching 4 files: 3/4"_s} << QList<qint64>{5} << OptionalCount(5)
                << None;
        QTest::newRow("announced") << QStringList{u"Starting training..., iters: 80"_s}
                                   << QList<qint64>{40} << OptionalCount(40) << OptionalCount(80);
        QTest::newRow("announced after steps were counted")
                << QStringList{u"Starting training..., iters: 80"_s} << QList<qint64>{}
                << OptionalCount(0) << OptionalCount(80);
        // The line is read before the step is raised, so 95 meets a known total and is held to 80.
        QTest::newRow("steps past an announced total stop at it")
                << QStringList{u"Starting training..., iters: 80"_s} << QList<qint64>{95}
                << OptionalCount(80) << OptionalCount(80);
        // As in configured, a total of zero is no total, so the step of 3 counts with nothing to
        // hold it to.
        QTest::newRow("an announcement of nothing is none")
                << QStringList{u"Starting training..., iters: 0"_s} << QList<qint64>{3}
                << OptionalCount(3) << None;
        QTest::newRow("the words elsewhere in a line are no announcement")
                << QStringList{u"Note: Starting training..., iters: 80"_s} << QList<qint64>{3}
                << OptionalCount(3) << None;
        QTest::newRow("once known, fractions count as for any total")
                << QStringList{u"Starting training..., iters: 80"_s, u"45/80"_s} << QList<qint64>{}
                << OptionalCount(45) << OptionalCount(80);
    }
    void totalFromOutput()
    {
        QFETCH(QStringList, lines);
        QFETCH(QList<qint64>, steps);
        // The total given is not used: by epochs, the Iterations field is not what runs.
        JobProgress progress = JobProgress::configured(1000, u"Training"_s, 0, true);
        QCOMPARE(progress.total, None);
        // The count is 0 rather than empty although there is no total, unlike a job merely
        // configured without one, whose steps are ignored.
        QCOMPARE(progress.current, OptionalCount(0));
        // std::as_const keeps the loop from detaching the fetched list.
        for (const QString &line : std::as_const(lines))
            progress.readLine(line);
        for (const qint64 step : std::as_const(steps))
            progress.raise(step);
        // QTEST compares with the named column of the current row, so the expected values need no
        // QFETCH.
        QTEST(progress.current, "current");
        QTEST(progress.total, "total");
        // The end leaves a count without a total as it is.
        const JobProgress before = progress;
        // Rows with a total come through here too: 40 of 80 must not be filled up to 80.
        progress.finish();
        QCOMPARE(progress, before);
    }

    // The trainer's own word of the iteration it reached counts, as a sample's step does: a stop
    // between two reports reads as far as the trainer got, not as the last report.
    void reachedIteration_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<OptionalCount>("reached");
        // 46 lies above the 40 raised beforehand, so this line has to move the count.
        QTest::newRow("the stop") << u"Received SIGTERM at iteration 46; saving adapters and "
                                     "stopping."_s
                                  << OptionalCount(46);
        QTest::newRow("a report") << u"Iter 40: Train loss 1.234, It/sec 2.1"_s
                                  << OptionalCount(40);
        QTest::newRow("a checkpoint")
                << u"Iter 45: Saved adapter weights to a/b.safetensors."_s << OptionalCount(45);
        // Begins like a report, but no colon follows the number, so it gives nothing and the count
        // stays at 40.
        QTest::newRow("no colon after the number") << u"Iter 45 of 70"_s << None;
        QTest::newRow("not at the start") << u"Note: Iter 45: x"_s << None;
        QTest::newRow("no number") << u"Received SIGTERM at iteration ; stopping."_s << None;
        QTest::newRow("before training")
                << u"Received SIGTERM before training began; stopping."_s << None;
    }
    void reachedIteration()
    {
        QFETCH(QString, line);
        QFETCH(OptionalCount, reached);
        QCOMPARE(JobProgress::reachedIteration(line), reached);
        // By steps the total is 70, by epochs it is unknown; the line has to raise the count alike
        // in both.
        for (const bool byEpochs : {false, true}) {
            JobProgress progress = JobProgress::configured(70, u"Training"_s, 0, byEpochs);
            progress.raise(40);
            progress.readLine(line);
            // Where the line gives no number, value_or(0) loses to the 40 already counted.
            QCOMPARE(progress.current, OptionalCount(std::max<qint64>(40, reached.value_or(0))));
        }
    }

    // Steps given to raise are absolute: with a base of 20, a step of 30 gives 30, not 50, whereas
    // a fraction in a line has the base added.
    void sampleStepsRaiseWithoutBase()
    {
        JobProgress progress = JobProgress::configured(1000, u"Training"_s, 20);
        progress.raise(5000);
        QCOMPARE(progress.current, OptionalCount(1000));
        // Starts afresh, because the count already stands at the total of 1000 and could not show
        // a rise to 30.
        progress = JobProgress::configured(1000, u"Training"_s, 20);
        progress.raise(30);
        QCOMPARE(progress.current, OptionalCount(30));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestJobProgress)
#include "tst_jobprogress.moc"
