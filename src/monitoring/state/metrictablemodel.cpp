/*
 * Keeps a flat table of metric summaries and tells attached views the smallest change it can work
 * out. There are two ways in: setRows compares whole row lists by key, while resetKeys and
 * updateKeys follow a key index and keep two maps between row and key number. Both maps must match
 * the rows after each index update, because updateKeys finds its rows through them. setRows drops
 * the maps, so a filled table is rebuilt by the next updateKeys. Row insertions, removals and
 * resets are bracketed by the begin and end calls that Qt requires.
 */
#include "monitoring/state/metrictablemodel.h"

#include "model/metrickeyindex.h"
#include "model/numbertext.h"
#include "monitoring/state/samplefigures.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Whether the keys of `shorter` are the first keys of `longer`, in order.
bool keysBegin(const QList<MetricTableRow> &longer, const QList<MetricTableRow> &shorter)
{
    // std::equal reads as many elements from the longer list as the shorter one has, so the sizes
    // are compared first. An empty list begins any list, so filling an empty table counts as
    // growth and not as a reset.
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
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MetricTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnCount_);
}

QVariant MetricTableModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes of another model, with a parent or out of range, so the row lookup below
    // stays within m_rows.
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
            return MetricTableRow::boundText(row.min, row.decimals);
        case max:
            return MetricTableRow::boundText(row.max, row.decimals);
        case count:
            return NumberText::integer(row.count);
        // Listed only to cover the enum; checkIndex has already refused a column this high.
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
        // The titles are picked by section number, so their order must follow the Column enum. The
        // macro only marks the text for translation; the lookup happens on each call, under the
        // same context name.
        static constexpr const char *titles[] = {
                QT_TRANSLATE_NOOP("MetricTableModel", "Key"),
                QT_TRANSLATE_NOOP("MetricTableModel", "Latest"),
                QT_TRANSLATE_NOOP("MetricTableModel", "Min"),
                QT_TRANSLATE_NOOP("MetricTableModel", "Max"),
                QT_TRANSLATE_NOOP("MetricTableModel", "N"),
        };
        return QCoreApplication::translate("MetricTableModel", titles[section]);
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(section == key ? Qt::AlignLeft | Qt::AlignVCenter
                                                  : Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

void MetricTableModel::setRows(QList<MetricTableRow> rows)
{
    // Dropped even when the rows turn out equal: the rows no longer belong to an index, and the
    // size mismatch makes updateKeys rebuild a table that has rows.
    m_rowKeys.clear();
    m_keyRows.clear();
    if (rows == m_rows)
        return;
    // Either list may be the beginning of the other: going from keys a, b to a, b, c inserts, the
    // reverse removes, and a, c to a, b, c resets because the second key differs.
    const bool growing = keysBegin(rows, m_rows);
    if (!growing && !keysBegin(m_rows, rows)) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    // The rows both lists have change in place, as one span from the first to the last change.
    const qsizetype common = std::min(rows.size(), m_rows.size());
    // Stays -1 when no shared row differs, which suppresses the dataChanged signal at the end.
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
        // Here common is the old row count: growing from 3 rows to 5 announces rows 3 to 4, both
        // ends included.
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
    // Sent after the insertion or removal, so the span refers to the final rows. Alignment is left
    // out of the roles because it depends on the column alone.
    if (first >= 0)
        emit dataChanged(index(int(first), 0), index(int(last), columnCount_ - 1),
                         {Qt::DisplayRole, IsValidationRole});
}

void MetricTableModel::resetKeys(const MetricKeyIndex &keys)
{
    const QList<int> &order = keys.order();
    // A table that stays empty has nothing to show again.
    if (!m_rows.isEmpty() || !order.isEmpty()) {
        beginResetModel();
        m_rows = MetricTableRow::compute(keys);
        endResetModel();
    }
    // compute(keys) makes its rows in this same order, so position r here is the key number of row
    // r.
    m_rowKeys.assign(order.cbegin(), order.cend());
    // The inverse map: with order 0, 2, 1 the key numbers 0, 1, 2 lie in rows 0, 2, 1. A number
    // that the order does not list keeps -1.
    m_keyRows.assign(size_t(keys.keyCount()), -1);
    for (size_t row = 0; row < m_rowKeys.size(); ++row)
        m_keyRows[size_t(m_rowKeys[row])] = int(row);
}

void MetricTableModel::updateKeys(const MetricKeyIndex &keys, const QSet<int> &changed)
{
    // Rows of no index, or of one that has since been emptied, are made afresh.
    if (m_rowKeys.size() != size_t(m_rows.size()) || m_rowKeys.size() > size_t(keys.keyCount())) {
        resetKeys(keys);
        return;
    }
    // A key out of the order the rows have means a new index: then the rows are all fresh.
    if (m_rowKeys.size() < size_t(keys.keyCount()) && !insertKeys(keys))
        return;

    QList<int> rows;
    for (const int number : changed) {
        if (number < 0 || size_t(number) >= m_keyRows.size())
            continue;
        const int row = m_keyRows[size_t(number)];
        MetricTableRow &shown = m_rows[row];
        // Rows that insertKeys has just made already hold the current figures, so the comparison
        // below passes over them.
        const double newest = keys.latest(number);
        const std::optional<double> smallest = keys.min(number);
        const std::optional<double> largest = keys.max(number);
        const qint64 points = keys.pointCount(number);
        // A NaN is not equal to itself, but it is no change either.
        const bool sameNewest = newest == shown.latest
                                || (std::isnan(newest) && std::isnan(shown.latest));
        if (sameNewest && smallest == shown.min && largest == shown.max && points == shown.count)
            continue;
        shown.latest = newest;
        shown.min = smallest;
        shown.max = largest;
        shown.count = points;
        rows.append(row);
    }
    // A QSet iterates in no particular order, and the grouping below needs ascending rows: 7, 3,
    // 2, 4 becomes the spans 2 to 4 and 7 to 7.
    std::sort(rows.begin(), rows.end());
    // One signal for each run of neighbouring rows.
    for (qsizetype first = 0; first < rows.size();) {
        qsizetype last = first;
        while (last + 1 < rows.size() && rows.at(last + 1) == rows.at(last) + 1)
            ++last;
        // The span starts at the latest column because a key's name does not change with its
        // figures.
        emit dataChanged(index(rows.at(first), latest), index(rows.at(last), count),
                         {Qt::DisplayRole});
        first = last + 1;
    }
}

bool MetricTableModel::insertKeys(const MetricKeyIndex &keys)
{
    // Keys are numbered as they are found, so the keys without a row are the newest numbers.
    // The rows keep their order among themselves; the new keys come in between, where the
    // index orders them.
    const int known = int(m_rowKeys.size());
    const QList<int> &order = keys.order();
    qsizetype row = 0;
    for (qsizetype at = 0; at < order.size();) {
        if (order.at(at) < known) {
            // Walks the rows and the index order side by side; an old key must be the one in the
            // next row. Insertions made before a mismatch are already closed by endInsertRows, so
            // the reset can start from here.
            if (size_t(row) >= m_rowKeys.size() || m_rowKeys[size_t(row)] != order.at(at)) {
                resetKeys(keys);
                return false;
            }
            ++row;
            ++at;
            continue;
        }
        // Neighbouring new keys go in under one insertion. With rows for keys 0, 1 and order 0, 2,
        // 3, 1, the span is positions 1 to 2, announced as rows 1 to 2, and key 1 moves to row 3.
        qsizetype end = at;
        while (end < order.size() && order.at(end) >= known)
            ++end;
        beginInsertRows(QModelIndex(), int(row), int(row + end - at) - 1);
        for (qsizetype i = at; i < end; ++i, ++row) {
            const int number = order.at(i);
            m_rows.insert(row, MetricTableRow::make(keys.name(number), keys.latest(number),
                                                    keys.min(number), keys.max(number),
                                                    keys.pointCount(number)));
            m_rowKeys.insert(m_rowKeys.begin() + row, number);
        }
        endInsertRows();
        at = end;
    }
    // An insertion shifts every row after it, so the inverse map is rebuilt once at the end.
    m_keyRows.assign(size_t(keys.keyCount()), -1);
    for (size_t r = 0; r < m_rowKeys.size(); ++r)
        m_keyRows[size_t(m_rowKeys[r])] = int(r);
    return true;
}

} // namespace tessarine
