/*
 * Paints two lists of values as lines in one small widget and caches nothing: a setter replaces
 * its list and asks for a repaint, and paintEvent works out the range and both lines anew from the
 * current size.
 */
#include "controls/minisparkline.h"

#include "controls/chartgeometry.h"
#include "controls/linepainter.h"

#include <QPainter>

namespace tessarine {

MiniSparkline::MiniSparkline(const QList<double> &trainValues, const QList<double> &valValues,
                             const QColor &trainColor, const QColor &valColor, double lineWidth,
                             QWidget *parent)
    : QWidget(parent)
    , m_train(trainValues)
    , m_val(valValues)
    , m_trainColor(trainColor)
    , m_valColor(valColor)
    , m_lineWidth(lineWidth)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MiniSparkline::setTrainValues(const QList<double> &values)
{
    m_train = values;
    update();
}

void MiniSparkline::setValValues(const QList<double> &values)
{
    m_val = values;
    update();
}

void MiniSparkline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF area = size();
    // One range is taken from both lists before either line is laid out; without one, nothing is
    // painted.
    const std::optional<ValueRange> range = ChartGeometry::sparklineRange({m_train, m_val});
    if (!range)
        return;
    const QList<QPointF> train = ChartGeometry::sparkline(m_train, area, *range);
    LinePainter::draw(painter, train, {m_trainColor, m_lineWidth, std::nullopt}, area);
    // Painted second, the dashed line lies over the solid one, which shows through its gaps.
    const QList<QPointF> val = ChartGeometry::sparkline(m_val, area, *range);
    LinePainter::draw(painter, val, {m_valColor, m_lineWidth, std::pair(3.0, 2.0)}, area);
}

} // namespace tessarine
