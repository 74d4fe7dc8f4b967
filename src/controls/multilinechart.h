#pragma once

#include "controls/accessiblesource.h"
#include "controls/chartexport.h"
#include "controls/chartmodel.h"

#include <QPointF>
#include <QWidget>

#include <optional>

namespace tessarine {

// The line chart: one or more series as lines in a plot without axes, each on its own y scale
// or on one it shares with the series of the same unit (ChartSeries::scale), a legend column
// (110 wide) to the right with each series' latest value and the y label at its foot, at the
// column's far side, and a read-out that follows the pointer and snaps to the recorded step of
// the longest series (the driver). While there is too little data it shows the empty message
// instead.
//
// Feed it whole series with setSeries(), then tell it of the points its series' sources gained
// (pointsAdded) or, for series held in lists, append them (appendSample). It keeps no copy of the
// samples, only each line's thinned form: a repaint costs about the plot's width times a few
// levels, however long the lines, and draws at most about two points per pixel column.
//
// A screen reader reads it as a chart named by its accessible name (its card's title, usually;
// else its lines' names) and described by what its lines show (ChartModel::summary), or the
// empty message. The description is made when it is asked for: a chart fed many times a second
// sends no events.
//
// It leaves the window from its context menu or the keyboard once it has the focus (see
// ChartExport): as a picture with its card's title above it, or its lines' data as CSV, a column
// per line, the step first.
class MultiLineChart : public QWidget, public AccessibleSource, public ExportableChart
{
    Q_OBJECT

public:
    using Series = ChartSeries;

    explicit MultiLineChart(QWidget *parent = nullptr);
    MultiLineChart(QList<Series> series, const std::optional<QString> &yLabel = std::nullopt,
                   const QString &emptyMessage = {}, QWidget *parent = nullptr);

    const QList<Series> &series() const { return m_model.series(); }
    void setSeries(QList<Series> series);
    // One sample at the end of series `index` (see ChartModel::append).
    void appendSample(qsizetype index, double value, std::optional<qint64> step = std::nullopt);
    // The source of series `index` gained points (see ChartModel::grow).
    void pointsAdded(qsizetype index);
    // The newest point of series `index` took a new value in its source.
    void lastPointChanged(qsizetype index);

    std::optional<QString> yLabel() const { return m_yLabel; }
    void setYLabel(const std::optional<QString> &label);
    QString emptyMessage() const { return m_emptyMessage; }
    // An empty text restores "Awaiting data.".
    void setEmptyMessage(const QString &message);

    bool showsPlaceholder() const { return m_model.showsPlaceholder(); }
    // The step under the pointer, snapped to a recorded step of the driver series.
    std::optional<qint64> hoverStep() const { return m_hoverStep; }

    // Follows the pointer as if it were at `position` (nothing: it left the plot). Mouse moves
    // call this; tests and the run detail sheet may too.
    void hoverAt(std::optional<QPointF> position);

    const ChartModel &model() const { return m_model; }

    QSize sizeHint() const override { return QSize(480, 180); }
    QSize minimumSizeHint() const override { return QSize(200, 80); }

    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }
    QString accessibleText(QAccessible::Text text) const override;

    // The title of the card it is in, else its name.
    QString exportTitle() const override;
    QSize exportSize() const override;
    void paintExport(QPainter &painter, const QSize &size, bool vector) const override;
    QByteArray exportCsv() const override;

signals:
    void hoverStepChanged(std::optional<qint64> step);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void dataChanged();
    void setHoverStep(std::optional<qint64> step);
    const QList<QList<QPointF>> &lines();
    QList<QList<QPointF>> linesFor(const QSizeF &plot) const;
    // The chart in `size` from the origin, with `lines` thinned for its plot.
    void renderChart(QPainter &painter, const QSizeF &size, const QList<QList<QPointF>> &lines,
                     bool vector) const;
    void paintPlaceholder(QPainter &painter, const QSizeF &size) const;
    void paintPlot(QPainter &painter, const QSizeF &plot, const QList<QList<QPointF>> &lines,
                   bool vector) const;
    void paintLegend(QPainter &painter, const QRectF &slot) const;
    void paintHover(QPainter &painter, const QSizeF &plot);

    ChartModel m_model;
    std::optional<QString> m_yLabel;
    QString m_emptyMessage;
    std::optional<qint64> m_hoverStep;
    // The thinned lines for the current data and size, rebuilt on the next paint after a change.
    QList<QList<QPointF>> m_lines;
    bool m_linesValid = false;
};

} // namespace tessarine
