#include "guide/mathtypesetter.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestMathTypesetter : public QObject
{
    Q_OBJECT

private slots:
    void richify_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no tags, markdown untouched")
                << u"**ℒ** = *x* · `code` <b>"_s << u"**ℒ** = *x* · `code` <b>"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("subscript letter") << u"KL<sub>t</sub>"_s << u"KLₜ"_s;
        QTest::newRow("comma has no form") << u"ratio<sub>i,t</sub>"_s << u"ratioᵢ,ₜ"_s;
        QTest::newRow("c has no subscript form") << u"<sub>chosen</sub>"_s << u"cₕₒₛₑₙ"_s;
        QTest::newRow("super tag, t has no superscript form")
                << u"β₁<super>t</super>"_s << u"β₁t"_s;
        QTest::newRow("sup tag: only the digit is raised") << u"2<sup>N − 1</sup>"_s << u"2N − ¹"_s;
        QTest::newRow("angle bracket inside a span") << u"<sub><t</sub>"_s << u"<ₜ"_s;
        QTest::newRow("empty span vanishes") << u"a<sub></sub>b<sup></sup>c"_s << u"abc"_s;
        QTest::newRow("spans do not nest") << u"<sub>a<sub>b</sub>c</sub>"_s << u"ₐ<ₛᵤb>bc</sub>"_s;
        QTest::newRow("a span runs across lines") << u"x<sub>1\n2\n3</sub>y"_s << u"x₁\n₂\n₃y"_s;
        QTest::newRow("unclosed opening tag stays") << u"a<sub>1 and 2"_s << u"a<sub>1 and 2"_s;
        QTest::newRow("unclosed tag, later span still converts")
                << u"<sup>1 <sub>2</sub>"_s << u"<sup>1 ₂"_s;
        QTest::newRow("stray closing tag stays") << u"x</sup> <sub>1</sub>"_s << u"x</sup> ₁"_s;
        QTest::newRow("capital tag stays") << u"<SUB>1</SUB><sub>2</sub>"_s << u"<SUB>1</SUB>₂"_s;
        QTest::newRow("space inside the brackets stays")
                << u"< sub>1</sub><sub >2</sub><sub>3</sub>"_s << u"< sub>1</sub><sub >2</sub>₃"_s;
        QTest::newRow("super closed only by the other pair's tag")
                << u"<super>2</sup><sub>1</sub>"_s << u"<super>2</sup>₁"_s;
        QTest::newRow("sup closed by the first closing tag")
                << u"<sup>1</sup>2</sup>"_s << u"¹2</sup>"_s;
        QTest::newRow("super with both closing tags ahead")
                << u"<super>n</sup>x</super>"_s << u"ⁿ</sup>x"_s;
        QTest::newRow("tags inside a code span convert too")
                << u"`(*y*<sub>1</sub>, *y*<sub>2</sub>)`"_s << u"`(*y*₁, *y*₂)`"_s;
        QTest::newRow("markdown inside a span kept")
                << u"*W*<sub>dora</sub> **V**<sup>2</sup>"_s << u"*W*dₒᵣₐ **V**²"_s;
        QTest::newRow("minus sign is not hyphen-minus")
                << u"θ<sub>t−1</sub> θ<sub>t-1</sub>"_s << u"θₜ−₁ θₜ₋₁"_s;
        QTest::newRow("combining mark: one character without a form")
                << u"<sub>m\u0302t</sub>"_s << u"m\u0302ₜ"_s;
        QTest::newRow("combining mark on the tag's bracket breaks the tag")
                << u"<sub>\u03011</sub>"_s << u"<sub>\u03011</sub>"_s;
        QTest::newRow("surrogate pairs pass through") << u"𝒩<sub>𝒩1</sub>"_s << u"𝒩𝒩₁"_s;
        QTest::newRow("text around spans kept")
                << u"*q*<sub>max</sub> = 2<sup>N − 1</sup> − 1"_s << u"*q*ₘₐₓ = 2N − ¹ − 1"_s;
    }

    void richify()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(MathTypesetter::richify(input), expected);
    }

    // Every key of both tables, through a span of each kind.
    void tables_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("subscripts") << u"<sub>0123456789+-=()aehijklmnoprstuvx</sub>"_s
                                    << u"₀₁₂₃₄₅₆₇₈₉₊₋₌₍₎ₐₑₕᵢⱼₖₗₘₙₒₚᵣₛₜᵤᵥₓ"_s;
        QTest::newRow("letters without subscript form")
                << u"<sub>bcdfgqwyzABC</sub>"_s << u"bcdfgqwyzABC"_s;
        QTest::newRow("superscripts via sup")
                << u"<sup>0123456789+-=()in</sup>"_s << u"⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁼⁽⁾ⁱⁿ"_s;
        QTest::newRow("superscripts via super")
                << u"<super>0123456789+-=()in</super>"_s << u"⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁼⁽⁾ⁱⁿ"_s;
        QTest::newRow("letters without superscript form")
                << u"<sup>aehjklmoprstuvx</sup>"_s << u"aehjklmoprstuvx"_s;
    }

    void tables()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(MathTypesetter::richify(input), expected);
    }
};

QTEST_GUILESS_MAIN(TestMathTypesetter)
#include "tst_mathtypesetter.moc"
