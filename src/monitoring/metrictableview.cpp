/*
 * Shows rows of metric figures as a table as high as its content, leaving scrolling to the page
 * around it. Rows handed in go to the model, whose change signals make the view ask the layout for
 * a new height, counted from the rows. Painting goes in layers: the view's own paint event draws
 * the rounded fill, then the header and the cells draw text, signs and dividers over it on
 * unfilled backgrounds. Section sizes, painting and size hints share the same inset, spacing and
 * widths, so these must stay in step.
 */
#include "monitoring/metrictableview.h"

#include "controls/accessiblesource.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "monitoring/monitoringcolors.h"
#include "monitoring/state/metrictablemodel.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

constexpr int Inset = 8;
constexpr int Spacing = 8;
// The figure columns, each after the spacing that parts it from the column before.
constexpr int LatestWidth = 90;
constexpr int MinWidth = 80;
constexpr int MaxWidth = 80;
constexpr int CountWidth = 40;

QColor dividerColor(double opacity)
{
    // The product is cut to a whole number: 0.08 gives an alpha of 20, 0.04 gives 10.
    return QColor(255, 255, 255, int(255 * opacity));
}

// The header row: the titles in the header's font, and the divider under them on its last line.
class Header : public QHeaderView
{
public:
    explicit Header(QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setSectionsMovable(false);
        setMinimumSectionSize(0);
        // Both the viewport and the header stay unfilled, or they would cover the table's rounded
        // fill.
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base class calls paintSection() for the sections; the divider goes on afterwards, in
        // one piece across them.
        QHeaderView::paintEvent(event);
        QPainter painter(viewport());
        painter.fillRect(QRect(0, viewport()->height() - 1, viewport()->width(), 1),
                         dividerColor(0.08));
    }

    void paintSection(QPainter *painter, const QRect &rect, int section) const override
    {
        QFont font = Theme::font(Theme::TextStyle::caption);
        font.setWeight(QFont::DemiBold);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setFont(font);
        painter->setPen(Theme::color(Theme::Color::secondary));
        // The first title starts flush left like the keys below it, the others after the spacing,
        // as their figures do. The last pixel line is left to the divider.
        const QRect text = rect.adjusted(section == 0 ? 0 : Spacing, 0, 0, -1);
        painter->drawText(text,
                          model()->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole)
                                  .value<Qt::Alignment>(),
                          model()->headerData(section, Qt::Horizontal).toString());
        painter->restore();
    }
};

// A cell: the key with its sign, or a figure; the divider over every row but the first.
class Cells : public QAbstractItemDelegate
{
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QString text = index.data().toString();
        const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        if (index.column() == MetricTableModel::key) {
            const bool validation = index.data(MetricTableModel::IsValidationRole).toBool();
            const int symbolSize = Theme::pixelSize(Theme::TextStyle::caption2);
            const QPixmap symbol
                    = Symbols::pixmap(validation ? u"checkmark.seal.fill"_s : u"bolt.fill"_s,
                                      validation ? monitoringColor(NamedColor::blue, 0.8)
                                                 : monitoringColor(NamedColor::orange, 0.8),
                                      symbolSize, painter->device()->devicePixelRatioF());
            const QRect cell = option.rect;
            // Centres the sign on the row: in a cell from 0 to 21 the centre is 10, so a sign of
            // 10 pixels starts at 10 - 5 + 1 = 6 and ends at 15.
            painter->drawPixmap(QPoint(cell.left(), cell.center().y() - symbolSize / 2 + 1), symbol);
            painter->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
            painter->setPen(Theme::color(Theme::Color::primary));
            // The name starts 4 pixels after the sign and is elided to what remains. The font has
            // to be set before this, since the painter's metrics measure the text.
            const QRect name = cell.adjusted(symbolSize + 4, 0, 0, 0);
            painter->drawText(name, alignment,
                              painter->fontMetrics().elidedText(text, Qt::ElideRight, name.width()));
        } else {
            painter->setFont(Theme::font(Theme::TextStyle::caption));
            painter->setPen(Theme::color(index.column() == MetricTableModel::latest
                                                 ? Theme::Color::primary
                                                 : Theme::Color::secondary));
            painter->drawText(option.rect.adjusted(Spacing, 0, 0, 0), alignment, text);
        }
        // Each cell draws its own stretch on its top line, and together they cross the row. Row 0
        // has the header's divider above it already.
        if (index.row() > 0)
            painter->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), 1),
                              dividerColor(0.04));
        painter->restore();
    }

    // The base class leaves this pure virtual. Sections here are Fixed or Stretch, so their sizes
    // do not come from the cells and an empty size will do.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {}; }
};

} // namespace

MetricTableView::MetricTableView(QWidget *parent)
    : QTableView(parent)
    , m_model(new MetricTableModel(this))
{
    setObjectName(u"metrics.table"_s);
    setAccessibleName(tr("Metrics"));
    Accessibility::readCurrentItemOnEntry(this);
    setHorizontalHeader(new Header(this));
    // The header gets its sections from the model's columns, so this must come before the modes
    // and widths set by column below.
    setModel(m_model);
    setItemDelegate(new Cells(this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A plain frame as wide as the inset places the header and the rows inside the fill; the
    // frame itself is never drawn.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // The frame takes this width on all four sides, which is why both size hints add the inset
    // twice.
    setLineWidth(Inset);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    verticalHeader()->hide();
    // Lifts the style's lower limit so that the row height set below can hold.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight());
    QHeaderView *header = horizontalHeader();
    header->setFixedHeight(rowHeight() + 1);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // Must follow the call for all sections, which would set this column back to Fixed. The key
    // takes the width the figures leave: at 480 wide, 480 - 16 - 322 = 142.
    header->setSectionResizeMode(MetricTableModel::key, QHeaderView::Stretch);
    header->resizeSection(MetricTableModel::latest, Spacing + LatestWidth);
    header->resizeSection(MetricTableModel::min, Spacing + MinWidth);
    header->resizeSection(MetricTableModel::max, Spacing + MaxWidth);
    header->resizeSection(MetricTableModel::count, Spacing + CountWidth);
    // The vertical policy is Fixed, so the height changes only when the layout reads sizeHint()
    // again. Without this call, added rows would be cut off.
    const auto resized = [this] { updateGeometry(); };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, resized);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, resized);
    connect(m_model, &QAbstractItemModel::modelReset, this, resized);
}

const QList<MetricTableRow> &MetricTableView::rows() const
{
    return m_model->rows();
}

void MetricTableView::setRows(QList<MetricTableRow> rows)
{
    m_model->setRows(std::move(rows));
}

int MetricTableView::rowHeight() const
{
    // Four pixels of room above and below the text, if it is centred.
    return QFontMetrics(Theme::font(Theme::TextStyle::caption)).height() + 8;
}

QSize MetricTableView::sizeHint() const
{
    // Header and rows share one height, and the last pixel is the header's divider. With a row
    // height of 22 and three rows: 16 + 22 * 4 + 1 = 105.
    return QSize(480, 2 * Inset + rowHeight() * int(1 + m_model->rowCount()) + 1);
}

QSize MetricTableView::minimumSizeHint() const
{
    // The figure columns with their spacings take 322, the key keeps at least 80 and the inset
    // adds 16: 418 in all.
    return QSize(LatestWidth + MinWidth + MaxWidth + CountWidth + 4 * Spacing + 80 + 2 * Inset,
                 sizeHint().height());
}

bool MetricTableView::event(QEvent *event)
{
    // The faint rounded fill under the header and the rows; the frame paints nothing else.
    if (event->type() == QEvent::Paint) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath background;
        background.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(background, Theme::color(Theme::Color::quaternary, 0.25));
        // Returning here keeps the base class from drawing the frame. The cells are not affected,
        // as the viewport gets its own paint events.
        return true;
    }
    return QTableView::event(event);
}

void MetricTableView::wheelEvent(QWheelEvent *event)
{
    // The page scrolls, not the table.
    event->ignore();
}

void MetricTableView::updateGeometries()
{
    // The base class sets the scroll ranges from the content, so it has to run before they are set
    // to zero.
    QTableView::updateGeometries();
    // Every row lies inside the table: nothing is left to scroll to.
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
}

} // namespace tessarine
