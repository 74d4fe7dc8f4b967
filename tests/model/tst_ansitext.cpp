/*
 * Checks which escape sequences ANSIText::clean removes, first on fixed rows and then on random
 * text. Qt Test runs clean once for each row of clean_data. A sequence goes only when it is
 * complete, from escape and bracket to a final byte; an incomplete one stays in the text as it is.
 */
#include "jobs/randomtext.h"
#include "model/ansitext.h"

#include <QRegularExpression>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestANSIText : public QObject
{
    Q_OBJECT

private slots:
    void clean_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain text is unchanged") << u"Iter 1: loss 2"_s << u"Iter 1: loss 2"_s;
        QTest::newRow("colour around a word") << u"\x1b[31mError\x1b[0m"_s << u"Error"_s;
        QTest::newRow("bracket without escape stays") << u"[31mError"_s << u"[31mError"_s;
        // Here 1;32 are parameters, the space is an intermediate and q is the final byte, so the b
        // after it is text again.
        QTest::newRow("parameters and intermediates") << u"a\x1b[1;32 qb"_s << u"ab"_s;
        QTest::newRow("private mode sequence") << u"\x1b[?25lhidden"_s << u"hidden"_s;
        QTest::newRow("erase line of a progress bar") << u"\x1b[2K 40%"_s << u" 40%"_s;
        QTest::newRow("lone escape stays") << u"a\x1b b"_s << u"a\x1b b"_s;
        QTest::newRow("escape at the end stays") << u"a\x1b"_s << u"a\x1b"_s;
        QTest::newRow("unfinished sequence stays") << u"\x1b[12"_s << u"\x1b[12"_s;
        // The second escape cannot continue the first sequence, so the scan has to start afresh
        // there. What remains, escape, [12 and x, now looks complete itself, yet it stays: the
        // text is cleaned in one pass, not repeatedly.
        QTest::newRow("failed start, later sequence removed")
                << u"\x1b[12\x1b[0mx"_s << u"\x1b[12x"_s;
        QTest::newRow("operating system command is not a CSI")
                << u"\x1b]0;t\x07x"_s << u"\x1b]0;t\x07x"_s;
        QTest::newRow("final byte tilde") << u"\x1b[3~x"_s << u"x"_s;
        QTest::newRow("non-ASCII text kept") << u"\x1b[1mμ=0.5 ✓\x1b[0m"_s << u"μ=0.5 ✓"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void clean()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(ANSIText::clean(input), expected);
    }

    // The hand-written scanner against the regular expression it stands for.
    void cleanAgreesWithTheRegularExpression()
    {
        // The three classes are 0x30 to 0x3f, 0x20 to 0x2f and 0x40 to 0x7e.
        const QRegularExpression sequence(u"\x1b\\[[0-?]*[ -/]*[@-~]"_s);
        QVERIFY(sequence.isValid());
        const QString alphabet = u"\x1b[[0;?  /m~@aμ"_s;
        // The fixed seed gives the same texts in each run, so a mismatch can be reproduced.
        QRandomGenerator random(11);
        for (int i = 0; i < 20000; ++i) {
            const QString text = randomText(random, alphabet, 12);
            QCOMPARE(ANSIText::clean(text), QString(text).replace(sequence, QString()));
        }
    }
};

QTEST_GUILESS_MAIN(TestANSIText)
#include "tst_ansitext.moc"
