/*
 * Checks the built-in guide articles, one per training mode plus three on adaptation, optimizers
 * and quantization, against expected titles, setting rows, formulas and tips. The texts are
 * fetched afresh from the content functions in each test, so the tests share no state and can run
 * in any order. The free helpers reduce an article to plain strings and lists that are easy to
 * compare. Two routes check markup: leftoverMarkup looks for markers that parsing left behind, and
 * written() turns parsed text into a tagged string in which expected fragments are searched.
 */
#include "guide/state/articlecontent.h"
#include "guide/state/inlinemarkdown.h"

#include "writtentext.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The text outside its code spans.
QString outsideCode(const QString &source)
{
    // Splitting at each backtick puts text outside code at even indexes and code at odd ones: "a
    // `b` c" gives "a ", "b", " c", and the result is "a  c". The kept pieces are joined with
    // nothing between them.
    QString out;
    const QStringList parts = source.split(u'`');
    for (qsizetype i = 0; i < parts.size(); i += 2)
        out += parts.at(i);
    return out;
}

// What the reader of a rendered text would see of a markup slip: a marker that the reader did not
// consume, outside code spans ("_" and "^" only where the source escapes them, as in identifiers),
// or a script of one letter followed by more letters, which would show "π_ref" as π with a
// subscript r before "ef".
QString leftoverMarkup(const QString &source)
{
    // An empty result means nothing was found. Otherwise the string describes the first problem,
    // and callers print it as the failure message. The checks run from stray markers, to the count
    // of literal script characters, to one-letter scripts.
    const auto parsed = InlineMarkdown::parse(source);
    qsizetype scriptMarkers = 0;
    for (const auto &run : parsed.runs) {
        if (run.style & InlineMarkdown::code)
            continue;
        // Runs hold offsets into the parsed text, not into the source, so the markers tested here
        // are those that survived parsing.
        const QString text = parsed.text.sliced(run.start, run.length);
        for (const auto &marker : {u"*"_s, u"`"_s, u"<sub>"_s, u"</sub>"_s, u"<sup>"_s, u"</sup>"_s,
                                   u"<super>"_s, u"</super>"_s}) {
            if (text.contains(marker))
                return text;
        }
        // Underscores and carets are only counted here, because an escaped one is allowed to show.
        // The total over all runs is judged after the loop.
        scriptMarkers += text.count(u'_') + text.count(u'^');
    }
    // The source side must leave out code spans too, since the loop above skipped code runs. With
    // "a\_b", one literal underscore meets one escape and passes. An unconsumed marker makes the
    // first count larger, and an escape that shows no character makes it smaller, so both are
    // reported.
    const QString prose = outsideCode(source);
    if (scriptMarkers != prose.count(u"\\_"_s) + prose.count(u"\\^"_s))
        return u"a literal _ or ^ in: "_s + parsed.text;
    // A script is suspect when two letters follow its marker directly. "π_ref" is reported,
    // "π_{ref}" is not because a brace comes next, and "\_ref" is skipped because of the
    // backslash. The bound i + 2 keeps both look-ahead reads inside the string. The excerpt starts
    // up to eight characters before the marker.
    for (qsizetype i = 0; i + 2 < prose.size(); ++i) {
        if ((prose.at(i) == u'_' || prose.at(i) == u'^') && (i == 0 || prose.at(i - 1) != u'\\')
            && prose.at(i + 1).isLetter() && prose.at(i + 2).isLetter())
            return u"a one-letter script before a word: "_s
                   + prose.mid(std::max<qsizetype>(0, i - 8), 16);
    }
    return {};
}

// Expected counts for one mode's article. The rows figure is the full settings list, common rows
// included: sft has 31, which is the 28 common rows plus 3 of its own.
struct AlgorithmCase
{
    TrainMode mode;
    int rows;
    int equations;
    int tips;
};

// Drives algorithmArticle, which runs only for the modes listed here. Adding a common setting
// raises every rows figure in this table as well as the size expected in commonRows.
const AlgorithmCase algorithmCases[] = {
        {TrainMode::sft, 31, 1, 4},  {TrainMode::dpo, 33, 2, 4},
        {TrainMode::cpo, 32, 2, 3},  {TrainMode::orpo, 31, 2, 3},
        {TrainMode::grpo, 39, 6, 5}, {TrainMode::onlineDPO, 36, 3, 3},
        {TrainMode::xpo, 37, 2, 2},  {TrainMode::rlhfReinforce, 32, 2, 3},
        {TrainMode::ppo, 37, 6, 4},
};

// Returns the default of the first row whose name matches in full. A combined row such as "epsilon
// / epsilon_high" is therefore not found by asking for "epsilon". The fallback text lets a test
// expect that a row is absent, so it must stay the same as the one in onlineSettings_data.
QString defaultOf(const QList<SettingRow> &rows, const QString &setting)
{
    for (const auto &row : rows) {
        if (row.setting == setting)
            return row.defaultValue;
    }
    return u"(no such row)"_s;
}

// Turns the row kinds into words in article order, so that a test can compare the whole sequence
// as one string list.
QStringList objectiveKinds(const FoundationArticleContent &article)
{
    QStringList kinds;
    for (const auto &row : article.objective) {
        switch (row.kind) {
        case ObjectiveRow::Kind::note:
            kinds.append(u"note"_s);
            break;
        case ObjectiveRow::Kind::label:
            kinds.append(u"label"_s);
            break;
        case ObjectiveRow::Kind::formula:
            kinds.append(u"formula"_s);
            break;
        }
    }
    return kinds;
}

// Notes and labels are skipped, so the outer index counts formulas only and the inner index counts
// lines within one. The split keeps empty lines, which matters to tests that address a line by its
// position.
QList<QStringList> formulaLines(const FoundationArticleContent &article)
{
    QList<QStringList> formulas;
    for (const auto &row : article.objective) {
        if (row.kind == ObjectiveRow::Kind::formula)
            formulas.append(row.text.split(u'\n'));
    }
    return formulas;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without that ending, which then runs once per table row.
class TestArticleContent : public QObject
{
    Q_OBJECT

private slots:
    void sectionTitles()
    {
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE(algorithmArticleSectionTitles(),
                 (QStringList{u"Overview"_s, u"Intuition"_s, u"Objective (math)"_s,
                              u"What the settings change"_s, u"Dataset format"_s,
                              u"When to use it"_s, u"Tips & gotchas"_s}));
    }

    void commonRows()
    {
        const auto rows = commonSettingRows();
        // The size comes first because a failed QCOMPARE leaves the function, so the fixed
        // positions read below are known to exist. Inserting a common row before one of them
        // shifts these indexes.
        QCOMPARE(rows.size(), 28);
        QCOMPARE(rows.first().setting, u"model"_s);
        QCOMPARE(rows.first().defaultValue, u"Qwen/Qwen3-0.6B"_s);
        QCOMPARE(rows.at(24).setting, u"load_in_4bits / 6 / 8 / mxfp4"_s);
        QCOMPARE(rows.at(24).defaultValue, u"4-bit"_s);
        QCOMPARE(rows.at(26).defaultValue, u"8 / 64 / 1 / 1"_s);
        QCOMPARE(rows.last().setting, u"test / test_batches"_s);
        QCOMPARE(rows.last().defaultValue, u"false / 100"_s);
    }

    void algorithmArticle_data()
    {
        QTest::addColumn<TrainMode>("mode");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("equations");
        QTest::addColumn<int>("tips");
        // The mode's raw value names the table row, so a failure report tells which article broke.
        for (const auto &c : algorithmCases)
            QTest::newRow(qPrintable(rawValue(c.mode)))
                    << c.mode << c.rows << c.equations << c.tips;
    }

    void algorithmArticle()
    {
        QFETCH(TrainMode, mode);
        QFETCH(int, rows);
        QFETCH(int, equations);
        QFETCH(int, tips);
        const auto article = algorithmArticleContent(mode);

        const auto settings = article.settings();
        QCOMPARE(settings.size(), rows);
        // Common rows must come first, in their own order, with the mode's rows after them. For
        // sft, 31 total minus 3 specific leaves the first 28 to compare. The size check above
        // makes the subtraction meaningful.
        QCOMPARE(settings.first(rows - article.modeSpecific.size()), commonSettingRows());
        QCOMPARE(article.math.equations.size(), equations);
        QCOMPARE(article.tips.size(), tips);

        for (const auto &text : {article.overview, article.intuition, article.math.prose,
                                 article.datasetFormat, article.whenToUse})
            QVERIFY2(!text.trimmed().isEmpty(), "every section has text");
        // Every line must be a bullet. Because the split keeps empty parts, a blank line or a
        // trailing line break fails too.
        for (const auto &line : article.intuition.split(u'\n'))
            QVERIFY2(line.startsWith(u"• "_s), qPrintable(line));
        for (const auto &equation : article.math.equations)
            QVERIFY(!equation.trimmed().isEmpty());
        // A setting without a default still needs visible text, such as the "—" that
        // onlineSettings expects for reference_model_path.
        for (const auto &row : settings) {
            QVERIFY(!row.setting.isEmpty() && !row.defaultValue.isEmpty());
            QVERIFY(!row.explanation.isEmpty());
        }

        // Setting names and defaults stay out of the markup check: a name like
        // max_completion_length has bare underscores before letters and would be reported.
        QStringList texts{article.overview, article.intuition, article.math.prose,
                          article.datasetFormat, article.whenToUse};
        texts += article.math.equations;
        texts += article.tips;
        for (const auto &row : settings)
            texts.append(row.explanation);
        // The const view stops the loop from detaching the list.
        for (const auto &text : std::as_const(texts))
            QVERIFY2(leftoverMarkup(text).isEmpty(), qPrintable(leftoverMarkup(text)));
    }

    void sftArticle()
    {
        const auto article = algorithmArticleContent(TrainMode::sft);
        // The last row overall is one of the mode's own, since those follow the common rows.
        QCOMPARE(article.settings().last().setting, u"text_feature"_s);
        // Each completion token is conditioned on the prompt and the tokens before it.
        QVERIFY(written(InlineMarkdown::parse(article.math.equations.first()))
                        .contains(u"prompt, {e:y}{_:<t})"_s));
    }

    void preferenceLossVariants_data()
    {
        // The penalty is matched against the raw source, so the asterisks and braces must be
        // spelled exactly as in the article. The dpo text sets π_{ref} against π_θ on the same
        // *y*_c, while the cpo text uses π_θ alone, on *y*_r and *y*_c.
        QTest::addColumn<TrainMode>("mode");
        QTest::addColumn<QString>("dpopPenalty");
        QTest::newRow("dpo") << TrainMode::dpo << u"log π_{ref}(*y*_c|*x*) − log π_θ(*y*_c|*x*)"_s;
        QTest::newRow("cpo") << TrainMode::cpo << u"log π_θ(*y*_r|*x*) − log π_θ(*y*_c|*x*)"_s;
    }

    void preferenceLossVariants()
    {
        QFETCH(TrainMode, mode);
        QFETCH(QString, dpopPenalty);
        // The second equation holds the four variants, one per line.
        const QStringList lines = algorithmArticleContent(mode).math.equations.at(1).split(u'\n');
        QCOMPARE(lines.size(), 4);
        const QStringList labels{u"(sigmoid)"_s, u"(hinge)"_s, u"(ipo)"_s, u"(dpop)"_s};
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVERIFY2(lines.at(i).endsWith(labels.at(i)), qPrintable(lines.at(i)));
            // The first line is exempt; the later ones must continue the equation with an equals
            // sign after their indent.
            if (i > 0)
                QVERIFY2(lines.at(i).trimmed().startsWith(u'='), qPrintable(lines.at(i)));
        }
        QVERIFY(lines.at(3).contains(dpopPenalty));
    }

    void onlineSettings_data()
    {
        QTest::addColumn<TrainMode>("mode");
        QTest::addColumn<QString>("maxCompletionLength");
        QTest::addColumn<QString>("epsilon");
        QTest::addColumn<QString>("epsilonPair");
        // Must equal the fallback of defaultOf letter for letter, as it stands for a row that
        // should not exist. Thus grpo expects only the combined epsilon row, ppo only the plain
        // one, and the other modes neither.
        const QString none = u"(no such row)"_s;
        QTest::newRow("grpo") << TrainMode::grpo << u"512"_s << none << u"1e-4 / —"_s;
        QTest::newRow("onlineDPO") << TrainMode::onlineDPO << u"512"_s << none << none;
        QTest::newRow("xpo") << TrainMode::xpo << u"512"_s << none << none;
        QTest::newRow("rlhfReinforce") << TrainMode::rlhfReinforce << u"128"_s << none << none;
        QTest::newRow("ppo") << TrainMode::ppo << u"512"_s << u"0.2"_s << none;
    }

    void onlineSettings()
    {
        QFETCH(TrainMode, mode);
        QFETCH(QString, maxCompletionLength);
        QFETCH(QString, epsilon);
        QFETCH(QString, epsilonPair);
        const auto rows = algorithmArticleContent(mode).settings();
        QCOMPARE(defaultOf(rows, u"max_completion_length"_s), maxCompletionLength);
        QCOMPARE(defaultOf(rows, u"epsilon"_s), epsilon);
        QCOMPARE(defaultOf(rows, u"epsilon / epsilon_high"_s), epsilonPair);
        // Only judged modes are checked for this row; nothing is asserted about it for the others.
        if (needsJudge(mode))
            QCOMPARE(defaultOf(rows, u"judge"_s), u"Qwen/Qwen3-0.6B"_s);
        // The row has to exist and show a dash, which differs from the fallback for a missing row.
        QCOMPARE(defaultOf(rows, u"reference_model_path"_s), u"—"_s);
    }

    void judgedModesShareTheDatasetFormat()
    {
        const QString shared = algorithmArticleContent(TrainMode::onlineDPO).datasetFormat;
        QStringList others;
        // Going through all the modes means a new one is covered at once: a judged mode must reuse
        // the shared text, and any other raises the count expected below.
        for (const auto mode : allCases<TrainMode>()) {
            const QString text = algorithmArticleContent(mode).datasetFormat;
            if (needsJudge(mode))
                QCOMPARE(text, shared);
            else
                others.append(text);
        }
        QCOMPARE(others.size(), 5);
        // Five texts before and after removing duplicates proves that they all differ from one
        // another. The last check then proves that none equals the shared text.
        others.removeDuplicates();
        QCOMPARE(others.size(), 5);
        QVERIFY(!others.contains(shared));
    }

    void ppoSurrogateIsOneBlockOfTwoLines()
    {
        const auto equations = algorithmArticleContent(TrainMode::ppo).math.equations;
        // One line break means two lines. The fixed index relies on the article having at least
        // five equations; algorithmArticle expects six for ppo.
        QCOMPARE(equations.at(4).count(u'\n'), 1);
        QVERIFY(equations.at(4).startsWith(u"**ℒ**_{surr}"_s));
        QVERIFY(equations.at(4).section(u'\n', 1).trimmed().startsWith(u'='));
        // Joins the equations before and after index 4, so with six equations it visits 0 to 3 and
        // 5.
        for (const auto &equation : equations.first(4) + equations.sliced(5))
            QVERIFY(!equation.contains(u'\n'));
    }

    // Symbols in the prose are written as mathematics, not as code holding markup.
    void proseMathIsTypeset()
    {
        const QString prose = algorithmArticleContent(TrainMode::onlineDPO).math.prose;
        const QString shown = written(InlineMarkdown::parse(prose));
        QVERIFY2(shown.contains(u"({e:y}{_:1}, {e:y}{_:2})"_s), qPrintable(shown));
        QVERIFY2(shown.contains(u"{e:w} ∈ {0, 1}"_s), qPrintable(shown));
        const QString lora = written(InlineMarkdown::parse(adaptationArticleContent().intuition));
        // An exponent with mixed styling shows as neighbouring tags: in {e^:r}{^:×in} the r is
        // tagged differently from the rest, though both are raised.
        QVERIFY2(lora.contains(u"{e:A} ∈ ℝ{e^:r}{^:×in}, {e:B} ∈ ℝ{^:out×}{e^:r} and"_s),
                 qPrintable(lora));
    }

    void foundationArticle_data()
    {
        // The header column holds title, subtitle and symbol in that order, and settings are
        // written as name=default. The line counts need one entry for each "formula" in the
        // objective column.
        QTest::addColumn<FoundationArticleContent>("article");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("objective");
        QTest::addColumn<QList<int>>("formulaLineCounts");
        QTest::addColumn<QString>("choiceTitle");

        // The three formulas have 4, 5 and 1 lines. The last is the single-line one that
        // formulaIndent exempts from indentation.
        QTest::newRow("adaptation")
                << adaptationArticleContent()
                << QStringList{u"Adaptation methods"_s, u"Which tensors receive gradients"_s,
                               u"square.stack.3d.up"_s}
                << QStringList{u"train_type=lora"_s,
                               u"lora_parameters.rank=8"_s,
                               u"lora_parameters.scale=20.0"_s,
                               u"lora_parameters.dropout=0.0"_s,
                               u"num_layers=16"_s,
                               u"resume_adapter_file=—"_s,
                               u"fuse=true"_s}
                << QStringList{u"note"_s,    u"label"_s, u"formula"_s, u"note"_s,   u"label"_s,
                               u"formula"_s, u"note"_s,  u"label"_s,   u"formula"_s}
                << QList<int>{4, 5, 1} << u"When to use which"_s;
        QTest::newRow("optimizers")
                << optimizerArticleContent()
                << QStringList{u"Optimizers"_s, u"How gradients become weight updates"_s,
                               u"function"_s}
                << QStringList{u"optimizer=adamw"_s,
                               u"learning_rate=1e-5"_s,
                               u"lr_schedule=—"_s,
                               u"optimizer_config.adam={}"_s,
                               u"optimizer_config.adamw={}"_s,
                               u"optimizer_config.muon={}"_s}
                << QStringList{u"note"_s,    u"label"_s, u"formula"_s, u"note"_s,    u"label"_s,
                               u"formula"_s, u"note"_s,  u"label"_s,   u"formula"_s, u"note"_s}
                << QList<int>{5, 2, 4} << u"When to use which"_s;
        // The 6 counts an empty line inside the second formula, at index 3, which formulaIndent
        // checks separately.
        QTest::newRow("quantization")
                << quantizationArticleContent()
                << QStringList{u"Quantization & QAT"_s,
                               u"Loading the base model in low precision, and training against "
                               "quantised weights"_s,
                               u"cpu"_s}
                << QStringList{u"load_in_4bits=false"_s, u"load_in_6bits=false"_s,
                               u"load_in_8bits=false"_s, u"load_in_mxfp4=false"_s,
                               u"qat_enable=false"_s,    u"qat_bits=8"_s,
                               u"qat_group_size=64"_s,   u"qat_start_step=1"_s,
                               u"qat_interval=1"_s}
                << QStringList{u"label"_s,   u"formula"_s, u"note"_s,    u"label"_s,
                               u"formula"_s, u"label"_s,   u"formula"_s, u"note"_s}
                << QList<int>{4, 6, 3} << u"Which to pick"_s;
    }

    void foundationArticle()
    {
        QFETCH(FoundationArticleContent, article);
        QFETCH(QStringList, header);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, objective);
        QFETCH(QList<int>, formulaLineCounts);
        QFETCH(QString, choiceTitle);

        QCOMPARE((QStringList{article.title, article.subtitle, article.symbol}), header);
        QStringList rows;
        // Joining name and default lets a single list comparison cover names, defaults, order and
        // number of rows.
        for (const auto &row : article.settings)
            rows.append(row.setting + u'=' + row.defaultValue);
        QCOMPARE(rows, settings);
        QCOMPARE(objectiveKinds(article), objective);
        QList<int> lineCounts;
        for (const auto &lines : formulaLines(article))
            lineCounts.append(lines.size());
        QCOMPARE(lineCounts, formulaLineCounts);
        QCOMPARE(article.choiceTitle, choiceTitle);
        QCOMPARE(article.tips.size(), 4);

        for (const auto &text : {article.intuition, article.choice}) {
            for (const auto &line : text.split(u'\n'))
                QVERIFY2(line.startsWith(u"• "_s), qPrintable(line));
        }
        // Unlike the settings names, all objective rows are included here, so notes, labels and
        // whole multi-line formulas go through the markup check.
        QStringList texts{article.overview, article.intuition, article.choice};
        for (const auto &row : article.objective)
            texts.append(row.text);
        texts += article.tips;
        for (const auto &row : article.settings)
            texts.append(row.explanation);
        for (const auto &text : std::as_const(texts))
            QVERIFY2(leftoverMarkup(text).isEmpty(), qPrintable(leftoverMarkup(text)));
    }

    // Lines of the multi-line blocks are indented by four spaces; an empty line stays empty.
    void formulaIndent()
    {
        for (const auto &article : {adaptationArticleContent(), optimizerArticleContent(),
                                    quantizationArticleContent()}) {
            for (const auto &lines : formulaLines(article)) {
                // A formula of one line carries no indent, as the exact comparison after the loops
                // shows.
                if (lines.size() == 1)
                    continue;
                // The fifth character must not be a space, so a deeper indent fails just as a
                // shallower one does.
                for (const auto &line : lines)
                    QVERIFY2(line.isEmpty() || (line.startsWith(u"    "_s) && !line.at(4).isSpace()),
                             qPrintable(line));
            }
        }
        QCOMPARE(formulaLines(adaptationArticleContent()).last(), QStringList{u"*y* = *W* · *x*"_s});
        // A null QString equals an empty one, so this asserts that the fourth line of the second
        // formula is blank.
        QCOMPARE(formulaLines(quantizationArticleContent()).at(1).at(3), QString());
    }

    void typesetFormulas_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shows");
        // In the rows below the first index picks the formula and the second its line, both from
        // zero. Blank lines count: quantization.at(1).at(5) is the last of six lines, after the
        // blank one at index 3. Adding or moving a line in an article therefore changes which text
        // a row tests.
        const auto adaptation = formulaLines(adaptationArticleContent());
        const auto optimizer = formulaLines(optimizerArticleContent());
        const auto quantization = formulaLines(quantizationArticleContent());
        QTest::newRow("LoRA output")
                << adaptation.at(0).at(3) << u"({e:W}{_:0} + Δ{e:W}) · {e:x}"_s;
        QTest::newRow("DoRA magnitude") << adaptation.at(1).at(2) << u"‖{e:W}{_:0}‖{_:c}"_s;
        QTest::newRow("DoRA weight")
                << adaptation.at(1).at(3) << u"{e:W}{_:dora} = {e:m} · {s:V} ⁄ ‖{s:V}‖"_s;
        QTest::newRow("Adam bias correction") << optimizer.at(0).at(2) << u"(1 − β{_:1}{^:t})"_s;
        // The square is expected as the character ² itself, not as a superscript tag, unlike the
        // exponent t in the row above.
        QTest::newRow("Adam second moment") << optimizer.at(0).at(1) << u"{e:g}{_:t}²"_s;
        QTest::newRow("previous step") << optimizer.at(0).at(4) << u"θ{_:t} = θ{_:t−1} − {e:lr}"_s;
        QTest::newRow("Muon update") << optimizer.at(2).at(3) << u"{e:lr} · scale · {s:O}{_:t}"_s;
        QTest::newRow("affine scale") << quantization.at(0).at(1) << u"⁄ {e:q}{_:max}"_s;
        QTest::newRow("fake quantise gradient")
                << quantization.at(1).at(5) << u"∂{s:ℒ} ⁄ ∂{e:W} = ∂{s:ℒ} ⁄ ∂{e:Ŵ}"_s;
    }

    void typesetFormulas()
    {
        QFETCH(QString, source);
        QFETCH(QString, shows);
        // Each line is parsed on its own, and the expected piece may stand anywhere in it, so
        // indentation and the rest of the formula do not matter.
        const QString text = written(InlineMarkdown::parse(source));
        QVERIFY2(text.contains(shows), qPrintable(text));
    }
};

// Uses a core application without a GUI, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestArticleContent)
#include "tst_articlecontent.moc"
