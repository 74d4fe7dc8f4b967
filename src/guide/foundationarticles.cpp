/*
 * Turns the fixed content of a foundation topic into a finished article card. Each article class
 * fetches its content, has foundationArticleBody() build the widgets, and passes them to the
 * FoundationArticle base, which frames and adopts them. The training configuration is only stored,
 * so the shown texts do not depend on it.
 */
#include "guide/foundationarticles.h"

#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "guide/inlinetextview.h"
#include "guide/mathblock.h"
#include "store/jobsettings.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// The switch has no default label, which lets compilers warn when a new kind is left out. A value
// outside the listed kinds falls through to the last return and is shown as plain text.
QWidget *objectiveRow(const ObjectiveRow &row, QWidget *parent)
{
    switch (row.kind) {
    case ObjectiveRow::Kind::note:
        return articleText(row.text, parent);
    case ObjectiveRow::Kind::label: {
        auto *label = articleText(row.text, parent);
        QFont font = Theme::font(Theme::TextStyle::body);
        font.setWeight(QFont::Bold);
        // Replaces the regular body font that articleText() has just set.
        label->setTextFont(font);
        return label;
    }
    case ObjectiveRow::Kind::formula:
        return new MathBlock(row.text, std::nullopt, parent);
    }
    return articleText(row.text, parent);
}

} // namespace

// Returns a widget without a parent, so the caller must adopt it. The order in which the sections
// are added is the order on the page.
QWidget *foundationArticleBody(const FoundationArticleContent &content)
{
    auto *body = new QWidget;
    auto *layout = column(body, 18);
    layout->addWidget(new ArticleSection(ArticleText::overview(), content.overview, body));
    layout->addWidget(new ArticleSection(ArticleText::intuition(), content.intuition, body));

    // The objective is assembled by hand because it holds a varying number of rows. Unlike the
    // titles of ArticleSection, its heading and that of the settings get no object name, so a
    // search for "section.title" does not find them.
    auto *objective = new QWidget(body);
    auto *objectiveLayout = column(objective, 10);
    objectiveLayout->addWidget(articleHeading(ArticleText::objective(), objective));
    for (const ObjectiveRow &row : content.objective)
        objectiveLayout->addWidget(objectiveRow(row, objective));
    layout->addWidget(objective);

    auto *settings = new QWidget(body);
    auto *settingsLayout = column(settings, 8);
    settingsLayout->addWidget(articleHeading(ArticleText::settings(), settings));
    settingsLayout->addWidget(new SettingsTable(content.settings, 200, settings));
    layout->addWidget(settings);

    layout->addWidget(new ArticleSection(content.choiceTitle, content.choice, body));
    layout->addWidget(new ArticleTips(content.tips, body));
    return body;
}

// The body is built while the base class arguments are evaluated, before this widget exists, and
// is therefore adopted afterwards. A null configuration is accepted, as it is never dereferenced
// here. QPointer turns null once the configuration is destroyed, so config() can return null
// later.
AdaptationArticle::AdaptationArticle(JobSettings *config, QWidget *parent)
    : FoundationArticle(adaptationArticleContent().title, adaptationArticleContent().subtitle,
                        adaptationArticleContent().symbol,
                        foundationArticleBody(adaptationArticleContent()), parent)
    , m_config(config)
{
    setObjectName(u"guide.article.adaptation"_s);
}

// Built in the same order as the adaptation article; the object name set last tells the two apart.
OptimizerArticle::OptimizerArticle(JobSettings *config, QWidget *parent)
    : FoundationArticle(optimizerArticleContent().title, optimizerArticleContent().subtitle,
                        optimizerArticleContent().symbol,
                        foundationArticleBody(optimizerArticleContent()), parent)
    , m_config(config)
{
    setObjectName(u"guide.article.optimizers"_s);
}

// As with the other two, the configuration is held but not owned, and its lifetime does not affect
// the article's text.
QuantizationArticle::QuantizationArticle(JobSettings *config, QWidget *parent)
    : FoundationArticle(quantizationArticleContent().title, quantizationArticleContent().subtitle,
                        quantizationArticleContent().symbol,
                        foundationArticleBody(quantizationArticleContent()), parent)
    , m_config(config)
{
    setObjectName(u"guide.article.quantization"_s);
}

} // namespace tessarine
