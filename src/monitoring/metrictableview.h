#pragma once

#include "monitoring/state/metrictablerow.h"

#include <QTableView>

namespace tessarine {

class MetricTableModel;

// The table of every metric key: Key, Latest, Min, Max and N, a divider under the header and
// between rows, on a faint rounded fill. A table view over its own model without scrolling of
// its own: its height follows its rows, and the page around it scrolls.
// objectName: "metrics.table".
class MetricTableView : public QTableView
{
    Q_OBJECT

public:
    explicit MetricTableView(QWidget *parent = nullptr);

    const QList<MetricTableRow> &rows() const;
    void setRows(QList<MetricTableRow> rows);
    MetricTableModel *tableModel() const { return m_model; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void updateGeometries() override;

private:
    int rowHeight() const;

    MetricTableModel *m_model;
};

} // namespace tessarine
