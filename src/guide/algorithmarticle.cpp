/*
 * Builds the page of one training algorithm from top to bottom, all in the constructor. The texts
 * come from functions that take the mode, and small helpers turn them into a header, a family pill
 * and a block of formulas that are stacked in one column. Only the mode is kept afterwards and it
 * has no setter, so another algorithm is shown by building a new article, as AlgorithmGuideView
 * does.
 */
#include "guide/algorithmarticle.h"

#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "guide/articleblocks.h"
#include "guide/inlinetextview.h"
#include "guide/mathblock.h"
#include "guide/state/articlecontent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// The family as a capsule of interactive glass.
QWidget *familyPill(const QString &family, QWidget *parent)
{
    auto *pill = new GlassCard(999, true, parent);
    // Nothing is connected to a click on the pill, so the pointer over it stays a plain arrow.
    pill->setCursor(Qt::ArrowCursor);
    auto *label = new QLabel(family, pill);
    label->setObjectName(u"article.family"_s);
    label->setTextFormat(Qt::PlainText);
    Theme::style(label, Theme::TextStyle::callout, Theme::Color::secondary);
    auto *layout = new QHBoxLayout(pill);
    layout->setContentsMargins(10, 5, 10, 5);
    layout->addWidget(label);
    // Holds the pill at its size hint, so that it hugs the family's name instead of growing with
    // the row.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

QWidget *articleHeader(TrainMode mode, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto *titleLabel = new QLabel(title(mode), widget);
    titleLabel->setObjectName(u"article.title"_s);
    titleLabel->setTextFormat(Qt::PlainText);
    // Only the font is set here, so the title takes its text colour from the palette, where the
    // summary below gets a colour role through Theme::style().
    QFont titleFont = Theme::font(Theme::TextStyle::largeTitle);
    titleFont.setWeight(QFont::Bold);
    titleLabel->setFont(titleFont);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(titleLabel, 0, Qt::AlignBottom);
    // The stretch takes the width left over, which pushes the pill to the trailing edge however
    // short the title is.
    row->addStretch(1);
    row->addWidget(familyPill(family(mode), widget), 0, Qt::AlignVCenter);
    layout->addLayout(row);

    auto *summaryLabel = new WrappedLabel(summary(mode), widget);
    summaryLabel->setObjectName(u"article.summary"_s);
    Theme::style(summaryLabel, Theme::TextStyle::title3, Theme::Color::secondary);
    layout->addWidget(summaryLabel);
    return widget;
}

QWidget *mathView(const AlgorithmMath &math, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // Empty prose adds no widget, so the first formula starts at the top without a blank row and
    // its spacing above it.
    if (!math.prose.isEmpty())
        layout->addWidget(articleText(math.prose, widget));
    for (const QString &equation : math.equations)
        layout->addWidget(new MathBlock(equation, std::nullopt, widget));
    return widget;
}

} // namespace

AlgorithmArticle::AlgorithmArticle(TrainMode mode, QWidget *parent)
    : GlassCard(14, false, parent)
    , m_mode(mode)
{
    // The mode's raw value ends the name, so the articles of two modes can be told apart by
    // objectName.
    setObjectName(u"guide.article."_s + rawValue(mode));
    const AlgorithmArticleContent content = algorithmArticleContent(mode);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(18);
    // The order of these calls is the reading order of the page.
    layout->addWidget(articleHeader(mode, this));
    layout->addWidget(new ArticleSection(ArticleText::overview(), content.overview, this));
    layout->addWidget(new ArticleSection(ArticleText::intuition(), content.intuition, this));
    layout->addWidget(
            new ArticleSection(ArticleText::objective(), mathView(content.math, nullptr), this));
    layout->addWidget(new ArticleSection(ArticleText::settings(),
                                         new SettingsTable(content.settings(), 180), this));
    layout->addWidget(new ArticleSection(ArticleText::datasetFormat(), content.datasetFormat, this));
    layout->addWidget(new ArticleSection(ArticleText::whenToUse(), content.whenToUse, this));
    layout->addWidget(new ArticleSection(ArticleText::tips(), new TipsList(content.tips), this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

} // namespace tessarine
