#include "controls/chartextremes.h"

#include "controls/chartgeometry.h"

#include <algorithm>
#include <cmath>

namespace tessarine {

void ChartExtremes::clear()
{
    m_levels.clear();
    m_count = 0;
}

ChartExtremes::Node ChartExtremes::leaf(double value, qint64 step, qsizetype index)
{
    Node node;
    node.minStep = node.maxStep = step;
    if (std::isfinite(value)) {
        node.low = node.high = value;
        node.lowAt = node.highAt = qint32(index);
    }
    return node;
}

void ChartExtremes::include(Node &node, double value, qint64 step, qsizetype index)
{
    node.minStep = std::min(node.minStep, step);
    node.maxStep = std::max(node.maxStep, step);
    if (!std::isfinite(value))
        return;
    if (node.lowAt < 0 || value < node.low) {
        node.low = value;
        node.lowAt = qint32(index);
    }
    if (node.highAt < 0 || value > node.high) {
        node.high = value;
        node.highAt = qint32(index);
    }
}

// `later` follows `into`: among equal values the earlier sample stays.
void ChartExtremes::combine(Node &into, const Node &later)
{
    into.minStep = std::min(into.minStep, later.minStep);
    into.maxStep = std::max(into.maxStep, later.maxStep);
    if (later.lowAt >= 0 && (into.lowAt < 0 || later.low < into.low)) {
        into.low = later.low;
        into.lowAt = later.lowAt;
    }
    if (later.highAt >= 0 && (into.highAt < 0 || later.high > into.high)) {
        into.high = later.high;
        into.highAt = later.highAt;
    }
}

void ChartExtremes::append(const ChartPoints &points)
{
    const qsizetype index = m_count;
    const double value = points.value(index);
    const qint64 step = points.step(index);
    if (m_levels.empty())
        m_levels.emplace_back();
    for (size_t k = 0; k < m_levels.size(); ++k) {
        std::vector<Node> &level = m_levels[k];
        const size_t node = size_t(index / (leafSize << k));
        if (node == level.size())
            level.push_back(leaf(value, step, index));
        else
            include(level[node], value, step, index);
    }
    ++m_count;
    if (m_levels.back().size() == 2) {
        Node top = m_levels.back()[0];
        combine(top, m_levels.back()[1]);
        m_levels.push_back({top});
    }
}

ChartExtremes::Node ChartExtremes::rescan(const ChartPoints &points, qsizetype begin,
                                          qsizetype end) const
{
    Node node = leaf(points.value(begin), points.step(begin), begin);
    for (qsizetype i = begin + 1; i < end; ++i)
        include(node, points.value(i), points.step(i), i);
    return node;
}

void ChartExtremes::refreshLast(const ChartPoints &points)
{
    if (m_count == 0)
        return;
    const qsizetype index = m_count - 1;
    const size_t first = size_t(index / leafSize);
    m_levels[0][first] = rescan(points, qsizetype(first) * leafSize, m_count);
    for (size_t k = 1; k < m_levels.size(); ++k) {
        const std::vector<Node> &below = m_levels[k - 1];
        const size_t node = size_t(index / (leafSize << k));
        Node merged = below[2 * node];
        if (2 * node + 1 < below.size())
            combine(merged, below[2 * node + 1]);
        m_levels[k][node] = merged;
    }
}

std::optional<ValueRange> ChartExtremes::range() const
{
    if (m_levels.empty() || m_levels.back().front().lowAt < 0)
        return std::nullopt;
    const Node &top = m_levels.back().front();
    return ValueRange{top.low, top.high};
}

qint64 ChartExtremes::minStep() const
{
    return m_levels.empty() ? 0 : m_levels.back().front().minStep;
}

qint64 ChartExtremes::maxStep() const
{
    return m_levels.empty() ? 0 : m_levels.back().front().maxStep;
}

QList<QPointF> ChartExtremes::line(const ChartPoints &points, const ValueRange &range,
                                   const StepDomain &domain, const QSizeF &plot) const
{
    if (m_count < 2)
        return {};
    // The same arithmetic as ChartGeometry::polyline, so that both put a sample in one column.
    const double width = plot.width();
    const double height = plot.height();
    const double scale = width / domain.span();
    const double lo = double(domain.lo);
    const auto xOf = [&](qint64 step) {
        return std::clamp((double(step) - lo) * scale, 0.0, width);
    };
    const auto columnOf = [&](qint64 step) { return qint64(xOf(step)); };

    QList<QPointF> line;
    line.reserve(qsizetype(std::min<double>(double(m_count), 2 * width + 4)));
    // The samples of one column in a row, as ChartGeometry::polyline gathers them.
    Node run;
    qint64 runColumn = 0;
    bool open = false;
    const auto flush = [&] {
        if (!open || run.lowAt < 0)
            return;
        const qsizetype first = std::min(run.lowAt, run.highAt);
        const qsizetype second = std::max(run.lowAt, run.highAt);
        const double firstValue = first == run.lowAt ? run.low : run.high;
        const double secondValue = second == run.highAt ? run.high : run.low;
        line.append(QPointF(xOf(points.step(first)),
                            ChartGeometry::yPosition(firstValue, range, height)));
        if (second != first)
            line.append(QPointF(xOf(points.step(second)),
                                ChartGeometry::yPosition(secondValue, range, height)));
    };
    const auto feed = [&](qint64 column, const Node &node) {
        if (open && column == runColumn) {
            combine(run, node);
            return;
        }
        flush();
        run = node;
        runColumn = column;
        open = true;
    };
    // Whole nodes where every sample of theirs lies in one column, their halves where not.
    const auto visit = [&](const auto &self, size_t k, size_t j) -> void {
        const Node &node = m_levels[k][j];
        const qint64 column = columnOf(node.minStep);
        if (column == columnOf(node.maxStep)) {
            feed(column, node);
            return;
        }
        if (k == 0) {
            const qsizetype begin = qsizetype(j) * leafSize;
            const qsizetype end = std::min(begin + leafSize, m_count);
            for (qsizetype i = begin; i < end; ++i) {
                const qint64 step = points.step(i);
                feed(columnOf(step), leaf(points.value(i), step, i));
            }
            return;
        }
        const std::vector<Node> &below = m_levels[k - 1];
        self(self, k - 1, 2 * j);
        if (2 * j + 1 < below.size())
            self(self, k - 1, 2 * j + 1);
    };
    visit(visit, m_levels.size() - 1, 0);
    flush();
    if (line.size() < 2)
        line.clear();
    return line;
}

} // namespace tessarine
