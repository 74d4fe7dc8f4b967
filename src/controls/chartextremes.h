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
// these, looking at single samples only where a run spans two pixel columns, so that it costs
// about the plot's width times the levels, however many samples the line has.
//
// It holds about 2.5 bytes a sample. The samples stay where they are (a ChartPoints), and are
// read for the runs that straddle a column edge and for the points drawn.
class ChartExtremes
{
public:
    static constexpr qsizetype leafSize = 32;

    void clear();
    qsizetype count() const { return m_count; }
    // Takes in sample count() of `points`.
    void append(const ChartPoints &points);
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
    Node rescan(const ChartPoints &points, qsizetype begin, qsizetype end) const;

    // m_levels[k][j] covers samples [j * leafSize * 2^k, (j + 1) * leafSize * 2^k); the last
    // level holds one node.
    std::vector<std::vector<Node>> m_levels;
    qsizetype m_count = 0;
};

} // namespace tessarine
