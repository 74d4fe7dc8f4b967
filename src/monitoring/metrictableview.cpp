#include "monitoring/metrictableview.h"

#include "controls/symbols.h"
#include "controls/theme.h"
#include "model/numbertext.h"
#include "monitoring/monitoringcolors.h"
#include "monitoring/state/samplefigures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <array>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

constexpr int Inset = 8;
constexpr int Spacing = 8;
constexpr int LatestWidth = 90;
constexpr int MinWidth = 80;
constexpr int MaxWidth = 80;
constexpr int CountWidth = 40;

// The column rectangles of one line: key, latest, min, max, n.
std::array<QRect, 5> columns(const QRect &line)
{
    std::array<QRect, 5> result;
    int right = line.right() + 1;
    const std::array<int, 4> widths{CountWidth, MaxWidth, MinWidth, LatestWidth};
    for (int i = 0; i < 4; ++i) {
        result[4 - i] = QRect(right - widths[i], line.top(), widths[i], line.height());
        right -= widths[i] + Spacing;
    }
    result[0] = QRect(line.left(), line.top(), std::max(0, right - line.left()), line.height());
    return result;
}

} // namespace

MetricTableView::MetricTableView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"metrics.table"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MetricTableView::setRows(QList<MetricTableRow> rows)
{
    if (rows == m_rows)
        return;
    const bool resized = rows.size() != m_rows.size();
    m_rows = std::move(rows);
    if (resized)
        updateGeometry();
    update();
}

int MetricTableView::rowHeight() const
{
    return QFontMetrics(Theme::font(Theme::TextStyle::caption)).height() + 8;
}

QSize MetricTableView::sizeHint() const
{
    return QSize(480, 2 * Inset + rowHeight() * int(1 + m_rows.size()) + 1);
}

QSize MetricTableView::minimumSizeHint() const
{
    return QSize(LatestWidth + MinWidth + MaxWidth + CountWidth + 4 * Spacing + 80 + 2 * Inset,
                 sizeHint().height());
}

void MetricTableView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(background, Theme::color(Theme::Color::quaternary, 0.25));

    const int height = rowHeight();
    const QRect inner = rect().adjusted(Inset, Inset, -Inset, -Inset);
    const QColor primary = Theme::color(Theme::Color::primary);
    const QColor secondary = Theme::color(Theme::Color::secondary);
    const auto trailing = Qt::AlignRight | Qt::AlignVCenter;

    QFont header = Theme::font(Theme::TextStyle::caption);
    header.setWeight(QFont::DemiBold);
    painter.setFont(header);
    painter.setPen(secondary);
    QRect line(inner.left(), inner.top(), inner.width(), height);
    const QStringList titles{u"Key"_s, u"Latest"_s, u"Min"_s, u"Max"_s, u"N"_s};
    const auto headerColumns = columns(line);
    for (int i = 0; i < 5; ++i)
        painter.drawText(headerColumns[i], i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : trailing,
                         titles.at(i));
    painter.fillRect(QRect(inner.left(), line.bottom() + 1, inner.width(), 1),
                     QColor(255, 255, 255, int(255 * 0.08)));

    const QFont name = Theme::monospacedFont(Theme::TextStyle::caption);
    const QFont figures = Theme::font(Theme::TextStyle::caption);
    const int symbolSize = Theme::pixelSize(Theme::TextStyle::caption2);
    const double ratio = devicePixelRatioF();
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        const MetricTableRow &row = m_rows.at(r);
        line.moveTop(inner.top() + 1 + height * int(r + 1));
        if (!line.intersects(rect()))
            continue;
        const auto cells = columns(line);
        const QPixmap symbol = Symbols::pixmap(row.isValidation ? u"checkmark.seal.fill"_s
                                                                : u"bolt.fill"_s,
                                               row.isValidation
                                                       ? monitoringColor(NamedColor::blue, 0.8)
                                                       : monitoringColor(NamedColor::orange, 0.8),
                                               symbolSize, ratio);
        painter.drawPixmap(QPoint(cells[0].left(), cells[0].center().y() - symbolSize / 2 + 1),
                           symbol);
        painter.setFont(name);
        painter.setPen(primary);
        const QRect nameRect = cells[0].adjusted(symbolSize + 4, 0, 0, 0);
        painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(row.displayName, Qt::ElideRight,
                                                          nameRect.width()));
        painter.setFont(figures);
        painter.drawText(cells[1], trailing, SampleFigures::formatNumber(row.latest));
        painter.setPen(secondary);
        painter.drawText(cells[2], trailing, MetricTableRow::boundText(row.min));
        painter.drawText(cells[3], trailing, MetricTableRow::boundText(row.max));
        painter.drawText(cells[4], trailing, NumberText::integer(row.count));
        if (r + 1 < m_rows.size())
            painter.fillRect(QRect(inner.left(), line.bottom() + 1, inner.width(), 1),
                             QColor(255, 255, 255, int(255 * 0.04)));
    }
}

} // namespace tessarine
