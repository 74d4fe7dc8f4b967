#pragma once

#include "model/metricvalues.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessarine {

// The steps of one metric's points, rising: an even progression (every report, every tenth) is
// three numbers however long; anything else is held point by point.
class StepColumn
{
public:
    qsizetype size() const { return m_size; }
    qint64 at(qsizetype index) const
    {
        return m_listed ? m_steps[size_t(index)] : m_first + m_stride * qint64(index);
    }
    void append(qint64 step);
    // The first point at or after `step` (size() when none is).
    qsizetype lowerBound(qint64 step) const;
    qsizetype memoryUse() const { return qsizetype(m_steps.capacity() * sizeof(qint64)); }
    void reserve(qsizetype count);
    // Gives back the room kept for growth, unless it is a small part of it.
    void squeeze();

private:
    void list();

    qsizetype m_size = 0;
    qint64 m_first = 0;
    qint64 m_stride = 0;
    bool m_listed = false;
    std::vector<qint64> m_steps;
    qsizetype m_reserved = 0;
};

// The values of one metric's points as a chart draws them: single precision (seven digits, more
// than a plot or a read-out shows), widened to double precision as soon as a value's fixed
// decimals need more (a count of tokens past sixteen million read to the unit). A metric that
// has kept one value so far (a constant learning rate, the peak memory of a settled run) is
// that value and a count, until another comes.
class ValueColumn
{
public:
    qsizetype size() const
    {
        return m_constant ? m_constantCount
                          : (m_wide ? qsizetype(m_doubles.size()) : qsizetype(m_floats.size()));
    }
    double at(qsizetype index) const
    {
        if (m_constant)
            return m_constantValue;
        return m_wide ? m_doubles[size_t(index)] : double(m_floats[size_t(index)]);
    }
    // `limit`: the largest magnitude single precision holds to the decimals shown. Gives the
    // value as it is held (at(size() - 1)).
    double append(double value, double limit);
    void set(qsizetype index, double value);
    bool isWide() const { return m_wide; }
    qsizetype memoryUse() const;
    void reserve(qsizetype count);
    // Gives back the room kept for growth, unless it is a small part of it.
    void squeeze();

private:
    void spell(double limit);

    std::vector<float> m_floats;
    std::vector<double> m_doubles;
    bool m_wide = false;
    bool m_constant = true;
    double m_limit = 1e300;
    double m_constantValue = 0;
    qsizetype m_constantCount = 0;
    qsizetype m_reserved = 0;
};

// The smallest and largest finite value of every run of 16 points, of every two neighbouring
// runs, and so on: the finite extremes of any stretch of points cost a few lookups, so that a
// line of a million points is thinned to the plot's columns in about the plot's width of them.
// Takes about one byte a point.
class ExtremesPyramid
{
public:
    static constexpr qsizetype leaf = 16;

    void clear();
    // Takes in point count(), whose value `values` holds.
    void append(const ValueColumn &values) { append(values.at(count())); }
    // Takes in point count(), whose value is `held` as its column holds it.
    void append(double held);
    qsizetype count() const { return m_count; }
    // The finite extremes of points [begin, end); false when none is finite.
    bool extremes(const ValueColumn &values, qsizetype begin, qsizetype end, double &low,
                  double &high) const;
    qsizetype memoryUse() const;
    // Room for `count` points in the bottom level, which holds most of the nodes.
    void reserve(qsizetype count);
    void squeeze();

private:
    struct Node
    {
        float low;
        float high;
    };
    std::vector<std::vector<Node>> m_levels;
    qsizetype m_count = 0;
};

// One metric of a run as columns: its points' steps and values, their extremes for drawing, and
// the figures a comparison reports (the last value, the lowest and highest, kept at full
// precision).
struct MetricColumn
{
    QString key;
    StepColumn steps;
    ValueColumn values;
    ExtremesPyramid pyramid;
    double limit = 1e300;
    std::optional<double> last;
    std::optional<double> lowest;
    std::optional<double> highest;

    qsizetype size() const { return steps.size(); }
    void append(qint64 step, double value);
    void squeeze();
};

// One run's samples as it is compared with others: each metric once, as columns, in the order
// the samples first carry them. A million samples of seven metrics hold some thirty megabytes
// here, where the samples themselves would hold a gigabyte.
//
// Samples come in step order (the runner writes them so); a later sample of a step already
// taken replaces the values it repeats, as a later report of a step does. A sample of a lower
// step than one taken already is set aside and taken in order by finish().
class RunColumns
{
public:
    // The decimals a metric's values read with, when fixed (see MetricCardGroup::figureDecimals);
    // none: the general form, which shows at most four digits.
    using Decimals = std::function<std::optional<int>(const QString &key)>;

    explicit RunColumns(Decimals decimals = {});

    void add(qint64 step, const MetricValues &values);
    // The same sample as its names (sorted, each once, as MetricValues holds them) and their
    // numbers: samples that share one list of names are taken without a list of numbers each.
    void add(qint64 step, const QStringList &names, const double *numbers);
    // About `samples` samples in all will come: each column takes room for its share of them
    // at once, rather than growing by doubling (and holding twice its size while it moves).
    void expect(qsizetype samples);
    // Takes in the samples set aside, and gives back the room kept for growth.
    void finish();

    qsizetype sampleCount() const { return m_samples; }
    const QStringList &keys() const { return m_keys; }
    // The column of `key`, or nothing.
    const MetricColumn *column(const QString &key) const;
    const MetricColumn &column(qsizetype index) const { return m_columns[size_t(index)]; }
    qsizetype memoryUse() const;

private:
    MetricColumn &columnFor(const QString &key);

    Decimals m_decimals;
    qsizetype m_samples = 0;
    QStringList m_keys;
    std::vector<MetricColumn> m_columns;
    QHash<QString, qsizetype> m_index;
    // The column of each name of the last name list seen: samples share their lists.
    QStringList m_lastNames;
    std::vector<qsizetype> m_lastColumns;
    std::optional<qint64> m_lastStep;
    QList<std::pair<qint64, MetricValues>> m_late;
};

} // namespace tessarine
