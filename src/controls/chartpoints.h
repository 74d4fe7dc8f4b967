#pragma once

#include <QList>

#include <algorithm>
#include <optional>

namespace tessarine {

// The samples of one chart line, read in place: a chart keeps only what it draws from them (its
// ranges and each line's thinned form), never a copy of the samples, so that a long run is held
// once, where it was recorded. A source may grow; a chart reads only the points it was told of.
class ChartPoints
{
public:
    virtual ~ChartPoints() = default;

    virtual qsizetype size() const = 0;
    virtual double value(qsizetype index) const = 0;
    // The step of point `index`: its index where the source has no step for it.
    virtual qint64 step(qsizetype index) const = 0;
    // Whether the points come with steps of their own (the read-out then says "step", else
    // "sample").
    virtual bool hasSteps() const = 0;
    // The steps and values of points begin ... end - 1, into `steps` and `values` (room for
    // end - begin each). A chart reads dozens of points in a row wherever a stretch of them
    // spans two pixel columns; a source where each read is a lookup reads them in one go.
    virtual void read(qsizetype begin, qsizetype end, qint64 *steps, double *values) const
    {
        for (qsizetype i = begin; i < end; ++i) {
            steps[i - begin] = step(i);
            values[i - begin] = value(i);
        }
    }
};

// Points held in lists: a finished run, a test, a sparkline. The step of a sample past the end of
// the step list, or of any sample without one, is its index.
class ChartValueList final : public ChartPoints
{
public:
    explicit ChartValueList(QList<double> values = {},
                            std::optional<QList<qint64>> steps = std::nullopt)
        : m_values(std::move(values))
        , m_steps(std::move(steps))
    {}

    qsizetype size() const override { return m_values.size(); }
    double value(qsizetype index) const override { return m_values.at(index); }
    qint64 step(qsizetype index) const override
    {
        return m_steps && index < m_steps->size() ? m_steps->at(index) : qint64(index);
    }
    bool hasSteps() const override { return m_steps.has_value(); }
    void read(qsizetype begin, qsizetype end, qint64 *steps, double *values) const override
    {
        Q_ASSERT(begin >= 0 && begin <= end && end <= m_values.size());
        std::copy(m_values.cbegin() + begin, m_values.cbegin() + end, values);
        for (qsizetype i = begin; i < end; ++i)
            steps[i - begin] = step(i);
    }

    const QList<double> &values() const { return m_values; }
    const std::optional<QList<qint64>> &steps() const { return m_steps; }

    // `step` is recorded when the step list covers every earlier sample; otherwise the sample's
    // step is its index.
    void append(double value, std::optional<qint64> step)
    {
        m_values.append(value);
        if (m_steps && m_steps->size() == m_values.size() - 1)
            m_steps->append(step.value_or(m_values.size() - 1));
    }
    void setLast(double value) { m_values.last() = value; }

private:
    QList<double> m_values;
    std::optional<QList<qint64>> m_steps;
};

} // namespace tessarine
