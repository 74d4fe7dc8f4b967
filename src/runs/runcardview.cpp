#include "runs/runcardview.h"

#include "controls/accessiblesource.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "runs/runcarddelegate.h"
#include "runs/state/runlistmodel.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

constexpr int kCardGap = 14;

} // namespace

RunCardView::RunCardView(RunListModel *model, QWidget *parent)
    : QListView(parent)
    , m_model(model)
{
    setObjectName(u"runs.grid"_s);
    setAccessibleName(tr("Runs"));
    // Tab into the list names the card it lands on, not the list alone.
    Accessibility::readCurrentItemOnEntry(this);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setUniformItemSizes(true);
    setSpacing(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setItemDelegate(new RunCardDelegate(this));
    setModel(model);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_hovered = QPersistentModelIndex();
        m_hoveredPart = RunCard::Part::none;
        m_pressed = QPersistentModelIndex();
        updateGeometry();
    });
    connect(model, &QAbstractItemModel::rowsInserted, this, &QWidget::updateGeometry);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &QWidget::updateGeometry);
    layOutColumns();
}

RunCardView::Columns RunCardView::columnsFor(int width)
{
    Columns columns;
    columns.count = std::max(1, (width + kCardGap) / (RunCard::minimumWidth + kCardGap));
    const int available = (width - (columns.count - 1) * kCardGap) / columns.count;
    columns.width = std::clamp(available, RunCard::minimumWidth, RunCard::maximumWidth);
    return columns;
}

void RunCardView::layOutColumns()
{
    const Columns columns = columnsFor(width());
    m_cardWidth = columns.width;
    // Cards at their widest may leave room over: it is shared by both sides, so that the
    // columns stand in the middle of the block, as far from its left edge as from its right.
    // Each item is a cell of a card and the gap at its right and below it: the viewport reaches
    // a gap (and the pixel the wrapping keeps free) past the columns' right and the view's
    // bottom edge, so that the last column and row fit with their gaps, which are clipped away.
    const int used = columns.count * columns.width + (columns.count - 1) * kCardGap;
    const int side = std::max(0, (width() - used) / 2);
    const QMargins margins(side, 0, side - kCardGap - 1, -kCardGap);
    if (viewportMargins() != margins)
        setViewportMargins(margins);
    const QSize cell(columns.width + kCardGap, RunCard::height + kCardGap);
    if (gridSize() != cell)
        setGridSize(cell);
}

const QList<PersistedRun> &RunCardView::runs() const
{
    return m_model->runs();
}

qsizetype RunCardView::columnCount() const
{
    return columnsFor(width()).count;
}

int RunCardView::heightForWidth(int width) const
{
    const qsizetype columns = columnsFor(width).count;
    const qsizetype rows = (m_model->rowCount() + columns - 1) / columns;
    return int(std::max<qsizetype>(rows * (RunCard::height + kCardGap) - kCardGap, 0));
}

QSize RunCardView::sizeHint() const
{
    const int width = 2 * RunCard::minimumWidth + kCardGap;
    return QSize(width, heightForWidth(width));
}

QSize RunCardView::minimumSizeHint() const
{
    return QSize(RunCard::minimumWidth, 0);
}

QSize RunCardView::cellSize() const
{
    return QSize(m_cardWidth + kCardGap, RunCard::height + kCardGap);
}

QRect RunCardView::cardRect(qsizetype index) const
{
    const QRect cell = visualRect(m_model->index(int(index)));
    return QRect(cell.topLeft(), QSize(m_cardWidth, RunCard::height));
}

qsizetype RunCardView::cardAt(const QPoint &point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || !cardRect(index.row()).contains(point))
        return -1;
    return index.row();
}

RunCard RunCardView::card(qsizetype index) const
{
    return RunCard::of(m_model->index(int(index)));
}

bool RunCardView::knowsCandidate(qsizetype index) const
{
    return m_model->knowsCandidate(int(index));
}

RunCard::Part RunCardView::hoveredPart(const QModelIndex &index) const
{
    return index == m_hovered ? m_hoveredPart : RunCard::Part::none;
}

RunCard::Part RunCardView::partAt(const QModelIndex &index, const QPoint &point) const
{
    if (!index.isValid())
        return RunCard::Part::none;
    return card(index.row()).partAt(cardRect(index.row()), point);
}

void RunCardView::setHover(const QModelIndex &index, RunCard::Part part)
{
    const QModelIndex shown = part == RunCard::Part::none ? QModelIndex() : index;
    if (shown == m_hovered && part == m_hoveredPart)
        return;
    const QModelIndex before = m_hovered;
    m_hovered = shown;
    m_hoveredPart = part;
    if (before.isValid())
        update(before);
    if (shown.isValid())
        update(shown);
    viewport()->setCursor(part == RunCard::Part::none ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void RunCardView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    setHover(index, partAt(index, point));
    if (event->buttons() == Qt::NoButton)
        QListView::mouseMoveEvent(event);
}

void RunCardView::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    const RunCard::Part part = partAt(index, point);
    // Between the cards a press changes nothing.
    if (part == RunCard::Part::none) {
        m_pressed = QPersistentModelIndex();
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = index;
    m_pressedPart = part;
}

void RunCardView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed.isValid()) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    const QModelIndex pressedIndex = std::exchange(m_pressed, QPersistentModelIndex());
    const RunCard::Part part = std::exchange(m_pressedPart, RunCard::Part::none);
    QListView::mouseReleaseEvent(event);
    // A click is a press and a release on the same part of the same card.
    if (index != pressedIndex || partAt(index, point) != part)
        return;
    const RunCard pressed = card(index.row());
    const PersistedRun &run = pressed.run;
    // Ctrl-click chooses a card for a comparison, Shift-click every card up to it, as a file
    // manager chooses files; a plain click opens it.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (part == RunCard::Part::card && (modifiers & Qt::ShiftModifier)) {
        m_model->extendSelection(index.row());
        return;
    }
    if (part == RunCard::Part::check
        || (part == RunCard::Part::card && (modifiers & Qt::ControlModifier))) {
        m_model->toggleSelected(index.row());
        return;
    }
    switch (part) {
    case RunCard::Part::card:
        emit openRequested(run);
        break;
    case RunCard::Part::resume:
        if (pressed.resumeCandidate && pressed.canResume)
            emit resumeRequested(run);
        break;
    case RunCard::Part::trash:
        if (pressed.canDelete())
            emit deleteRequested(run);
        break;
    case RunCard::Part::check:
    case RunCard::Part::none:
        break;
    }
}

void RunCardView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click is two clicks: the first has opened the card already.
    event->accept();
}

void RunCardView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Ctrl+Space chooses the current card for a comparison, Ctrl+A every card shown, Shift and
    // an arrow the cards on the way; Escape lets go of them all.
    if (key == Qt::Key_Space && modifiers == Qt::ControlModifier) {
        if (currentIndex().isValid())
            m_model->toggleSelected(currentIndex().row());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        m_model->selectAllShown();
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape && !m_model->selection().isEmpty()) {
        m_model->clearSelection();
        event->accept();
        return;
    }
    if (modifiers == Qt::ShiftModifier
        && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up
            || key == Qt::Key_Down)) {
        const QModelIndex from = currentIndex();
        if (from.isValid() && m_model->selection().isEmpty())
            m_model->toggleSelected(from.row());
        QKeyEvent plain(event->type(), key, Qt::NoModifier, event->text());
        QListView::keyPressEvent(&plain);
        if (currentIndex().isValid() && currentIndex() != from) {
            m_model->extendSelection(currentIndex().row());
            showInPage(currentIndex());
        }
        event->accept();
        return;
    }
    // Space opens a card as it presses a button; Enter on the keypad carries its modifier.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        const QModelIndex current = currentIndex();
        if (current.isValid() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            emit openRequested(m_model->run(current.row()));
            event->accept();
            return;
        }
        event->ignore();
        return;
    }
    const QModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    if (currentIndex() != before)
        showInPage(currentIndex());
}

void RunCardView::showInPage(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The view does not scroll; the page around it does.
    for (QWidget *above = parentWidget(); above; above = above->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(above);
        if (!area || !area->widget())
            continue;
        const QRect rect = cardRect(index.row());
        const QPoint centre = viewport()->mapTo(area->widget(), rect.center());
        area->ensureVisible(centre.x(), centre.y(), rect.width() / 2 + kCardGap,
                            rect.height() / 2 + kCardGap);
        return;
    }
}

void RunCardView::wheelEvent(QWheelEvent *event)
{
    // The page scrolls, not the view.
    event->ignore();
}

QMenu *RunCardView::makeMenu(qsizetype index)
{
    const RunCard pressed = card(index);
    const PersistedRun &run = pressed.run;
    const QColor primary = Theme::color(Theme::Color::primary);
    const QColor disabled = Theme::color(Theme::Color::quaternary);
    auto *menu = new QMenu(this);
    menu->setObjectName(u"runs.cardMenu"_s);
    menu->addAction(Symbols::icon(u"arrow.up.right.square"_s, primary, disabled),
                    tr("Open Details"), this, [this, run] { emit openRequested(run); });
    QAction *resume = menu->addAction(Symbols::icon(u"play.circle"_s, primary, disabled),
                                      tr("Resume Training"), this,
                                      [this, run] { emit resumeRequested(run); });
    resume->setEnabled(pressed.resumeCandidate.has_value() && pressed.canResume);
    QAction *remove = menu->addAction(Symbols::icon(u"trash"_s, Theme::color(Theme::Color::red),
                                                    disabled),
                                      tr("Delete Run"), this,
                                      [this, run] { emit deleteRequested(run); });
    remove->setEnabled(pressed.canDelete());
    menu->addSeparator();
    QAction *choose = menu->addAction(tr("Choose for Comparison"), this,
                                      [this, index] { m_model->toggleSelected(int(index)); });
    choose->setObjectName(u"runs.cardMenu.choose"_s);
    choose->setCheckable(true);
    choose->setChecked(pressed.selected);
    return menu;
}

void RunCardView::contextMenuEvent(QContextMenuEvent *event)
{
    qsizetype index = -1;
    if (event->reason() == QContextMenuEvent::Mouse) {
        index = cardAt(event->pos());
    } else if (currentIndex().isValid()) {
        index = currentIndex().row();
    }
    if (index < 0)
        return;
    QMenu *menu = makeMenu(index);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                              ? event->globalPos()
                              : viewport()->mapToGlobal(cardRect(index).center());
    menu->popup(at);
}

void RunCardView::resizeEvent(QResizeEvent *event)
{
    layOutColumns();
    QListView::resizeEvent(event);
    updateGeometry();
}

void RunCardView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                              const QList<int> &roles)
{
    // Whether a lookup has answered shows only in what it found: a card without a candidate
    // looks the same before and after.
    if (roles == QList<int>{RunListModel::CandidateKnownRole})
        return;
    QListView::dataChanged(topLeft, bottomRight, roles);
}

bool RunCardView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Leave)
        setHover(QModelIndex(), RunCard::Part::none);
    return QListView::viewportEvent(event);
}

void RunCardView::updateGeometries()
{
    QListView::updateGeometries();
    // Every card lies inside the view: nothing is left to scroll to.
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
}

} // namespace tessarine
