#pragma once

#include "monitoring/state/metriccardgroup.h"

#include <QWidget>

class QGridLayout;

namespace tessarine {

class ChartCard;

// The cards of the chart groups in as many columns of 320 to 540 as fit the width, 16 apart.
// A card is kept while its group is there and only its lines are brought up to date; two groups
// that share an id are told apart by their order. Shows nothing without groups.
// objectName: "metrics.grid"; each card: "metrics.group.<id>".
class MetricChartGrid : public QWidget
{
    Q_OBJECT

public:
    explicit MetricChartGrid(QWidget *parent = nullptr);

    // `grownOnly`: no value shown so far has changed (see updateChart).
    void setGroups(const QList<MetricCardGroup> &groups, bool grownOnly);
    QList<ChartCard *> cards() const { return m_cards; }
    int columnCount() const { return m_columns; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static int columnsFor(int width);
    void place();

    QGridLayout *m_layout;
    QList<ChartCard *> m_cards;
    QStringList m_keys; // one per card: the group's id and its occurrence of that id
    int m_columns = 1;
};

} // namespace tessarine
