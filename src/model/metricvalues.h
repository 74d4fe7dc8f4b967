#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

namespace tessarine {

class MetricValuesBuilder;

// QString's order (UTF-16 code units), deciding on the first unit where it can without a call:
// metric names nearly always differ there.
inline bool metricNameLess(QStringView a, QStringView b)
{
    if (!a.isEmpty() && !b.isEmpty() && a.front() != b.front())
        return a.front() < b.front();
    return a < b;
}

// The values of one metrics sample: metric name to number, ordered by name as QString orders
// them (UTF-16 code units).
//
// Names and numbers sit in two sorted arrays instead of a tree of nodes. A long run holds
// hundreds of thousands of samples whose names are nearly always the same few: samples that
// share their list of names (as the parsers and the metrics.json reader make them) hold it once
// between them, so a sample costs one small array of numbers, and walking the samples stays in
// cache.
class MetricValues
{
public:
    // One entry as the iterator hands it out.
    struct Entry
    {
        const QString &name;
        double value;
    };

    class const_iterator
    {
    public:
        const QString &key() const { return m_values->m_names.at(m_index); }
        double value() const { return m_values->m_numbers.at(m_index); }
        Entry operator*() const { return {key(), value()}; }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }

    private:
        friend class MetricValues;
        const_iterator(const MetricValues *values, qsizetype index)
            : m_values(values)
            , m_index(index)
        {}
        const MetricValues *m_values;
        qsizetype m_index;
    };

    MetricValues() = default;
    // Later entries replace earlier ones of the same name.
    MetricValues(std::initializer_list<std::pair<QString, double>> entries);

    // Names already in strictly ascending order, with their numbers: taken as they are.
    static MetricValues fromSorted(QStringList names, QList<double> numbers);

    qsizetype size() const { return m_numbers.size(); }
    bool isEmpty() const { return m_numbers.isEmpty(); }
    bool contains(QStringView name) const { return indexOf(name) >= 0; }
    std::optional<double> value(QStringView name) const;

    // Adds the value, or replaces the one of that name.
    void insert(const QString &name, double value);
    // Every value of `other`, replacing those of the same names.
    void insert(const MetricValues &other);

    // The names, in order; keys()[i] goes with numbers()[i].
    const QStringList &keys() const { return m_names; }
    const QList<double> &numbers() const { return m_numbers; }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // Name by name, with numeric equality of the values (0 equals -0, NaN equals nothing but a
    // copy of itself; QList<double> itself would compare the bytes).
    bool operator==(const MetricValues &other) const;

private:
    friend class MetricValuesBuilder;

    qsizetype indexOf(QStringView name) const;
    // Where `name` is or would go.
    qsizetype lowerBound(QStringView name) const;

    QStringList m_names;
    QList<double> m_numbers;
};

// Collects a sample's values in any order and makes them in one step: one array each of names
// and numbers, the names shared with a recent sample that had the same ones. A parser makes a
// sample for nearly every report line, and most have the names of one of the last few.
class MetricValuesBuilder
{
public:
    // A later value of a name replaces an earlier one. A name is never raw data over text that
    // changes (QString::fromRawData): names are told apart by their storage first.
    void add(const QString &name, double value) { m_entries.append({name, value}); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // The values added since the last take().
    MetricValues take();
    // Makes `values` hold a recent list of the same names, if one was seen, and remembers its
    // list otherwise.
    void shareNames(MetricValues &values);

private:
    // A remembered list equal to `names`, or nothing.
    const QStringList *recent(qsizetype count, const auto &nameAt) const;
    void remember(const QStringList &names);

    // The names of a recent take() in the order they were added, and how they were sorted: the
    // next sample with the very same names (the same storage) is sorted alike without comparing
    // them. The copies keep owned storage alive, so that it cannot come back with other text.
    struct Shape
    {
        QVarLengthArray<QString, 16> added;
        QVarLengthArray<qsizetype, 16> order; // index into `added` of each sorted name
        QStringList names;
    };
    const Shape *knownShape() const;
    void rememberShape(const QVarLengthArray<qsizetype, 16> &order, const QStringList &names);

    QVarLengthArray<std::pair<QString, double>, 32> m_entries;
    std::array<QStringList, 8> m_recent;
    qsizetype m_nextRecent = 0;
    std::array<Shape, 4> m_shapes;
    qsizetype m_nextShape = 0;
};

} // namespace tessarine
