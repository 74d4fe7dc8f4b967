/*
 * Computes the grid from the widget's width alone: `columnsFor` feeds the height, the card
 * rectangles, the hit test and the painting, so these agree without a stored layout. Painting a
 * card starts its candidate lookup, whose answer lands in `m_candidates` and repaints the grid if
 * it found one. Mouse events turn a point into a card and a part, and leave as signals carrying
 * the run. Hover and press are kept as indexes into `m_runs`, so `setRuns` has to reset them with
 * the list.
 */
#include "runs/runcardgrid.h"

#include "controls/symbols.h"
#include "controls/theme.h"
#include "store/whenfinished.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Lies only between cards, never around them: n columns or rows have n - 1 gaps.
constexpr int kGap = 14;

} // namespace

RunCardGrid::RunCardGrid(Use use, CanResume canResume, CandidateLookup lookup, QWidget *parent)
    : QWidget(parent)
    , m_use(std::move(use))
    , m_canResume(std::move(canResume))
    , m_lookup(std::move(lookup))
{
    setObjectName(u"runs.grid"_s);
    // Without tracking, moves arrive only while a button is held and nothing would light up under
    // the pointer.
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Lets a layout ask `heightForWidth`, as the height follows from how many columns fit.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RunCardGrid::setRuns(const QList<PersistedRun> &runs)
{
    m_runs = runs;
    m_candidates.clear();
    m_pending.clear();
    // Answers still on their way for the old list carry the old number and are dropped when they
    // arrive.
    ++m_generation;
    m_hovered = -1;
    // A press begun on the old list must not become a click on whichever run now has that index.
    m_pressed = -1;
    updateGeometry();
    update();
}

RunCardGrid::Columns RunCardGrid::columnsFor(int width)
{
    Columns columns;
    // Adding one gap to the width makes every column count as card plus gap. A width of 900 gives
    // 914 / 294 = 3 columns of (900 - 28) / 3 = 290; at 200 the division gives 0, so one column is
    // forced and keeps the minimum of 280, wider than the widget.
    columns.count = std::max(1, (width + kGap) / (RunCard::minimumWidth + kGap));
    const int available = (width - (columns.count - 1) * kGap) / columns.count;
    // The upper bound matters when another column just fails to fit: at 573 there is one column,
    // which stops at 360 and leaves the rest of the row empty.
    columns.width = std::clamp(available, RunCard::minimumWidth, RunCard::maximumWidth);
    return columns;
}

qsizetype RunCardGrid::columnCount() const
{
    return columnsFor(width()).count;
}

int RunCardGrid::heightForWidth(int width) const
{
    const qsizetype columns = columnsFor(width).count;
    // Rounds up for a last row that is not full: 7 runs in 3 columns make 3 rows, 3 * 206 - 14 =
    // 604 high. Without runs the result would be -14, hence the floor of 0.
    const qsizetype rows = (m_runs.size() + columns - 1) / columns;
    return int(std::max<qsizetype>(rows * (RunCard::height + kGap) - kGap, 0));
}

QSize RunCardGrid::sizeHint() const
{
    // The narrowest width that holds two columns.
    const int width = 2 * RunCard::minimumWidth + kGap;
    return QSize(width, heightForWidth(width));
}

QSize RunCardGrid::minimumSizeHint() const
{
    return QSize(RunCard::minimumWidth, 0);
}

QRect RunCardGrid::cardRect(qsizetype index) const
{
    const Columns columns = columnsFor(width());
    const qsizetype row = index / columns.count;
    const qsizetype column = index % columns.count;
    return QRect(int(column) * (columns.width + kGap), int(row) * (RunCard::height + kGap),
                 columns.width, RunCard::height);
}

qsizetype RunCardGrid::cardAt(const QPoint &point) const
{
    // Division rounds towards zero, so a point just left of the grid would otherwise count as
    // column 0.
    if (point.x() < 0 || point.y() < 0)
        return -1;
    const Columns columns = columnsFor(width());
    const qsizetype column = point.x() / (columns.width + kGap);
    const qsizetype row = point.y() / (RunCard::height + kGap);
    // Past the last column, the index below would run on into the next row.
    if (column >= columns.count)
        return -1;
    const qsizetype index = row * columns.count + column;
    // The division assigns each gap to the card before it; the rectangle test turns those points
    // away, as it does the space right of a card.
    if (index >= m_runs.size() || !cardRect(index).contains(point))
        return -1;
    return index;
}

RunCard RunCardGrid::card(qsizetype index) const
{
    const PersistedRun &run = m_runs.at(index);
    return RunCard{&run, m_use(run), m_candidates.value(run.id), m_canResume()};
}

// An entry without a value counts as known: the lookup has answered that there is no candidate.
bool RunCardGrid::knowsCandidate(qsizetype index) const
{
    return m_candidates.contains(m_runs.at(index).id);
}

// Called on each paint of a card, so it has to return at once for a run that is answered or still
// pending.
void RunCardGrid::lookUpCandidate(qsizetype index)
{
    const PersistedRun &run = m_runs.at(index);
    if (m_candidates.contains(run.id) || m_pending.contains(run.id))
        return;
    // Only training runs with a readable settings file can have one: the others need no lookup.
    if (run.kind != PersistedRun::Kind::training || !run.spec) {
        m_candidates.insert(run.id, std::nullopt);
        return;
    }
    // Marked before the lookup starts, so that repaints in the meantime do not start another.
    m_pending.insert(run.id);
    whenFinished(m_lookup(run), this,
                 [this, id = run.id, generation = m_generation](
                         const std::optional<TrainingResumeCandidate> &candidate) {
                     // Tested before `m_pending` is touched: the new list may hold the same id
                     // with a lookup of its own under way.
                     if (generation != m_generation)
                         return;
                     m_pending.remove(id);
                     m_candidates.insert(id, candidate);
                     // Finding none changes nothing on the card, so no repaint is needed.
                     if (candidate)
                         update();
                 });
}

void RunCardGrid::paintEvent(QPaintEvent *event)
{
    if (m_runs.isEmpty())
        return;
    QPainter painter(this);
    const Columns columns = columnsFor(width());
    const QRect area = event->rect();
    // Only rows the exposed area touches are visited: with a pitch of 206, an area from 250 to 700
    // covers rows 1 to 3.
    const qsizetype firstRow = std::max(0, area.top()) / (RunCard::height + kGap);
    const qsizetype lastRow = std::max(0, area.bottom()) / (RunCard::height + kGap);
    for (qsizetype row = firstRow; row <= lastRow; ++row) {
        for (qsizetype column = 0; column < columns.count; ++column) {
            const qsizetype index = row * columns.count + column;
            // Indexes grow along the loops, so the first one past the end finishes the painting.
            if (index >= m_runs.size())
                return;
            const QRect rect = cardRect(index);
            // Skipped before the lookup, so a card outside the exposed area does not start one.
            if (!rect.intersects(area))
                continue;
            lookUpCandidate(index);
            card(index).paint(painter, rect,
                              index == m_hovered ? m_hoveredPart : RunCard::Part::none);
        }
    }
}

// Repaints just the card that loses the hover and the one that gains it; moves within the same
// part cost nothing.
void RunCardGrid::setHover(qsizetype index, RunCard::Part part)
{
    if (index == m_hovered && part == m_hoveredPart)
        return;
    if (m_hovered >= 0 && m_hovered < m_runs.size())
        update(cardRect(m_hovered));
    m_hovered = index;
    m_hoveredPart = part;
    if (m_hovered >= 0)
        update(cardRect(m_hovered));
    setCursor(part == RunCard::Part::none ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void RunCardGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const qsizetype index = cardAt(point);
    setHover(index, index < 0 ? RunCard::Part::none : card(index).partAt(cardRect(index), point));
}

void RunCardGrid::leaveEvent(QEvent *)
{
    setHover(-1, RunCard::Part::none);
}

void RunCardGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // Only remembered here: the action waits for the release.
    m_pressed = cardAt(point);
    m_pressedPart = m_pressed < 0 ? RunCard::Part::none
                                  : card(m_pressed).partAt(cardRect(m_pressed), point);
}

void RunCardGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressed < 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // Cleared before anything else, so the press is used up even when the release lands elsewhere
    // and does nothing.
    const qsizetype index = std::exchange(m_pressed, -1);
    const RunCard::Part part = std::exchange(m_pressedPart, RunCard::Part::none);
    // A click is a press and a release on the same part of the same card.
    if (cardAt(point) != index || card(index).partAt(cardRect(index), point) != part)
        return;
    const RunCard pressed = card(index);
    // A copy, because a slot may call `setRuns` while the signal is being delivered, which would
    // leave a reference into `m_runs` dangling.
    const PersistedRun run = m_runs.at(index);
    switch (part) {
    case RunCard::Part::card:
        emit openRequested(run);
        break;
    case RunCard::Part::resume:
        // The button's part can be clicked while resuming is not allowed; the click then does
        // nothing.
        if (pressed.resumeCandidate && pressed.canResume)
            emit resumeRequested(run);
        break;
    case RunCard::Part::trash:
        if (pressed.canDelete())
            emit deleteRequested(run);
        break;
    case RunCard::Part::none:
        break;
    }
}

QMenu *RunCardGrid::makeMenu(qsizetype index)
{
    const RunCard pressed = card(index);
    // The actions capture this copy, so they keep acting on the same run if the list changes while
    // the menu is open. Whether they are enabled is settled now and does not follow later changes.
    const PersistedRun run = m_runs.at(index);
    const QColor primary = Theme::color(Theme::Color::primary);
    const QColor disabled = Theme::color(Theme::Color::quaternary);
    auto *menu = new QMenu(this);
    menu->setObjectName(u"runs.cardMenu"_s);
    menu->addAction(Symbols::icon(u"arrow.up.right.square"_s, primary, disabled), u"Open Details"_s,
                    this, [this, run] { emit openRequested(run); });
    QAction *resume = menu->addAction(Symbols::icon(u"play.circle"_s, primary, disabled),
                                      u"Resume Training"_s, this,
                                      [this, run] { emit resumeRequested(run); });
    resume->setEnabled(pressed.resumeCandidate.has_value() && pressed.canResume);
    QAction *remove = menu->addAction(Symbols::icon(u"trash"_s, Theme::color(Theme::Color::red),
                                                    disabled),
                                      u"Delete Run"_s, this,
                                      [this, run] { emit deleteRequested(run); });
    remove->setEnabled(pressed.canDelete());
    return menu;
}

void RunCardGrid::contextMenuEvent(QContextMenuEvent *event)
{
    const qsizetype index = cardAt(event->pos());
    if (index < 0)
        return;
    QMenu *menu = makeMenu(index);
    // `popup` returns at once, so the menu has to delete itself on closing; otherwise each one
    // would stay as a child until the grid is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void RunCardGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width can change the column count and with it the height, so the layout is told to
    // measure again.
    updateGeometry();
}

bool RunCardGrid::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const qsizetype index = cardAt(help->pos());
        const QString text = index < 0 ? QString()
                                       : card(index).helpAt(cardRect(index), help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this, cardRect(index));
        // Consumed even without a text, so the request does not go on to a parent widget.
        return true;
    }
    return QWidget::event(event);
}

} // namespace tessarine
