#pragma once

#include "monitoring/state/metrictablerow.h"

#include <QAbstractTableModel>
#include <QList>

namespace tessarine {

// The table of every metric key as a model: one row per key, columns Key, Latest, Min, Max and
// N. New rows fed while a run goes on are the keys that first occur in new samples, so they are
// inserted at the end and the rows already shown change in place; the model is reset only when
// the order of the keys changes (another run).
class MetricTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { key, latest, min, max, count, columnCount_ };
    enum Role {
        IsValidationRole = Qt::UserRole + 1, // bool: a validation key, drawn with its own sign
    };

    explicit MetricTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QList<MetricTableRow> &rows() const { return m_rows; }
    void setRows(QList<MetricTableRow> rows);

private:
    QList<MetricTableRow> m_rows;
};

} // namespace tessarine
