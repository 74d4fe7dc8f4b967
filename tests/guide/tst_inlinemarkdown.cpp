#include "guide/state/inlinemarkdown.h"

#include "writtentext.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestInlineMarkdown : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("plain") << u"plain text"_s << u"plain text"_s;
        QTest::newRow("emphasis") << u"an *italic* word"_s << u"an {e:italic} word"_s;
        QTest::newRow("strong") << u"a **bold** word"_s << u"a {s:bold} word"_s;
        QTest::newRow("strong and emphasis together") << u"***both***"_s << u"{es:both}"_s;
        QTest::newRow("strong inside emphasis") << u"*a **b** c*"_s << u"{e:a }{es:b}{e: c}"_s;
        QTest::newRow("emphasis inside emphasis, rule of three")
                << u"*foo**bar**baz*"_s << u"{e:foo}{es:bar}{e:baz}"_s;
        QTest::newRow("code span") << u"use `lora` here"_s << u"use {c:lora} here"_s;
        QTest::newRow("asterisks inside code are literal")
                << u"`(*y*₁, *y*₂)`"_s << u"{c:(*y*₁, *y*₂)}"_s;
        QTest::newRow("code inside strong")
                << u"**`full` fine-tuning**: x"_s << u"{sc:full}{s: fine-tuning}: x"_s;
        QTest::newRow("code inside emphasis") << u"*see `a*b`*"_s << u"{e:see }{ec:a*b}"_s;
        QTest::newRow("double backticks hold a single one") << u"``a ` b``"_s << u"{c:a ` b}"_s;
        QTest::newRow("one space stripped on both sides") << u"` a `"_s << u"{c:a}"_s;
        QTest::newRow("only spaces kept") << u"`  `"_s << u"{c:  }"_s;
        QTest::newRow("unclosed backtick is literal") << u"`unclosed *x*"_s << u"`unclosed {e:x}"_s;
        QTest::newRow("backtick runs of other lengths do not close") << u"``a` b"_s << u"``a` b"_s;
        QTest::newRow("line breaks and spaces kept")
                << u"one\n\n• **LoRA**: x\n  two   spaces\n1. **text**"_s
                << u"one\n\n• {s:LoRA}: x\n  two   spaces\n1. {s:text}"_s;
        QTest::newRow("emphasis across a line break") << u"*a\nb*"_s << u"{e:a\nb}"_s;
        QTest::newRow("lone asterisks between spaces") << u"a * b * c"_s << u"a * b * c"_s;
        QTest::newRow("asterisk and space at line start") << u"* a"_s << u"* a"_s;
        QTest::newRow("unclosed emphasis") << u"*unclosed"_s << u"*unclosed"_s;
        QTest::newRow("unmatched strong") << u"**a b"_s << u"**a b"_s;
        QTest::newRow("leftover opener asterisk outside") << u"**bold*"_s << u"*{e:bold}"_s;
        QTest::newRow("leftover closer asterisk outside") << u"*bold**"_s << u"{e:bold}*"_s;
        QTest::newRow("intraword emphasis") << u"2*3*4"_s << u"2{e:3}4"_s;
        QTest::newRow("escaped asterisks") << u"\\*not emphasis\\*"_s << u"*not emphasis*"_s;
        QTest::newRow("escaped backtick") << u"\\`x\\`"_s << u"`x`"_s;
        QTest::newRow("backslash before a letter kept") << u"a\\b"_s << u"a\\b"_s;
        QTest::newRow("bold loss symbol before a subscript")
                << u"**ℒ**₍DPO₎ = − log σ( β · *x* )"_s << u"{s:ℒ}₍DPO₎ = − log σ( β · {e:x} )"_s;
        QTest::newRow("italic variable after a minus sign") << u"(−*A*ₙₒᵣₘ)"_s << u"(−{e:A}ₙₒᵣₘ)"_s;
        QTest::newRow("bold between norm bars") << u"‖**V**‖"_s << u"‖{s:V}‖"_s;
        QTest::newRow("variables around a bar")
                << u"π_θ(*y*_c|*x*)"_s << u"π{_:θ}({e:y}{_:c}|{e:x})"_s;
        QTest::newRow("italic delta-prefixed variable")
                << u"Δ*W* = (α ⁄ *r*)"_s << u"Δ{e:W} = (α ⁄ {e:r})"_s;
        QTest::newRow("italic after a partial differential")
                << u"∂**ℒ** ⁄ ∂*W*"_s << u"∂{s:ℒ} ⁄ ∂{e:W}"_s;
        QTest::newRow("letter with combining mark") << u"*m\u0302*ₜ"_s << u"{e:m\u0302}ₜ"_s;
        QTest::newRow("characters outside the BMP") << u"𝒩*x*𝒩 **𝒩**"_s << u"𝒩{e:x}𝒩 {s:𝒩}"_s;
        QTest::newRow("underscores mark subscripts, not emphasis")
                << u"ε_{low} and _x_ and \\_y\\_"_s << u"ε{_:low} and {_:x}_ and _y_"_s;
        QTest::newRow("comment line of a formula")
                << u"    # Per group of `group_size` columns of *W*:"_s
                << u"    # Per group of {c:group_size} columns of {e:W}:"_s;
        QTest::newRow("emphasis around and inside scripts")
                << u"*W*_{*dora*} **ℒ**_{DPO}"_s << u"{e:W}{e_:dora} {s:ℒ}{_:DPO}"_s;
        QTest::newRow("asterisks of a script do not pair with outside ones")
                << u"*a_{b*} c*"_s << u"{e:a}{e_:b*}{e: c}"_s;
    }

    void parse()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, expected);
        const auto parsed = InlineMarkdown::parse(markdown);
        QCOMPARE(written(parsed), expected);

        // The runs tile the text: no gaps, no empty runs, no two neighbours alike.
        qsizetype at = 0;
        for (qsizetype i = 0; i < parsed.runs.size(); ++i) {
            const auto &run = parsed.runs.at(i);
            QCOMPARE(run.start, at);
            QVERIFY(run.length > 0);
            if (i > 0)
                QVERIFY(parsed.runs.at(i - 1).style != run.style
                        || parsed.runs.at(i - 1).scripts != run.scripts);
            at += run.length;
        }
        QCOMPARE(at, parsed.text.size());
    }
};

QTEST_GUILESS_MAIN(TestInlineMarkdown)
#include "tst_inlinemarkdown.moc"
