/*
 * Checks the reader of the guide's inline markup and the plain text copied from it. Markup goes
 * through InlineMarkdown::parse(), which yields the shown text and runs with a style and scripts,
 * and written() turns these into one string to compare with the expected one. linearText() goes
 * the other way, from a stretch of the shown text to typed scripts. The last test joins both
 * directions: it copies the formulas of the articles and reads the copies again.
 */
#include "guide/state/inlinemarkdown.h"

#include "guide/state/articlecontent.h"
#include "model/trainmode.h"
#include "writtentext.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The scripts each character of a read text is drawn in.
QList<QByteArray> scriptsByCharacter(const InlineMarkdown::Text &parsed)
{
    // Runs are spread out to one entry per UTF-16 unit because their borders also depend on style.
    // A copy has lost its emphasis, so "{e:a}b" comes back as one run of two, yet both give two
    // empty entries here.
    QList<QByteArray> scripts;
    for (const auto &run : parsed.runs)
        scripts += QList<QByteArray>(run.length, run.scripts);
    return scripts;
}

} // namespace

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
        // Nested styles add up, and each change of the sum starts a new run: e, then es, then e
        // again.
        QTest::newRow("strong inside emphasis") << u"*a **b** c*"_s << u"{e:a }{es:b}{e: c}"_s;
        // The inner pair could open as well as close, and 1 + 2 asterisks make three, so
        // CommonMark forbids the first asterisk to pair with it. Without that rule the emphasis
        // would end after "foo".
        QTest::newRow("emphasis inside emphasis, rule of three")
                << u"*foo**bar**baz*"_s << u"{e:foo}{es:bar}{e:baz}"_s;
        QTest::newRow("code span") << u"use `lora` here"_s << u"use {c:lora} here"_s;
        QTest::newRow("asterisks inside code are literal")
                << u"`(*y*₁, *y*₂)`"_s << u"{c:(*y*₁, *y*₂)}"_s;
        QTest::newRow("code inside strong")
                << u"**`full` fine-tuning**: x"_s << u"{sc:full}{s: fine-tuning}: x"_s;
        QTest::newRow("code inside emphasis") << u"*see `a*b`*"_s << u"{e:see }{ec:a*b}"_s;
        // A code span ends only at a run of as many backticks as opened it, so the single one is
        // content.
        QTest::newRow("double backticks hold a single one") << u"``a ` b``"_s << u"{c:a ` b}"_s;
        QTest::newRow("one space stripped on both sides") << u"` a `"_s << u"{c:a}"_s;
        // Stripping applies only when there is something besides spaces; otherwise this span would
        // end up empty.
        QTest::newRow("only spaces kept") << u"`  `"_s << u"{c:  }"_s;
        // After a backtick that opens nothing, the rest is still read as markup.
        QTest::newRow("unclosed backtick is literal") << u"`unclosed *x*"_s << u"`unclosed {e:x}"_s;
        QTest::newRow("backtick runs of other lengths do not close") << u"``a` b"_s << u"``a` b"_s;
        // Only inline markup is read: bullets, list numbers, indents and blank lines pass through
        // unchanged.
        QTest::newRow("line breaks and spaces kept")
                << u"one\n\n• **LoRA**: x\n  two   spaces\n1. **text**"_s
                << u"one\n\n• {s:LoRA}: x\n  two   spaces\n1. {s:text}"_s;
        QTest::newRow("emphasis across a line break") << u"*a\nb*"_s << u"{e:a\nb}"_s;
        // With a space on both sides an asterisk can neither open nor close.
        QTest::newRow("lone asterisks between spaces") << u"a * b * c"_s << u"a * b * c"_s;
        QTest::newRow("asterisk and space at line start") << u"* a"_s << u"* a"_s;
        QTest::newRow("unclosed emphasis") << u"*unclosed"_s << u"*unclosed"_s;
        QTest::newRow("unmatched strong") << u"**a b"_s << u"**a b"_s;
        // One asterisk of the opener pairs with the closer, the inner one, and the one left over
        // stays in front of the emphasis.
        QTest::newRow("leftover opener asterisk outside") << u"**bold*"_s << u"*{e:bold}"_s;
        QTest::newRow("leftover closer asterisk outside") << u"*bold**"_s << u"{e:bold}*"_s;
        QTest::newRow("intraword emphasis") << u"2*3*4"_s << u"2{e:3}4"_s;
        QTest::newRow("escaped asterisks") << u"\\*not emphasis\\*"_s << u"*not emphasis*"_s;
        QTest::newRow("escaped backtick") << u"\\`x\\`"_s << u"`x`"_s;
        // A backslash disappears only before a character it can escape, and a letter is none.
        QTest::newRow("backslash before a letter kept") << u"a\\b"_s << u"a\\b"_s;
        QTest::newRow("bold loss symbol before a subscript")
                << u"**ℒ**₍DPO₎ = − log σ( β · *x* )"_s << u"{s:ℒ}₍DPO₎ = − log σ( β · {e:x} )"_s;
        QTest::newRow("italic variable after a minus sign") << u"(−*A*ₙₒᵣₘ)"_s << u"(−{e:A}ₙₒᵣₘ)"_s;
        QTest::newRow("bold between norm bars") << u"‖**V**‖"_s << u"‖{s:V}‖"_s;
        // Without braces a script takes one character, so the parenthesis after θ and the bar
        // after c are plain text again.
        QTest::newRow("variables around a bar")
                << u"π_θ(*y*_c|*x*)"_s << u"π{_:θ}({e:y}{_:c}|{e:x})"_s;
        QTest::newRow("italic delta-prefixed variable")
                << u"Δ*W* = (α ⁄ *r*)"_s << u"Δ{e:W} = (α ⁄ {e:r})"_s;
        QTest::newRow("italic after a partial differential")
                << u"∂**ℒ** ⁄ ∂*W*"_s << u"∂{s:ℒ} ⁄ ∂{e:W}"_s;
        QTest::newRow("letter with combining mark") << u"*m\u0302*ₜ"_s << u"{e:m\u0302}ₜ"_s;
        // These letters take two UTF-16 units, so the neighbours of an asterisk must be judged as
        // whole characters and no run may cut one in half.
        QTest::newRow("characters outside the BMP") << u"𝒩*x*𝒩 **𝒩**"_s << u"𝒩{e:x}𝒩 {s:𝒩}"_s;
        // In "_x_" the first underscore lowers the x, while the second has a space after it and
        // stays as text.
        QTest::newRow("underscores mark subscripts, not emphasis")
                << u"ε_{low} and _x_ and \\_y\\_"_s << u"ε{_:low} and {_:x}_ and _y_"_s;
        QTest::newRow("comment line of a formula")
                << u"    # Per group of `group_size` columns of *W*:"_s
                << u"    # Per group of {c:group_size} columns of {e:W}:"_s;
        QTest::newRow("emphasis around and inside scripts")
                << u"*W*_{*dora*} **ℒ**_{DPO}"_s << u"{e:W}{e_:dora} {s:ℒ}{_:DPO}"_s;
        // The asterisk in the braces closes nothing outside, so the outer emphasis runs to the end
        // and covers the script too, where the asterisk is shown.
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
            // A start has to equal the sum of the lengths before it, which rules out gaps and
            // overlaps at once.
            QCOMPARE(run.start, at);
            QVERIFY(run.length > 0);
            if (i > 0)
                QVERIFY(parsed.runs.at(i - 1).style != run.style
                        || parsed.runs.at(i - 1).scripts != run.scripts);
            at += run.length;
        }
        // Catches an uncovered tail; for empty text there are no runs and both sides are 0.
        QCOMPARE(at, parsed.text.size());
    }

    // What a reader copies: the shown text with every script written as typed, so that "KL_t"
    // is not pasted as "KLt".
    void linearText_data()
    {
        QTest::addColumn<QString>("markdown");
        // Positions count in the shown text, not in the markup: "KL_t" is shown as "KLt", so its
        // script lies from 2 to 3.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to"); // -1: the end
        QTest::addColumn<QString>("copied");
        // Emphasis is not copied, only scripts are, and a single letter needs no braces.
        QTest::newRow("one letter")
                << u"*A*_t = *R* − β · KL_t"_s << 0 << -1 << u"A_t = R − β · KL_t"_s;
        QTest::newRow("a word is braced") << u"π_{ref}"_s << 0 << -1 << u"π_{ref}"_s;
        QTest::newRow("a Greek letter stands alone") << u"π_θ"_s << 0 << -1 << u"π_θ"_s;
        // Tag spans come out in the short form too, with braces as soon as the content is longer
        // than one character.
        QTest::newRow("a tag span")
                << u"x<sup>2</sup> + y<sub>ij</sub>"_s << 0 << -1 << u"x^2 + y_{ij}"_s;
        QTest::newRow("a script inside a script")
                << u"2^{N_k − 1}"_s << 0 << -1 << u"2^{N_k − 1}"_s;
        QTest::newRow("a script that ends the text") << u"**ℒ**_{KL}"_s << 0 << -1 << u"ℒ_{KL}"_s;
        QTest::newRow("neighbouring scripts") << u"x_i^2"_s << 0 << -1 << u"x_i^2"_s;
        // One character alone is not enough to go without braces: a sign that is neither letter
        // nor digit gets them.
        QTest::newRow("a symbol is braced") << u"2^{−}"_s << 0 << -1 << u"2^{−}"_s;
        // Shown "KLt = 1": the selection starts in "KL" and ends in the script.
        QTest::newRow("part of a run and its script") << u"KL_t = 1"_s << 1 << 3 << u"L_t"_s;
        // A selection that starts in a script still gets the marker, and the braces hold just the
        // selected part.
        QTest::newRow("within a script") << u"π_{ref}"_s << 1 << 3 << u"_{re}"_s;
        QTest::newRow("across lines") << u"a_1\nb^2"_s << 0 << -1 << u"a_1\nb^2"_s;
        QTest::newRow("nothing selected") << u"KL_t"_s << 2 << 2 << QString();
    }

    void linearText()
    {
        QFETCH(QString, markdown);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, copied);
        const auto parsed = InlineMarkdown::parse(markdown);
        // The length of the shown text is known only after parsing, so the rows give -1 for it.
        QCOMPARE(InlineMarkdown::linearText(parsed, from, to < 0 ? parsed.text.size() : to), copied);
    }

    // Every formula of the guide, copied whole and read back, shows as it did: the same text
    // with the same scripts. A formula that shows a "_" or "^" of its own (a name such as
    // group_size, written "\_" in its source) is left out: its copy is right as it reads, but
    // reading it back would make a script of it.
    void copiedFormulasReadBack_data()
    {
        QTest::addColumn<QString>("formula");
        const auto add = [](const QString &name, const QString &formula) {
            // The test is on the shown text because there a marker left over is a literal one;
            // those that made scripts are gone.
            const QString shown = InlineMarkdown::parse(formula).text;
            if (!shown.contains(u'_') && !shown.contains(u'^'))
                QTest::newRow(qPrintable(name)) << formula;
        };
        for (const TrainMode mode : allCases<TrainMode>()) {
            const QStringList equations = algorithmArticleContent(mode).math.equations;
            // The number in the row's name is the place in the list, so a formula left out leaves
            // a gap and the others keep their names.
            for (qsizetype i = 0; i < equations.size(); ++i)
                add(rawValue(mode) + u' ' + QString::number(i), equations.at(i));
        }
        for (const auto &article : {adaptationArticleContent(), optimizerArticleContent(),
                                    quantizationArticleContent()}) {
            int index = 0;
            for (const ObjectiveRow &row : article.objective) {
                // Rows of other kinds are not counted, while a formula that add() leaves out is,
                // as index++ runs before the call.
                if (row.kind == ObjectiveRow::Kind::formula)
                    add(article.title + u' ' + QString::number(index++), row.text);
            }
        }
    }

    void copiedFormulasReadBack()
    {
        QFETCH(QString, formula);
        const auto parsed = InlineMarkdown::parse(formula);
        const auto reread = InlineMarkdown::parse(
                InlineMarkdown::linearText(parsed, 0, parsed.text.size()));
        // Compared first, so that the two lists below have the same length and differ only by
        // scripts.
        QCOMPARE(reread.text, parsed.text);
        QCOMPARE(scriptsByCharacter(reread), scriptsByCharacter(parsed));
    }
};

// No window is needed, as the tests only read and compare text.
QTEST_GUILESS_MAIN(TestInlineMarkdown)
#include "tst_inlinemarkdown.moc"
