/*
 * Lays a whole comparison out as one picture: the title, then each section's heading and chart
 * grid, then the legend of runs. exportSize() adds up the same heights that paintExport() walks
 * down with y, so a change of spacing in one must be made in the other, or the picture is cut off
 * or ends in a gap. The charts belong to the sheet and are looked up by key; the sheet is held by
 * reference and must outlive this object.
 */
#include "runs/wholecomparison.h"

#include "controls/theme.h"
#include "runs/comparisonchart.h"
#include "runs/runcomparisonsheet.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace tessarine {

using Theme::Color;
using Theme::TextStyle;

WholeComparison::WholeComparison(const RunComparisonSheet &sheet)
    : m_sheet(sheet)
{}

const RunComparison &WholeComparison::comparison() const
{
    // The sheet hands out its comparison to be driven; this only reads it.
    return const_cast<RunComparisonSheet &>(m_sheet).comparison();
}

QString WholeComparison::exportTitle() const
{
    return QObject::tr("Comparison of %1 runs").arg(comparison().runs().size());
}

QSize WholeComparison::exportSize() const
{
    const RunComparison &c = comparison();
    int height = margin + heading + 8;
    for (const RunComparison::Section &section : c.sections()) {
        // Rounds up: three charts in two columns give (3 + 1) / 2 = 2 rows, and a section without
        // charts gives 0, leaving its heading alone.
        const int rows = int((section.charts.size() + columns - 1) / columns);
        height += heading + rows * (chartHeight + heading + 8);
    }
    const int width = columns * chartWidth + (columns - 1) * 16 + 2 * margin;
    // The width is 2 * 480 + 16 + 2 * 20 = 1016, so 976 / 200 gives 4 legend entries a row, and
    // five runs take 2 rows. The lower bound of 1 keeps the division below from dividing by zero.
    const int perRow = std::max(1, (width - 2 * margin) / legendEntry);
    height += int((c.runs().size() + perRow - 1) / perRow) * legendRow + 8 + margin;
    return QSize(width, height);
}

void WholeComparison::paintExport(QPainter &painter, const QSize &size, bool vector) const
{
    const RunComparison &c = comparison();
    painter.setPen(Theme::color(Color::primary));
    painter.setFont(Theme::font(TextStyle::title3));
    painter.drawText(QRectF(margin, margin, size.width() - 2 * margin, heading),
                     Qt::AlignLeft | Qt::AlignVCenter, exportTitle());
    double y = margin + heading + 8;
    for (const RunComparison::Section &section : c.sections()) {
        painter.setPen(Theme::color(Color::secondary));
        painter.setFont(Theme::font(TextStyle::headline));
        painter.drawText(QRectF(margin, y, size.width() - 2 * margin, heading),
                         Qt::AlignLeft | Qt::AlignVCenter, section.title.toUpper());
        y += heading;
        for (qsizetype i = 0; i < section.charts.size(); ++i) {
            const double x = margin + double(i % columns) * (chartWidth + 16);
            // The integer division comes before the conversion on purpose: chart 3 lies in column
            // 1 of row 1, at x = 20 + 496 = 516 and 264 below y.
            const double top = y + double(i / columns) * (chartHeight + heading + 8);
            const ComparisonChart *chart = m_sheet.chart(section.charts.at(i).key);
            painter.setPen(Theme::color(Color::primary));
            painter.setFont(Theme::font(TextStyle::callout));
            painter.drawText(QRectF(x, top, chartWidth, heading), Qt::AlignLeft | Qt::AlignVCenter,
                             section.charts.at(i).title);
            // A key for which the sheet has no chart keeps its title and an empty cell, so the
            // charts after it stay in place.
            if (!chart)
                continue;
            // Saving and restoring undoes the shift and whatever pen or font the chart sets before
            // the next title is drawn.
            painter.save();
            painter.translate(x, top + heading);
            chart->paintChart(painter, QSizeF(chartWidth, chartHeight), vector);
            painter.restore();
        }
        const int rows = int((section.charts.size() + columns - 1) / columns);
        y += rows * (chartHeight + heading + 8);
    }
    // Uses the width passed in; at the width exportSize() gives, this is the same 4 a row that the
    // height was reckoned with.
    const int perRow = std::max(1, (size.width() - 2 * margin) / legendEntry);
    const QFont font = Theme::font(TextStyle::caption);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    y += 8;
    for (qsizetype i = 0; i < c.runs().size(); ++i) {
        const double x = margin + double(i % perRow) * legendEntry;
        const double top = y + double(i / perRow) * legendRow;
        const ComparisonColor color = comparisonColor(c.runs().at(i).color);
        painter.setPen(Qt::NoPen);
        // A hidden run stays in the legend, with a fainter bar and a paler name.
        painter.setBrush(
                QColor(color.red, color.green, color.blue, c.runs().at(i).visible ? 255 : 70));
        // The bar is 3 high and centred: in a row of 16 it runs from 6.5 to 9.5.
        painter.drawRoundedRect(QRectF(x, top + legendRow / 2.0 - 1.5, 12, 3), 1.5, 1.5);
        painter.setPen(Theme::color(c.runs().at(i).visible ? Color::primary : Color::tertiary));
        painter.drawText(QRectF(x + 18, top, legendEntry - 24, legendRow),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(c.name(i), Qt::ElideMiddle, legendEntry - 24));
    }
}

QByteArray WholeComparison::exportCsv() const
{
    return comparison().csv();
}

} // namespace tessarine
