#pragma once

#include "controls/chartpoints.h"
#include "controls/chartseries.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace tessarine {

// What a chart keeps of one line instead of its samples: for every run of leafSize samples, for
// every two neighbouring runs, and so on up to one covering them all, the smallest and largest
// finite value (the first of equals) and the smallest and largest step. Taking in a sample
// costs one update per level; the line's range is the top's. A repaint thins the line from
// these, looking at single samples only where a run spans two pixel columns (and, where its
// steps rise, only where it could hold an extreme of either), so that it costs about the plot's
// width times the levels, however many samples the line has.
//
// It holds about 2.5 bytes a sample. The samples stay where they are (a ChartPoints), and are
// read for those runs and for the points drawn.
class ChartExtremes
{
public:
    static constexpr qsizetype leafSize = 32;

    void clear();
    qsizetype count() const { return m_count; }
    // Takes in the next sample, count(), of the line.
    void append(double value, qint64 step);
    // The newest sample changed its value (read again from `points`).
    void refreshLast(const ChartPoints &points);

    // The smallest and largest finite value; nothing when there is none.
    std::optional<ValueRange> range() const;
    qint64 minStep() const;
    qint64 maxStep() const;

    // The line through the samples taken in, thinned to at most two points per pixel column: the
    // same points as ChartGeometry::polyline draws from all the samples.
    QList<QPointF> line(const ChartPoints &points, const ValueRange &range,
                        const StepDomain &domain, const QSizeF &plot) const;

private:
    struct Node
    {
        double low = 0;
        double high = 0;
        qint32 lowAt = -1; // -1: no finite value
        qint32 highAt = -1;
        qint64 minStep = 0;
        qint64 maxStep = 0;
    };
    static Node leaf(double value, qint64 step, qsizetype index);
    static void include(Node &node, double value, qint64 step, qsizetype index);
    static void combine(Node &into, const Node &later);
    static Node rescan(const ChartPoints &points, qsizetype begin, qsizetype end);
    // Runs of leafSize samples that are complete, and whether one is under way.
    qsizetype completeRuns() const { return m_count / leafSize; }
    bool hasPartial() const { return m_count % leafSize != 0; }
    // The top node, joined with the run under way; nothing when there are no samples.
    std::optional<Node> whole() const;

    // Over the complete runs: m_levels[k][j] covers runs [j * 2^k, (j + 1) * 2^k), as far as
    // they are complete; the last level holds one node. A run joins the levels when it is
    // complete, so that a sample costs one update and a run one per level.
    std::vector<std::vector<Node>> m_levels;
    // Per complete run, whether its steps rise (never fall) from sample to sample; and the
    // same of the run under way.
    std::vector<bool> m_rising;
    bool m_partialRising = true;
    // The run under way: samples [completeRuns() * leafSize, count).
    Node m_partial;
    qsizetype m_count = 0;
};

} // namespace tessarine
