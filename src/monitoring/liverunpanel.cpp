/*
 * Shows one run either as a full card (header, figures, log) or as a narrow rail, and keeps
 * whichever is up in step with a RunView. Run state, command and the clear button are updated
 * straight from the run's signals; samples and log output go through scheduleRefresh() and a
 * single-shot timer to catchUp(), which works in batches. rebuild() deletes the current shape and
 * makes the other, so the update methods test their part pointers and serve both shapes. Width
 * changes take their own path: fitMargins() for the panel and fitPill() for the figures.
 */
#include "monitoring/liverunpanel.h"

#include "controls/accessiblesource.h"
#include "controls/fittedlabel.h"
#include "controls/glasscard.h"
#include "controls/onscreenwatch.h"
#include "controls/roundedpanel.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "monitoring/monitoringcolors.h"
#include "monitoring/railcaption.h"
#include "monitoring/runconsole.h"
#include "monitoring/state/runconsolestate.h"
#include "monitoring/state/samplefigures.h"
#include "store/jobs.h"
#include "store/runview.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace tessarine {

// The run state's dot: a filled circle of 10, scaled up while a job runs. The title and the
// rail's label say the state in words, which is what a screen reader reads.
class StatusDot : public QWidget, public AccessibleSource
{
public:
    explicit StatusDot(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(u"console.dot"_s);
        // The size is fixed, so a change of scale needs only a repaint and never moves the layout.
        // The circle is 10 across at scale 1, and 14 leaves room for scales up to 1.4 before its
        // edge is cut.
        setFixedSize(14, 14);
    }

    void setLook(const QColor &color, double scale)
    {
        m_color = color;
        m_scale = scale;
        update();
    }
    QColor color() const { return m_color; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Whitespace; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        const double radius = 5 * m_scale;
        painter.drawEllipse(QRectF(rect()).center(), radius, radius);
    }

private:
    QColor m_color;
    double m_scale = 1;
};

namespace {

constexpr int outerMargin = 16;
constexpr int railWidth = 56;
// Used both as the grid's gap and in fitPill()'s column count; the two must agree, or the count
// would not match the room the tiles really get.
constexpr int pillSpacing = 12;

// The pill behind the six figures. It tells when its width changes, so that its tiles can be
// arranged anew.
class PillBackground : public RoundedPanel
{
public:
    explicit PillBackground(std::function<void()> resized)
        : RoundedPanel(0.35)
        , m_resized(std::move(resized))
    {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        RoundedPanel::resizeEvent(event);
        // Runs on every resize, a change of height included. Calling an empty std::function
        // throws, so the constructor must be given a real one.
        m_resized();
    }

private:
    std::function<void()> m_resized;
};

} // namespace

// A null `jobs` becomes a null runner, which the main constructor accepts: it connects nothing,
// and the panel shows a run that is neither running, paused nor starting.
LiveRunPanel::LiveRunPanel(Jobs *jobs, JobKind kind, QWidget *parent)
    : LiveRunPanel(jobs ? &jobs->view(kind) : nullptr, kind, parent)
{}

LiveRunPanel::LiveRunPanel(RunView *runner, QWidget *parent)
    : LiveRunPanel(runner, JobKind::training, parent)
{}

LiveRunPanel::LiveRunPanel(RunView *runner, JobKind kind, QWidget *parent)
    : QWidget(parent)
    , m_runner(runner)
    , m_kind(kind)
    , m_layout(new QVBoxLayout(this))
    , m_refresh(new QTimer(this))
{
    setObjectName(u"liveRunPanel"_s);
    m_layout->setContentsMargins(outerMargin, outerMargin, outerMargin, outerMargin);
    // One shot per start: each catch-up decides for itself whether another tick is needed, so an
    // idle run costs no timer wake-ups.
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(refreshIntervalMs);
    connect(m_refresh, &QTimer::timeout, this,
            [this] { catchUp(QDeadlineTimer(catchUpBudgetMs, Qt::PreciseTimer)); });
    // Nothing to draw while it cannot be seen (hidden, or its window minimised or hidden): the
    // next look catches up in one go.
    m_screen = std::make_unique<OnScreenWatch>(this);
    // Going off screen drops the pending tick. What changed meanwhile is not lost: m_pillDirty
    // stays set and the console is synced on return. m_screen must exist before run signals are
    // connected or a console is built, since scheduleRefresh() and catchUp() use it without a null
    // check.
    connect(m_screen.get(), &OnScreenWatch::onScreenChanged, this, [this](bool onScreen) {
        if (onScreen)
            catchUp(QDeadlineTimer(catchUpBudgetMs, Qt::PreciseTimer));
        else
            m_refresh->stop();
    });

    if (runner) {
        connect(runner, &RunView::runningChanged, this, &LiveRunPanel::updateRunState);
        connect(runner, &RunView::pausedChanged, this, &LiveRunPanel::updateRunState);
        connect(runner, &RunView::commandChanged, this, &LiveRunPanel::updateCommand);
        // Both the state's look and the command line depend on whether the run is starting, so
        // this one signal refreshes both.
        connect(runner, &RunView::startingChanged, this, [this] {
            updateRunState();
            updateCommand();
        });
        // These only switch the Clear button. The log's text arrives by another way: the console's
        // behind signal, connected in buildExpanded().
        connect(runner, &RunView::linesAppended, this, &LiveRunPanel::updateClearButton);
        connect(runner, &RunView::linesDropped, this, &LiveRunPanel::updateClearButton);
        connect(runner, &RunView::linesCleared, this, &LiveRunPanel::updateClearButton);
        // The flag is set even when scheduleRefresh() declines because the panel is off screen;
        // the catch-up on return then still knows that the figures are out of date.
        const auto samplesChanged = [this] {
            m_pillDirty = true;
            scheduleRefresh();
        };
        connect(runner, &RunView::samplesAppended, this, samplesChanged);
        connect(runner, &RunView::sampleUpdated, this, samplesChanged);
        connect(runner, &RunView::samplesReset, this, samplesChanged);
    }
    rebuild();
}

LiveRunPanel::~LiveRunPanel() = default;

void LiveRunPanel::setCollapsed(bool collapsed)
{
    // Without a change the shape stays, because a rebuild throws away the console and every other
    // part.
    if (m_collapsed == collapsed)
        return;
    m_collapsed = collapsed;
    rebuild();
}

void LiveRunPanel::setRoomToExpand(bool room)
{
    // Stored before the early return, so that a rail built later starts with the right state:
    // buildRail() passes this value back in. m_show and m_railHint are made together, so testing
    // one covers both.
    m_roomToExpand = room;
    if (!m_show)
        return;
    m_show->setEnabled(room);
    // Without room the button looks as disabled as it is, and why is said on the rail itself,
    // where it can be read without hovering (a tooltip of a button at the window's edge would
    // stand out beyond the window).
    m_show->setToolTip(room ? tr("Show Run Console") : QString());
    m_railHint->setVisible(!room);
}

void LiveRunPanel::refreshNow()
{
    // A deadline that never expires, so the time budget of the timer's catch-ups does not apply
    // here.
    catchUp(QDeadlineTimer(QDeadlineTimer::Forever));
}

void LiveRunPanel::catchUp(QDeadlineTimer deadline)
{
    // This also runs outside the timer, from refreshNow() and when the panel comes on screen; a
    // tick still pending would only repeat the work. The clock restarts before the work, so the
    // time spent here counts towards the spacing that scheduleRefresh() keeps.
    m_refresh->stop();
    m_sinceCatchUp.start();
    if (m_console) {
        m_console->sync(deadline);
        // The older lines of a gap go in above the view, which does not move for them: they
        // follow at the short pace.
        if (m_console->isBehind() && m_screen->isOnScreen())
            m_refresh->start(refreshIntervalMs);
    }
    // The pill is skipped when only log lines came in, which saves measuring its texts again.
    if (m_pillDirty)
        updatePill();
}

void LiveRunPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitMargins();
}

// On the rail, a width of 70 leaves (70 - 56) / 2 = 7 on each side, 88 or more gives the full 16,
// and below 56 the result is held at 0 instead of going negative. Depends on m_collapsed, so it
// runs on a change of shape as well as on a resize.
void LiveRunPanel::fitMargins()
{
    // Screens give the folded panel no more than the rail's own width: the margin beside the
    // rail gives way so the rail is never cut, and comes back where there is room for it.
    const int side = m_collapsed ? std::clamp((width() - railWidth) / 2, 0, outerMargin)
                                 : outerMargin;
    m_layout->setContentsMargins(side, outerMargin, side, outerMargin);
}

void LiveRunPanel::scheduleRefresh()
{
    // A timer already running is left alone. Restarting it on each change would let changes less
    // than 50 ms apart put the catch-up off for as long as they kept coming.
    if (!m_screen->isOnScreen() || m_refresh->isActive())
        return;
    // The first lines after a quiet spell show at once; a stream is taken in a few batches a
    // second.
    qint64 wait = refreshIntervalMs;
    // With the last catch-up 100 ms ago the wait is 250 - 100 = 150; after 230 ms the remainder of
    // 20 is raised to 50; after a second it is negative and 50 holds again. Before the first
    // catch-up the clock is invalid and the wait is 50.
    if (m_sinceCatchUp.isValid())
        wait = std::max(wait, streamIntervalMs - m_sinceCatchUp.elapsed());
    m_refresh->start(int(wait));
}

void LiveRunPanel::rebuild()
{
    if (m_shape) {
        m_layout->removeWidget(m_shape);
        delete m_shape;
    }
    // The parts were children of the deleted shape and are gone with it. Each pointer is cleared
    // here, and the builder then sets only those its shape has; a part left out of this list would
    // dangle in the other shape.
    m_console = nullptr;
    m_title = nullptr;
    m_command = nullptr;
    m_clear = nullptr;
    m_railLabel = nullptr;
    m_railHint = nullptr;
    m_show = nullptr;
    m_dot = nullptr;
    m_pill = nullptr;
    m_pillValues.clear();
    m_pillTiles.clear();
    m_pillGrid = nullptr;

    m_shape = m_collapsed ? buildRail() : buildExpanded();
    fitMargins();
    m_layout->addWidget(m_shape);
    // The rail's width is fixed, so in a wider panel it is held at the left edge.
    if (m_collapsed)
        m_layout->setAlignment(m_shape, Qt::AlignLeft);
    // A shape made while the panel is on screen shows at once, not on the next event loop turn.
    m_shape->show();
    // The builders leave the texts, the dot and the figures blank. These calls fill them from the
    // run as it is now, and each skips what the current shape lacks.
    updateRunState();
    updateCommand();
    updateClearButton();
    m_pillDirty = true;
    updatePill();
}

QWidget *LiveRunPanel::buildRail()
{
    auto *rail = new GlassCard(18, false);
    rail->setObjectName(u"console.rail"_s);
    rail->setFixedWidth(railWidth);
    rail->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(rail);
    column->setContentsMargins(0, 14, 0, 14);
    column->setSpacing(10);

    auto *show = new QToolButton(rail);
    show->setObjectName(u"console.show"_s);
    show->setIcon(Symbols::icon(u"rectangle.righthalf.inset.filled.arrow.right"_s,
                                Theme::color(Theme::Color::primary),
                                Theme::color(Theme::Color::quaternary)));
    show->setIconSize(QSize(16, 16));
    show->setFixedSize(32, 32);
    show->setAccessibleName(tr("Show Run Console"));
    connect(show, &QToolButton::clicked, this, [this] { emit collapseRequested(false); });
    m_show = show;
    m_railHint = new RailCaption(
            tr("Make the window wider or hide the sidebar to show the Run Console"), rail);
    m_railHint->setObjectName(u"console.railHint"_s);
    Theme::style(m_railHint, Theme::TextStyle::caption2, Theme::Color::secondary);
    // Must come after both the button and the hint are made, since it sets the two of them. It
    // applies the room last reported, which may have been set while the full card was up.
    setRoomToExpand(m_roomToExpand);

    m_dot = new StatusDot(rail);
    m_railLabel = new QLabel(rail);
    m_railLabel->setObjectName(u"console.railLabel"_s);
    m_railLabel->setTextFormat(Qt::PlainText);
    Theme::style(m_railLabel, Theme::TextStyle::caption2, Theme::Color::secondary);

    column->addWidget(show, 0, Qt::AlignHCenter);
    column->addWidget(m_dot, 0, Qt::AlignHCenter);
    column->addWidget(m_railLabel, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    // At its own length (the stretch below takes the rest), cut only on a rail too short for it.
    column->addWidget(m_railHint, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return rail;
}

QWidget *LiveRunPanel::buildExpanded()
{
    auto *card = new GlassCard(18, false);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);

    auto *header = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = new QLabel(card);
    m_title->setObjectName(u"console.title"_s);
    m_title->setTextFormat(Qt::PlainText);
    Theme::style(m_title, Theme::TextStyle::title3);
    // The weight is changed on the font that the theme style has set, so this follows the call to
    // Theme::style(). The same font then measures the titles below.
    QFont titleFont = m_title->font();
    titleFont.setWeight(QFont::Bold);
    m_title->setFont(titleFont);
    // The title never gives way to the buttons beside it: a console too narrow for both is made
    // wider by the screen around it (or folded to its rail).
    const QFontMetrics titleMetrics(titleFont);
    // The wider of the idle and the running title counts, so the minimum width stays the same when
    // a run starts or ends.
    m_title->setMinimumWidth(
            std::max(titleMetrics.horizontalAdvance(RunConsoleState::look(false, false).title),
                     titleMetrics.horizontalAdvance(RunConsoleState::look(true, false).title)));
    m_command = new WrappedLabel(QString(), card);
    m_command->setObjectName(u"console.command"_s);
    m_command->setMaximumLines(2);
    m_command->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
    QPalette commandPalette = m_command->palette();
    commandPalette.setColor(QPalette::WindowText, Theme::color(Theme::Color::secondary));
    m_command->setPalette(commandPalette);
    // Ignoring the width hint keeps a long command from asking for a wider panel: it wraps into
    // the width the header leaves, and the limit of two lines bounds its height.
    m_command->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(m_title);
    texts->addWidget(m_command);
    header->addLayout(texts, 1);

    auto *hide = new QToolButton(card);
    hide->setObjectName(u"console.hide"_s);
    hide->setIcon(Symbols::icon(u"rectangle.lefthalf.inset.filled.arrow.left"_s,
                                Theme::color(Theme::Color::primary)));
    hide->setToolTip(tr("Hide Run Console"));
    hide->setAccessibleName(tr("Hide Run Console"));
    connect(hide, &QToolButton::clicked, this, [this] { emit collapseRequested(true); });
    m_clear = new QPushButton(Symbols::icon(u"eraser"_s, Theme::color(Theme::Color::primary),
                                            Theme::color(Theme::Color::quaternary)),
                              tr("Clear"), card);
    m_clear->setObjectName(u"console.clear"_s);
    connect(m_clear, &QPushButton::clicked, this, [this] {
        // m_runner is a QPointer and turns null when the RunView is destroyed, which this button
        // may outlive. Its enabled state is left to updateClearButton(), which runs on the
        // linesCleared signal.
        if (m_runner)
            m_runner->clearConsole();
    });
    m_dot = new StatusDot(card);
    header->addWidget(hide, 0, Qt::AlignVCenter);
    header->addWidget(m_clear, 0, Qt::AlignVCenter);
    header->addWidget(m_dot, 0, Qt::AlignVCenter);
    column->addLayout(header);

    auto *pillRow = new QHBoxLayout;
    pillRow->setContentsMargins(4, 0, 4, 0);
    // The pill is made without a parent; it gets the card as its parent when this row joins the
    // card's layout just below.
    pillRow->addWidget(buildStatusPill());
    column->addLayout(pillRow);

    auto *logCard = new GlassCard(10, false, card);
    auto *logLayout = new QVBoxLayout(logCard);
    logLayout->setContentsMargins(0, 0, 0, 0);
    m_console = new RunConsole(m_runner, logCard);
    logLayout->addWidget(m_console);
    auto *logRow = new QVBoxLayout;
    logRow->setContentsMargins(8, 8, 8, 8);
    logRow->addWidget(logCard);
    column->addLayout(logRow, 1);
    // The console reports that it has fallen behind instead of drawing at once; the report only
    // books a tick, and catchUp() then calls its sync().
    connect(m_console, &RunConsole::behind, this, &LiveRunPanel::scheduleRefresh);
    return card;
}

QWidget *LiveRunPanel::buildStatusPill()
{
    auto *pill = new PillBackground([this] { fitPill(); });
    pill->setObjectName(u"statusPill"_s);
    m_pill = pill;
    m_pillGrid = new QGridLayout(pill);
    m_pillGrid->setContentsMargins(12, 8, 12, 8);
    m_pillGrid->setHorizontalSpacing(pillSpacing);
    m_pillGrid->setVerticalSpacing(8);
    // Titles, ids, m_pillTiles, m_pillValues and the list from SampleFigures::values() are matched
    // by index alone, so they must keep the same length and order.
    const QList<QString> titles = SampleFigures::titles();
    const QList<QString> ids = SampleFigures::ids();
    for (qsizetype i = 0; i < titles.size(); ++i) {
        auto *tile = new QWidget(pill);
        auto *column = new QVBoxLayout(tile);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(1);
        auto *caption = new QLabel(titles.at(i), tile);
        caption->setTextFormat(Qt::PlainText);
        Theme::style(caption, Theme::TextStyle::caption2, Theme::Color::secondary);
        auto *value = new FittedLabel(QString(), 0.8, tile);
        value->setObjectName(u"statusPill."_s + ids.at(i));
        Theme::style(value, Theme::TextStyle::caption);
        // With the width hint ignored here and on the tile, the texts do not decide the column
        // widths: the equal stretches set in fitPill() do, and a long value shrinks to fit its
        // share.
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        column->addWidget(caption);
        column->addWidget(value);
        tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        m_pillTiles.append(tile);
        m_pillValues.append(value);
    }
    // The tiles are not in the grid yet. Zero differs from any usable column count, so the next
    // fitPill() is sure to place them.
    m_pillColumns = 0;
    return pill;
}

// Runs when the pill's width changes and when its texts do, as either can change how many columns
// fit.
void LiveRunPanel::fitPill()
{
    // A resize may arrive while the pill is still being built, before there is a grid or any
    // value.
    if (!m_pillGrid || m_pillValues.isEmpty())
        return;
    // The widest text at the smallest size the values may shrink to, or a caption.
    const FittedLabel *sample = m_pillValues.constFirst();
    QFont smallest = sample->font();
    // Rounded up so that the text is measured no narrower than its smallest size: 12 pixels at 0.8
    // is 9.6 and counts as 10. The floor of 1 is there because setPixelSize() needs a value above
    // zero, while pixelSize() is -1 for a font set in points.
    smallest.setPixelSize(
            std::max(1, int(std::ceil(sample->font().pixelSize() * sample->minimumScale()))));
    const QFontMetrics valueMetrics(smallest);
    const QFontMetrics captionMetrics(Theme::font(Theme::TextStyle::caption2));
    int widest = 0;
    const QList<QString> titles = SampleFigures::titles();
    for (qsizetype i = 0; i < m_pillValues.size(); ++i) {
        widest = std::max({widest, valueMetrics.horizontalAdvance(m_pillValues.at(i)->text()),
                           captionMetrics.horizontalAdvance(titles.at(i))});
    }
    const QWidget *pill = m_pillGrid->parentWidget();
    const QMargins margins = m_pillGrid->contentsMargins();
    const int rowWidth = pill->width() - margins.left() - margins.right();
    const int columns = SampleFigures::pillColumns(rowWidth, pillSpacing, widest + 1);
    // The grid is only touched when the count changes, so dragging the window's edge does not lay
    // the tiles out anew at each step. The count must be from 1 to 6: it is a divisor below, and
    // the stretch loop covers six columns.
    if (columns == m_pillColumns)
        return;
    m_pillColumns = columns;
    // This takes the tiles out of the layout only; they remain children of the pill and are placed
    // again below.
    for (QWidget *tile : std::as_const(m_pillTiles))
        m_pillGrid->removeWidget(tile);
    // Columns no longer used go back to stretch 0. After a change from six to three, the empty
    // ones would otherwise still take half of the width.
    for (int c = 0; c < 6; ++c)
        m_pillGrid->setColumnStretch(c, c < columns ? 1 : 0);
    // Filled row by row: with three columns, tile 4 goes to row 1, column 1.
    for (qsizetype i = 0; i < m_pillTiles.size(); ++i)
        m_pillGrid->addWidget(m_pillTiles.at(i), int(i) / columns, int(i) % columns);
}

void LiveRunPanel::updateRunState()
{
    // Without a runner all three flags are false. The title belongs to the full card and the label
    // to the rail, while the dot is in both, hence the separate tests.
    const bool running = m_runner && m_runner->isRunning();
    const bool paused = m_runner && m_runner->isPaused();
    const RunConsoleState::Look look = RunConsoleState::look(running, paused,
                                                             m_runner && m_runner->isStarting());
    if (m_title)
        m_title->setText(look.title);
    if (m_railLabel)
        m_railLabel->setText(look.railLabel);
    if (m_dot)
        m_dot->setLook(monitoringColor(look.dotColor), look.dotScale);
}

void LiveRunPanel::updateCommand()
{
    if (m_command)
        m_command->setText(
                RunConsoleState::commandLine(m_runner ? m_runner->currentCommand() : QString(),
                                             m_runner && m_runner->isStarting()));
}

void LiveRunPanel::updateClearButton()
{
    // Disabled without a runner as well as with an empty log.
    if (m_clear)
        m_clear->setEnabled(m_runner && !m_runner->lines().isEmpty());
}

void LiveRunPanel::updatePill()
{
    // Cleared even on the rail, which has no pill: rebuild() fills the figures itself when the
    // full card returns.
    m_pillDirty = false;
    if (m_pillValues.isEmpty())
        return;
    const bool hasSamples = m_runner && !m_runner->samples().isEmpty();
    m_pill->setVisible(RunConsoleState::showsFigures(m_kind, hasSamples));
    // The newest sample is copied into this optional, and the pointer passed below refers to that
    // copy, so it has to live until values() returns. With no samples the pointer is null.
    const std::optional<TrainingMetric> latest = hasSamples ? std::optional(
                                                         m_runner->samples().constLast())
                                                            : std::nullopt;
    const QList<QString> values = SampleFigures::values(latest ? &*latest : nullptr, u"\u2014"_s);
    for (qsizetype i = 0; i < m_pillValues.size(); ++i)
        m_pillValues.at(i)->setText(values.at(i));
    // New texts can be wider or narrower than the old ones, so the column count is checked without
    // waiting for a resize.
    fitPill();
}

} // namespace tessarine
