/*
 * Shows a scrolling page with an introduction, two groups of cards and, below them, the article of
 * the chosen card. Every choice goes through select(), which marks the matching card in either
 * group and swaps the article when the selection has changed. The selection follows the training
 * mode in the settings when the view is built and when it is shown again. A tap on an algorithm
 * card also writes that mode's configuration back to the settings, while a foundation card only
 * changes what is read.
 */
#include "guide/algorithmguideview.h"

#include "controls/glasscard.h"
#include "controls/glassstyle.h"
#include "controls/headerview.h"
#include "controls/theme.h"
#include "guide/algorithmarticle.h"
#include "guide/articleblocks.h"
#include "guide/foundationarticles.h"
#include "guide/guidecards.h"
#include "guide/inlinetextview.h"
#include "store/jobsettings.h"

#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

// The settings are held by reference and handed on to some articles by address, so they must
// outlive the view.
AlgorithmGuideView::AlgorithmGuideView(JobSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_scroll(new QScrollArea(this))
{
    setObjectName(u"screen.guide"_s);
    setWindowTitle(GuideText::title());

    auto *page = new QWidget;
    page->setObjectName(u"guide.page"_s);
    m_column = new QVBoxLayout(page);
    m_column->setContentsMargins(24, 24, 24, 24);
    m_column->setSpacing(22);
    m_column->addWidget(new HeaderView(GuideText::title(), GuideText::subtitle(),
                                       GuideText::symbol.toString(), page));
    // The cards are made without a parent; the column belongs to the page, so adding them makes
    // the page their parent. Both pickers must run before select(), since they fill the m_cards it
    // marks.
    m_column->addWidget(introCard());
    m_column->addWidget(trainingLoopPicker());
    m_column->addWidget(foundationsPicker());
    m_column->addStretch(1);

    m_scroll->setObjectName(u"guide.scroll"_s);
    GlassStyle::clearScrollArea(m_scroll, GuideText::title());
    GlassStyle::setClearContent(m_scroll, page);

    auto *layout = column(this, 0);
    layout->addWidget(m_scroll);

    m_selection = GuideSelection::forMode(m_settings.training().trainMode);
    // There is no article yet, so select() builds the first one although the selection already
    // equals m_selection.
    select(m_selection);
}

void AlgorithmGuideView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Coming back to the guide opens it on the configured algorithm again; a window merely
    // restored from the task bar keeps what the reader had open.
    if (!event->spontaneous())
        select(GuideSelection::forMode(m_settings.training().trainMode));
}

QWidget *AlgorithmGuideView::introCard()
{
    auto *card = new GlassCard(12, false);
    card->setObjectName(u"guide.intro"_s);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    auto *heading = new QLabel(GuideText::introHeading(), card);
    heading->setTextFormat(Qt::PlainText);
    Theme::style(heading, Theme::TextStyle::headline);
    layout->addWidget(heading);
    for (const QString &paragraph : GuideText::introParagraphs()) {
        auto *text = new InlineTextView(paragraph, card);
        text->setObjectName(u"guide.intro.paragraph"_s);
        layout->addWidget(text);
    }
    return card;
}

QWidget *AlgorithmGuideView::trainingLoopPicker()
{
    auto *section = new QWidget;
    auto *layout = column(section, 10);
    layout->addWidget(new SectionTitle(GuideText::trainingLoops(), section));
    auto *grid = new CardGrid(section);
    grid->setObjectName(u"guide.grid"_s);
    grid->setAccessibleName(GuideText::trainingLoops());
    for (const TrainMode mode : allCases<TrainMode>()) {
        GuideCard *card = algorithmCard(mode);
        // The mode is captured by value because the loop variable is gone by the time a card is
        // clicked.
        connect(card, &GlassCard::clicked, this, [this, mode] { algorithmCardTapped(mode); });
        grid->addCard(card);
        // Cards of both groups share this list, so choosing in one group clears the mark in the
        // other.
        m_cards.append(card);
    }
    layout->addWidget(grid);
    return section;
}

QWidget *AlgorithmGuideView::foundationsPicker()
{
    auto *section = new QWidget;
    auto *layout = column(section, 10);
    layout->addWidget(new SectionTitle(GuideText::foundations(), section));
    // The cards are choices of one group, named as the section is: side by side while their
    // titles fit, on a second row where a translation's titles do not.
    auto *group = new CardGrid(section, 160);
    group->setObjectName(u"guide.foundations"_s);
    group->setAccessibleName(GuideText::foundations());
    static const char *const names[] = {"adaptation", "optimizers", "quantization"};
    int index = 0;
    for (const FoundationCard &content : foundationCards()) {
        GuideCard *card = foundationCard(content, group);
        // Names go by position: the first card becomes "guide.foundation.adaptation". A change in
        // the order of foundationCards() therefore needs the same change in names, and the
        // remainder keeps the index inside the array.
        card->setObjectName(u"guide.foundation."_s + QLatin1StringView(names[index++ % 3]));
        // A copy, because the lambda lives on after the loop's reference to the card's content has
        // ended.
        const GuideSelection target = content.selection;
        connect(card, &GlassCard::clicked, this, [this, target] { select(target); });
        group->addCard(card);
        m_cards.append(card);
    }
    layout->addWidget(group);
    return section;
}

void AlgorithmGuideView::algorithmCardTapped(TrainMode mode)
{
    select(GuideSelection::forMode(mode));
    // The configuration is copied out, changed for the mode and stored back whole, so fields that
    // applyAlgorithmCard() leaves alone keep their values.
    TrainingConfig config = m_settings.training();
    applyAlgorithmCard(config, mode);
    m_settings.setTraining(config);
}

void AlgorithmGuideView::select(const GuideSelection &selection)
{
    // Marks are set before the early return, so they are right even when the article stays as it
    // is.
    for (GuideCard *card : std::as_const(m_cards))
        card->setSelected(card->selection() == selection);
    if (m_article && selection == m_selection)
        return;
    m_selection = selection;
    QWidget *article = makeArticle(selection);
    if (m_article) {
        // replaceWidget() puts the new article in the old one's place and hands back the old
        // layout item, which the caller must delete. The old widget itself is not deleted by this.
        delete m_column->replaceWidget(m_article, article);
        m_article->deleteLater();
        // Deletion waits for the event loop and the old article is still a child of the page, so
        // it is hidden now to keep it from showing over the new one.
        m_article->hide();
    } else {
        // The last item is the stretch, and the article goes in before it: with a header, the
        // introduction, two pickers and the stretch, count() is 5 and the index is 4.
        m_column->insertWidget(m_column->count() - 1, article);
    }
    m_article = article;
}

QWidget *AlgorithmGuideView::makeArticle(const GuideSelection &selection)
{
    // The articles are made without a parent and get the page as theirs when select() puts them in
    // the column.
    switch (selection.kind) {
    case GuideSelection::Kind::mode:
        return new AlgorithmArticle(selection.mode);
    case GuideSelection::Kind::adaptation:
        return new AdaptationArticle(&m_settings);
    case GuideSelection::Kind::optimizers:
        return new OptimizerArticle(&m_settings);
    case GuideSelection::Kind::quantization:
        return new QuantizationArticle(&m_settings);
    }
    // Reached only by a kind outside the four cases above, so that select() still gets a widget to
    // insert.
    return new AlgorithmArticle(TrainMode::sft);
}

} // namespace tessarine
