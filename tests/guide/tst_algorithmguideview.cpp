/*
 * Tests the algorithm guide: cards that choose an article, the articles themselves, and the
 * typesetting of their formulas. Most tests build a JobSettings first and a view or article on it,
 * act on child widgets found by object name or type, then compare the view's selection, its open
 * article and the stored training configuration. Formula tests read the text document behind an
 * InlineTextView rather than pixels. The last tests save pictures for a person to look at,
 * checking along the way that the formula fonts have their letters and that article texts are not
 * cut off.
 */
#include "guide/algorithmguideview.h"
#include "support/grabs.h"

#include "controls/infopill.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "guide/algorithmarticle.h"
#include "guide/articleblocks.h"
#include "guide/foundationarticles.h"
#include "guide/guidecards.h"
#include "guide/inlinetextview.h"
#include "guide/mathblock.h"
#include "store/jobsettings.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Fields other than these two keep the defaults of TrainingConfig, so two configurations made here
// differ in mode and data alone.
TrainingConfig configWith(TrainMode mode, const QString &data)
{
    TrainingConfig config;
    config.trainMode = mode;
    config.data = data;
    return config;
}

// Returns every outlined card rather than the first, so that callers can check that exactly one is
// outlined and catch an old outline left behind after a new choice.
QList<GuideCard *> outlinedCards(const AlgorithmGuideView &view)
{
    QList<GuideCard *> outlined;
    for (GuideCard *card : view.findChildren<GuideCard *>()) {
        if (card->isSelected())
            outlined.append(card);
    }
    return outlined;
}

// The click is sent straight to the card, so the view need not be shown. A failed QVERIFY2 returns
// from this helper only: the test is marked as failed, but its caller goes on to its next line.
void tap(AlgorithmGuideView &view, const QString &cardName)
{
    auto *card = view.findChild<GuideCard *>(cardName);
    QVERIFY2(card, qPrintable(cardName));
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, 20));
}

// The texts keep the order in which the pills are found, and callers compare whole lists, so a
// changed order of badges fails as well as a missing or extra one.
QStringList badgesOf(const AlgorithmGuideView &view, TrainMode mode)
{
    QStringList texts;
    auto *card = view.findChild<GuideCard *>(u"guide.card."_s + rawValue(mode));
    for (InfoPill *pill : card->findChildren<InfoPill *>())
        texts.append(pill->text());
    return texts;
}

// A run of text as the view draws it: its size, and how far its baseline is raised (in pixels,
// negative when lowered).
struct DrawnRun
{
    QString text;
    int pixelSize = 0;
    double raise = 0;
};

// Walks the document block by block and fragment by fragment. A fragment is a stretch of text with
// one character format, so each change of size, face or baseline starts a new entry. Sizes are
// read in pixels; a font set in points would report -1 here.
QList<DrawnRun> drawnRuns(const InlineTextView &view)
{
    QList<DrawnRun> runs;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            const QFont font = format.font();
            // The baseline offset is a percentage of the font's height: an offset of 25 on a font
            // 20 pixels high raises the text by 5.
            const double raise = format.baselineOffset() * QFontMetricsF(font).height() / 100;
            runs.append({fragment.fragment().text(), font.pixelSize(), raise});
        }
    }
    return runs;
}

// The article at a given width on the window's base colour, grabbed to <build>/grabs/<name>.png.
void grabArticle(QWidget *article, int width, const QString &name)
{
    QWidget stage;
    QPalette palette = stage.palette();
    palette.setColor(QPalette::Window, Theme::color(Theme::Color::windowBase));
    stage.setPalette(palette);
    stage.setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(&stage);
    layout->setContentsMargins(16, 16, 16, 16);
    // The layout hands the article to the stage, which deletes it on return. Callers can therefore
    // pass a new article and forget it.
    layout->addWidget(article);
    // The 32 are the two side margins of 16, so an article asked for at 900 gets 900 on a stage of
    // 932. The height has to be worked out for that width because wrapped text grows taller as it
    // gets narrower.
    const int height = layout->totalHeightForWidth(width + 32);
    stage.setFixedSize(width + 32, height);
    stage.show();
    // Lets the pending show and layout events run, so that the grab and the height checks below
    // see the final geometry.
    QApplication::processEvents();
    QVERIFY(stage.grab().save(grabPath(u"guide-"_s + name)));
    // The formulas again, at full size, to look at closely.
    if (auto *block = stage.findChild<MathBlock *>()) {
        // Grabs the parent of the first formula, which brings in whatever else stands in the same
        // container.
        QVERIFY(block->parentWidget()->grab().save(grabPath(u"guide-"_s + name + u"-math"_s)));
    }
    // Nothing is cut off: every text got at least the height it asks for at its width.
    for (auto *text : stage.findChildren<InlineTextView *>()) {
        // Hidden texts are passed over, since a layout gives them no room and their height says
        // nothing.
        if (text->isVisible())
            QVERIFY2(text->height() >= text->heightForWidth(text->width()),
                     qPrintable(name + u": "_s + text->markup().left(60)));
    }
}

} // namespace

class TestAlgorithmGuideView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots and skips them if it fails. The theme goes on
    // first because the tests below measure text, and the font check names the package to install
    // instead of leaving many puzzling size failures.
    void initTestCase()
    {
        Theme::apply(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        QVERIFY2(QFontMetrics(QApplication::font()).inFontUcs4('A'), "install fonts-dejavu-core");
    }

    void opensOnTheConfiguredAlgorithm_data()
    {
        QTest::addColumn<TrainMode>("mode");
        // Takes whatever mode a fresh TrainingConfig holds, so this row keeps up when the default
        // changes.
        QTest::newRow("default configuration") << TrainingConfig().trainMode;
        QTest::newRow("grpo") << TrainMode::grpo;
    }

    void opensOnTheConfiguredAlgorithm()
    {
        QFETCH(TrainMode, mode);
        JobSettings settings;
        // The configuration is stored before the view is made, as the checks look at what the view
        // opens on without a click. Selection, outlined card and article must all name the same
        // mode.
        settings.setTraining(configWith(mode, defaultDataset(mode)));
        AlgorithmGuideView view(settings);
        QCOMPARE(view.selection(), GuideSelection::forMode(mode));
        const auto outlined = outlinedCards(view);
        QCOMPARE(outlined.size(), 1);
        QCOMPARE(outlined.first()->objectName(), u"guide.card."_s + rawValue(mode));
        auto *article = qobject_cast<AlgorithmArticle *>(view.article());
        // The cast gives null if another kind of article is open, so this must come before the
        // article is used.
        QVERIFY(article);
        QCOMPARE(article->mode(), mode);
    }

    // What a tap on an algorithm card leaves in the training configuration.
    void algorithmCardWritesTheConfiguration_data()
    {
        QTest::addColumn<TrainMode>("configured");
        QTest::addColumn<QString>("data");
        QTest::addColumn<TrainMode>("tapped");
        QTest::addColumn<QString>("expectedData");
        QTest::newRow("built-in dataset follows")
                << TrainMode::sft << defaultDataset(TrainMode::sft) << TrainMode::orpo
                << defaultDataset(TrainMode::orpo);
        QTest::newRow("user dataset stays") << TrainMode::sft << u"/home/me/my-data.jsonl"_s
                                            << TrainMode::ppo << u"/home/me/my-data.jsonl"_s;
        QTest::newRow("data/ counts as built-in")
                << TrainMode::dpo << u"data/"_s << TrainMode::xpo << defaultDataset(TrainMode::xpo);
        // The tapped card is the one already configured, so the mode does not change. The dataset
        // belongs to another mode, and the click must still replace it with the card's own.
        QTest::newRow("same card, another mode's dataset")
                << TrainMode::cpo << defaultDataset(TrainMode::grpo) << TrainMode::cpo
                << defaultDataset(TrainMode::cpo);
    }

    void algorithmCardWritesTheConfiguration()
    {
        QFETCH(TrainMode, configured);
        QFETCH(QString, data);
        QFETCH(TrainMode, tapped);
        QFETCH(QString, expectedData);
        JobSettings settings;
        TrainingConfig before = configWith(configured, data);
        // A field the click has no business with. It is carried into the expected configuration
        // below, so losing it would fail the full comparison.
        before.learningRate = 3e-5;
        settings.setTraining(before);
        AlgorithmGuideView view(settings);
        view.resize(1000, 800);

        // The pointer and a screen reader are told both things the click does.
        const auto *card = view.findChild<GuideCard *>(u"guide.card."_s + rawValue(tapped));
        for (const QString &said : {card->toolTip(), card->accessibleDescription()}) {
            QVERIFY2(said.contains(title(tapped) + u" article"_s)
                             && said.contains(u"algorithm of the Train screen"_s),
                     qPrintable(said));
        }
        tap(view, u"guide.card."_s + rawValue(tapped));
        QCOMPARE(view.selection(), GuideSelection::forMode(tapped));
        QCOMPARE(settings.training().trainMode, tapped);
        QCOMPARE(settings.training().data, expectedData);
        // Starts from a copy of the old configuration and changes only mode and dataset. Comparing
        // whole objects then covers the other fields without listing them.
        TrainingConfig expected = before;
        expected.trainMode = tapped;
        expected.data = expectedData;
        QVERIFY2(settings.training() == expected, "nothing else of the configuration changes");
        QCOMPARE(qobject_cast<AlgorithmArticle *>(view.article())->mode(), tapped);
    }

    // The whole card is the click target, its badges ("Reference", "Judge") included.
    void clickOnABadgeAppliesItsCard()
    {
        JobSettings settings;
        settings.setTraining(configWith(TrainMode::sft, u"data/"_s));
        AlgorithmGuideView view(settings);
        view.resize(1000, 800);
        view.show();
        // Waiting for exposure gives the badge its laid-out size and place, so that the centre of
        // its rectangle is a real point on it.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *card = view.findChild<GuideCard *>(u"guide.card."_s + rawValue(TrainMode::dpo));
        auto *badge = card->findChild<InfoPill *>(u"card.badge"_s);
        QVERIFY(badge);
        // The click goes to the badge and not to the card, so the test passes only if the badge
        // lets it through to the card around it.
        QTest::mouseClick(badge, Qt::LeftButton, {}, badge->rect().center());
        QCOMPARE(settings.training().trainMode, TrainMode::dpo);
        QCOMPARE(view.selection(), GuideSelection::forMode(TrainMode::dpo));
    }

    void foundationCardShowsItsArticleAlone()
    {
        JobSettings settings;
        settings.setTraining(configWith(TrainMode::dpo, u"data/"_s));
        const TrainingConfig before = settings.training();
        {
            // The inner scope destroys this view before the next one is made. Only the settings
            // live on, so a foundation topic could be remembered only by way of them.
            AlgorithmGuideView view(settings);
            view.resize(1000, 800);
            // The order matters at the end: quantization is tapped last, and the check after the
            // loop expects its article to be the open one.
            const std::pair<const char *, GuideSelection::Kind> topics[] = {
                    {"adaptation", GuideSelection::Kind::adaptation},
                    {"optimizers", GuideSelection::Kind::optimizers},
                    {"quantization", GuideSelection::Kind::quantization},
            };
            for (const auto &[name, kind] : topics) {
                tap(view, u"guide.foundation."_s + QLatin1StringView(name));
                QCOMPARE(view.selection(), GuideSelection::forTopic(kind));
                const auto outlined = outlinedCards(view);
                QCOMPARE(outlined.size(), 1);
                QCOMPARE(outlined.first()->objectName(),
                         u"guide.foundation."_s + QLatin1StringView(name));
                QCOMPARE(view.article()->objectName(),
                         u"guide.article."_s + QLatin1StringView(name));
            }
            QVERIFY(qobject_cast<QuantizationArticle *>(view.article()));
            // Compared after all three taps, so a change made by any of them shows up, unless a
            // later tap undid it.
            QVERIFY(settings.training() == before);
        }
        // Coming back opens on the configured algorithm again.
        AlgorithmGuideView again(settings);
        QCOMPARE(again.selection(), GuideSelection::forMode(TrainMode::dpo));
    }

    // The lists are exact, order included: "Reference" stands before "QAT" or "Judge". The cases
    // cover a card without badges, with one and with two.
    void badges()
    {
        JobSettings settings;
        AlgorithmGuideView view(settings);
        QCOMPARE(badgesOf(view, TrainMode::sft), QStringList{u"QAT"_s});
        QCOMPARE(badgesOf(view, TrainMode::cpo), QStringList{});
        QCOMPARE(badgesOf(view, TrainMode::dpo), (QStringList{u"Reference"_s, u"QAT"_s}));
        QCOMPARE(badgesOf(view, TrainMode::grpo), QStringList{u"Reference"_s});
        for (const TrainMode mode :
             {TrainMode::onlineDPO, TrainMode::xpo, TrainMode::rlhfReinforce, TrainMode::ppo})
            QCOMPARE(badgesOf(view, mode), (QStringList{u"Reference"_s, u"Judge"_s}));
    }

    // Checks both sides of each threshold: 492 is the first width with two columns and 744 the
    // first with three, while one pixel less drops a column. The grid is empty here, so the answer
    // depends on the width and not on the cards.
    void gridColumns()
    {
        CardGrid grid;
        QCOMPARE(grid.columnCount(491), 1);
        QCOMPARE(grid.columnCount(492), 2);
        QCOMPARE(grid.columnCount(743), 2);
        QCOMPARE(grid.columnCount(744), 3);
    }

    // Every algorithm article shows its header and the seven sections in order, its full
    // settings table and one formula block per equation.
    void algorithmArticleLayout_data()
    {
        QTest::addColumn<TrainMode>("mode");
        // One row per mode from the full list, so a newly added mode is tested without a change
        // here.
        for (const TrainMode mode : allCases<TrainMode>())
            QTest::newRow(qPrintable(rawValue(mode))) << mode;
    }

    void algorithmArticleLayout()
    {
        // The article is neither shown nor given a view; its child widgets exist once it is
        // constructed, and only their kinds, order and contents are checked.
        QFETCH(TrainMode, mode);
        AlgorithmArticle article(mode);
        const auto content = algorithmArticleContent(mode);
        QStringList titles;
        for (auto *section : article.findChildren<ArticleSection *>())
            titles.append(section->title());
        QCOMPARE(titles, algorithmArticleSectionTitles());
        const auto tables = article.findChildren<SettingsTable *>();
        QCOMPARE(tables.size(), 1);
        QCOMPARE(tables.first()->rows(), content.settings());
        const auto blocks = article.findChildren<MathBlock *>();
        // The sizes are compared first because a mismatch ends the test there, which keeps the
        // index in the loop below within both lists. The loop then also fixes the order of the
        // formulas.
        QCOMPARE(blocks.size(), content.math.equations.size());
        for (qsizetype i = 0; i < blocks.size(); ++i)
            QCOMPARE(blocks.at(i)->source(), content.math.equations.at(i));
    }

    void foundationArticleLayout()
    {
        JobSettings settings;
        const std::pair<QWidget *, FoundationArticleContent> articles[] = {
                {new AdaptationArticle(&settings), adaptationArticleContent()},
                {new OptimizerArticle(&settings), optimizerArticleContent()},
                {new QuantizationArticle(&settings), quantizationArticleContent()},
        };
        for (const auto &[article, content] : articles) {
            // The articles have no parent, so each is owned here and deleted at the end of its
            // turn, while the settings it was given still exist.
            std::unique_ptr<QWidget> owner(article);
            QStringList titles;
            for (auto *section : article->findChildren<ArticleSection *>())
                titles.append(section->title());
            // Three of the titles are fixed, and the third comes from the article's own content.
            QCOMPARE(titles, (QStringList{u"Overview"_s, u"Intuition"_s, content.choiceTitle,
                                          u"Tips & gotchas"_s}));
            QCOMPARE(article->findChild<SettingsTable *>()->rows(), content.settings);
            qsizetype formulas = 0;
            // The comparison adds 1 for a formula row and 0 for any other, giving the number of
            // formula blocks expected.
            for (const auto &row : content.objective)
                formulas += row.kind == ObjectiveRow::Kind::formula;
            QCOMPARE(article->findChildren<MathBlock *>().size(), formulas);
        }
    }

    // Scripts are drawn by the view: smaller than the text and off its baseline, one level inside
    // another smaller and further off. Every subscript alike, whether or not its letters have a
    // Unicode subscript form ("max" has, "ag" has not).
    void scriptsAreDrawnSmallerOffTheBaseline()
    {
        InlineTextView view(u"2^{N−1} − 1, *q*_{max}, x_{ag^{b}}"_s);
        view.setTextFont(formulaFont());
        const QList<DrawnRun> runs = drawnRuns(view);
        QStringList texts;
        for (const DrawnRun &run : runs)
            texts.append(run.text);
        // Each change of format begins a new run, which gives eight, numbered 0 to 7. The italic
        // "q" is a run of its own even though it sits on the baseline like its neighbours.
        QCOMPARE(texts, (QStringList{u"2"_s, u"N−1"_s, u" − 1, "_s, u"q"_s, u"max"_s, u", x"_s,
                                     u"ag"_s, u"b"_s}));
        const int body = formulaFont().pixelSize();
        // These four are "2", " − 1, ", "q" and ", x", the body text: full size and not raised at
        // all.
        for (const int i : {0, 2, 3, 5}) {
            QCOMPARE(runs.at(i).pixelSize, body);
            QCOMPARE(runs.at(i).raise, 0.0);
        }
        QVERIFY(runs.at(1).pixelSize < body && runs.at(1).raise > 0);
        QVERIFY(runs.at(4).pixelSize < body && runs.at(4).raise < 0);
        // "ag" must match "max" in size and depth, although only the letters of "max" have Unicode
        // subscript forms. Substituting characters where they exist would make the two differ.
        QCOMPARE(runs.at(6).pixelSize, runs.at(4).pixelSize);
        QCOMPARE(runs.at(6).raise, runs.at(4).raise);
        // "b" is a superscript inside the subscript "ag". It is compared with "ag" and not with
        // the body's baseline, as it may still lie below that.
        QVERIFY(runs.at(7).pixelSize < runs.at(6).pixelSize && runs.at(7).raise > runs.at(6).raise);
        // The shown text carries no trace of the scripts: letters simply follow one another, so
        // 2^{N−1} reads as "2N−1".
        QCOMPARE(view.shownText(), u"2N−1 − 1, qmax, xagb"_s);

        // The frame leaves room for what sticks out above the first line and below the last.
        InlineTextView plain(u"2N − 1"_s);
        plain.setTextFont(formulaFont());
        InlineTextView power(u"2^{N−1}"_s);
        power.setTextFont(formulaFont());
        InlineTextView index(u"y_{g}"_s);
        index.setTextFont(formulaFont());
        QVERIFY(power.heightForWidth(400) > plain.heightForWidth(400));
        QVERIFY(index.heightForWidth(400) > plain.heightForWidth(400));
    }

    // The Adam update of the optimizer article: every script of it, in order, as drawn.
    void formulasAreTypeset()
    {
        AlgorithmArticle grpo(TrainMode::grpo);
        for (const MathBlock *block : grpo.findChildren<MathBlock *>()) {
            const QString shown = block->shownText();
            // These are the characters of the markup. One left in the shown text means that some
            // piece of a formula was not parsed.
            for (const QChar marker : u"_^{}*`<"_s)
                QVERIFY2(!shown.contains(marker), qPrintable(shown));
        }
        OptimizerArticle optimizers(nullptr);
        const auto *adam = optimizers.findChildren<MathBlock *>().first();
        // Four line breaks make five lines, one for each row of the expected list below.
        QCOMPARE(adam->shownText().count(u'\n'), 4);
        QStringList scripts;
        // Runs on the baseline are dropped. The rest are written with "^" when raised and "_" when
        // lowered, so that one list checks text, direction and order together.
        for (const DrawnRun &run : drawnRuns(*adam->findChild<InlineTextView *>()))
            if (run.raise != 0)
                scripts.append((run.raise > 0 ? u"^"_s : u"_"_s) + run.text);
        // The first row reads m_t = β_1 · m_{t−1} + (1 − β_1) · g_t from left to right, giving t,
        // 1, t−1, 1, t. In the third and fourth rows β carries both an index and a power, which
        // come as two runs, the index first.
        const QStringList expected{u"_t"_s, u"_1"_s,   u"_t−1"_s, u"_1"_s, u"_t"_s, // m
                                   u"_t"_s, u"_2"_s,   u"_t−1"_s, u"_2"_s, u"_t"_s, // v
                                   u"_t"_s, u"_t"_s,   u"_1"_s,   u"^t"_s,          // m̂
                                   u"_t"_s, u"_t"_s,   u"_2"_s,   u"^t"_s,          // v̂
                                   u"_t"_s, u"_t−1"_s, u"_t"_s,   u"_t"_s};         // θ
        QCOMPARE(scripts, expected);
        QVERIFY(adam->shownText().contains(u"mt = β1 · mt−1 + (1 − β1) · gt"_s));
    }

    // Ctrl+C on a selected formula puts it on the clipboard with its scripts written as typed,
    // as the middle button's selection does.
    void copiedFormulaKeepsItsScripts()
    {
        MathBlock block(u"*A*_t = *R* − β · KL_t"_s);
        block.resize(400, 80);
        block.show();
        QVERIFY(QTest::qWaitForWindowExposed(&block));
        auto *formula = block.findChild<InlineTextView *>(u"math.formula"_s);
        QVERIFY(formula);
        // The key presses go to the formula, so it takes the focus first. Ctrl+A then selects the
        // whole formula for Ctrl+C to copy.
        formula->setFocus();
        QTest::keyClick(formula, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(formula, Qt::Key_C, Qt::ControlModifier);
        // The asterisks for italics are gone but the underscores stay, so "A_t" does not turn into
        // "At" when pasted elsewhere.
        QCOMPARE(QGuiApplication::clipboard()->text(), u"A_t = R − β · KL_t"_s);
        QCOMPARE(formula->copiedText(), u"A_t = R − β · KL_t"_s);
    }

    // A setting's name and default are never broken inside a word; the explanation reads its
    // Markdown and mathematics like prose.
    void settingsTableCells()
    {
        const QList<SettingRow> rows{
                {u"gradient_accumulation_steps"_s, u"Qwen/Qwen3-0.6B"_s,
                 u"The effective batch is `batch_size · gradient_accumulation_steps`."_s},
                {u"lora_parameters.dropout"_s, u"0.8 / 0.95 / 20 / 0.0"_s,
                 u"The update is (α ⁄ *r*) · *B* · *A*, added to *W*_0 · *x*."_s},
        };
        QWidget stage;
        auto *layout = new QVBoxLayout(&stage);
        auto *table = new SettingsTable(rows, 180);
        layout->addWidget(table);
        stage.resize(900, 400);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));

        // A name broken inside a word would take more than one line. Cells of a single line are
        // collected, and each listed word must be the whole text of one. The default "0.8 / 0.95 /
        // 20 / 0.0" is not listed, as it may wrap at its spaces.
        QStringList oneLine;
        for (const auto *cell : table->findChildren<WrappedLabel *>()) {
            if (cell->shownLineCount() == 1)
                oneLine.append(cell->text());
        }
        for (const QString &word :
             {u"gradient_accumulation_steps"_s, u"Qwen/Qwen3-0.6B"_s, u"lora_parameters.dropout"_s})
            QVERIFY2(oneLine.contains(word), qPrintable(oneLine.join(u" | "_s)));

        const auto explanations = table->findChildren<InlineTextView *>(u"settings.explanation"_s);
        QCOMPARE(explanations.size(), 2);
        QCOMPARE(explanations.at(0)->shownText(),
                 u"The effective batch is batch_size · gradient_accumulation_steps."_s);
        QCOMPARE(explanations.at(1)->shownText(),
                 u"The update is (α ⁄ r) · B · A, added to W0 · x."_s);
        const QList<DrawnRun> runs = drawnRuns(*explanations.at(0));
        // Three runs: the words before the code, the code itself and the full stop. The size is
        // tested first so that the index after it is valid.
        QVERIFY(runs.size() == 3
                && runs.at(1).text == u"batch_size · gradient_accumulation_steps"_s);
        QVERIFY(runs.at(1).pixelSize < runs.at(0).pixelSize); // the code face
    }

    // The page scrolls exactly to the bottom of the article: no empty screens below it, at any
    // width the window goes through, whichever article is open.
    void pageEndsAtTheArticle_data()
    {
        QTest::addColumn<QString>("card");
        QTest::newRow("grpo") << u"guide.card.grpo"_s;
        QTest::newRow("quantization") << u"guide.foundation.quantization"_s;
    }

    void pageEndsAtTheArticle()
    {
        QFETCH(QString, card);
        JobSettings settings;
        AlgorithmGuideView view(settings);
        view.resize(1100, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        tap(view, card);
        QWidget *page = view.scrollArea()->widget();
        // The page's bottom margin is all that may lie below the article.
        const int margin = page->layout()->contentsMargins().bottom();
        // Asks the view for the article on every call and maps its bottom edge into the page's
        // coordinates, so the result follows each new layout.
        const auto pageEnd = [&] {
            QWidget *article = view.article();
            return article->mapTo(page, QPoint(0, article->height())).y() + margin;
        };
        // What is not yet as it should be: the page longer or shorter than the article, or a
        // text shorter than it needs.
        const auto unsettled = [&] {
            // Returns a message instead of true or false, so that a comparison that times out
            // prints which height was wrong and by how much.
            if (page->height() != pageEnd())
                return u"page %1 high, article ends at %2"_s.arg(page->height()).arg(pageEnd());
            for (auto *text : view.article()->findChildren<InlineTextView *>()) {
                if (text->height() < text->heightForWidth(text->width()))
                    return u"%1 high, wants %2: %3"_s.arg(text->height())
                            .arg(text->heightForWidth(text->width()))
                            .arg(text->markup().left(50));
            }
            return QString();
        };
        // Goes from wide to narrow, to wider than at first, and back to a middle width. The page
        // thus has to shrink as well as grow, where a height kept from a narrower width would
        // leave empty space.
        for (const int width : {1100, 520, 1400, 900}) {
            view.resize(width, 800);
            // Heights settle over several rounds of layout, so the comparison is retried while
            // events run instead of being made once after the resize.
            QTRY_COMPARE(unsettled(), QString());
        }
    }

    // Every formula of the articles beside its source, one table per article, for a person to
    // compare: the mathematics notes and prose around the formulas too.
    void grabFormulaTable()
    {
        QList<std::pair<QString, QList<std::pair<bool, QString>>>> articles; // (is formula, source)
        for (const TrainMode mode : allCases<TrainMode>()) {
            const AlgorithmMath math = algorithmArticleContent(mode).math;
            // Each article's list opens with the prose, marked as no formula, followed by its
            // equations in order.
            QList<std::pair<bool, QString>> rows{{false, math.prose}};
            for (const QString &equation : math.equations)
                rows.append({true, equation});
            articles.append({rawValue(mode), rows});
        }
        const std::pair<QString, FoundationArticleContent> foundations[] = {
                {u"adaptation"_s, adaptationArticleContent()},
                {u"optimizers"_s, optimizerArticleContent()},
                {u"quantization"_s, quantizationArticleContent()},
        };
        for (const auto &[name, content] : foundations) {
            QList<std::pair<bool, QString>> rows;
            for (const ObjectiveRow &row : content.objective)
                rows.append({row.kind == ObjectiveRow::Kind::formula, row.text});
            articles.append({name, rows});
        }

        for (const auto &[name, rows] : std::as_const(articles)) {
            QWidget stage;
            QPalette palette = stage.palette();
            palette.setColor(QPalette::Window, Theme::color(Theme::Color::windowBase));
            stage.setPalette(palette);
            stage.setAutoFillBackground(true);
            auto *grid = new QGridLayout(&stage);
            grid->setHorizontalSpacing(16);
            grid->setVerticalSpacing(10);
            grid->setColumnStretch(0, 1);
            grid->setColumnStretch(1, 1);
            int line = 0;
            for (const auto &[formula, source] : rows) {
                auto *plain = new WrappedLabel(source, &stage);
                plain->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
                grid->addWidget(plain, line, 0, Qt::AlignTop);
                // Formulas are drawn by a MathBlock and prose by the articles' own text widget.
                // The casts give both branches of the conditional one type.
                QWidget *shown = formula ? static_cast<QWidget *>(new MathBlock(source))
                                         : static_cast<QWidget *>(articleText(source));
                // The row number goes up only here, after both cells are placed, which keeps each
                // source and its drawn form side by side.
                grid->addWidget(shown, line++, 1, Qt::AlignTop);
            }
            const int width = 1500;
            // Fixing the height to what the grid needs at this width makes the picture hold every
            // row without scrolling.
            stage.setFixedSize(width, grid->totalHeightForWidth(width));
            stage.show();
            QApplication::processEvents();
            QVERIFY(stage.grab().save(grabPath(u"formulas-"_s + name)));
        }
    }

    // Every article grabbed for a person to look at, formulas above all; one narrow too, and
    // the top of the screen with its cards.
    void grabEveryArticle()
    {
        // The formulas' faces hold every letter the formulas use (else they show as boxes).
        for (const char32_t c : {U'ₜ', U'ᵢ', U'ⱼ', U'ₘ', U'ₕ', U'²', U'⁻', U'ⁿ', U'ℒ', U'𝒩', U'≪',
                                 U'‖', U'⁄', U'Ŵ', U'∂', U'√', U'∑'}) {
            bool found = false;
            for (const QString &family : formulaFont().families()) {
                const QFont face(family);
                // Qt silently substitutes another font for a family that is not installed. The
                // letter counts only when the font actually used has the family's name, otherwise
                // a substitute could hide a missing face.
                found = found
                        || (QFontInfo(face).family() == family && QFontMetrics(face).inFontUcs4(c));
            }
            // Prints the code point in hexadecimal, because the letter itself might show as a box
            // in the output.
            QVERIFY2(found, qPrintable(QString::number(uint(c), 16)));
        }
        for (const TrainMode mode : allCases<TrainMode>())
            grabArticle(new AlgorithmArticle(mode), 900, rawValue(mode));
        // The foundation articles are made without settings here, so they must accept a null
        // pointer.
        grabArticle(new AdaptationArticle(nullptr), 900, u"adaptation"_s);
        grabArticle(new OptimizerArticle(nullptr), 900, u"optimizers"_s);
        grabArticle(new QuantizationArticle(nullptr), 900, u"quantization"_s);
        grabArticle(new AlgorithmArticle(TrainMode::ppo), 420, u"ppo-narrow"_s);
        grabArticle(new OptimizerArticle(nullptr), 420, u"optimizers-narrow"_s);

        JobSettings settings;
        settings.setTraining(configWith(TrainMode::grpo, defaultDataset(TrainMode::grpo)));
        QWidget stage;
        QPalette palette = stage.palette();
        palette.setColor(QPalette::Window, Theme::color(Theme::Color::windowBase));
        stage.setPalette(palette);
        stage.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&stage);
        layout->setContentsMargins(0, 0, 0, 0);
        // The stage owns the view and, being declared after the settings, is destroyed before
        // them, so the view never outlives what it refers to.
        auto *view = new AlgorithmGuideView(settings);
        layout->addWidget(view);
        stage.resize(1100, 1000);
        stage.show();
        QApplication::processEvents();
        QVERIFY(stage.grab().save(grabPath(u"guide-screen"_s)));
        stage.resize(520, 1000);
        QApplication::processEvents();
        QVERIFY(stage.grab().save(grabPath(u"guide-screen-narrow"_s)));

        // The guide's part of the window at its smallest, default and a large size, scrolled to
        // the settings table and to the end of the article.
        const std::pair<QString, QSize> sizes[] = {{u"900x600"_s, {660, 560}},
                                                   {u"default"_s, {940, 720}},
                                                   {u"1400x900"_s, {1160, 860}}};
        for (const auto &[name, size] : sizes) {
            stage.resize(size);
            // Waits until the page is no wider than the stage, as positions read from a page still
            // laid out for another width would be wrong.
            QTRY_VERIFY(view->scrollArea()->widget()->width() <= size.width());
            QApplication::processEvents();
            view->scrollArea()->ensureWidgetVisible(view->findChild<QWidget *>(
                                                            u"guide.foundations"_s),
                                                    0, 40);
            QApplication::processEvents();
            QVERIFY(stage.grab().save(grabPath(u"guide-screen-"_s + name + u"-foundations"_s)));
            QScrollBar *bar = view->scrollArea()->verticalScrollBar();
            auto *table = view->article()->findChild<SettingsTable *>();
            // The table's top in page coordinates, less 40 pixels, leaves a strip of what comes
            // before it in view: a table at 1200 scrolls to 1160. The scroll bar keeps the value
            // within its range.
            bar->setValue(table->mapTo(view->scrollArea()->widget(), QPoint()).y() - 40);
            QApplication::processEvents();
            QVERIFY(stage.grab().save(grabPath(u"guide-screen-"_s + name + u"-table"_s)));
            // The maximum is read after the events above have run, so it belongs to the current
            // layout and shows the true end of the article.
            bar->setValue(bar->maximum());
            QApplication::processEvents();
            QVERIFY(stage.grab().save(grabPath(u"guide-screen-"_s + name + u"-end"_s)));
        }
    }
};

QTEST_MAIN(TestAlgorithmGuideView)
#include "tst_algorithmguideview.moc"
