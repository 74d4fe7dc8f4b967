/*
 * Checks which terminal lines TerminalNoiseFilter::shouldSuppress drops. Fixed rows show the
 * intended verdicts for single lines, and a randomised test then compares the filter with a
 * NeedleScanner built from the filter's own noiseTexts(). The second test therefore proves only
 * that the filter's shortcut agrees with a full search; whether the texts themselves are the right
 * ones rests on the rows.
 */
#include "jobs/scan/needlescanner.h"
#include "jobs/terminalnoisefilter.h"

#include "randomtext.h"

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
        // The file name is enough without a directory before it, and letter case does not matter.
        QTest::newRow("mixed case file name") << u"Resource_Tracker.py: warning"_s << true;
        QTest::newRow("leaked semaphores")
                << u"resource_tracker: There appear to be 1 leaked semaphore objects to clean up at shutdown"_s
                << true;
        QTest::newRow("semaphore sentence alone")
                << u"UserWarning: 3 LEAKED SEMAPHORE OBJECTS TO CLEAN UP AT SHUTDOWN"_s << true;
        QTest::newRow("warnings.warn call")
                << u"  warnings.warn('resource_tracker: process died unexpectedly'"_s << true;
        // The bare word must not be enough: it takes the .py ending or one of the longer phrases,
        // so other messages of the tracker still show.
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

    // The quick look at letter pairs must never hide a noise line: the filter agrees with a
    // plain search for the texts, also for lines made of their pieces in any case, with the
    // characters that lower-case to ASCII letters, long enough to cross the 8-unit blocks.
    void agreesWithAPlainSearch()
    {
        static const NeedleScanner noise(TerminalNoiseFilter::noiseTexts());
        // The quick look relies on these pairs: a new text must hold one of them too.
        for (const QString &text : TerminalNoiseFilter::noiseTexts())
            QVERIFY2(text.contains(u"_t") || text.contains(u"ph"), qPrintable(text));
        // Random letters would hardly ever spell a noise text, so the lines are put together from
        // fragments that can join into one: "resource_tracker" followed by ".py", or "leaked
        // semaphore" followed by " objects to clean up at shutdown".
        const QStringList pieces{u"resource_tracker"_s,
                                 u"RESOURCE_TRACKER"_s,
                                 u".py"_s,
                                 u": there appear to be"_s,
                                 u"leaked semaphore"_s,
                                 u" objects to clean up at shutdown"_s,
                                 u"multiprocessing/"_s,
                                 u"warnings.warn('"_s,
                                 u"\u212a"_s,
                                 u"\u0130"_s,
                                 u"_T"_s,
                                 u"Ph"_s,
                                 u" "_s,
                                 u"x"_s,
                                 u":"_s};
        // The fixed seed gives the same lines on every run, so a failing round can be repeated.
        QRandomGenerator random(11);
        for (int round = 0; round < 20000; ++round) {
            QString line = randomText(random, u"ab _tTpPhH\u212a"_s, 12);
            // Gives 0 to 4 fragments, so some lines consist of the random prefix alone.
            const int count = int(random.bounded(5));
            for (int i = 0; i < count; ++i)
                line += pieces[random.bounded(int(pieces.size()))];
            // About half of the lines are upper-cased as a whole, which also tests matches whose
            // fragments were written in different cases.
            if (random.bounded(2))
                line = line.toUpper();
            // Compared in both directions: a noise line let through fails the test just as an
            // ordinary line suppressed does.
            QCOMPARE(TerminalNoiseFilter::shouldSuppress(line), noise.containsAnyFolded(line));
        }
    }
};

QTEST_GUILESS_MAIN(TestTerminalNoiseFilter)
#include "tst_terminalnoisefilter.moc"
