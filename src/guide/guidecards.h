#pragma once

#include "controls/choicegroup.h"
#include "controls/glasscard.h"
#include "guide/state/guidescreencontent.h"

#include <QList>

namespace tessarine {

// A card of the guide's pickers: glass at corner radius 12 that takes a click anywhere inside
// and, while selected, is outlined 2 wide in the accent colour. One card of the guide is
// selected at a time: a screen reader reads each as a radio button, checked while selected.
class GuideCard : public GlassCard
{
    Q_OBJECT

public:
    GuideCard(const GuideSelection &selection, int minimumHeight, QWidget *parent = nullptr);

    GuideSelection selection() const { return m_selection; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::RadioButton; }
    void addAccessibleState(QAccessible::State &state) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GuideSelection m_selection;
    int m_minimumHeight;
    bool m_selected = false;
};

// A training algorithm's card: its title and family, its summary, and the badges of what it
// needs ("Reference", "Judge") and supports ("QAT").
GuideCard *algorithmCard(TrainMode mode, QWidget *parent = nullptr);
// A foundation topic's card: the symbol tile and title, the subtitle below.
GuideCard *foundationCard(const FoundationCard &card, QWidget *parent = nullptr);

// Cards in as many columns as fit, 12 apart both ways, and never more columns than cards; a
// column is at least 240 wide (or the minimum given) and never narrower than the widest card's
// own minimum, so that a longer translation moves a card to the next row instead of pushing the
// grid wider than its page. The cards of a row take the height of the tallest. Read as the group
// of choices its cards are.
class CardGrid : public ChoiceGroup
{
    Q_OBJECT

public:
    explicit CardGrid(QWidget *parent = nullptr, int minimumColumn = 240);

    void addCard(QWidget *card);
    int columnCount(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Each card's rectangle at `width`; the total height in `height`.
    QList<QRect> place(int width, int *height) const;

    int columnMinimum() const;

    const int m_minimumColumn;
    QList<QWidget *> m_cards;
};

} // namespace tessarine
