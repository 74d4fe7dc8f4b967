/*
 * Draws several series as lines over a faint grid, with a legend beside the plot and a read-out at
 * the hovered step. The model holds the data and its scales; this widget turns them into points,
 * which it caches until the data or its size changes. Pointer moves go through hoverAt() to
 * setHoverStep(), which repaints and emits the new step. Painting on screen and exporting share
 * renderChart(), but an export lays out its own lines for its own size and leaves out the
 * read-out.
 */
#include "controls/multilinechart.h"

#include "controls/chartcard.h"
#include "controls/chartgeometry.h"
#include "controls/glassstyle.h"
#include "controls/linepainter.h"
#include "controls/theme.h"
#include "model/chartcsv.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// The dash is 4 drawn and 3 open in the plot's own units. LinePainter divides both by the line
// width where it strokes, because QPen counts dashes in pen widths.
LinePainter::Style lineStyle(const ChartSeries &series, bool vector = false)
{
    LinePainter::Style style{series.color, 1.8, std::nullopt, vector};
    if (series.isDashed)
        style.dash = {4, 3};
    return style;
}

} // namespace

MultiLineChart::MultiLineChart(QWidget *parent)
    : MultiLineChart({}, std::nullopt, {}, parent)
{}

MultiLineChart::MultiLineChart(QList<Series> series, const std::optional<QString> &yLabel,
                               const QString &emptyMessage, QWidget *parent)
    : QWidget(parent)
    , m_model(std::move(series))
    , m_yLabel(yLabel)
{
    setEmptyMessage(emptyMessage);
    // Without tracking, move events would come only while a mouse button is held, and the read-out
    // would not follow a plain hover.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Reached by Tab, so that its menu and its shortcuts are reached without a pointer.
    setFocusPolicy(Qt::TabFocus);
}

// The name is built from the series, so series labelled "a" and "b" read as "a, b"; the y label
// stands in only when there is no series. exportTitle() uses the same name for a chart outside a
// card. The description follows what is painted: the message while the placeholder shows, else the
// model's summary.
QString MultiLineChart::accessibleText(QAccessible::Text text) const
{
    switch (text) {
    case QAccessible::Name: {
        QStringList labels;
        for (const ChartSeries &series : m_model.series())
            labels << series.label;
        return labels.isEmpty() ? m_yLabel.value_or(QString()) : labels.join(u", "_s);
    }
    case QAccessible::Description:
        return m_model.showsPlaceholder() ? m_emptyMessage : m_model.summary();
    default:
        return {};
    }
}

void MultiLineChart::setSeries(QList<Series> series)
{
    m_model.setSeries(std::move(series));
    dataChanged();
}

void MultiLineChart::appendSample(qsizetype index, double value, std::optional<qint64> step)
{
    m_model.append(index, value, step);
    dataChanged();
}

void MultiLineChart::pointsAdded(qsizetype index)
{
    m_model.grow(index);
    dataChanged();
}

void MultiLineChart::lastPointChanged(qsizetype index)
{
    m_model.lastChanged(index);
    dataChanged();
}

void MultiLineChart::setYLabel(const std::optional<QString> &label)
{
    m_yLabel = label;
    update();
}

void MultiLineChart::setEmptyMessage(const QString &message)
{
    m_emptyMessage = message.isEmpty() ? tr("Awaiting data.") : message;
    update();
}

// The setters that change the model's data end here. The lines are only marked stale and are
// rebuilt by the next paint, so a burst of samples between two paints costs one rebuild. Changing
// the data without this call would leave the old lines on screen.
void MultiLineChart::dataChanged()
{
    m_linesValid = false;
    update();
}

void MultiLineChart::setHoverStep(std::optional<qint64> step)
{
    if (step == m_hoverStep)
        return;
    // Stored before the signal goes out: a slot that hands the same step back to this chart then
    // meets the test above and returns, so the exchange ends there. The same test keeps pointer
    // moves near one step from repainting.
    m_hoverStep = step;
    update();
    emit hoverStepChanged(step);
}

// Turns a position into a step in two moves: the x becomes a target in the model's step domain,
// then the driver series gives its step nearest to that target, so the read-out snaps to real
// points. No position, or one outside the plot, clears the step. Inside the plot, when no driver,
// target or step is found, the step shown stays as it was.
void MultiLineChart::hoverAt(std::optional<QPointF> position)
{
    const QSizeF plot = ChartGeometry::plotSize(size());
    if (!position || position->x() > plot.width() || position->y() < 0
        || position->y() > plot.height() || m_model.showsPlaceholder()) {
        setHoverStep(std::nullopt);
        return;
    }
    const qsizetype driver = m_model.driver();
    const std::optional<qint64> target = ChartGeometry::hoverTarget(position->x(), plot.width(),
                                                                    m_model.domain());
    if (driver < 0 || !target)
        return;
    const std::optional<qint64> step = ChartGeometry::nearestStep(m_model.series().at(driver),
                                                                  *target,
                                                                  m_model.stepsAscending(driver));
    if (step)
        setHoverStep(step);
}

void MultiLineChart::mouseMoveEvent(QMouseEvent *event)
{
    hoverAt(event->position());
    QWidget::mouseMoveEvent(event);
}

void MultiLineChart::leaveEvent(QEvent *event)
{
    hoverAt(std::nullopt);
    QWidget::leaveEvent(event);
}

void MultiLineChart::wheelEvent(QWheelEvent *event)
{
    // The page scrolls under a pointer that does not move: the step shown would no longer be
    // the one under it. The wheel itself goes on to the page.
    hoverAt(std::nullopt);
    event->ignore();
}

void MultiLineChart::resizeEvent(QResizeEvent *event)
{
    // The cached points are in pixels of the old plot size.
    m_linesValid = false;
    QWidget::resizeEvent(event);
}

// Result i belongs to series i: a series without a range gets an empty list instead of being
// skipped, since paintPlot() pairs lines and series by index. The plot size is a parameter so that
// an export can lay out lines at another size without touching the cache.
QList<QList<QPointF>> MultiLineChart::linesFor(const QSizeF &plot) const
{
    const StepDomain domain = m_model.domain();
    QList<QList<QPointF>> result;
    for (qsizetype i = 0; i < m_model.series().size(); ++i) {
        const std::optional<ValueRange> range = m_model.scaleRange(i);
        result.append(range ? m_model.line(i, *range, domain, plot) : QList<QPointF>{});
    }
    return result;
}

// The reference is to the member itself, so its contents change with the next rebuild after the
// data or the size has changed.
const QList<QList<QPointF>> &MultiLineChart::lines()
{
    if (m_linesValid)
        return m_lines;
    m_lines = linesFor(ChartGeometry::plotSize(size()));
    m_linesValid = true;
    return m_lines;
}

void MultiLineChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_model.showsPlaceholder()) {
        paintPlaceholder(painter, size());
        return;
    }
    renderChart(painter, size(), lines(), false);
    // Painted here and not in renderChart(), so that an exported picture does not carry the
    // read-out.
    if (m_hoverStep)
        paintHover(painter, ChartGeometry::plotSize(size()));
}

void MultiLineChart::renderChart(QPainter &painter, const QSizeF &size,
                                 const QList<QList<QPointF>> &all, bool vector) const
{
    const QSizeF plot = ChartGeometry::plotSize(size);
    paintPlot(painter, plot, all, vector);
    // The plot leaves the legend's width, of which the gap before it is a part: the column ends
    // at the widget's edge, where its texts are cut with an ellipsis rather than by the edge.
    paintLegend(painter,
                QRectF(plot.width() + ChartGeometry::legendGap, 0,
                       ChartGeometry::legendWidth - ChartGeometry::legendGap, size.height()));
}

void MultiLineChart::paintPlaceholder(QPainter &painter, const QSizeF &size) const
{
    painter.setFont(Theme::font(Theme::TextStyle::callout));
    painter.setPen(Theme::color(Theme::Color::secondary));
    painter.drawText(QRectF(QPointF(0, 0), size).adjusted(12, 0, -12, 0),
                     Qt::AlignCenter | Qt::TextWordWrap, m_emptyMessage);
}

void MultiLineChart::paintPlot(QPainter &painter, const QSizeF &plot,
                               const QList<QList<QPointF>> &all, bool vector) const
{
    const QColor grid(255, 255, 255, int(0.05 * 255));
    constexpr double gridWidth = 0.5;
    const QTransform &device = painter.deviceTransform();
    // The fast way below fills whole rows, which is right only if a row of the painter is a row of
    // the device: no scaling or rotation, and an offset in whole pixels. A painter scaled by 2, or
    // moved by half a pixel, takes the stroke instead, and so does a vector export.
    const bool wholePixels = !vector && device.type() <= QTransform::TxTranslate
                             && device.dx() == std::round(device.dx())
                             && device.dy() == std::round(device.dy());
    for (const double f : {0.25, 0.5, 0.75}) {
        const double y = plot.height() * f;
        if (!wholePixels) {
            painter.setPen(QPen(grid, gridWidth));
            painter.drawLine(QPointF(0, y), QPointF(plot.width(), y));
            continue;
        }
        // On a plain screen the line is laid over the rows of pixels it crosses, each at the
        // share of it that it covers, as the antialiased stroke gives it (a line thinner than a
        // pixel as a pixel-wide one, fainter by its width): the stroke's rasterizer took about
        // a tenth of a chart's paint while a job fed it.
        const double band = std::max(gridWidth, 1.0);
        const double top = y - band / 2;
        const double bottom = y + band / 2;
        // With a plot 101 high the first line lies at 25.25 and its band runs from 24.75 to 25.75.
        // Row 24 is covered by 0.25 and row 25 by 0.75, so they get a quarter and three quarters
        // of half the grid's alpha, the half being the line's width of 0.5.
        for (int row = int(std::floor(top)); row < bottom; ++row) {
            const double covered = std::min<double>(row + 1, bottom) - std::max<double>(row, top);
            QColor shade = grid;
            shade.setAlphaF(grid.alphaF() * std::min(gridWidth, 1.0) * covered);
            painter.fillRect(QRect(0, row, int(std::ceil(plot.width())), 1), shade);
        }
    }

    for (qsizetype i = 0; i < all.size(); ++i) {
        LinePainter::draw(painter, all.at(i), lineStyle(m_model.series().at(i), vector), plot);
    }
}

QString MultiLineChart::exportTitle() const
{
    // Only the direct parent is looked at: a chart nested deeper inside a card is titled by its
    // accessible name.
    if (const auto *card = qobject_cast<const ChartCard *>(parentWidget()))
        return card->title();
    const QString name = accessibleText(QAccessible::Name);
    return name.isEmpty() ? tr("Chart") : name;
}

namespace {

constexpr int kExportMargin = 16;
constexpr int kExportTitle = 28;

} // namespace

QSize MultiLineChart::exportSize() const
{
    // A chart that has not been given a size yet is exported at its size hint. The margins and the
    // title add 32 to the width and 60 to the height, so a chart of 600 by 300 gives a picture of
    // 632 by 360. paintExport() takes the same amounts off again, and the two must change
    // together.
    const QSize chart = size().isEmpty() ? sizeHint() : size();
    return chart + QSize(2 * kExportMargin, 2 * kExportMargin + kExportTitle);
}

void MultiLineChart::paintExport(QPainter &painter, const QSize &size, bool vector) const
{
    QFont title = Theme::font(Theme::TextStyle::headline);
    painter.setFont(title);
    painter.setPen(Theme::color(Theme::Color::primary));
    painter.drawText(QRectF(kExportMargin, kExportMargin, size.width() - 2 * kExportMargin,
                            kExportTitle - 6),
                     Qt::AlignLeft | Qt::AlignVCenter, exportTitle());
    const QSizeF chart(size.width() - 2 * kExportMargin,
                       size.height() - 2 * kExportMargin - kExportTitle);
    painter.save();
    // The chart's painting code counts from the origin, so the origin is moved under the title.
    // The shift is in whole pixels, which keeps the sharp grid rows in an unscaled pixel image.
    painter.translate(kExportMargin, kExportMargin + kExportTitle);
    if (m_model.showsPlaceholder())
        paintPlaceholder(painter, chart);
    else
        renderChart(painter, chart, linesFor(ChartGeometry::plotSize(chart)), vector);
    painter.restore();
}

QByteArray MultiLineChart::exportCsv() const
{
    QList<ChartCsv::Column> columns;
    for (const ChartSeries &series : m_model.series()) {
        // The readers capture this pointer by value, so the points live as long as the columns do
        // and do not depend on the loop's reference.
        const std::shared_ptr<const ChartPoints> points = series.points;
        columns.append({series.label, series.size(),
                        [points](qsizetype i) { return points->step(i); },
                        [points](qsizetype i) { return points->value(i); }});
    }
    return ChartCsv::table(u"step"_s, columns);
}

void MultiLineChart::contextMenuEvent(QContextMenuEvent *event)
{
    // A menu opened from the keyboard has no pointer position to go by, so it opens at the chart's
    // centre.
    ChartExport::popupMenu(this, *this,
                           event->reason() == QContextMenuEvent::Mouse
                                   ? event->globalPos()
                                   : mapToGlobal(rect().center()));
    event->accept();
}

void MultiLineChart::keyPressEvent(QKeyEvent *event)
{
    if (ChartExport::handleKey(event, this, *this)) {
        event->accept();
        return;
    }
    // Keys that the export does not take, Tab among them unless handled there, keep the widget's
    // usual handling.
    QWidget::keyPressEvent(event);
}

void MultiLineChart::paintLegend(QPainter &painter, const QRectF &slot) const
{
    const QFont label = Theme::font(Theme::TextStyle::caption2);
    const QFontMetricsF metrics(label);
    const double textLeft = slot.left() + 12 + 6;
    const double textWidth = std::max(0.0, slot.right() - textLeft);
    double y = slot.top();
    painter.setFont(label);
    for (const ChartSeries &series : m_model.series()) {
        const std::optional<double> latest = series.latest();
        // A series with a latest value takes two text lines, one without takes one. The colour bar
        // is centred on the whole row: with text 14 high, a two-line row is 28 high, its 3-high
        // bar starts 12.5 down, and the next row begins at 32.
        const double rowHeight = metrics.height() * (latest ? 2 : 1);
        GlassStyle::fill(painter, QRectF(slot.left(), y + rowHeight / 2 - 1.5, 12, 3), 2,
                         series.color);
        painter.setPen(Theme::color(Theme::Color::primary));
        painter.drawText(QRectF(textLeft, y, textWidth, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(series.label, Qt::ElideRight, textWidth));
        if (latest) {
            painter.setPen(Theme::color(Theme::Color::secondary));
            painter.drawText(QRectF(textLeft, y + metrics.height(), textWidth, metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(ChartGeometry::formatValue(*latest, series.decimals),
                                                Qt::ElideRight, textWidth));
        }
        y += rowHeight + 4;
    }
    if (m_yLabel) {
        // At the column's far side: at its near side, beside the plot's corner, the caption read
        // as the label of whatever point lies in that corner, as if that point were its bullet.
        painter.setPen(Theme::color(Theme::Color::secondary));
        // The caption sits at the bottom of the column unless the rows reach further, in which
        // case it follows them instead of being painted over the last one.
        const double top = std::max(y, slot.bottom() - metrics.height());
        painter.drawText(QRectF(slot.left(), top, slot.width(), metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter,
                         metrics.elidedText(*m_yLabel, Qt::ElideRight, slot.width()));
    }
}

// Needs m_hoverStep to be set, as it is dereferenced without a test; paintEvent() checks it. The
// order of painting matters: the vertical line first, the markers over it, then the box and its
// texts on top of both.
void MultiLineChart::paintHover(QPainter &painter, const QSizeF &plot)
{
    const QList<ChartSeries> &all = m_model.series();
    const qsizetype driver = m_model.driver();
    if (driver < 0)
        return;
    const StepDomain domain = m_model.domain();
    const ChartSeries &driving = all.at(driver);
    const std::optional<qsizetype> k = ChartGeometry::nearestIndex(driving, *m_hoverStep,
                                                                   m_model.stepsAscending(driver));
    if (!k)
        return;
    // The line stands at the driver's nearest point and not at the hovered step itself, which
    // setHoverStep() accepts even when the driver has no point there.
    const double x = ChartGeometry::xPosition(driving.xStep(*k), domain, plot.width());

    QPen hoverPen(QColor(255, 255, 255, int(0.35 * 255)), 0.8, Qt::SolidLine, Qt::FlatCap);
    // QPen counts dashes in pen widths: 3 / 0.8 = 3.75 widths of 0.8 make 3 pixels.
    hoverPen.setDashPattern({3 / 0.8, 3 / 0.8});
    painter.setPen(hoverPen);
    painter.drawLine(QPointF(x, 0), QPointF(x, plot.height()));

    QList<std::optional<qsizetype>> nearest;
    for (qsizetype i = 0; i < all.size(); ++i) {
        // Appended before anything can skip the series, so that `nearest` keeps one entry for each
        // series and the loops below can index it alike. A series without a range gets no marker
        // but can still have a row in the box.
        nearest.append(
                ChartGeometry::nearestIndex(all.at(i), *m_hoverStep, m_model.stepsAscending(i)));
        const std::optional<ValueRange> range = m_model.scaleRange(i);
        if (!nearest.last() || !range)
            continue;
        const std::optional<QPointF> marker = ChartGeometry::point(all.at(i), *nearest.last(),
                                                                   *range, domain, plot);
        if (!marker)
            continue;
        painter.setPen(QPen(QColor(255, 255, 255, int(0.85 * 255)), 1));
        painter.setBrush(all.at(i).color);
        painter.drawEllipse(*marker, 3.5, 3.5);
    }

    QFont heading = Theme::font(Theme::TextStyle::caption2);
    heading.setWeight(QFont::DemiBold);
    const QFont rowFont = Theme::font(Theme::TextStyle::caption2);
    const QFontMetricsF metrics(rowFont);
    const QString headingText = ChartGeometry::xLabel(*m_hoverStep, driving.hasSteps());
    // The box is as wide as its widest row wants (dot, label, gap, value), within the plot.
    QList<std::optional<ChartGeometry::ReadoutValue>> values;
    double wanted = QFontMetricsF(heading).horizontalAdvance(headingText);
    for (qsizetype i = 0; i < all.size(); ++i) {
        values.append(nearest.at(i) ? std::optional(
                              ChartGeometry::readoutValue(all.at(i), *nearest.at(i), *m_hoverStep))
                                    : std::nullopt);
        if (values.last()) {
            wanted = std::max(wanted, 12 + metrics.horizontalAdvance(all.at(i).label) + 4
                                              + metrics.horizontalAdvance(values.last()->text));
        }
    }
    // The 16 pays for the 8 taken off each side for the content. A label 40 wide and a value 30
    // wide want 12 + 40 + 4 + 30 = 86, so a width of 102 is asked for.
    const QRectF box = ChartGeometry::tooltipRect(x, plot.width(), all.size(),
                                                  std::ceil(wanted) + 16);
    const QPainterPath shape = GlassStyle::roundedRect(box, 6);
    painter.setPen(QPen(QColor(255, 255, 255, int(0.1 * 255)), 0.5));
    painter.setBrush(QColor(0, 0, 0, int(0.55 * 255)));
    painter.drawPath(shape);

    const QRectF content = box.adjusted(8, 6, -8, -6);
    painter.setFont(heading);
    painter.setPen(Theme::color(Theme::Color::secondary));
    painter.drawText(QRectF(content.left(), content.top(), content.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, headingText);

    // The rows share the space under the heading evenly, so that they stay inside the box.
    const double pitch = all.isEmpty()
                                 ? 0
                                 : std::max(metrics.height(), (content.height() - metrics.height())
                                                                      / double(all.size()));
    // Each text is centred in its pitch. With text 14 high, content 50 high and two series, the
    // pitch is (50 - 14) / 2 = 18 and the first row starts 14 + 2 = 16 below the content's top.
    double y = content.top() + metrics.height() + (pitch - metrics.height()) / 2;
    painter.setFont(rowFont);
    for (qsizetype i = 0; i < all.size(); ++i) {
        // Skipped without advancing y, so the rows close up. The pitch still counts this series,
        // and the space it leaves is at the bottom.
        if (!values.at(i))
            continue;
        const ChartSeries &series = all.at(i);
        const QRectF row(content.left(), y, content.width(), metrics.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(series.color);
        painter.drawEllipse(QPointF(row.left() + 3, row.center().y()), 3, 3);
        const ChartGeometry::ReadoutValue &value = *values.at(i);
        const double valueWidth = metrics.horizontalAdvance(value.text);
        const double labelLeft = row.left() + 12;
        // The value is measured first and keeps its full width; the label is cut to what remains.
        // In a row of 100 with a value of 30, the label has 100 - 30 - 4 - 12 = 54.
        const double labelWidth = std::max(0.0, row.right() - valueWidth - 4 - labelLeft);
        painter.setPen(Theme::color(Theme::Color::primary));
        painter.drawText(QRectF(labelLeft, row.top(), labelWidth, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(series.label, Qt::ElideRight, labelWidth));
        // A value of another step is shown fainter than those of the hovered one.
        if (!value.atHoveredStep)
            painter.setPen(Theme::color(Theme::Color::secondary));
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, value.text);
        y += pitch;
    }
}

} // namespace tessarine
