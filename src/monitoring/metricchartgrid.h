#pragma once

#include "controls/accessiblesource.h"
#include "monitoring/chartfeed.h"
#include "monitoring/state/metriccardgroup.h"

#include <functional>
#include <vector>

#include <QWidget>

class QGridLayout;

namespace tessarine {

class ChartCard;
class RunView;

// The cards of the chart groups in as many columns of 320 to 540 as fit the width, 16 apart.
// A card is kept while its group is there, and its lines gain their points from the run's key
// index (see ChartFeed); two groups that share an id are told apart by their order. Shows
// nothing without groups; a screen reader reads it as the group of charts it is.
// objectName: "metrics.grid"; each card: "metrics.group.<id>".
class MetricChartGrid : public QWidget, public AccessibleSource
{
    Q_OBJECT

public:
    explicit MetricChartGrid(QWidget *parent = nullptr);

    // The cards of `groups`, each chart taking its series whole.
    void setGroups(const QList<MetricCardGroup> &groups);
    // The cards of the groups of `run`, whose series name their keys: a line already shown
    // keeps its points, the rest come with catchUp().
    void followGroups(const QList<MetricCardGroup> &groups, const RunView *run);
    // See ChartFeed::clearPoints, ChartFeed::append, ChartFeed::change and ChartFeed::catchUp,
    // for every card in turn.
    void clearPoints(const RunView *run);
    void append(int key, qsizetype end);
    void change(int key, qsizetype point);
    bool catchUp(const std::function<bool()> &timeUp);
    QList<ChartCard *> cards() const { return m_cards; }
    int columnCount() const { return m_columns; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static int columnsFor(int width);
    void place();
    void updateCards(const QList<MetricCardGroup> &groups);

    QGridLayout *m_layout;
    QList<ChartCard *> m_cards;
    std::vector<ChartFeed> m_feeds; // one per card, feeding its chart
    QStringList m_keys;             // one per card: the group's id and its occurrence of that id
    int m_columns = 1;
};

} // namespace tessarine
