/*
 * Draws one metric of the compared runs as a chart, on screen and for export. On screen the axes,
 * labels and lines go into a cached picture, which paintEvent() redraws only when it is invalid or
 * of another size; the focus frame, the hover line and the read-out are painted over it each time.
 * Mouse, wheel and keys change the shared RunComparison, whose signals come back to invalidate().
 * The pointer's x goes out as hovered(), and only showHover() sets what is drawn for it. Export
 * runs the same paintChart() without the cached picture.
 */
#include "runs/comparisonchart.h"

#include "controls/chartgeometry.h"
#include "controls/glassstyle.h"
#include "controls/linepainter.h"
#include "controls/theme.h"
#include "model/backgroundpool.h"
#include "model/numbertext.h"
#include "monitoring/state/metriccardgroup.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

constexpr double kPlotLeft = 52;   // the y labels
constexpr double kPlotBottom = 18; // the x labels
constexpr double kPlotTop = 6;
constexpr double kPlotRight = 10;
constexpr int kPictureMargin = 16;
constexpr int kPictureTitle = 28;

// The vertical extent of a line in each pixel column it crosses, the segments cut at the
// columns' edges (as ChartGeometry::columnSpans, without the lengths that only dashes need).
struct Bar
{
    // An untouched column has top above every number and bottom below, so top > bottom marks it as
    // empty, and the first point covered sets both.
    double top = std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();
};

std::vector<Bar> bars(const QList<QPointF> &line, double width)
{
    // There is one cell more than the rounded-up width, so that a point exactly on the right edge
    // has a column: 300.4 gives last = 301 and 302 cells. The cap at a million bounds the memory
    // for a huge width.
    const int last = int(std::ceil(std::min(width, 1e6)));
    std::vector<Bar> cells(size_t(last) + 1);
    const auto cover = [&](double x, double y) {
        // Clamped because the edge loop also asks for the column left of edge 0, which would be
        // -1.
        const int column = std::clamp(int(std::floor(x)), 0, last);
        Bar &bar = cells[size_t(column)];
        bar.top = std::min(bar.top, y);
        bar.bottom = std::max(bar.bottom, y);
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QPointF &b = line.at(i);
        // Points outside the area add nothing themselves, but the segments that lead to them still
        // count below.
        if (b.x() >= 0 && b.x() <= last)
            cover(b.x(), b.y());
        if (i == 0)
            continue;
        const QPointF &a = line.at(i - 1);
        // Without a step to the right no column edge is crossed, and the slope would divide by
        // zero. Two points at the same x are joined all the same, as both widen the same column.
        if (b.x() <= a.x())
            continue;
        // Where the segment crosses each column edge, in both columns beside it.
        const double from = std::max(std::floor(a.x()) + 1, 0.0);
        const double to = std::min(b.x(), double(last));
        const double slope = (b.y() - a.y()) / (b.x() - a.x());
        // Both neighbours get the height at their common edge, so their bars meet and a steep line
        // shows no gaps. From (1.5, 0) to (3.5, 4) the slope is 2: edge 2 has y 1 and edge 3 has y
        // 3, so column 1 spans 0 to 1, column 2 spans 1 to 3 and column 3 spans 3 to 4.
        for (double edge = from; edge <= to; edge += 1) {
            const double y = a.y() + slope * (edge - a.x());
            cover(edge - 1, y);
            cover(edge, y);
        }
    }
    return cells;
}

// Whether a line is drawn as bars (see drawLine): more than a point per four pixel columns.
bool isDense(const QList<QPointF> &line, const QSizeF &area)
{
    // In an area 800 wide, 200 points are still stroked and 201 are drawn as bars.
    return double(line.size()) * 4 > area.width();
}

// An image's pixels, written by threads that each take other columns of it.
struct Pixels
{
    // Takes the pointer once, before threads start: QImage::bits() on a shared image first makes a
    // copy of its own, which must not happen while others write. The pixels are borrowed, so the
    // image must outlive this object and keep its size.
    explicit Pixels(QImage &image)
        : bits(image.bits())
        , stride(image.bytesPerLine())
        , rect(image.rect())
        , ratio(image.devicePixelRatio())
    {}
    uchar *bits;
    qsizetype stride;
    QRect rect;
    double ratio;
};

// Writes the bars of `cells` into `direct` within the pixel columns [from, to) alone, so that
// threads that each take other columns write every line in the same order.
void writeBars(const std::vector<Bar> &cells, const QColor &color, double width, const QSizeF &area,
               const QPointF &origin, const Pixels &direct, int from, int to)
{
    const double ratio = direct.ratio;
    // In device pixels, and at least one, so that a thin line does not vanish. A width of 1.6 at
    // ratio 2 gives 3.
    const int thickness = std::max(1, int(std::lround(width * ratio)));
    // The painter's clip does not apply to pixels written directly, so the plot's area and the
    // picture's bounds are enforced here.
    QRect clip = QRectF(origin * ratio, area * ratio).toAlignedRect() & direct.rect;
    clip.setLeft(std::max(clip.left(), from));
    // QRect::right() is the last column inside, while `to` is one past the end; the loops below
    // add the 1 back.
    clip.setRight(std::min(clip.right(), to - 1));
    if (clip.isEmpty())
        return;
    // Premultiplied, as the picture's pixels are, so that a pixel can be stored or added without
    // converting it.
    const QRgb premultiplied = qPremultiply(color.rgba());
    const uint alpha = uint(qAlpha(premultiplied));
    // The cells whose columns can reach [from, to).
    const auto cellAt = [&](double pixel) { return pixel / ratio - origin.x(); };
    // A bar that starts left of the band can reach into it by its thickness, so the search begins
    // that far to the left. One cell more on either side allows for rounding; the loop clips
    // whatever lies outside.
    const size_t first = size_t(
            std::clamp(std::floor(cellAt(clip.left() - thickness)) - 1, 0.0, double(cells.size())));
    const size_t last = size_t(
            std::clamp(std::ceil(cellAt(clip.right() + 1)) + 1, 0.0, double(cells.size())));
    uchar *const bits = direct.bits;
    const qsizetype stride = direct.stride;
    for (size_t c = first; c < last; ++c) {
        const Bar &bar = cells[c];
        if (bar.top > bar.bottom)
            continue;
        // Rounded from the cell's own position and not from the band's, so each thread finds the
        // same pixels for a bar that crosses into its neighbour. With origin 52 and ratio 2, cell
        // 10 starts at pixel 124.
        const int start = int(std::lround((origin.x() + double(c)) * ratio));
        const int x0 = std::max(clip.left(), start);
        const int x1 = std::min(clip.right() + 1, start + thickness);
        // Half the line's width is added above and below and then rounded outwards, so a flat
        // stretch still has a height. At ratio 1 with origin 6, a bar at y 10 with width 1.6 runs
        // from 15.2 to 16.8 and fills rows 15 and 16.
        const int y0 = std::max(clip.top(),
                                int(std::floor((origin.y() + bar.top - width / 2) * ratio)));
        const int y1 = std::min(clip.bottom() + 1,
                                int(std::ceil((origin.y() + bar.bottom + width / 2) * ratio)));
        for (int y = y0; y < y1; ++y) {
            auto *row = reinterpret_cast<QRgb *>(bits + stride * y);
            for (int x = x0; x < x1; ++x) {
                if (alpha == 255) {
                    row[x] = premultiplied;
                } else {
                    // Source-over blending: what was there keeps the share the new colour leaves.
                    // With alpha 51, keep is 204, and a channel of 100 underneath adds 80. A
                    // premultiplied channel is at most its alpha, so the sum cannot pass 255.
                    const QRgb under = row[x];
                    const uint keep = 255 - alpha;
                    row[x] = qRgba(qRed(premultiplied) + qRed(under) * keep / 255,
                                   qGreen(premultiplied) + qGreen(under) * keep / 255,
                                   qBlue(premultiplied) + qBlue(under) * keep / 255,
                                   alpha + qAlpha(under) * keep / 255);
                }
            }
        }
    }
}

// A line as LinePainter draws it, but where it is dense as one bar per column: fifty dense
// lines are fifty thousand bars a frame, written straight into the chart's picture (`direct`,
// which the painter draws into with a translation alone) where there is one, else filled on
// whole pixels without antialiasing. A vector picture strokes every line.
void drawLine(QPainter &painter, const QList<QPointF> &line, const QColor &color, double width,
              const QSizeF &area, bool vector, QImage *direct)
{
    // Taken before any bars are made: a line with few points looks right only when stroked, and a
    // vector picture should hold real lines and not pixel columns.
    if (vector || !isDense(line, area)) {
        LinePainter::draw(painter, line, {color, width, std::nullopt, vector}, area);
        return;
    }
    const std::vector<Bar> cells = bars(line, area.width());
    if (direct) {
        // The translation is read off the painter by mapping its zero point, which gives the
        // plot's corner in the units before the device pixel ratio. The whole width is one band
        // here, as a single thread writes it.
        writeBars(cells, color, width, area, painter.transform().map(QPointF(0, 0)),
                  Pixels(*direct), 0, direct->width());
        return;
    }
    const int thickness = std::max(1, int(std::lround(width)));
    painter.save();
    // With antialiasing, edges between whole pixels would be blurred and neighbouring bars would
    // show seams.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (size_t c = 0; c < cells.size(); ++c) {
        const Bar &bar = cells[c];
        if (bar.top > bar.bottom)
            continue;
        // Unlike writeBars(), this works in the painter's own units and leaves scale, translation
        // and clip to the painter.
        const int top = int(std::floor(bar.top - width / 2));
        const int bottom = int(std::ceil(bar.bottom + width / 2));
        painter.fillRect(QRect(int(c), top, thickness, std::max(1, bottom - top)), color);
    }
    painter.restore();
}

// A line of the plot and how it is drawn.
struct Stroke
{
    // Points into the list of lines that paintPlot() holds, which must live and stay unchanged as
    // long as the strokes do.
    const QList<QPointF> *points;
    QColor color;
    double width;
    // Filled only when paintPlot() draws all lines in parallel; otherwise drawLine() finds the
    // bars itself.
    std::vector<Bar> cells;
};

// `run` is an index into comparison.runs() and must be in range.
QColor runColor(const RunComparison &comparison, qsizetype run)
{
    const ComparisonColor c = comparisonColor(comparison.runs().at(run).color);
    return QColor(c.red, c.green, c.blue);
}

} // namespace

// The comparison is kept by reference, so it must outlive the chart.
ComparisonChart::ComparisonChart(RunComparison &comparison, RunComparison::Chart chart,
                                 QWidget *parent)
    : QWidget(parent)
    , m_comparison(comparison)
    , m_chart(std::move(chart))
{
    // Reads the member, since `chart` has already been moved from.
    setObjectName(u"compare.chart."_s + m_chart.key);
    // Without tracking, Qt reports moves only while a button is down, and hovering would show
    // nothing.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(&m_comparison, &RunComparison::dataChanged, this, &ComparisonChart::invalidate);
    connect(&m_comparison, &RunComparison::viewChanged, this, &ComparisonChart::invalidate);
}

QString ComparisonChart::accessibleText(QAccessible::Text text) const
{
    switch (text) {
    case QAccessible::Name:
        return m_chart.title;
    case QAccessible::Description:
        return m_comparison.description(m_chart.key);
    default:
        return {};
    }
}

// Nothing is drawn here, so several changes before the next paint cost one picture. The hover is
// looked up again from the x that was asked for, because the rows and the nearest sample may now
// be others.
void ComparisonChart::invalidate()
{
    m_pictureValid = false;
    if (m_hoverX)
        m_hover = m_comparison.hoverAt(m_chart.key, *m_hoverX);
    update();
}

QRectF ComparisonChart::plotRect(const QSizeF &size) const
{
    // Kept at one or more in both directions, since xAt() and the drag divide by the width. A
    // chart of 400 by 200 leaves a plot of 338 by 176.
    return QRectF(kPlotLeft, kPlotTop, std::max(1.0, size.width() - kPlotLeft - kPlotRight),
                  std::max(1.0, size.height() - kPlotTop - kPlotBottom));
}

QRectF ComparisonChart::plotRect() const
{
    return plotRect(size());
}

double ComparisonChart::xAt(double position) const
{
    const QRectF plot = plotRect();
    const RunComparison::XRange range = m_comparison.shownRange();
    // Linear from the plot's left edge to its right: in a plot 338 wide, position 221 is 169 past
    // the left margin of 52, so it gives the middle of the range. Nothing is clamped, so a
    // position beside the plot gives an x outside the range.
    return range.lo + (position - plot.left()) / plot.width() * range.span();
}

void ComparisonChart::showHover(std::optional<double> x, bool readOut)
{
    m_readOut = readOut && x.has_value();
    // Kept even when the lookup finds nothing, so that invalidate() can find it once there is
    // data.
    m_hoverX = x;
    m_hover = x ? m_comparison.hoverAt(m_chart.key, *x) : std::nullopt;
    update();
}

void ComparisonChart::hoverAt(std::optional<QPointF> position)
{
    const QRectF plot = plotRect();
    // The extra unit at the right and bottom keeps the last sample within reach at the very edge.
    // Outside the plot an empty value is sent, so that listeners can clear their line.
    if (!position || !plot.adjusted(0, 0, 1, 1).contains(*position)) {
        emit hovered(std::nullopt);
        return;
    }
    emit hovered(xAt(position->x()));
}

void ComparisonChart::resizeEvent(QResizeEvent *event)
{
    m_pictureValid = false;
    QWidget::resizeEvent(event);
}

void ComparisonChart::changeEvent(QEvent *event)
{
    // paintEvent() notices a new size by itself, but these changes leave the size alone, so the
    // picture has to be dropped here.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        m_pictureValid = false;
    QWidget::changeEvent(event);
}

void ComparisonChart::paintPlot(QPainter &painter, const QRectF &plot,
                                const std::optional<RunComparison::YRange> &y, bool vector,
                                QImage *direct) const
{
    // Drawn before the test for a range, so a chart without data still shows its grid.
    painter.setPen(QPen(QColor(255, 255, 255, int(0.06 * 255)), 0.5));
    for (const double f : {0.0, 0.25, 0.5, 0.75, 1.0})
        painter.drawLine(QPointF(plot.left(), plot.top() + plot.height() * f),
                         QPointF(plot.right(), plot.top() + plot.height() * f));
    if (!y)
        return;
    const RunComparison::XRange x = m_comparison.shownRange();
    const bool smoothed = m_comparison.smoothing() > 0;
    painter.save();
    painter.translate(plot.topLeft());
    // From here zero is the plot's corner, which is what bars() and the lines' points count from.
    // The two units of slack keep a line that runs along the border from being cut to half its
    // width.
    painter.setClipRect(QRectF(QPointF(0, 0), plot.size()).adjusted(-2, -2, 2, 2));
    const QSizeF area = plot.size();
    // Must stay alive and unchanged to the end, as every stroke points into it.
    const QList<RunComparison::Lines> lines = m_comparison.lines(m_chart.key, x, *y, area.width(),
                                                                 area.height());
    std::vector<Stroke> strokes;
    for (const RunComparison::Lines &line : lines) {
        const QColor color = runColor(m_comparison, line.run);
        // The raw line goes in first, so the smoothed one lies over its faint copy. The order of
        // this list is the drawing order in both ways below.
        if (smoothed) {
            QColor faint = color;
            faint.setAlphaF(0.25);
            strokes.push_back({&line.raw, faint, 1.2, {}});
            strokes.push_back({&line.smoothed, color, 1.8, {}});
        } else {
            strokes.push_back({&line.raw, color, 1.6, {}});
        }
    }
    const bool allDense = std::all_of(strokes.cbegin(), strokes.cend(),
                                      [&](const Stroke &s) { return isDense(*s.points, area); });
    // One at a time when there is no picture to write to, when a line needs the painter, or when
    // there is too little to share out. An empty list counts as all dense and is caught by the
    // size test. A dense line among others is still drawn as bars by drawLine().
    if (vector || !direct || !allDense || strokes.size() < 2) {
        for (const Stroke &stroke : strokes)
            drawLine(painter, *stroke.points, stroke.color, stroke.width, area, vector, direct);
        painter.restore();
        return;
    }
    // Every line a bar a column: the bars are found side by side, and then written a band of
    // the picture's columns a thread, each band every line in order.
    QtConcurrent::blockingMap(framePool(), strokes, [&area](Stroke &stroke) {
        // Each call writes only its own stroke, so no lock is needed, and blockingMap() returns
        // only when all the bars are ready for the next step.
        stroke.cells = bars(*stroke.points, area.width());
    });
    // Read here because the painter must not be used from the other threads.
    const QPointF origin = painter.transform().map(QPointF(0, 0));
    const Pixels pixels(*direct);
    // One band more than the pool has threads, as the thread that calls blockingMap() works along.
    const int bandCount = std::max(1, framePool()->maxThreadCount() + 1);
    std::vector<std::pair<int, int>> bands;
    // Each band ends where the next begins, so no column is left out or written twice: a width of
    // 1000 in 3 bands gives 0 to 333, 333 to 666 and 666 to 1000.
    for (int b = 0; b < bandCount; ++b)
        bands.emplace_back(direct->width() * b / bandCount, direct->width() * (b + 1) / bandCount);
    QtConcurrent::blockingMap(framePool(), bands, [&](const std::pair<int, int> &band) {
        // Threads never share a pixel, and within a band the strokes keep their order, so the
        // overlaps come out as if one thread had drawn them all.
        for (const Stroke &stroke : strokes)
            writeBars(stroke.cells, stroke.color, stroke.width, area, origin, pixels, band.first,
                      band.second);
    });
    painter.restore();
}

void ComparisonChart::paintChart(QPainter &painter, const QSizeF &size, bool vector,
                                 QImage *direct) const
{
    // Uses the size passed in and not the widget's, because an export may ask for another.
    const QRectF plot = plotRect(size);
    const QFont small = Theme::font(Theme::TextStyle::caption2);
    const QFontMetricsF metrics(small);
    painter.setFont(small);
    painter.setPen(Theme::color(Theme::Color::tertiary));
    const std::optional<int> decimals = MetricCardGroup::figureDecimals(m_chart.key);
    // Each of fifty lines' extremes is looked up for the range: once a frame, for the labels and
    // the lines.
    const std::optional<RunComparison::YRange> y = m_comparison.yRange(m_chart.key);
    if (y) {
        for (const double f : {0.0, 0.5, 1.0}) {
            // Counted down from the top, as y grows downwards: a range of 0 to 10 puts 10, 5 and 0
            // beside the first, middle and last grid lines of paintPlot().
            const double value = y->hi - f * (y->hi - y->lo);
            const QRectF slot(0, plot.top() + plot.height() * f - metrics.height() / 2,
                              kPlotLeft - 6, metrics.height());
            painter.drawText(slot, Qt::AlignRight | Qt::AlignVCenter,
                             metrics.elidedText(NumberText::metricValue(value, decimals),
                                                Qt::ElideRight, kPlotLeft - 6));
        }
    }
    if (!m_comparison.runsWith(m_chart.key).isEmpty()) {
        const RunComparison::XRange x = m_comparison.shownRange();
        const QRectF under(plot.left(), plot.bottom() + 2, plot.width(), kPlotBottom - 2);
        painter.drawText(under, Qt::AlignLeft | Qt::AlignVCenter, m_comparison.xText(x.lo));
        painter.drawText(under, Qt::AlignRight | Qt::AlignVCenter, m_comparison.xText(x.hi));
    } else {
        painter.setPen(Theme::color(Theme::Color::secondary));
        painter.drawText(plot, Qt::AlignCenter, tr("No shown run has samples of this metric."));
    }
    paintPlot(painter, plot, y, vector, direct);
}

void ComparisonChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double ratio = devicePixelRatioF();
    // While the picture is valid, moving the pointer costs only a copy of it and the overlay,
    // however many lines it holds.
    if (!m_pictureValid || m_picture.size() != size() * ratio) {
        // The same picture is drawn over again: a fresh one each frame would be fresh memory.
        if (m_picture.size() != size() * ratio) {
            // writeBars() reads and writes premultiplied 32-bit pixels, so this format cannot
            // change without it.
            m_picture = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            m_picture.setDevicePixelRatio(ratio);
        }
        // The reused picture still holds the last frame, which would shine through the translucent
        // lines.
        m_picture.fill(Qt::transparent);
        // Lives only in this block, so painting on the picture has ended before it is drawn to the
        // screen.
        QPainter into(&m_picture);
        into.setRenderHint(QPainter::Antialiasing);
        paintChart(into, size(), false, &m_picture);
        m_pictureValid = true;
    }
    painter.drawImage(0, 0, m_picture);
    // Kept out of the picture, so gaining or losing focus does not redraw the lines.
    if (hasFocus()) {
        painter.setPen(QPen(Theme::color(Theme::Color::accent, 0.8), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
    if (!m_hover)
        return;
    const QRectF plot = plotRect();
    const RunComparison::XRange x = m_comparison.shownRange();
    const double at = plot.left() + (m_hover->x - x.lo) / x.span() * plot.width();
    // After a pan or zoom the hovered x can lie outside the shown range; then neither line nor
    // read-out is drawn.
    if (at < plot.left() - 1 || at > plot.right() + 1)
        return;
    QPen line(QColor(255, 255, 255, int(0.4 * 255)), 0.8, Qt::SolidLine, Qt::FlatCap);
    // Qt counts dashes in pen widths, so dividing by 0.8 makes dash and gap 3 units long.
    line.setDashPattern({3 / 0.8, 3 / 0.8});
    painter.setPen(line);
    painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
    if (m_readOut)
        paintReadOut(painter, plot);
}

void ComparisonChart::paintReadOut(QPainter &painter, const QRectF &plot) const
{
    // Needs m_hover to be set, which paintEvent() has checked before calling.
    const RunComparison::XRange x = m_comparison.shownRange();
    const double at = plot.left() + (m_hover->x - x.lo) / x.span() * plot.width();
    QFont heading = Theme::font(Theme::TextStyle::caption2);
    heading.setWeight(QFont::DemiBold);
    const QFont rowFont = Theme::font(Theme::TextStyle::caption2);
    const QFontMetricsF metrics(rowFont);
    const double rowHeight = metrics.height() + 1;
    // As many rows as the plot's height holds; the rest are counted.
    const qsizetype room = std::max<qsizetype>(1, qsizetype((plot.height() - 12) / rowHeight) - 1);
    const QList<RunComparison::HoverRow> &rows = m_hover->rows;
    // When not all rows fit, one gives its place to the count of the rest. In a plot 176 high with
    // rows of 14, room is 11 - 1 = 10, one being kept for the heading; 12 runs then show 9 rows
    // and "+3 more".
    const qsizetype shown = rows.size() > room ? room - 1 : rows.size();
    const QString more = rows.size() > shown ? tr("+%1 more").arg(rows.size() - shown) : QString();
    double wanted = QFontMetricsF(heading).horizontalAdvance(m_hover->heading);
    for (qsizetype i = 0; i < shown; ++i) {
        const QString &name = m_comparison.name(rows.at(i).run);
        // The sum is 12 for the dot, the name up to 150, a gap of 8 and the value. The widest row
        // or the heading decides, so one long name cannot stretch the box.
        wanted = std::max(wanted, 12 + std::min(150.0, metrics.horizontalAdvance(name)) + 8
                                          + metrics.horizontalAdvance(rows.at(i).text));
    }
    wanted = std::min(wanted + 16, plot.width() - 8);
    // The 12 is the padding of 6 above and below; the added 1 is the heading's row.
    const double height = 12 + rowHeight * double(shown + 1 + (more.isEmpty() ? 0 : 1));
    double left = at + 10;
    // The box sits right of the line and moves to its left when it would leave the plot, but not
    // past the plot's left edge.
    if (left + wanted > plot.right())
        left = std::max(plot.left() + 4, at - 10 - wanted);
    const QRectF box(left, plot.top() + 2, wanted, std::min(height, plot.height() - 4));
    painter.setPen(QPen(QColor(255, 255, 255, int(0.1 * 255)), 0.5));
    painter.setBrush(QColor(0, 0, 0, int(0.7 * 255)));
    painter.drawPath(GlassStyle::roundedRect(box, 6));
    const QRectF content = box.adjusted(8, 6, -8, -6);
    double y = content.top();
    painter.setFont(heading);
    painter.setPen(Theme::color(Theme::Color::secondary));
    painter.drawText(QRectF(content.left(), y, content.width(), rowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, m_hover->heading);
    y += rowHeight;
    painter.setFont(rowFont);
    for (qsizetype i = 0; i < shown; ++i) {
        const RunComparison::HoverRow &row = rows.at(i);
        const QRectF slot(content.left(), y, content.width(), rowHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(runColor(m_comparison, row.run));
        painter.drawEllipse(QPointF(slot.left() + 3, slot.center().y()), 3, 3);
        const double valueWidth = metrics.horizontalAdvance(row.text);
        // The value is never shortened: the name gets what remains after it, the dot and the gap,
        // down to nothing.
        const double labelWidth = std::max(0.0, slot.width() - 12 - valueWidth - 8);
        painter.setPen(Theme::color(Theme::Color::primary));
        painter.drawText(QRectF(slot.left() + 12, y, labelWidth, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(m_comparison.name(row.run), Qt::ElideMiddle,
                                            labelWidth));
        // Only the value is dimmed; the name has been drawn already, and the next row sets the
        // primary colour again.
        if (!row.atHovered)
            painter.setPen(Theme::color(Theme::Color::secondary));
        painter.drawText(slot, Qt::AlignRight | Qt::AlignVCenter, row.text);
        y += rowHeight;
    }
    if (!more.isEmpty()) {
        painter.setPen(Theme::color(Theme::Color::secondary));
        painter.drawText(QRectF(content.left(), y, content.width(), rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, more);
    }
}

void ComparisonChart::mouseMoveEvent(QMouseEvent *event)
{
    // The button is checked as well, so a release that never arrived here does not leave the chart
    // panning.
    if (m_dragFrom && (event->buttons() & Qt::LeftButton)) {
        const double dx = event->position().x() - m_dragFrom->x();
        // Moved along with the pointer, so each event pans by its own step and not by the whole
        // way again.
        m_dragFrom = event->position();
        const double span = m_comparison.shownRange().span();
        // Negative so that the lines follow the pointer: a drag to the right by a tenth of the
        // plot shifts the range back by a tenth of its span.
        m_comparison.pan(-dx / plotRect().width() * span);
    }
    // Comes after the pan, as xAt() must read the range that is now shown.
    hoverAt(event->position());
    QWidget::mouseMoveEvent(event);
}

void ComparisonChart::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragFrom = event->position();
        // The closed hand appears only when zoomed in, though the drag is noted either way.
        if (m_comparison.isZoomed())
            setCursor(Qt::ClosedHandCursor);
    }
    QWidget::mousePressEvent(event);
}

void ComparisonChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragFrom.reset();
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

void ComparisonChart::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class is not called, because it would treat the double click as another press and
    // begin a drag.
    m_comparison.setZoom(std::nullopt);
    event->accept();
}

void ComparisonChart::leaveEvent(QEvent *event)
{
    hoverAt(std::nullopt);
    QWidget::leaveEvent(event);
}

void ComparisonChart::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // The page scrolls under a pointer that stays: the x under it changes.
        hoverAt(std::nullopt);
        // Ignored, so that the event goes on to the parent, which can scroll.
        event->ignore();
        return;
    }
    // A usual wheel notch is 120, and finer devices send fractions of it. 240 gives a factor of
    // 1.25 * 1.25 = 1.5625 and -120 gives 0.8, so a notch back undoes a notch forward. A purely
    // sideways turn gives 0 and changes nothing.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        m_comparison.zoomAt(xAt(event->position().x()), std::pow(1.25, steps));
    event->accept();
}

void ComparisonChart::keyPressEvent(QKeyEvent *event)
{
    // The export's keys are offered first, so they win over the chart's own.
    if (ChartExport::handleKey(event, this, *this)) {
        event->accept();
        return;
    }
    const RunComparison::XRange shown = m_comparison.shownRange();
    const double middle = (shown.lo + shown.hi) / 2;
    switch (event->key()) {
    case Qt::Key_Plus:
    // On many keyboards plus is Shift with the equals key, so the key works without Shift too.
    case Qt::Key_Equal:
        m_comparison.zoomAt(middle, 1.5);
        break;
    case Qt::Key_Minus:
        m_comparison.zoomAt(middle, 1 / 1.5);
        break;
    case Qt::Key_Left:
        m_comparison.pan(-shown.span() / 10);
        break;
    case Qt::Key_Right:
        m_comparison.pan(shown.span() / 10);
        break;
    case Qt::Key_0:
    case Qt::Key_Home:
        m_comparison.setZoom(std::nullopt);
        break;
    default:
        // Returns before accept(), so that keys the chart has no use for can reach its parent.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ComparisonChart::contextMenuEvent(QContextMenuEvent *event)
{
    // A menu asked for by keyboard has no useful pointer position, so it opens at the chart's
    // centre.
    ChartExport::popupMenu(this, *this,
                           event->reason() == QContextMenuEvent::Mouse
                                   ? event->globalPos()
                                   : mapToGlobal(rect().center()));
    event->accept();
}

namespace {

constexpr int kKeyEntry = 190;
constexpr int kKeyRow = 16;

// The shown runs as a key of colours under the exported chart, in as many columns as fit.
QList<qsizetype> runsShown(const RunComparison &comparison, const QString &key)
{
    QList<qsizetype> runs;
    for (const qsizetype run : comparison.runsWith(key)) {
        // Hidden runs are left out of the key; the numbers returned are still indexes into runs().
        if (comparison.runs().at(run).visible)
            runs.append(run);
    }
    return runs;
}

// Rows are rounded up, and 8 for the gap above the key comes on top unless there are no entries: 7
// entries in a width of 600 make 3 columns and 3 rows, so 48 + 8 = 56.
int keyHeight(qsizetype entries, int width)
{
    const int columns = std::max(1, width / kKeyEntry);
    return int((entries + columns - 1) / columns) * kKeyRow + (entries > 0 ? 8 : 0);
}

} // namespace

QSize ComparisonChart::exportSize() const
{
    const QSize chart = size().isEmpty() ? sizeHint() : size();
    // Margins, title and key are added around the chart, so that paintExport() has the chart's own
    // size left for it. A chart of 400 by 200 with 3 runs has a key of 2 rows, 40 high, and gives
    // 432 by 300.
    return chart
           + QSize(2 * kPictureMargin,
                   2 * kPictureMargin + kPictureTitle
                           + keyHeight(runsShown(m_comparison, m_chart.key).size(), chart.width()));
}

void ComparisonChart::paintExport(QPainter &painter, const QSize &size, bool vector) const
{
    painter.setFont(Theme::font(Theme::TextStyle::headline));
    painter.setPen(Theme::color(Theme::Color::primary));
    painter.drawText(QRectF(kPictureMargin, kPictureMargin, size.width() - 2 * kPictureMargin,
                            kPictureTitle - 6),
                     Qt::AlignLeft | Qt::AlignVCenter, m_chart.title);
    const int width = size.width() - 2 * kPictureMargin;
    const QList<qsizetype> runs = runsShown(m_comparison, m_chart.key);
    // Has to come from the same keyHeight() and the same width as in exportSize(), or the chart
    // would be squeezed or the key would run out of the picture.
    const int legend = keyHeight(runs.size(), width);
    painter.save();
    painter.translate(kPictureMargin, kPictureMargin + kPictureTitle);
    // No picture is passed, so the lines are drawn by the painter alone, whatever it paints on.
    paintChart(painter, QSizeF(width, size.height() - 2 * kPictureMargin - kPictureTitle - legend),
               vector);
    painter.restore();
    // Must match the column count in keyHeight(), which reserved the rows.
    const int columns = std::max(1, width / kKeyEntry);
    // keyHeight() includes the gap of 8, so adding it here puts the last row right on the bottom
    // margin.
    const double top = size.height() - kPictureMargin - legend + 8;
    const QFont font = Theme::font(Theme::TextStyle::caption);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    for (qsizetype i = 0; i < runs.size(); ++i) {
        // Entries fill row by row: with 3 columns, entry 4 is in the second column of the second
        // row, at x = 16 + 190 = 206.
        const double x = kPictureMargin + double(i % columns) * kKeyEntry;
        const double y = top + double(i / columns) * kKeyRow;
        painter.setPen(Qt::NoPen);
        painter.setBrush(runColor(m_comparison, runs.at(i)));
        painter.drawRoundedRect(QRectF(x, y + kKeyRow / 2.0 - 1.5, 12, 3), 1.5, 1.5);
        painter.setPen(Theme::color(Theme::Color::primary));
        painter.drawText(QRectF(x + 18, y, kKeyEntry - 24, kKeyRow),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(m_comparison.name(runs.at(i)), Qt::ElideMiddle,
                                            kKeyEntry - 24));
    }
}

QByteArray ComparisonChart::exportCsv() const
{
    return m_comparison.csv({m_chart.key});
}

} // namespace tessarine
