#include "controls/chartextremes.h"

#include "controls/chartgeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

// Kept for the window's longest stall and the trainer's slowdown while Live Metrics redraws the
// charts of a long run (aims 30 ms and 1.6x), every line of them on each redraw. Thinning the
// loss line of 300,000 reports (bench_multilinechart thinALiveKey, 17 December 2026, Release,
// load 12-19, three runs each): 0.49-0.56 ms from these, 7.1-10.9 ms by ChartGeometry::polyline
// over every sample; a line growing to a million samples (growAMillion) 0.84-0.96 ms a redraw
// against 12.8-13.5 ms.
namespace tessarine {

void ChartExtremes::clear()
{
    m_levels.clear();
    m_rising.clear();
    m_partialRising = true;
    m_partial = {};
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

void ChartExtremes::append(double value, qint64 step)
{
    const qsizetype index = m_count;
    if (!hasPartial()) {
        m_partial = leaf(value, step, index);
        m_partialRising = true;
    } else {
        // While the run rises its largest step is its newest.
        m_partialRising = m_partialRising && step >= m_partial.maxStep;
        include(m_partial, value, step, index);
    }
    ++m_count;
    if (hasPartial())
        return;
    // The run is complete: it joins every level above it.
    m_rising.push_back(m_partialRising);
    const size_t run = size_t(completeRuns() - 1);
    if (m_levels.empty())
        m_levels.emplace_back();
    for (size_t k = 0; k < m_levels.size(); ++k) {
        std::vector<Node> &level = m_levels[k];
        const size_t node = run >> k;
        if (node == level.size())
            level.push_back(m_partial);
        else
            combine(level[node], m_partial);
    }
    if (m_levels.back().size() == 2) {
        Node top = m_levels.back()[0];
        combine(top, m_levels.back()[1]);
        m_levels.push_back({top});
    }
}

ChartExtremes::Node ChartExtremes::rescan(const ChartPoints &points, qsizetype begin, qsizetype end)
{
    Q_ASSERT(begin < end && end - begin <= leafSize);
    qint64 steps[leafSize];
    double values[leafSize];
    points.read(begin, end, steps, values);
    Node node = leaf(values[0], steps[0], begin);
    for (qsizetype i = begin + 1; i < end; ++i)
        include(node, values[i - begin], steps[i - begin], i);
    return node;
}

void ChartExtremes::refreshLast(const ChartPoints &points)
{
    if (m_count == 0)
        return;
    if (hasPartial()) {
        m_partial = rescan(points, completeRuns() * leafSize, m_count);
        return;
    }
    // The newest sample ended the last complete run: that run and the nodes above it.
    const size_t run = size_t(completeRuns() - 1);
    m_levels[0][run] = rescan(points, qsizetype(run) * leafSize, m_count);
    for (size_t k = 1; k < m_levels.size(); ++k) {
        const std::vector<Node> &below = m_levels[k - 1];
        const size_t node = run >> k;
        Node merged = below[2 * node];
        if (2 * node + 1 < below.size())
            combine(merged, below[2 * node + 1]);
        m_levels[k][node] = merged;
    }
}

std::optional<ChartExtremes::Node> ChartExtremes::whole() const
{
    if (m_count == 0)
        return std::nullopt;
    if (m_levels.empty())
        return m_partial;
    Node top = m_levels.back().front();
    if (hasPartial())
        combine(top, m_partial);
    return top;
}

std::optional<ValueRange> ChartExtremes::range() const
{
    const std::optional<Node> top = whole();
    if (!top || top->lowAt < 0)
        return std::nullopt;
    return ValueRange{top->low, top->high};
}

qint64 ChartExtremes::minStep() const
{
    const std::optional<Node> top = whole();
    return top ? top->minStep : 0;
}

qint64 ChartExtremes::maxStep() const
{
    const std::optional<Node> top = whole();
    return top ? top->maxStep : 0;
}

QList<QPointF> ChartExtremes::line(const ChartPoints &points, const ValueRange &range,
                                   const StepDomain &domain, const QSizeF &plot) const
{
    if (m_count == 0)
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

    // A run of leafSize samples whose steps rise and cross one column edge puts its first
    // samples in one column and the rest in the next. Which samples those are, and their
    // extremes, matter only where the run could hold an extreme of its column: elsewhere the
    // samples are never read.
    struct Part
    {
        const Node *whole = nullptr; // the run's, which bounds both parts
        qsizetype begin = 0;
        qsizetype end = 0;
        qint64 edge = 0; // the column of its later samples
    };
    // The parts of the run read last: its earlier samples and its later ones.
    qsizetype readBegin = -1;
    Node readHead;
    Node readTail;
    const auto resolve = [&](const Part &part, bool head) -> const Node & {
        if (readBegin != part.begin) {
            qint64 steps[leafSize];
            double values[leafSize];
            points.read(part.begin, part.end, steps, values);
            qsizetype i = part.begin;
            readHead = leaf(values[0], steps[0], i);
            for (++i; i < part.end && columnOf(steps[i - part.begin]) < part.edge; ++i)
                include(readHead, values[i - part.begin], steps[i - part.begin], i);
            // A source whose steps are no longer those taken in (a run that is gone) may put
            // every sample before the edge: the later part is then empty, never read past.
            Q_ASSERT(i < part.end);
            if (i == part.end) {
                readTail = Node{};
                readTail.minStep = readTail.maxStep = steps[part.end - part.begin - 1];
            } else {
                readTail = leaf(values[i - part.begin], steps[i - part.begin], i);
                for (++i; i < part.end; ++i)
                    include(readTail, values[i - part.begin], steps[i - part.begin], i);
            }
            readBegin = part.begin;
        }
        return head ? readHead : readTail;
    };
    // Whether no sample of `part` can be an extreme of a column whose other samples reach
    // `known`: equal values would have to be told apart by their order, so only strictly
    // inside counts.
    const auto inside = [](const Part &part, const Node &known, bool hasKnown) {
        if (part.whole->lowAt < 0)
            return true;
        return hasKnown && known.lowAt >= 0 && part.whole->low > known.low
               && part.whole->high < known.high;
    };

    // The samples of one column in a row, as ChartGeometry::polyline gathers them: the later
    // part of a crossing run, whole nodes, the earlier part of a crossing run, in that order.
    struct Run
    {
        qint64 column = 0;
        std::optional<Part> tail;
        Node known;
        bool hasKnown = false;
        std::optional<Part> head;
    };
    Run run;
    bool open = false;
    const auto flush = [&] {
        if (!open)
            return;
        Node whole;
        bool any = false;
        const auto add = [&](const Node &node) {
            if (!any)
                whole = node;
            else
                combine(whole, node);
            any = true;
        };
        if (run.tail && !inside(*run.tail, run.known, run.hasKnown))
            add(resolve(*run.tail, false));
        if (run.hasKnown)
            add(run.known);
        if (run.head && !inside(*run.head, run.known, run.hasKnown))
            add(resolve(*run.head, true));
        if (!any || whole.lowAt < 0)
            return;
        const qsizetype first = std::min(whole.lowAt, whole.highAt);
        const qsizetype second = std::max(whole.lowAt, whole.highAt);
        const double firstValue = first == whole.lowAt ? whole.low : whole.high;
        const double secondValue = second == whole.highAt ? whole.high : whole.low;
        line.append(QPointF(xOf(points.step(first)),
                            ChartGeometry::yPosition(firstValue, range, height)));
        if (second != first)
            line.append(QPointF(xOf(points.step(second)),
                                ChartGeometry::yPosition(secondValue, range, height)));
    };
    const auto start = [&](qint64 column) {
        flush();
        run = Run{};
        run.column = column;
        open = true;
    };
    const auto feed = [&](qint64 column, const Node &node) {
        if (!open || column != run.column)
            start(column);
        Q_ASSERT(!run.head); // an earlier part ends its column's run
        if (run.hasKnown)
            combine(run.known, node);
        else
            run.known = node;
        run.hasKnown = true;
    };
    // A run of samples whole where every sample of it lies in one column, split lazily where
    // its steps rise across one column edge, else one by one.
    const auto visitRun = [&](const Node &node, qsizetype begin, qsizetype end, bool rising) {
        const qint64 column = columnOf(node.minStep);
        const qint64 last = columnOf(node.maxStep);
        if (column == last) {
            feed(column, node);
            return;
        }
        if (rising && last == column + 1) {
            const Part part{&node, begin, end, last};
            if (!open || column != run.column)
                start(column);
            run.head = part;
            start(last);
            run.tail = part;
            return;
        }
        qint64 steps[leafSize];
        double values[leafSize];
        points.read(begin, end, steps, values);
        for (qsizetype i = begin; i < end; ++i)
            feed(columnOf(steps[i - begin]), leaf(values[i - begin], steps[i - begin], i));
    };
    // Whole nodes where every sample of theirs lies in one column, their halves where not.
    const auto visit = [&](const auto &self, size_t k, size_t j) -> void {
        const Node &node = m_levels[k][j];
        if (k == 0) {
            visitRun(node, qsizetype(j) * leafSize, qsizetype(j + 1) * leafSize, m_rising[j]);
            return;
        }
        const qint64 column = columnOf(node.minStep);
        if (column == columnOf(node.maxStep)) {
            feed(column, node);
            return;
        }
        const std::vector<Node> &below = m_levels[k - 1];
        self(self, k - 1, 2 * j);
        if (2 * j + 1 < below.size())
            self(self, k - 1, 2 * j + 1);
    };
    if (!m_levels.empty())
        visit(visit, m_levels.size() - 1, 0);
    if (hasPartial())
        visitRun(m_partial, completeRuns() * leafSize, m_count, m_partialRising);
    flush();
    return line;
}

} // namespace tessarine
