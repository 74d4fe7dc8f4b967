#pragma once

#include "model/persistedrun.h"
#include "runs/runcard.h"

#include <QListView>
#include <QPersistentModelIndex>

class QMenu;

namespace tessarine {

class RunListModel;

// The run cards as a list view in icon mode: as many columns as fit, each 280 to 360 wide, 14
// apart, one card per row of the model in its order. It has no scrolling of its own: it is as
// tall as its rows, sits in the screen's scroll area, and paints only the cards in view, so it
// scales to thousands of runs. A card shows what its row of the model carries (RunCard::of); the
// model looks up a card's resume candidate the first time the card reads it.
//
// A click on a card opens it, on its play or trash button resumes or deletes it; a right click
// opens the card's menu. The arrow keys move the current card (drawn as under the pointer while
// the view has focus) and Return or Space opens it. objectName "runs.grid".
class RunCardView : public QListView
{
    Q_OBJECT

public:
    explicit RunCardView(RunListModel *model, QWidget *parent = nullptr);

    RunListModel *runList() const { return m_model; }
    // The runs of the cards, in their order.
    const QList<PersistedRun> &runs() const;
    qsizetype columnCount() const;
    // The card's rectangle in the viewport.
    QRect cardRect(qsizetype index) const;
    // The card at a point of the viewport, or -1.
    qsizetype cardAt(const QPoint &point) const;
    // The card as it is painted now: its run, permissions and (once found) candidate.
    RunCard card(qsizetype index) const;
    // Whether the candidate of the card has been looked up.
    bool knowsCandidate(qsizetype index) const;
    // The part under the pointer of the card, for its feedback.
    RunCard::Part hoveredPart(const QModelIndex &index) const;
    int cardWidth() const { return m_cardWidth; }
    // A card and the gaps at its right and below it.
    QSize cellSize() const;
    // The menu of card `index`: "Open Details", "Resume Training" and "Delete Run", the last two
    // enabled as the card's buttons are. The caller owns it.
    QMenu *makeMenu(qsizetype index);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void openRequested(const tessarine::PersistedRun &run);
    void resumeRequested(const tessarine::PersistedRun &run);
    void deleteRequested(const tessarine::PersistedRun &run);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    bool viewportEvent(QEvent *event) override;
    void updateGeometries() override;

private:
    struct Columns
    {
        int count = 1;
        int width = RunCard::minimumWidth;
    };
    static Columns columnsFor(int width);
    void layOutColumns();
    void setHover(const QModelIndex &index, RunCard::Part part);
    RunCard::Part partAt(const QModelIndex &index, const QPoint &point) const;
    void showInPage(const QModelIndex &index);

    RunListModel *m_model;
    int m_cardWidth = RunCard::minimumWidth;
    QPersistentModelIndex m_hovered;
    RunCard::Part m_hoveredPart = RunCard::Part::none;
    QPersistentModelIndex m_pressed;
    RunCard::Part m_pressedPart = RunCard::Part::none;
};

} // namespace tessarine
