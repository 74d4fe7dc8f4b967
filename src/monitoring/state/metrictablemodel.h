#pragma once

#include "monitoring/state/metrictablerow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>

#include <vector>

namespace tessarine {

class MetricKeyIndex;

// The table of every metric key as a model: one row per key, columns Key, Latest, Min, Max and
// N. It shows fixed rows (setRows), or follows a running job's key index (resetKeys, then
// updateKeys with the keys each batch of events named): then only the rows of those keys are
// made again, a key new to the table gets a row where the index orders it, and the rows already
// shown change in place; the model is reset only for a new or rebuilt index.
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
    // Rows of no index. New rows at the end are inserted and rows both lists have change in
    // place; the model is reset when the order of the keys changes.
    void setRows(QList<MetricTableRow> rows);

    // A row for every key of `keys`, in its order.
    void resetKeys(const MetricKeyIndex &keys);
    // `keys` gained points, took new values or found keys, in the keys `changed` (by number):
    // those rows take their figures afresh, keys the table lacks get their rows.
    void updateKeys(const MetricKeyIndex &keys, const QSet<int> &changed);

private:
    // Rows for the keys of `keys` the table lacks; false when the rows' keys are not in the
    // order the index has, and every row was made afresh instead.
    bool insertKeys(const MetricKeyIndex &keys);

    QList<MetricTableRow> m_rows;
    // Following an index: the key number of each row, and the row of each key number.
    std::vector<int> m_rowKeys;
    std::vector<int> m_keyRows;
};

} // namespace tessarine
