#include "model/metricvalues.h"

#include "model/coreguard.h"

#include <algorithm>

namespace tessarine {

MetricValues::MetricValues(std::initializer_list<std::pair<QString, double>> entries)
{
    m_names.reserve(qsizetype(entries.size()));
    m_numbers.reserve(qsizetype(entries.size()));
    for (const auto &[name, number] : entries)
        insert(name, number);
}

MetricValues MetricValues::fromSorted(QStringList names, QList<double> numbers)
{
    Q_ASSERT(names.size() == numbers.size());
    Q_ASSERT(std::adjacent_find(names.cbegin(), names.cend(), std::greater_equal<>())
             == names.cend());
    MetricValues result;
    result.m_names = std::move(names);
    result.m_numbers = std::move(numbers);
    return result;
}

qsizetype MetricValues::lowerBound(QStringView name) const
{
    // Few names: a linear walk beats the branches of a binary search.
    const qsizetype count = m_names.size();
    qsizetype at = 0;
    while (at < count && QStringView(m_names[at]) < name)
        ++at;
    return at;
}

qsizetype MetricValues::indexOf(QStringView name) const
{
    const qsizetype at = lowerBound(name);
    return at < m_names.size() && m_names[at] == name ? at : -1;
}

std::optional<double> MetricValues::value(QStringView name) const
{
    const qsizetype at = indexOf(name);
    if (at < 0)
        return std::nullopt;
    return m_numbers[at];
}

void MetricValues::insert(const QString &name, double value)
{
    // Values nearly always come in the order of their names, or close to it.
    const qsizetype at = m_names.isEmpty() || m_names.constLast() < name ? m_names.size()
                                                                         : lowerBound(name);
    if (at < m_names.size() && m_names.at(at) == name) {
        m_numbers[at] = value;
        return;
    }
    m_names.insert(at, name);
    m_numbers.insert(at, value);
}

void MetricValues::insert(const MetricValues &other)
{
    if (other.m_names == m_names) {
        m_names = other.m_names;
        m_numbers = other.m_numbers;
        return;
    }
    // Both sides are sorted: one merge of the two.
    QStringList names;
    QList<double> numbers;
    names.reserve(m_names.size() + other.m_names.size());
    numbers.reserve(names.capacity());
    qsizetype mine = 0;
    qsizetype theirs = 0;
    while (mine < m_names.size() || theirs < other.m_names.size()) {
        const bool takeMine = theirs == other.m_names.size()
                              || (mine < m_names.size() && m_names.at(mine) < other.m_names[theirs]);
        if (takeMine) {
            names.append(m_names.at(mine));
            numbers.append(m_numbers.at(mine++));
        } else {
            if (mine < m_names.size() && m_names.at(mine) == other.m_names[theirs])
                ++mine; // replaced
            names.append(other.m_names[theirs]);
            numbers.append(other.m_numbers[theirs++]);
        }
    }
    m_names = std::move(names);
    m_numbers = std::move(numbers);
}

void MetricValues::shareNamesWith(const MetricValues &other)
{
    if (m_names == other.m_names)
        m_names = other.m_names;
}

} // namespace tessarine
