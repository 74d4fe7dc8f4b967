/*
 * Feeds raw byte chunks, as reads from a pipe would deliver them, to an OutputLineDecoder and
 * checks the text lines that come out. Most cases go through decodeAll, which plays a list of
 * chunks into one decoder and then asks finish for the unfinished tail. The central rule is that
 * the lines depend on the bytes alone, not on where the reads were cut. The remaining cases drive
 * a decoder step by step, because they check what it holds between calls. Each case starts from a
 * fresh decoder, so no state passes between them.
 */
#include "jobs/scan/outputlinedecoder.h"

#include "jobs/randomtext.h"

#include <QRandomGenerator>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

using Chunks = QList<QByteArray>;

namespace {

// Lines come back in the order they ended, with the unterminated tail last. Passing false for
// finish leaves that tail out.
QStringList decodeAll(const Chunks &chunks, bool finish = true)
{
    OutputLineDecoder decoder;
    QStringList lines;
    for (const QByteArray &chunk : chunks)
        decoder.feed(chunk, lines);
    if (finish) {
        if (auto last = decoder.finish())
            lines.append(*last);
    }
    return lines;
}

} // namespace

class TestOutputLineDecoder : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<Chunks>("chunks");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("whole lines") << Chunks{"a\nb\n"} << QStringList{u"a"_s, u"b"_s};
        // Both characters end a line on their own: \r ends "a", then \n straight away ends an
        // empty line.
        QTest::newRow("crlf gives an empty line")
                << Chunks{"a\r\nb\n"} << QStringList{u"a"_s, u""_s, u"b"_s};
        QTest::newRow("carriage return ends a line")
                << Chunks{"a\rb"} << QStringList{u"a"_s, u"b"_s};
        // The first read leaves "Iter 1" pending, and the second completes it to "Iter 10: Train
        // loss 2.5".
        QTest::newRow("report line split by the pipe")
                << Chunks{"x\nIter 1", "0: Train loss 2.5\n"}
                << QStringList{u"x"_s, u"Iter 10: Train loss 2.5"_s};
        QTest::newRow("line split over three reads")
                << Chunks{"@@tessarine_", "metric {\"iteration\"", ": 3}\n"}
                << QStringList{u"@@tessarine_metric {\"iteration\": 3}"_s};
        QTest::newRow("unfinished last line is kept to the end")
                << Chunks{"done\nlast words"} << QStringList{u"done"_s, u"last words"_s};
        // CE BC is the UTF-8 form of μ, so the lone CE must be carried over to the next read and
        // not replaced at once.
        QTest::newRow("two-byte character cut in half")
                << Chunks{"\xce", "\xbc=0.5\n"} << QStringList{u"μ=0.5"_s};
        QTest::newRow("four-byte character cut three ways")
                << Chunks{"a\xf0\x9f", "\x98", "\x80z\n"} << QStringList{u"a😀z"_s};
        QTest::newRow("invalid byte becomes replacement")
                << Chunks{"a\xffz\n"} << QStringList{u"a\uFFFDz"_s};
        // C3 opens a two-byte character, but 28 is a plain "(" and cannot continue it. Only C3
        // becomes U+FFFD; the bracket and the lines after it survive.
        QTest::newRow("invalid bytes do not drop the rest of the chunk")
                << Chunks{"loss 1\n\xc3\x28 bad\nloss 2\n"}
                << QStringList{u"loss 1"_s, u"\uFFFD( bad"_s, u"loss 2"_s};
        // E2 opens a three-byte character that never completes. No line break follows either, so
        // the whole line, replacement included, comes from finish.
        QTest::newRow("cut character at the very end")
                << Chunks{"tail\xe2"} << QStringList{u"tail\uFFFD"_s};
        QTest::newRow("empty reads") << Chunks{"", "a", "", "\n"} << QStringList{u"a"_s};
    }

    void lines()
    {
        QFETCH(Chunks, chunks);
        QFETCH(QStringList, expected);
        QCOMPARE(decodeAll(chunks), expected);
    }

    // Every cut of a mixed text, at every byte, gives the same lines.
    void everySplitPointGivesTheSameLines()
    {
        const QByteArray text = u"Iter 1: loss 0.5\r\n• Format: μ=0.3 σ=0.1\rdone ✓\n"_s.toUtf8();
        const QStringList whole = decodeAll({text});
        // The bound is inclusive, so the first and last rounds pair the whole text with an empty
        // read. Other cuts fall between \r and \n or inside a multi-byte character.
        for (qsizetype cut = 0; cut <= text.size(); ++cut)
            QCOMPARE(decodeAll({text.first(cut), text.sliced(cut)}), whole);
    }

    // Long texts with line breaks, characters of every width and units that pack to bytes
    // near a line break's, cut at random places: the lines of the whole text, in order.
    void randomCutsGiveTheLinesOfTheWhole()
    {
        // The low bytes of U+010A, U+010D and U+0A0D are 0A or 0D, so a search that looked only at
        // low bytes would break lines at them.
        const QString alphabet = u"ab  019_/\n\n\r\u010a\u010d\u0a0d\u00e9\u8054"_s;
        // The fixed seed repeats the same texts and cuts on every run, so a failure can be
        // reproduced.
        QRandomGenerator random(11);
        for (int round = 0; round < 300; ++round) {
            const QString text = randomText(random, alphabet, 400);
            QStringList expected;
            qsizetype start = 0;
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i] == u'\n' || text[i] == u'\r') {
                    expected.append(text.sliced(start, i - start));
                    start = i + 1;
                }
            }
            // A text ending in a break adds no empty last line, matching finish, which gives
            // nothing when nothing is pending.
            if (start < text.size())
                expected.append(text.sliced(start));
            const QByteArray bytes = text.toUtf8();
            Chunks chunks;
            for (qsizetype at = 0; at < bytes.size();) {
                // The upper bound is exclusive, so a read has 1 to 89 bytes. At least one byte
                // keeps the loop moving, and the minimum keeps the slice inside the text.
                const qsizetype size = std::min<qsizetype>(random.bounded(1, 90), bytes.size() - at);
                chunks.append(bytes.sliced(at, size));
                at += size;
            }
            QCOMPARE(decodeAll(chunks), expected);
        }
    }

    // Views of one read's lines stay as they are until the next read, lines joined from an
    // earlier read included.
    void viewsHoldUntilTheNextRead()
    {
        OutputLineDecoder decoder;
        QList<QStringView> views;
        decoder.feed("first half", views);
        QVERIFY(views.isEmpty());
        decoder.feed(" and the rest\nsecond line, long enough for a block or two\nthird", views);
        // The first line spans two reads and yet is one contiguous view. The views are compared
        // before finish is called, while they are still promised to hold.
        QCOMPARE(views.size(), 2);
        QCOMPARE(views[0], u"first half and the rest");
        QCOMPARE(views[1], u"second line, long enough for a block or two");
        QCOMPARE(decoder.finish(), std::optional<QString>(u"third"_s));
    }

    void finishWithoutPendingGivesNothing()
    {
        OutputLineDecoder decoder;
        QStringList lines;
        decoder.feed("a\n", lines);
        QVERIFY(!decoder.finish());
    }

    void resetForgetsThePartialLine()
    {
        OutputLineDecoder decoder;
        QStringList lines;
        // Leaves two kinds of leftover, the text "old " and half a character. Had reset kept
        // either, the next line would not be exactly "new".
        decoder.feed("old \xce", lines);
        decoder.reset();
        decoder.feed("new\n", lines);
        QCOMPARE(lines, QStringList{u"new"_s});
    }

    void overlongPendingLineIsHandedOn()
    {
        OutputLineDecoder decoder;
        QStringList lines;
        // One block stays within the limit and two exceed it: a limit of 10 would give blocks of
        // 6, then 12 pending.
        const QByteArray block(OutputLineDecoder::MaxPendingLine / 2 + 1, 'x');
        decoder.feed(block, lines);
        QVERIFY(lines.isEmpty());
        QVERIFY(!decoder.lastLineGoesOn());
        decoder.feed(block, lines);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().size(), block.size() * 2);
        // The line was handed on because of its length, not because a break ended it. The flag
        // tells the caller that the next line continues it, and it clears once "end\n" brings the
        // break.
        QVERIFY(decoder.lastLineGoesOn());
        decoder.feed("end\n", lines);
        QCOMPARE(lines.size(), 2);
        QVERIFY(!decoder.lastLineGoesOn());
        QVERIFY(!decoder.finish());
    }
};

QTEST_GUILESS_MAIN(TestOutputLineDecoder)
#include "tst_outputlinedecoder.moc"
