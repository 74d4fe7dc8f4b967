/*
 * Lays cards out row by row in equal columns, and does so again when a card is added or a resize
 * changes the column count.
 */
#include "runs/comparisoncardgrid.h"

#include <QGridLayout>
#include <QResizeEvent>

#include <algorithm>

namespace tessarine {

namespace {

constexpr int kColumn = 340;
constexpr int kGap = 14;

} // namespace

ComparisonCardGrid::ComparisonCardGrid(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(kGap);
}

void ComparisonCardGrid::add(QWidget *card)
{
    m_cards.append(card);
    place();
}

void ComparisonCardGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (columnsFor(event->size().width()) != m_columns)
        place();
}

int ComparisonCardGrid::columnsFor(int width)
{
    // Each column but the last brings a gap, hence the gap added to the width: 694 gives 708 / 354
    // = 2 columns, 693 only 1.
    return std::max(1, (width + kGap) / (kColumn + kGap));
}

void ComparisonCardGrid::place()
{
    m_columns = columnsFor(width());
    for (QWidget *card : std::as_const(m_cards))
        m_layout->removeWidget(card);
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        m_layout->addWidget(m_cards.at(i), int(i / m_columns), int(i % m_columns));
    // QGridLayout keeps columns it once had, so unused ones must lose their stretch.
    for (int c = 0; c < m_layout->columnCount(); ++c)
        m_layout->setColumnStretch(c, c < m_columns ? 1 : 0);
}

} // namespace tessarine
