#include "guide/algorithmguideview.h"

#include "controls/infopill.h"
#include "controls/theme.h"
#include "guide/algorithmarticle.h"
#include "guide/articleblocks.h"
#include "guide/foundationarticles.h"
#include "guide/guidecards.h"
#include "guide/inlinetextview.h"
#include "guide/mathblock.h"
#include "store/jobsettings.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

TrainingConfig configWith(TrainMode mode, const QString &data)
{
    TrainingConfig config;
    config.trainMode = mode;
    config.data = data;
    return config;
}

QList<GuideCard *> outlinedCards(const AlgorithmGuideView &view)
{
    QList<GuideCard *> outlined;
    for (GuideCard *card : view.findChildren<GuideCard *>()) {
        if (card->isSelected())
            outlined.append(card);
    }
    return outlined;
}

void tap(AlgorithmGuideView &view, const QString &cardName)
{
    auto *card = view.findChild<GuideCard *>(cardName);
    QVERIFY2(card, qPrintable(cardName));
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, 20));
}

QStringList badgesOf(const AlgorithmGuideView &view, TrainMode mode)
{
    QStringList texts;
    auto *card = view.findChild<GuideCard *>(u"guide.card."_s + rawValue(mode));
    for (InfoPill *pill : card->findChildren<InfoPill *>())
        texts.append(pill->text());
    return texts;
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
    layout->addWidget(article);
    const int height = layout->totalHeightForWidth(width + 32);
    stage.setFixedSize(width + 32, height);
    stage.show();
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(TESSARINE_GRAB_DIR));
    QVERIFY(stage.grab().save(QStringLiteral(TESSARINE_GRAB_DIR) + u"/guide-"_s + name + u".png"_s));
    // The formulas again, at full size, to look at closely.
    if (auto *block = stage.findChild<MathBlock *>()) {
        QVERIFY(block->parentWidget()->grab().save(QStringLiteral(TESSARINE_GRAB_DIR) + u"/guide-"_s
                                                   + name + u"-math.png"_s));
    }
    // Nothing is cut off: every text got at least the height it asks for at its width.
    for (auto *text : stage.findChildren<InlineTextView *>()) {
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
    void initTestCase()
    {
        Theme::apply(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        QVERIFY2(QFontMetrics(QApplication::font()).inFontUcs4('A'), "install fonts-dejavu-core");
    }

    void opensOnTheConfiguredAlgorithm_data()
    {
        QTest::addColumn<TrainMode>("mode");
        QTest::newRow("default configuration") << TrainingConfig().trainMode;
        QTest::newRow("grpo") << TrainMode::grpo;
    }

    void opensOnTheConfiguredAlgorithm()
    {
        QFETCH(TrainMode, mode);
        JobSettings settings;
        settings.setTraining(configWith(mode, defaultDataset(mode)));
        AlgorithmGuideView view(&settings);
        QCOMPARE(view.selection(), GuideSelection::forMode(mode));
        const auto outlined = outlinedCards(view);
        QCOMPARE(outlined.size(), 1);
        QCOMPARE(outlined.first()->objectName(), u"guide.card."_s + rawValue(mode));
        auto *article = qobject_cast<AlgorithmArticle *>(view.article());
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
        before.learningRate = 3e-5;
        settings.setTraining(before);
        AlgorithmGuideView view(&settings);
        view.resize(1000, 800);

        tap(view, u"guide.card."_s + rawValue(tapped));
        QCOMPARE(view.selection(), GuideSelection::forMode(tapped));
        QCOMPARE(settings.training().trainMode, tapped);
        QCOMPARE(settings.training().data, expectedData);
        TrainingConfig expected = before;
        expected.trainMode = tapped;
        expected.data = expectedData;
        QVERIFY2(settings.training() == expected, "nothing else of the configuration changes");
        QCOMPARE(qobject_cast<AlgorithmArticle *>(view.article())->mode(), tapped);
    }

    void foundationCardShowsItsArticleAlone()
    {
        JobSettings settings;
        settings.setTraining(configWith(TrainMode::dpo, u"data/"_s));
        const TrainingConfig before = settings.training();
        {
            AlgorithmGuideView view(&settings);
            view.resize(1000, 800);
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
            QVERIFY(settings.training() == before);
        }
        // Coming back opens on the configured algorithm again.
        AlgorithmGuideView again(&settings);
        QCOMPARE(again.selection(), GuideSelection::forMode(TrainMode::dpo));
    }

    void badges()
    {
        JobSettings settings;
        AlgorithmGuideView view(&settings);
        QCOMPARE(badgesOf(view, TrainMode::sft), QStringList{u"QAT"_s});
        QCOMPARE(badgesOf(view, TrainMode::cpo), QStringList{});
        QCOMPARE(badgesOf(view, TrainMode::dpo), (QStringList{u"Reference"_s, u"QAT"_s}));
        QCOMPARE(badgesOf(view, TrainMode::grpo), QStringList{u"Reference"_s});
        for (const TrainMode mode :
             {TrainMode::onlineDPO, TrainMode::xpo, TrainMode::rlhfReinforce, TrainMode::ppo})
            QCOMPARE(badgesOf(view, mode), (QStringList{u"Reference"_s, u"Judge"_s}));
    }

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
        for (const TrainMode mode : allCases<TrainMode>())
            QTest::newRow(qPrintable(rawValue(mode))) << mode;
    }

    void algorithmArticleLayout()
    {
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
            std::unique_ptr<QWidget> owner(article);
            QStringList titles;
            for (auto *section : article->findChildren<ArticleSection *>())
                titles.append(section->title());
            QCOMPARE(titles, (QStringList{u"Overview"_s, u"Intuition"_s, content.choiceTitle,
                                          u"Tips & gotchas"_s}));
            QCOMPARE(article->findChild<SettingsTable *>()->rows(), content.settings);
            qsizetype formulas = 0;
            for (const auto &row : content.objective)
                formulas += row.kind == ObjectiveRow::Kind::formula;
            QCOMPARE(article->findChildren<MathBlock *>().size(), formulas);
        }
    }

    // Formulas show their sub- and superscripts as characters and drop the Markdown markers.
    void formulasAreTypeset()
    {
        AlgorithmArticle grpo(TrainMode::grpo);
        const QString first = grpo.findChildren<MathBlock *>().first()->shownText();
        QVERIFY2(!first.contains(u'*') && !first.contains(u"<sub>"_s), qPrintable(first));
        OptimizerArticle optimizers(nullptr);
        const QString adam = optimizers.findChildren<MathBlock *>().first()->shownText();
        QVERIFY2(adam.contains(u"mₜ = β₁ · mₜ−₁"_s), qPrintable(adam));
        QVERIFY2(adam.contains(u"gₜ²"_s), qPrintable(adam));
        QCOMPARE(adam.count(u'\n'), 4);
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
        AlgorithmGuideView view(&settings);
        view.resize(1100, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        tap(view, card);
        QWidget *page = view.scrollArea()->widget();
        const int margin = page->layout()->contentsMargins().bottom();
        const auto pageEnd = [&] {
            QWidget *article = view.article();
            return article->mapTo(page, QPoint(0, article->height())).y() + margin;
        };
        for (const int width : {1100, 520, 1400, 900}) {
            view.resize(width, 800);
            QTRY_COMPARE(page->height(), pageEnd());
            for (auto *text : view.article()->findChildren<InlineTextView *>())
                QVERIFY(text->height() >= text->heightForWidth(text->width()));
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
                found = found
                        || (QFontInfo(face).family() == family && QFontMetrics(face).inFontUcs4(c));
            }
            QVERIFY2(found, qPrintable(QString::number(uint(c), 16)));
        }
        for (const TrainMode mode : allCases<TrainMode>())
            grabArticle(new AlgorithmArticle(mode), 900, rawValue(mode));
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
        auto *view = new AlgorithmGuideView(&settings);
        layout->addWidget(view);
        stage.resize(1100, 1000);
        stage.show();
        QApplication::processEvents();
        QVERIFY(stage.grab().save(QStringLiteral(TESSARINE_GRAB_DIR) + u"/guide-screen.png"_s));
        stage.resize(520, 1000);
        QApplication::processEvents();
        QVERIFY(stage.grab().save(QStringLiteral(TESSARINE_GRAB_DIR)
                                  + u"/guide-screen-narrow.png"_s));
    }
};

QTEST_MAIN(TestAlgorithmGuideView)
#include "tst_algorithmguideview.moc"
