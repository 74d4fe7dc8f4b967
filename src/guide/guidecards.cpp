/*
 * Provides the selectable cards of the guide and the grid that arranges them. A card carries its
 * selection and draws its own selected state, but no click is connected here and a card does not
 * deselect its neighbours. The grid does without a QLayout: one placement routine computes the
 * rectangles for a given width, and both the height query and the resize handling use it, so the
 * reported height matches the actual arrangement. Cards report their height for a width, and the
 * grid builds its rows from that.
 */
#include "guide/guidecards.h"

#include "controls/focusring.h"
#include "controls/glassstyle.h"
#include "controls/infopill.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "guide/articleblocks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {
// Used between columns and between rows, and also in the column count, so the two calculations
// stay in step.
constexpr int Gap = 12;
constexpr double CardRadius = 12;

} // namespace

GuideCard::GuideCard(const GuideSelection &selection, int minimumHeight, QWidget *parent)
    : GlassCard(CardRadius, false, parent)
    , m_selection(selection)
    , m_minimumHeight(minimumHeight)
{
    setCursor(Qt::PointingHandCursor);
    // Takes focus by the Tab key but not by a click, so clicking a card does not move the keyboard
    // focus to it.
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void GuideCard::setSelected(bool selected)
{
    // Returning early avoids a repaint and an accessibility notice when nothing has changed.
    if (selected == m_selected)
        return;
    // Must be stored before the notice below, since addAccessibleState() reads it when the new
    // state is asked for.
    m_selected = selected;
    // Its accent outline lies at its edge: a focus ring meets it.
    setProperty(FocusRing::flushProperty, selected);
    update();
    // The flag names what has changed, not its new value, so it is set to true on deselection as
    // well.
    QAccessible::State changed;
    changed.checked = true;
    Accessibility::stateChanged(this, changed);
}

void GuideCard::addAccessibleState(QAccessible::State &state) const
{
    state.checkable = true;
    state.checked = m_selected;
}

// The minimum height is a floor: with a minimum of 150, content needing 130 gives 150 and content
// needing 180 gives 180. A card without a layout gets the minimum.
int GuideCard::heightForWidth(int width) const
{
    const int content = layout() ? layout()->totalHeightForWidth(width) : 0;
    return std::max(m_minimumHeight, content);
}

QSize GuideCard::minimumSizeHint() const
{
    const QSize hint = GlassCard::minimumSizeHint();
    return QSize(hint.width(), std::max(m_minimumHeight, hint.height()));
}

void GuideCard::paintEvent(QPaintEvent *event)
{
    // The glass is painted first so that the outline lies on top of it.
    GlassCard::paintEvent(event);
    if (!m_selected)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::color(Theme::Color::accent), 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the path, so insetting by 1 keeps the whole stroke inside
    // the widget. The radius shrinks by the same 1, which puts the outer edge of the stroke at the
    // card's own radius.
    painter.drawPath(GlassStyle::roundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), CardRadius - 1));
}

GuideCard *algorithmCard(TrainMode mode, QWidget *parent)
{
    auto *card = new GuideCard(GuideSelection::forMode(mode), 150, parent);
    card->setObjectName(u"guide.card."_s + rawValue(mode));
    // Read by its title; the rest of what it shows, and what a click on it does, as its
    // description.
    QStringList sentences{family(mode), summary(mode)};
    for (const GuideBadge &badge : algorithmCardBadges(mode))
        sentences << badge.text;
    // What a click does, told alike to the pointer (its tool tip) and to a screen reader.
    const QString click = algorithmCardHint(mode);
    sentences << click;
    // Adds a full stop only where one is missing, so a badge such as "Judge" becomes "Judge." and
    // does not run into the next sentence when read aloud.
    for (QString &sentence : sentences) {
        if (!sentence.endsWith(u'.'))
            sentence += u'.';
    }
    card->setAccessibleName(title(mode));
    card->setAccessibleDescription(sentences.join(u' '));
    card->setToolTip(click);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(8);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    auto *name = Theme::plainLabel(title(mode), Theme::TextStyle::headline, Theme::Color::primary,
                                   card);
    name->setObjectName(u"card.title"_s);
    top->addWidget(name, 0, Qt::AlignBaseline);
    top->addStretch(1);
    auto *group = Theme::plainLabel(family(mode), Theme::TextStyle::caption,
                                    Theme::Color::secondary, card);
    group->setObjectName(u"card.family"_s);
    top->addWidget(group, 0, Qt::AlignBaseline);
    layout->addLayout(top);

    auto *about = new WrappedLabel(summary(mode), card);
    about->setObjectName(u"card.summary"_s);
    Theme::style(about, Theme::TextStyle::callout, Theme::Color::secondary);
    layout->addWidget(about);

    auto *badges = new QHBoxLayout;
    badges->setContentsMargins(0, 0, 0, 0);
    badges->setSpacing(6);
    for (const GuideBadge &badge : algorithmCardBadges(mode)) {
        auto *pill = new InfoPill(badge.text, badge.symbol, std::nullopt, card);
        pill->setObjectName(u"card.badge"_s);
        badges->addWidget(pill);
    }
    badges->addStretch(1);
    layout->addLayout(badges);
    // Takes up the spare height when a taller card in the same row stretches this one, keeping the
    // contents at the top.
    layout->addStretch(1);
    return card;
}

// Unlike algorithmCard(), this sets no object name on the card itself and gives it no tool tip.
GuideCard *foundationCard(const FoundationCard &content, QWidget *parent)
{
    auto *card = new GuideCard(content.selection, 110, parent);
    card->setAccessibleName(content.title);
    card->setAccessibleDescription(content.subtitle);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(10);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(8);
    top->addWidget(symbolTile(content.symbol, 32, Theme::pixelSize(Theme::TextStyle::title3) + 3, 6,
                              card));
    auto *name = Theme::plainLabel(content.title, Theme::TextStyle::headline, Theme::Color::primary,
                                   card);
    name->setObjectName(u"card.title"_s);
    top->addWidget(name);
    top->addStretch(1);
    layout->addLayout(top);

    auto *subtitle = new WrappedLabel(content.subtitle, card);
    subtitle->setObjectName(u"card.subtitle"_s);
    Theme::style(subtitle, Theme::TextStyle::callout, Theme::Color::secondary);
    layout->addWidget(subtitle);
    layout->addStretch(1);
    return card;
}

CardGrid::CardGrid(QWidget *parent, int minimumColumn)
    : ChoiceGroup(parent)
    , m_minimumColumn(minimumColumn)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Cards are placed in the order they are added. The new card gets its rectangle in the next
// resizeEvent(), not here; updateGeometry() only tells the parent layout that the size hints have
// changed.
void CardGrid::addCard(QWidget *card)
{
    card->setParent(this);
    m_cards.append(card);
    updateGeometry();
}

// Computed anew on each call, so a card whose minimum width has changed is taken into account.
int CardGrid::columnMinimum() const
{
    int widest = m_minimumColumn;
    for (const QWidget *card : m_cards)
        widest = std::max(widest, card->minimumSizeHint().width());
    return widest;
}

int CardGrid::columnCount(int width) const
{
    // n columns need n minimums and n - 1 gaps, so one gap is added to the width before dividing.
    // With a minimum of 240, a width of 744 gives 756 / 252 = 3 columns, and 743 gives 2. Even a
    // width too small for one column yields 1, which keeps place() from dividing by zero.
    const int fitting = std::max(1, (width + Gap) / (columnMinimum() + Gap));
    return m_cards.isEmpty() ? fitting : std::min(fitting, int(m_cards.size()));
}

QList<QRect> CardGrid::place(int width, int *height) const
{
    const int columns = columnCount(width);
    // The division drops the remainder: 800 wide with 3 columns gives 776 / 3 = 258, leaving 2
    // pixels free at the right.
    const int columnWidth = std::max(1, (width - Gap * (columns - 1)) / columns);
    QList<QRect> rects;
    int y = 0;
    for (qsizetype first = 0; first < m_cards.size(); first += columns) {
        const qsizetype last = std::min(m_cards.size(), first + columns);
        int rowHeight = 0;
        // The row height has to be known before any rectangle of the row is made, hence two
        // passes. A last row that is not full keeps the common column width.
        for (qsizetype i = first; i < last; ++i)
            rowHeight = std::max(rowHeight, m_cards.at(i)->heightForWidth(columnWidth));
        for (qsizetype i = first; i < last; ++i) {
            const int column = int(i - first);
            rects.append(QRect(column * (columnWidth + Gap), y, columnWidth, rowHeight));
        }
        // A gap is added after every row and the last one is taken off at the end. Rows of 150 and
        // 180 bring y to 354 and the height to 342; an empty grid has height 0.
        y += rowHeight + Gap;
    }
    *height = m_cards.isEmpty() ? 0 : y - Gap;
    return rects;
}

int CardGrid::heightForWidth(int width) const
{
    int height = 0;
    place(width, &height);
    return height;
}

QSize CardGrid::sizeHint() const
{
    // Prefers room for three columns at their minimum width, 744 for a minimum of 240. With fewer
    // cards, place() widens the columns to fill it.
    const int width = 3 * columnMinimum() + 2 * Gap;
    return QSize(width, heightForWidth(width));
}

// The real height comes from heightForWidth() at the real width. A minimum taken at the width of
// the moment would keep the page as tall as one column of cards after the window has widened.
QSize CardGrid::minimumSizeHint() const
{
    int row = 0;
    for (const QWidget *card : m_cards)
        row = std::max(row, card->minimumSizeHint().height());
    return QSize(columnMinimum(), row);
}

void CardGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    int height = 0;
    // The rectangles come back in card order, so the same index fits both lists.
    const QList<QRect> rects = place(event->size().width(), &height);
    for (qsizetype i = 0; i < rects.size(); ++i)
        m_cards.at(i)->setGeometry(rects.at(i));
    // Asks the parent layout to query the height again when the width just given needs another
    // one. Once the heights agree no further request is made, which ends the exchange.
    if (height != event->size().height())
        updateGeometry();
}

} // namespace tessarine
