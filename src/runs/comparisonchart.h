#pragma once

#include "controls/accessiblesource.h"
#include "controls/chartexport.h"
#include "runs/state/runcomparison.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tessarine {

// One metric key of a comparison: a line per shown run in the run's colour (with the smoothing
// chosen, the moving average over its raw line drawn faint), the shown x range of every chart,
// the y range of what is in it, and the hovered x as a dashed line on every chart with, on the
// chart under the pointer, each run's value there. The lines are drawn once per change into a
// picture of the plot, so that a hover frame costs the read-out alone.
//
// Ctrl and the wheel, or + and -, zoom every chart about the pointer (the middle, from the
// keyboard); a drag, or the arrow keys, pans them; a double click, or 0, shows everything. The
// wheel alone scrolls the page. Its menu and shortcuts save it (ChartExport).
//
// A screen reader reads it as a chart named by its title and described by each shown run's last
// and best value (RunComparison::description).
class ComparisonChart : public QWidget, public AccessibleSource, public ExportableChart
{
    Q_OBJECT

public:
    ComparisonChart(RunComparison &comparison, RunComparison::Chart chart,
                    QWidget *parent = nullptr);

    const QString &key() const { return m_chart.key; }
    const RunComparison::Chart &chart() const { return m_chart; }

    // The x hovered on any chart (nothing: none); `readOut`: this chart is under the pointer.
    void showHover(std::optional<double> x, bool readOut);
    // Follows the pointer as if it were at `position` of this chart.
    void hoverAt(std::optional<QPointF> position);
    const std::optional<RunComparison::Hover> &hover() const { return m_hover; }

    // The plot, from the widget's top-left corner.
    QRectF plotRect() const;
    QRectF plotRect(const QSizeF &size) const;

    QSize sizeHint() const override { return QSize(420, 200); }
    QSize minimumSizeHint() const override { return QSize(220, 140); }

    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }
    QString accessibleText(QAccessible::Text text) const override;

    QString exportTitle() const override { return m_chart.title; }
    QSize exportSize() const override;
    void paintExport(QPainter &painter, const QSize &size, bool vector) const override;
    QByteArray exportCsv() const override;

    // Paints the chart without the read-out into `size` from the origin. `direct`: the image
    // the painter paints on, whose pixels dense lines are written into (see drawLine).
    void paintChart(QPainter &painter, const QSizeF &size, bool vector,
                    QImage *direct = nullptr) const;

signals:
    // The pointer is at x on this chart (nothing: it left).
    void hovered(std::optional<double> x);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void invalidate();
    double xAt(double position) const;
    // `y`: the key's y range, which the axis's labels took too.
    void paintPlot(QPainter &painter, const QRectF &plot,
                   const std::optional<RunComparison::YRange> &y, bool vector,
                   QImage *direct) const;
    void paintReadOut(QPainter &painter, const QRectF &plot) const;

    RunComparison &m_comparison;
    RunComparison::Chart m_chart;
    // The plot's lines as last drawn; remade on the next paint after a change.
    QImage m_picture;
    bool m_pictureValid = false;
    std::optional<double> m_hoverX;
    std::optional<RunComparison::Hover> m_hover;
    bool m_readOut = false;
    std::optional<QPointF> m_dragFrom;
};

} // namespace tessarine
