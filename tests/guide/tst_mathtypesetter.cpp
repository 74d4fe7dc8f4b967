/*
 * Checks how scripts in formulas are found and how they end up in the text a reader sees.
 * scriptAt() is tested alone on the raw markup, giving the kind, the content and the place where
 * the text goes on. The other tests take the whole way through InlineMarkdown::parse() and compare
 * the result as written() spells it, first for small made-up cases and then for lines taken from
 * the real articles. Those last rows depend on the articles' wording and spacing, so an edit there
 * may need one here.
 */
#include "guide/state/mathtypesetter.h"

#include "guide/state/articlecontent.h"
#include "guide/state/inlinemarkdown.h"

#include "writtentext.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

QString typeset(const QString &markup)
{
    return written(InlineMarkdown::parse(markup));
}

// The lines of every formula block of a foundation article, in order.
QStringList formulaLines(const FoundationArticleContent &article)
{
    // A formula block may hold several lines, and the rows below compare single ones, so blocks
    // are cut at their line breaks. Rows of other kinds are passed over.
    QStringList lines;
    for (const auto &row : article.objective) {
        if (row.kind == ObjectiveRow::Kind::formula)
            lines += row.text.split(u'\n');
    }
    return lines;
}

// The first match wins, so a start has to be long enough to tell lines apart: "θ_t = " alone could
// find another update rule than the one meant.
QString lineStarting(const QStringList &lines, const QString &start)
{
    for (const QString &line : lines) {
        if (line.trimmed().startsWith(start))
            return line.trimmed();
    }
    // A miss gives this sentence instead of an empty string, so the comparison fails with the
    // start that was looked for in its message.
    return u"(no line starts with "_s + start + u')';
}

} // namespace

class TestMathTypesetter : public QObject
{
    Q_OBJECT

private slots:
    // Where a script's markup begins, what it holds and where the text goes on; "" for none.
    void scriptAt_data()
    {
        QTest::addColumn<QString>("text");
        // The place of the marker or of the tag's opening bracket, in UTF-16 units of the markup.
        // In "π_θ(" the marker is at 1, the content at 2 and the text goes on at 3.
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("expected"); // "<kind>content|end"

        QTest::newRow("one letter") << u"π_θ("_s << 1 << u"_θ|3"_s;
        QTest::newRow("only the first letter without braces") << u"π_ref"_s << 1 << u"_r|3"_s;
        QTest::newRow("braced group") << u"ε_{low}"_s << 1 << u"_low|7"_s;
        // Braces are counted, so the first closing one ends only the inner group. The content
        // keeps its inner markup for a later reading.
        QTest::newRow("nested braces") << u"e^{a_{b}}c"_s << 1 << u"^a_{b}|9"_s;
        // The backslash is still in the content: the scan steps over an escaped brace but does not
        // unescape it.
        QTest::newRow("escaped brace does not close") << u"x^{a\\}b}"_s << 1 << u"^a\\}b|8"_s;
        // An empty group is a script with nothing in it, which differs from no script: the result
        // is "_|4" and not an empty string.
        QTest::newRow("empty group") << u"x_{}"_s << 1 << u"_|4"_s;
        // A letter and its combining mark count as one character, so the script takes both units,
        // 2 and 3.
        QTest::newRow("letter with a combining mark") << u"x_m\u0302t"_s << 1 << u"_m\u0302|4"_s;
        // The letter is a surrogate pair, hence the end at 4 and not at 3.
        QTest::newRow("character outside the BMP") << u"x^𝒩"_s << 1 << u"^𝒩|4"_s;
        QTest::newRow("sub tag") << u"KL<sub>t</sub>"_s << 2 << u"_t|14"_s;
        QTest::newRow("sup tag") << u"2<sup>N − 1</sup>"_s << 1 << u"^N − 1|17"_s;
        QTest::newRow("super tag") << u"β<super>t</super>"_s << 1 << u"^t|17"_s;
        QTest::newRow("tag span runs across lines") << u"<sub>1\n2</sub>"_s << 0 << u"_1\n2|14"_s;
        // Unlike braces, tags are not counted, so the inner opening tag is plain content and 5 + 1
        // + 5 + 1 + 6 units make the end 18.
        QTest::newRow("tag ends at the first closing tag")
                << u"<sub>a<sub>b</sub>c</sub>"_s << 0 << u"_a<sub>b|18"_s;
        // Each tag form needs its own closing tag, although super and sup mean the same script.
        QTest::newRow("super closed by sup only") << u"<super>2</sup>"_s << 0 << QString();
        QTest::newRow("unclosed tag") << u"a<sub>1 and 2"_s << 1 << QString();
        QTest::newRow("capital tag") << u"<SUB>1</SUB>"_s << 0 << QString();
        QTest::newRow("space inside the brackets") << u"<sub >1</sub>"_s << 0 << QString();
        // The combining mark joins the bracket into one character, so there is no tag here.
        QTest::newRow("mark on the tag's bracket") << u"<sub>\u03011</sub>"_s << 0 << QString();
        // The first closing tag carries a mark and does not count, so the search has to go on to
        // the second one.
        QTest::newRow("closing tag with a mark is no closing tag")
                << u"<sub>1</sub>\u0301 2</sub>"_s << 0 << u"_1</sub>\u0301 2|21"_s;
        QTest::newRow("unclosed brace") << u"x_{low"_s << 1 << QString();
        QTest::newRow("space after the marker") << u"a ^ b"_s << 2 << QString();
        QTest::newRow("marker at the end") << u"x_"_s << 1 << QString();
        // Punctuation cannot be a script without braces, which leaves the asterisks free to mark
        // emphasis.
        QTest::newRow("ASCII punctuation after the marker") << u"x_*y*"_s << 1 << QString();
        QTest::newRow("not a marker") << u"x_1"_s << 0 << QString();
    }

    void scriptAt()
    {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(QString, expected);
        const auto span = MathTypesetter::scriptAt(text, at);
        // The script's value is its marker character, so the cast prints "_" or "^". Without a
        // span the result is a null string, which the rows for "none" expect.
        const QString got = span ? QString(QLatin1Char(char(span->script)))
                                            + text.sliced(span->contentStart, span->contentLength)
                                            + u'|' + QString::number(span->end)
                                 : QString();
        QCOMPARE(got, expected);
    }

    // Which runs are scripts and at which level they are drawn: every script by the view, whatever
    // its letters, so that all of them have one size.
    void structure_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("expected");

        // An unknown tag is left in the text as typed.
        QTest::newRow("no scripts, markdown read")
                << u"**ℒ** = *x* · `code` <b>"_s << u"{s:ℒ} = {e:x} · {c:code} <b>"_s;
        QTest::newRow("all forms: script characters")
                << u"KL<sub>t</sub> W_0 q_{max}"_s << u"KL{_:t} W{_:0} q{_:max}"_s;
        QTest::newRow("a letter without a form draws the whole script")
                << u"<sub>chosen</sub> ratio_{i,t}"_s << u"{_:chosen} ratio{_:i,t}"_s;
        QTest::newRow("greek letter") << u"π_θ(x)"_s << u"π{_:θ}(x)"_s;
        QTest::newRow("braced word") << u"π_{ref} ε_{low}"_s << u"π{_:ref} ε{_:low}"_s;
        QTest::newRow("one letter without braces") << u"π_ref"_s << u"π{_:r}ef"_s;
        QTest::newRow("power of a group") << u"2^{N−1} − 1"_s << u"2{^:N−1} − 1"_s;
        // The digit is already a subscript character of its own, so the power follows as plain
        // markup and is not nested in it.
        QTest::newRow("power after a subscript character") << u"(1 − β₁^t)"_s << u"(1 − β₁{^:t})"_s;
        QTest::newRow("sup tag with a letter") << u"β₁<super>t</super>"_s << u"β₁{^:t}"_s;
        QTest::newRow("sup tag with spaces") << u"2<sup>N − 1</sup>"_s << u"2{^:N − 1}"_s;
        // A "<" in a script must not be taken for the start of a tag, neither in braces nor in a
        // tag span.
        QTest::newRow("angle bracket inside")
                << u"*y*_{<t} <sub><t</sub>"_s << u"{e:y}{_:<t} {_:<t}"_s;
        // Inner scripts repeat the markers of the outer ones, so "^_" is a subscript inside a
        // power.
        QTest::newRow("nested script drawn") << u"e^{x_θ}"_s << u"e{^:x}{^_:θ}"_s;
        QTest::newRow("nested script of a letter with a form") << u"e^{x_i}"_s << u"e{^:x}{^_:i}"_s;
        QTest::newRow("two levels down") << u"a_{b_{c_d}}"_s << u"a{_:b}{__:c}{___:d}"_s;
        // A change of style splits a script into two runs, which both keep the marker and so stay
        // at one level.
        QTest::newRow("emphasis inside a script") << u"ℝ^{*r*×in}"_s << u"ℝ{e^:r}{^:×in}"_s;
        QTest::newRow("emphasis around a script") << u"*x_θ*"_s << u"{e:x}{e_:θ}"_s;
        QTest::newRow("a script keeps the style") << u"**A_{norm}**"_s << u"{s:A}{s_:norm}"_s;
        // The closing asterisks come directly before a marker and must still close, or the
        // emphasis would run on into the script.
        QTest::newRow("emphasis closes before a script")
                << u"**ℒ**_{DPO} *y*_c|*x*"_s << u"{s:ℒ}{_:DPO} {e:y}{_:c}|{e:x}"_s;
        // Code is set aside before scripts are looked for: the same "π_θ" is literal inside the
        // backticks and a script after them.
        QTest::newRow("code span is literal")
                << u"`π_θ <sub>1</sub> *x*` π_θ"_s << u"{c:π_θ <sub>1</sub> *x*} π{_:θ}"_s;
        QTest::newRow("code inside a script") << u"x_{`a_b`}"_s << u"x{c_:a_b}"_s;
        QTest::newRow("escaped markers")
                << u"log\\_odds 2\\^8 stop\\_gradient"_s << u"log_odds 2^8 stop_gradient"_s;
        QTest::newRow("markers that open nothing")
                << u"a ^ b, x_ , x_{ y"_s << u"a ^ b, x_ , x_{ y"_s;
        // Nothing is shown for an empty script, and the letters around it join into one plain run.
        QTest::newRow("empty scripts vanish") << u"a<sub></sub>b<sup></sup>c_{}d"_s << u"abcd"_s;
        // The span ends at the first closing tag, so the second closing tag has no partner and is
        // shown.
        QTest::newRow("tag spans do not nest")
                << u"<sub>a<sub>b</sub>c</sub>"_s << u"{_:a<sub>b}c</sub>"_s;
        QTest::newRow("tag span across lines") << u"x<sub>1\n2</sub>y"_s << u"x{_:1\n2}y"_s;
        QTest::newRow("stray and malformed tags stay")
                << u"x</sup> <SUB>1</SUB> < sub>2</sub> <super>2</sup>"_s
                << u"x</sup> <SUB>1</SUB> < sub>2</sub> <super>2</sup>"_s;
        // Both signs are accepted in a script and each is shown as it was typed.
        QTest::newRow("minus sign and hyphen-minus alike")
                << u"θ_{t−1} θ_{t-1}"_s << u"θ{_:t−1} θ{_:t-1}"_s;
        // Script characters written as such are text, not markup.
        QTest::newRow("script characters in the source") << u"β₁ x²"_s << u"β₁ x²"_s;
        QTest::newRow("surrogate pairs") << u"𝒩_{𝒩1}"_s << u"𝒩{_:𝒩1}"_s;
    }

    void structure()
    {
        QFETCH(QString, markup);
        QFETCH(QString, expected);
        QCOMPARE(typeset(markup), expected);
    }

    // The hardest formulas of the articles, as the reader sees them.
    void articleFormulas_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("expected");

        // The lines are fetched from the articles, not repeated here, so the rows check the text
        // that is in use.
        const QStringList optimizer = formulaLines(optimizerArticleContent());
        const QStringList quantization = formulaLines(quantizationArticleContent());
        const QStringList adaptation = formulaLines(adaptationArticleContent());
        const auto equations = [](TrainMode mode) {
            return algorithmArticleContent(mode).math.equations;
        };
        // Some equations have several lines; the row then compares just the first one.
        const auto firstLine = [](const QString &text) { return text.section(u'\n', 0, 0); };

        // lineStarting() trims only the ends of a line, so the run of spaces before the remark in
        // brackets is part of what is compared.
        QTest::newRow("Adam first moment")
                << lineStarting(optimizer, u"*m*_t = β_1"_s)
                << u"{e:m}{_:t} = β{_:1} · {e:m}{_:t−1} + (1 − β{_:1}) · {e:g}{_:t}            "
                   "(first moment)"_s;
        // β carries a subscript and a power side by side: two runs with one marker each, not one
        // run with "_^".
        QTest::newRow("Adam bias correction")
                << lineStarting(optimizer, u"*m̂*_t"_s)
                << u"{e:m̂}{_:t} = {e:m}{_:t} ⁄ (1 − β{_:1}{^:t})                                   "
                   "(bias correction)"_s;
        QTest::newRow("Adam step")
                << lineStarting(optimizer, u"θ_t = θ_{t−1} − *lr* · *m̂*"_s)
                << u"θ{_:t} = θ{_:t−1} − {e:lr} · {e:m̂}{_:t} ⁄ (√{e:v̂}{_:t} + ε)"_s;
        QTest::newRow("Muon orthogonalised momentum")
                << lineStarting(optimizer, u"**O**_t"_s)
                << u"{s:O}{_:t} = NewtonSchulz5({e:m}{_:t})                        "
                   "(≈ orthogonalise the momentum)"_s;
        // Taken by its place in the article, so a row added before it shifts the index. Only the
        // part before the first semicolon is compared.
        QTest::newRow("quantisation range")
                << quantizationArticleContent().objective.at(2).text.section(u';', 0, 0)
                << u"{e:q}{_:max} = 2{^:N−1} − 1 and {e:q}{_:min} = −{e:q}{_:max} − 1"_s;
        QTest::newRow("affine scale") << lineStarting(quantization, u"*s*_g"_s)
                                      << u"{e:s}{_:g} = max(|{e:W}{_:g}|) ⁄ {e:q}{_:max}           "
                                         u"                       "
                                         "(positive scale)"_s;
        QTest::newRow("dequantised weight")
                << lineStarting(quantization, u"*Ŵ*_g"_s)
                << u"{e:Ŵ}{_:g} = {e:Q}{_:g} · {e:s}{_:g}                                        "
                   "       (dequantised)"_s;
        // The space after "out" keeps longer words with that beginning from matching. The
        // underscore of original_forward has to be shown and not start a subscript.
        QTest::newRow("the hook's identifiers") << lineStarting(quantization, u"out "_s)
                                                << u"out               = original_forward(self, "
                                                   "{e:x})"_s;
        // Cut before the first " be", which leaves the part of the sentence that holds the
        // symbols.
        QTest::newRow("base weight")
                << adaptationArticleContent().objective.first().text.section(u" be"_s, 0, 0)
                << u"Let {e:W}{_:0} ∈ ℝ{^:out×in}"_s;
        QTest::newRow("DoRA magnitude")
                << lineStarting(adaptation, u"*m*"_s)
                << u"{e:m}        = ‖{e:W}{_:0}‖{_:c}                        "
                   "(per-column magnitude, learnable)"_s;
        // "<t" in the last script of the sum is the case where a bracket could be mistaken for a
        // tag.
        QTest::newRow("SFT loss") << equations(TrainMode::sft).first()
                                  << u"{s:ℒ}{_:sft}(θ) = − ∑{_:t} log {e:p}{_:θ}({e:y}{_:t} | "
                                     u"prompt, {e:y}{_:<t})          "
                                     "for {e:t} ∈ completion tokens"_s;
        QTest::newRow("GRPO importance ratio")
                << firstLine(equations(TrainMode::grpo).at(2))
                << u"ratio{_:i,t} = π{_:θ}({e:y}{_:i,t}) ⁄ π{_:ref}({e:y}{_:i,t})            "
                   "(importance ratio)"_s;
        QTest::newRow("GRPO clip")
                << equations(TrainMode::grpo).at(3)
                << u"{s:ℒ}{_:clip} = − min( ratio · {e:A}, clip( ratio, 1−ε{_:low}, "
                   "1+ε{_:high} ) · {e:A} )"_s;
        // Each side has its own script, and "1−w" is one script despite the sign in it.
        QTest::newRow("online DPO loser")
                << equations(TrainMode::onlineDPO).at(1) << u"{e:y}{_:rejected} = {e:y}{_:1−w}"_s;
        QTest::newRow("PPO surrogate")
                << firstLine(equations(TrainMode::ppo).at(4))
                << u"{s:ℒ}{_:surr} = − min( ρ{_:c} · {e:A}{_:norm}, clip( ρ{_:c}, 1−ε, 1+ε ) · "
                   "{e:A}{_:norm} )"_s;
    }

    void articleFormulas()
    {
        QFETCH(QString, markup);
        QFETCH(QString, expected);
        QCOMPARE(typeset(markup), expected);
    }
};

QTEST_GUILESS_MAIN(TestMathTypesetter)
#include "tst_mathtypesetter.moc"
