#include "monitoring/state/metrictablemodel.h"

#include "model/numbertext.h"
#include "monitoring/state/samplefigures.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Whether the keys of `shorter` are the first keys of `longer`, in order.
bool keysBegin(const QList<MetricTableRow> &longer, const QList<MetricTableRow> &shorter)
{
    if (shorter.size() > longer.size())
        return false;
    return std::equal(shorter.cbegin(), shorter.cend(), longer.cbegin(),
                      [](const MetricTableRow &a, const MetricTableRow &b) { return a.id == b.id; });
}

} // namespace

MetricTableModel::MetricTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

int MetricTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MetricTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnCount_);
}

QVariant MetricTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MetricTableRow &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (Column(index.column())) {
        case key:
            return row.displayName;
        case latest:
            return row.valueText(row.latest);
        case min:
            return MetricTableRow::boundText(row.min, row.wholeNumbers);
        case max:
            return MetricTableRow::boundText(row.max, row.wholeNumbers);
        case count:
            return NumberText::integer(row.count);
        case columnCount_:
            break;
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(index.column() == key ? Qt::AlignLeft | Qt::AlignVCenter
                                                         : Qt::AlignRight | Qt::AlignVCenter);
    case IsValidationRole:
        return row.isValidation;
    default:
        return {};
    }
}

QVariant MetricTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount_)
        return {};
    if (role == Qt::DisplayRole) {
        static const QStringList titles{u"Key"_s, u"Latest"_s, u"Min"_s, u"Max"_s, u"N"_s};
        return titles.at(section);
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(section == key ? Qt::AlignLeft | Qt::AlignVCenter
                                                  : Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

void MetricTableModel::setRows(QList<MetricTableRow> rows)
{
    if (rows == m_rows)
        return;
    const bool growing = keysBegin(rows, m_rows);
    if (!growing && !keysBegin(m_rows, rows)) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    // The rows both lists have change in place, as one span from the first to the last change.
    const qsizetype common = std::min(rows.size(), m_rows.size());
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype r = 0; r < common; ++r) {
        if (rows.at(r) != m_rows.at(r)) {
            if (first < 0)
                first = r;
            last = r;
        }
    }
    if (growing && rows.size() > m_rows.size()) {
        QList<MetricTableRow> added = rows.mid(common);
        for (qsizetype r = 0; r < common; ++r)
            m_rows[r] = rows.at(r);
        beginInsertRows(QModelIndex(), int(common), int(rows.size()) - 1);
        m_rows.append(std::move(added));
        endInsertRows();
    } else {
        if (rows.size() < m_rows.size()) {
            beginRemoveRows(QModelIndex(), int(common), int(m_rows.size()) - 1);
            m_rows.resize(common);
            endRemoveRows();
        }
        for (qsizetype r = 0; r < common; ++r)
            m_rows[r] = rows.at(r);
    }
    if (first >= 0)
        emit dataChanged(index(int(first), 0), index(int(last), columnCount_ - 1),
                         {Qt::DisplayRole, IsValidationRole});
}

} // namespace tessarine
