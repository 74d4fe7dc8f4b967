/*
 * Checks how a line with terminal escape sequences is split into styled runs, and how a list of
 * codes changes a style. Each data table feeds the test of the same name: one row gives the input
 * and the expected runs, or the expected bold flag and colour. Expected runs come from small
 * helpers, and a readable dump of both sides is compared before the runs themselves. The last
 * tests call the splitter twice in a row to look for leftover style, and compare its joined text
 * with the separate cleaning function on thousands of generated lines.
 */
#include "monitoring/state/ansirenderer.h"

#include "model/ansitext.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

using ANSIRenderer::Run;
using ANSIRenderer::Style;

namespace {

// A run written compactly: "r" red, "g" green, "b" bold, "" plain, combinations such as "gb".
Run run(const QString &text, const QString &style = {})
{
    // Letters are looked up one by one, so their order is free: "gb" and "bg" give the same style.
    // If both colours are named, green wins because it is assigned last.
    Style s;
    if (style.contains(u'r'))
        s.color = NamedColor::red;
    if (style.contains(u'g'))
        s.color = NamedColor::green;
    if (style.contains(u'b'))
        s.isBold = true;
    return Run{text, s};
}

// Covers the colours that have no letter in the compact form above.
Run colored(const QString &text, NamedColor color, bool bold = false)
{
    return Run{text, Style{color, bold}};
}

// Turns runs into one line for failure messages: a plain "X" becomes [X|-1|0], where -1 stands for
// no colour.
QString describe(const QList<Run> &runs)
{
    QStringList parts;
    for (const Run &r : runs) {
        parts.append(u"[%1|%2|%3]"_s.arg(r.text)
                             .arg(r.style.color ? int(*r.style.color) : -1)
                             .arg(r.style.isBold));
    }
    return parts.join(u' ');
}

} // namespace

class TestANSIRenderer : public QObject
{
    Q_OBJECT

private slots:
    void attributed_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<Run>>("expected");

        QTest::newRow("empty line, no run") << QString() << QList<Run>{};
        QTest::newRow("plain line, one run")
                << u"Iter 1: loss 2"_s << QList<Run>{run(u"Iter 1: loss 2"_s)};
        QTest::newRow("red word then reset") << u"\x1b[31mred \x1b[0mplain"_s
                                             << QList<Run>{run(u"red "_s, u"r"_s), run(u"plain"_s)};
        QTest::newRow("bold and green together")
                << u"\x1b[1;32mOK"_s << QList<Run>{run(u"OK"_s, u"gb"_s)};
        QTest::newRow("style carries through the line")
                << u"\x1b[31mA \x1b[1mB"_s
                << QList<Run>{run(u"A "_s, u"r"_s), run(u"B"_s, u"rb"_s)};
        QTest::newRow("empty parameters reset")
                << u"\x1b[31mA\x1b[mX"_s << QList<Run>{run(u"A"_s, u"r"_s), run(u"X"_s)};
        // The codes split into an empty piece and 31. The empty piece counts as 0 and clears the
        // earlier bold, then 31 sets red, so the order of the pieces matters.
        QTest::newRow("leading empty piece resets then colours")
                << u"\x1b[1m\x1b[;31mX"_s << QList<Run>{run(u"X"_s, u"r"_s)};
        QTest::newRow("bold then two resets") << u"\x1b[1;;mX"_s << QList<Run>{run(u"X"_s)};
        QTest::newRow("bright red is red") << u"\x1b[91mX"_s << QList<Run>{run(u"X"_s, u"r"_s)};
        QTest::newRow("black is the secondary colour")
                << u"\x1b[30mX"_s << QList<Run>{colored(u"X"_s, NamedColor::secondary)};
        QTest::newRow("white is the primary colour")
                << u"\x1b[97mX"_s << QList<Run>{colored(u"X"_s, NamedColor::primary)};
        QTest::newRow("magenta is purple, cyan is cyan")
                << u"\x1b[35mA\x1b[36mB"_s
                << QList<Run>{colored(u"A"_s, NamedColor::purple),
                              colored(u"B"_s, NamedColor::cyan)};
        QTest::newRow("default colour keeps bold")
                << u"\x1b[1;31mA\x1b[39mX"_s
                << QList<Run>{run(u"A"_s, u"rb"_s), run(u"X"_s, u"b"_s)};
        QTest::newRow("normal intensity keeps the colour")
                << u"\x1b[1;31mA\x1b[22mX"_s
                << QList<Run>{run(u"A"_s, u"rb"_s), run(u"X"_s, u"r"_s)};
        // These sequences leave the style alone but still end the current run, so three equal
        // styles stay three runs instead of merging into "ABC".
        QTest::newRow("underline, inverse and background change nothing")
                << u"\x1b[4mA\x1b[7mB\x1b[41mC"_s
                << QList<Run>{run(u"A"_s), run(u"B"_s), run(u"C"_s)};
        QTest::newRow("two sequences in a row make no empty run")
                << u"a\x1b[1m\x1b[31mb"_s << QList<Run>{run(u"a"_s), run(u"b"_s, u"rb"_s)};
        QTest::newRow("leading zero is still bold")
                << u"\x1b[01mX"_s << QList<Run>{run(u"X"_s, u"b"_s)};

        // Extended colours are skipped whole: their numbers are not codes.
        QTest::newRow("256-colour foreground skipped")
                << u"\x1b[38;5;196mX"_s << QList<Run>{run(u"X"_s)};
        // The 1 here is a palette index. Read as a code of its own it would switch bold on.
        QTest::newRow("256-colour entry 1 is not bold")
                << u"\x1b[38;5;1mX"_s << QList<Run>{run(u"X"_s)};
        // 38;2 takes the next three numbers, 1, 31 and 32, as colour components. Only the final 1
        // is a code, so the run is bold and has no colour.
        QTest::newRow("true-colour foreground skipped, code after it applied")
                << u"\x1b[38;2;1;31;32;1mX"_s << QList<Run>{run(u"X"_s, u"b"_s)};
        QTest::newRow("256-colour background skipped")
                << u"\x1b[48;5;1;32mX"_s << QList<Run>{run(u"X"_s, u"g"_s)};
        QTest::newRow("true-colour background skipped")
                << u"\x1b[48;2;255;0;1mX"_s << QList<Run>{run(u"X"_s)};
        // Without a semicolon, "38:5:1" is a single piece that is not a number, so nothing in it
        // is applied.
        QTest::newRow("colon form is one piece and dropped")
                << u"\x1b[38:5:1mX"_s << QList<Run>{run(u"X"_s)};

        // Other complete sequences are removed and the rest of the line is kept.
        QTest::newRow("erase in line before a word with an m")
                << u"\x1b[Kmodel ready"_s << QList<Run>{run(u"model ready"_s)};
        QTest::newRow("erase whole line") << u"\x1b[2K 40%"_s << QList<Run>{run(u" 40%"_s)};
        // Unlike a sequence ending in m, this one does not split the text: A and B share one run.
        QTest::newRow("cursor hidden, style kept")
                << u"\x1b[31mA\x1b[?25lB"_s << QList<Run>{run(u"AB"_s, u"r"_s)};
        // The blank comes before the final m, so the sequence is complete and removed, but its 1
        // is not applied.
        QTest::newRow("intermediate byte: not a colour sequence")
                << u"\x1b[1 mX"_s << QList<Run>{run(u"X"_s)};
        // After an intermediate such as "+", a digit can no longer follow, so no final byte is
        // reached and the whole text stays.
        QTest::newRow("sign is an intermediate, so the sequence is incomplete")
                << u"\x1b[+1mX"_s << QList<Run>{run(u"\x1b[+1mX"_s)};

        // What starts no complete sequence stays in the text.
        QTest::newRow("escape at the end") << u"a\x1b"_s << QList<Run>{run(u"a\x1b"_s)};
        QTest::newRow("escape before another character")
                << u"\x1b(Bx"_s << QList<Run>{run(u"\x1b(Bx"_s)};
        QTest::newRow("unfinished sequence") << u"x\x1b[12"_s << QList<Run>{run(u"x\x1b[12"_s)};
        QTest::newRow("non-ASCII inside the parameters")
                << u"\x1b[1μm ok"_s << QList<Run>{run(u"\x1b[1μm ok"_s)};
        QTest::newRow("non-ASCII text kept")
                << u"\x1b[32mμ=0.5 ✓"_s << QList<Run>{run(u"μ=0.5 ✓"_s, u"g"_s)};
    }

    void attributed()
    {
        QFETCH(QString, line);
        QFETCH(QList<Run>, expected);
        const QList<Run> runs = ANSIRenderer::attributed(line);
        // Compared first because a mismatch ends the test here with both sides spelled out; the
        // comparison below then uses the runs' own equality.
        QCOMPARE(describe(runs), describe(expected));
        QCOMPARE(runs, expected);
    }

    // These rows call the code reader directly, so they can hold pieces such as "+1" that never
    // reach it from a line, as the table above shows.
    void apply_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<bool>("startBold");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("color"); // -1: none

        QTest::newRow("plus sign is read") << u"+1"_s << false << true << -1;
        QTest::newRow("minus one does nothing") << u"-1"_s << false << false << -1;
        QTest::newRow("blank inside a piece drops it") << u"1 "_s << false << false << -1;
        // Starting bold tells a dropped piece from one read as 0, which would reset the style and
        // clear bold.
        QTest::newRow("too large for 64 bits dropped")
                << u"99999999999999999999"_s << true << true << -1;
        QTest::newRow("largest 64-bit number has no effect")
                << u"9223372036854775807"_s << true << true << -1;
        QTest::newRow("reset in the middle")
                << u"1;0;31"_s << false << false << int(NamedColor::red);
        // 38 skips further pieces only when a 5 or 2 follows it. Here a 1 follows, so it is
        // applied as bold.
        QTest::newRow("lone 38 does not eat the next code") << u"38;1"_s << false << true << -1;
        // Only one of the three components is present. The skip stops at the end of the list, and
        // that 1 must not turn into bold.
        QTest::newRow("truncated 38;2 skips what is there") << u"38;2;1"_s << false << false << -1;
    }

    void apply()
    {
        QFETCH(QString, codes);
        QFETCH(bool, startBold);
        QFETCH(bool, bold);
        QFETCH(int, color);
        Style style;
        style.isBold = startBold;
        ANSIRenderer::apply(codes, style);
        QCOMPARE(style.isBold, bold);
        QCOMPARE(style.color ? int(*style.color) : -1, color);
    }

    // A new line starts from the default style, whatever the previous line left.
    void everyLineStartsPlain()
    {
        QCOMPARE(ANSIRenderer::attributed(u"\x1b[1;31mA"_s).constFirst().style,
                 (Style{NamedColor::red, true}));
        QCOMPARE(ANSIRenderer::attributed(u"B"_s), QList<Run>{run(u"B"_s)});
    }

    // What is shown is what the runner's cleaning leaves, for every mix of these pieces.
    void shownTextAgreesWithTheCleaning()
    {
        // Enough to form colour sequences, other complete ones, unfinished ones and plain text.
        // The same piece can play several parts: "a" is text, but right after escape and bracket
        // it ends a sequence.
        const QStringList pieces{u"\x1b"_s, u"["_s, u"1"_s, u";"_s, u"m"_s,
                                 u"K"_s,    u" "_s, u"a"_s, u"?"_s, u"μ"_s};
        // The fixed seed gives the same lines on every run, so a failure can be repeated.
        quint32 state = 12345;
        for (int round = 0; round < 20000; ++round) {
            QString line;
            const int length = int(state % 12);
            for (int i = 0; i < length; ++i) {
                state = state * 1664525u + 1013904223u;
                // Picks with the upper bits, since the low bits of such a generator repeat after a
                // short cycle.
                line += pieces.at(int((state >> 16) % pieces.size()));
            }
            // Advances once more even when the line had no pieces. Otherwise a length of 0 would
            // leave the state unchanged and every later round would test the empty line again.
            state = state * 1664525u + 1013904223u;
            QString shown;
            for (const Run &r : ANSIRenderer::attributed(line)) {
                QVERIFY(!r.text.isEmpty());
                shown += r.text;
            }
            QCOMPARE(shown, ANSIText::clean(line));
        }
    }
};

QTEST_GUILESS_MAIN(TestANSIRenderer)
#include "tst_ansirenderer.moc"
