#pragma once

#include "monitoring/state/metrictablerow.h"

#include <QWidget>

namespace tessarine {

// The table of every metric key: Key, Latest, Min, Max and N, a divider under the header and
// between rows, on a faint rounded fill. Painted in one pass; its height follows its rows.
// objectName: "metrics.table".
class MetricTableView : public QWidget
{
    Q_OBJECT

public:
    explicit MetricTableView(QWidget *parent = nullptr);

    const QList<MetricTableRow> &rows() const { return m_rows; }
    void setRows(QList<MetricTableRow> rows);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int rowHeight() const;

    QList<MetricTableRow> m_rows;
};

} // namespace tessarine
