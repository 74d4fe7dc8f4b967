/*
 * Drives two checks on text that comes from elsewhere: whether it holds a bidirectional control,
 * and how it is folded into one line of bounded length. Qt Test runs each _data slot first, then
 * the slot of the same name once per row, matching columns by name and type.
 */
#include "model/outsidetext.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestOutsideText : public QObject
{
    Q_OBJECT

private slots:
    void bidiControls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("holds");
        QTest::newRow("plain") << u"/data/runs"_s << false;
        QTest::newRow("right-to-left letters") << u"\u05D0\u05D1 runs"_s << false;
        QTest::newRow("right-to-left mark") << u"a\u200Fb"_s << false;
        QTest::newRow("LRE") << u"a\u202Ab"_s << true;
        QTest::newRow("RLO") << u"a\u202Eb"_s << true;
        QTest::newRow("LRI") << u"a\u2066b"_s << true;
        QTest::newRow("PDI") << u"a\u2069b"_s << true;
        // U+206A follows directly on PDI, U+2069, so this row catches a range check that reaches
        // one too far.
        QTest::newRow("past the isolates") << u"a\u206Ab"_s << false;
    }
    void bidiControls()
    {
        QFETCH(QString, text);
        QTEST(OutsideText::holdsBidiControl(text), "holds");
    }

    void oneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("shown");
        QTest::newRow("as it is") << u"Model not found."_s << 300 << QString()
                                  << u"Model not found."_s;
        QTest::newRow("lines and tabs")
                << u"  first\r\n\tsecond  \n"_s << 300 << QString() << u"first second"_s;
        QTest::newRow("escape and bell")
                << u"red\u001b[31m!\u0007"_s << 300 << QString() << u"red [31m!"_s;
        // Bidi controls vanish without a space in their place, unlike the escape above, which
        // leaves one.
        QTest::newRow("overrides dropped")
                << u"file\u202Etxt.exe\u2066x\u2069"_s << 300 << QString() << u"filetxt.exex"_s;
        QTest::newRow("secret") << u"key sk-1 refused; sk-1 again"_s << 300 << u"sk-1"_s
                                << u"key [API key] refused; [API key] again"_s;
        // Eleven characters and the ellipsis would fill 12, but that ends in "thr", so the cut
        // goes back to the end of "two".
        QTest::newRow("cut at a word")
                << u"one two three four"_s << 12 << QString() << u"one two\u2026"_s;
        QTest::newRow("cut in a word")
                << u"abcdefghijklmnop"_s << 8 << QString() << u"abcdefg\u2026"_s;
        // The emoji takes two UTF-16 units, the seventh and eighth. Seven units beside the
        // ellipsis would split it, so six letters stay.
        QTest::newRow("not inside a pair")
                << u"abcdef\U0001F600xyz"_s << 8 << QString() << u"abcdef\u2026"_s;
        QTest::newRow("just fits") << u"abcdefgh"_s << 8 << QString() << u"abcdefgh"_s;
        QTest::newRow("only controls") << u"\n\u202E\t"_s << 300 << QString() << QString();
    }
    void oneLine()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(QString, secret);
        const QString shown = OutsideText::oneLine(text, maxLength, secret);
        QTEST(shown, "shown");
        // The limit counts UTF-16 units and includes the ellipsis and any text put in for the
        // secret.
        QVERIFY(shown.size() <= maxLength);
    }
};

QTEST_GUILESS_MAIN(TestOutsideText)
#include "tst_outsidetext.moc"
