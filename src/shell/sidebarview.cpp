/*
 * Lays out the sidebar, a list of sections over a footer with memory, training progress, About and
 * a credit, and keeps it in step with the stores. Navigation holds the choice: a click, a key or a
 * screen reader in the list ends in choose, which sets the selection there, and followSelection
 * brings the list and the About button into line with it. The other follow methods also read the
 * present state afresh instead of taking it from a signal, so the constructor can connect them
 * first and then call them once to fill in the start.
 */
#include "shell/sidebarview.h"

#include "controls/accessiblesource.h"
#include "controls/fittedlabel.h"
#include "controls/focusring.h"
#include "controls/glasscard.h"
#include "controls/glassstyle.h"
#include "controls/onscreenwatch.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "monitoring/runprogressbar.h"
#include "monitoring/runprogressfeed.h"
#include "services/livememorymonitor.h"
#include "services/memoryestimator.h"
#include "shell/brandheader.h"
#include "shell/livememorycard.h"
#include "shell/state/livememorycardstate.h"
#include "shell/state/sidebarstate.h"
#include "store/jobsettings.h"
#include "store/machines.h"
#include "store/navigation.h"
#include "store/runview.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Shared by the list's rows and the About button, which have to match.
constexpr int rowHeight = 34;
constexpr double rowRadius = 8;
constexpr int rowSymbolSize = 16;

QColor selectionFill()
{
    return Theme::color(Theme::Color::accent, 0.22);
}

QColor hoverFill()
{
    return QColor(255, 255, 255, 16);
}

// One row of the sidebar: the symbol and the title, on a rounded highlight when selected.
void paintRow(QPainter &painter, const QRectF &rect, const QString &symbol, const QString &title,
              bool selected, bool hovered, double devicePixelRatio, const QFont &font,
              bool focusShown = false)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (selected)
        GlassStyle::fill(painter, rect, rowRadius, selectionFill());
    else if (hovered)
        GlassStyle::fill(painter, rect, rowRadius, hoverFill());
    const QColor symbolColor = Theme::color(selected ? Theme::Color::accent
                                                     : Theme::Color::secondary);
    // In a row 34 high the centre is at 17, so the symbol, 16 high, starts at 9.
    const QPointF symbolAt(rect.left() + 12, rect.center().y() - rowSymbolSize / 2.0);
    painter.drawPixmap(symbolAt,
                       Symbols::pixmap(symbol, symbolColor, rowSymbolSize, devicePixelRatio));
    // Set before the title is cut to fit, since fontMetrics() measures with the painter's current
    // font.
    painter.setFont(font);
    painter.setPen(Theme::color(Theme::Color::primary));
    // The title starts 38 in (12 + 16 + 10) and stops 8 short of the right edge: a row 160 wide
    // leaves it 114, and a longer title ends in an ellipsis.
    const QRectF text = rect.adjusted(12 + rowSymbolSize + 10, 0, -8, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(title, Qt::ElideRight, int(text.width())));
    // The ring lies 3 inside the highlight, so its radius is 3 smaller, 5 instead of 8, and the
    // corners stay concentric.
    if (focusShown)
        FocusRing::paint(painter, rect.adjusted(3, 3, -3, -3), rowRadius - 3);
}

// Draws the list's rows through paintRow instead of the style. The symbol's name comes from the
// role after Qt::UserRole, which SidebarView's constructor fills; the two have to agree.
class RowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The view uses one painter for its rows, and paintRow changes the hint, font and pen.
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        const bool hovered = option.state & QStyle::State_MouseOver;
        // One pixel off the top and the bottom leaves a gap of two between the highlights of
        // neighbouring rows.
        paintRow(*painter, QRectF(option.rect).adjusted(0, 1, 0, -1),
                 index.data(Qt::UserRole + 1).toString(), index.data(Qt::DisplayRole).toString(),
                 selected, hovered, painter->device()->devicePixelRatioF(),
                 Theme::font(Theme::TextStyle::body), FocusRing::showsOn(option));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(160, rowHeight);
    }
};

} // namespace

// The footer's About button, drawn like a row of the list, highlighted while About is shown.
class SidebarAboutButton : public QAbstractButton
{
public:
    explicit SidebarAboutButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(u"sidebar.about"_s);
        setText(tessarine::title(SidebarSection::about));
        setCheckable(false);
        // Has the button repainted as the pointer enters and leaves, which paintEvent needs for
        // underMouse() to show.
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(rowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Mirrors m_highlighted as a dynamic property, so that it can be read through the plain
        // QAbstractButton that aboutButton() returns.
        setProperty("highlighted", false);
        // paintEvent leaves focusShown off, so paintRow draws no ring here; the radius is given to
        // FocusRing as a property instead.
        setProperty(FocusRing::radiusProperty, rowRadius);
    }

    void setHighlighted(bool highlighted)
    {
        if (highlighted == m_highlighted)
            return;
        m_highlighted = highlighted;
        setProperty("highlighted", highlighted);
        update();
    }
    bool isHighlighted() const { return m_highlighted; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintRow(painter, QRectF(rect()), symbol(SidebarSection::about), text(), m_highlighted,
                 underMouse(), devicePixelRatioF(), Theme::font(Theme::TextStyle::body));
    }

private:
    bool m_highlighted = false;
};

// The stores are kept by reference and have to outlive the sidebar.
SidebarView::SidebarView(Navigation &navigation, JobSettings &jobSettings, RunView &training,
                         Machines &machines, QWidget *parent)
    : QWidget(parent)
    , m_navigation(navigation)
    , m_jobSettings(jobSettings)
    , m_training(training)
    , m_machines(machines)
    , m_list(new QListWidget(this))
    , m_monitor(new LiveMemoryMonitor([] { return QDateTime::currentDateTime(); }, this))
    , m_memory(new LiveMemoryCard(this))
    , m_progress(new RunProgressBar(this))
    , m_about(new SidebarAboutButton(this))
{
    setObjectName(u"sidebar"_s);
    // A job's count moves many times a second; four times is enough to read it by, as often as
    // Live Metrics catches up.
    followJob(m_progress, training, std::chrono::milliseconds(250));
    m_progress->setRateUnit(u"it/s"_s);
    auto *panel = new GlassCard(18, false, this);
    panel->setObjectName(u"sidebar.panel"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->addWidget(panel);

    auto *header = new BrandHeader(QCoreApplication::applicationVersion(), panel);
    auto *headerRow = new QVBoxLayout;
    headerRow->setContentsMargins(18, 18, 16, 12);
    headerRow->addWidget(header);

    m_list->setObjectName(u"sidebar.list"_s);
    m_list->setAccessibleName(tr("Sections"));
    Accessibility::readCurrentItemOnEntry(m_list);
    m_list->setFrameShape(QFrame::NoFrame);
    // A view does not own its delegate, so the list is made its parent to delete it.
    m_list->setItemDelegate(new RowDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    // The delegate draws the focus on the row itself, so the macOS ring around the whole list is
    // turned off.
    m_list->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_list->setStyleSheet(
            u"QListWidget { background: transparent; border: none; outline: none; }"_s);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setCursor(Qt::PointingHandCursor);
    for (const SidebarSection section : SidebarState::primarySections()) {
        // An item made with the list as its parent is appended to it, so a row's number is the
        // section's index in primarySections(). choose() and followSelection() count on that:
        // inserting or sorting rows here would make them pick the wrong section.
        auto *item = new QListWidgetItem(tessarine::title(section), m_list);
        item->setData(Qt::UserRole, int(section));
        item->setData(Qt::UserRole + 1, symbol(section));
    }

    m_memory->setObjectName(u"sidebar.memory"_s);
    m_progress->setObjectName(u"sidebar.progress"_s);

    auto *credit = new GlassCard(999, false, panel);
    credit->setObjectName(u"sidebar.credit"_s);
    auto *creditText = new FittedLabel(SidebarState::creditLine(), 0.72, credit);
    creditText->setObjectName(u"sidebar.creditText"_s);
    Theme::style(creditText, Theme::TextStyle::caption2);
    // Taken from the label after the style is applied, so that only the weight differs from it.
    QFont medium = creditText->font();
    medium.setWeight(QFont::Medium);
    creditText->setFont(medium);
    creditText->setAlignment(Qt::AlignCenter);
    auto *creditLayout = new QVBoxLayout(credit);
    creditLayout->setContentsMargins(12, 9, 12, 9);
    creditLayout->addWidget(creditText);

    auto *footer = new QVBoxLayout;
    footer->setContentsMargins(10, 8, 10, 12);
    footer->setSpacing(10);
    footer->addWidget(m_memory);
    footer->addWidget(m_progress);
    footer->addWidget(m_about);
    footer->addWidget(credit);

    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(headerRow);
    auto *listRow = new QVBoxLayout;
    listRow->setContentsMargins(10, 0, 10, 0);
    listRow->addWidget(m_list, 1);
    // The list alone stretches: it takes the height that the header and the footer leave, which
    // keeps the footer at the bottom.
    column->addLayout(listRow, 1);
    column->addLayout(footer);

    // One click can reach choose() several times, through the current row, the selection and
    // clicked; they name the same row. The -1 sent when there is no current row is ignored there.
    connect(m_list, &QListWidget::currentRowChanged, this, &SidebarView::choose);
    // The keyboard's row while About is shown is not selected: a click or Return on it chooses it.
    const auto chooseIndex = [this](const QModelIndex &index) { choose(index.row()); };
    connect(m_list, &QListWidget::clicked, this, chooseIndex);
    connect(m_list, &QListWidget::activated, this, chooseIndex);
    // A screen reader picks a row through the list's selection, which leaves the current row
    // as it was: that chooses the row as a click does. Taking the selection off the row shown is
    // refused, as a click on it keeps it; it is put back once the change has been made.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
        // An empty selection is put right only while the section shown has a row. While About is
        // shown it has none, and an empty selection is what followSelection set.
        if (!selected.isEmpty())
            choose(selected.first().row());
        else if (SidebarState::rowOf(m_navigation.selection()))
            QMetaObject::invokeMethod(this, &SidebarView::followSelection, Qt::QueuedConnection);
    });
    m_list->installEventFilter(this);
    connect(m_about, &QAbstractButton::clicked, this,
            [this] { m_navigation.setSelection(SidebarSection::about); });
    connect(&m_navigation, &Navigation::selectionChanged, this, &SidebarView::followSelection);
    connect(&m_training, &RunView::progressChanged, this, &SidebarView::followProgress);
    // Every sample estimates anew too, against the machine the sample read: the processor's
    // name and the memory size come with it, not from the files once more each second.
    connect(m_monitor, &LiveMemoryMonitor::snapshotChanged, this, [this] {
        followMemory();
        followEstimate();
    });
    connect(&m_jobSettings, &JobSettings::trainingChanged, this, &SidebarView::followEstimate);
    connect(&m_machines, &Machines::liveMemoryChanged, this, &SidebarView::followMemory);
    // The estimate depends on the machine as well as on the job's settings, so news of either
    // works it out again.
    for (const auto changed : {&Machines::trainingMachineChanged, &Machines::machinesChanged})
        connect(&m_machines, changed, this, &SidebarView::followEstimate);
    for (const auto changed : {&Machines::reportChanged, &Machines::checkingChanged})
        connect(&m_machines, changed, this, &SidebarView::followEstimate);
    followMemory();
    m_screen = std::make_unique<OnScreenWatch>(this);
    // The monitor is paused while the sidebar is off screen. The signal tells only of later
    // changes, so the call below applies the state at the start.
    const auto followScreen = [this] { m_monitor->setPaused(!m_screen->isOnScreen()); };
    connect(m_screen.get(), &OnScreenWatch::onScreenChanged, this, followScreen);
    followScreen();
    followEstimate();
    followSelection();
    followProgress();
}

// Defined here because the unique_ptr needs the complete OnScreenWatch to delete it.
SidebarView::~SidebarView() = default;

QAbstractButton *SidebarView::aboutButton() const
{
    return m_about;
}

// About has no row in the list, so while it is shown its button takes the focus instead. The
// reason is passed on because eventFilter treats focus by mouse differently.
void SidebarView::focusShownSection(Qt::FocusReason reason)
{
    if (m_navigation.selection() == SidebarSection::about)
        m_about->setFocus(reason);
    else
        m_list->setFocus(reason);
}

// Turns a row into its section and hands it to the navigation; the list is not touched here. Row 0
// is the first of primarySections(), and -1 or a row past the end does nothing.
void SidebarView::choose(int row)
{
    const QList<SidebarSection> sections = SidebarState::primarySections();
    if (row >= 0 && row < sections.size())
        m_navigation.setSelection(sections.at(row));
}

bool SidebarView::eventFilter(QObject *watched, QEvent *event)
{
    // A list without a current row makes its first row current and selected as Tab reaches it,
    // which would leave About for Train; the keyboard starts on that row unselected instead.
    if (watched == m_list && event->type() == QEvent::FocusIn && m_list->currentRow() < 0
        && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason) {
        // Two guards keep About shown. The blocker stops currentRowChanged, which would choose row
        // 0; NoUpdate leaves the selection alone, so the selection model, which the blocker does
        // not cover, has no change to report. A mouse click is left out above because it picks its
        // own row.
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
    // The event goes on to the list, which then finds a current row in place and does not select
    // one.
    return QWidget::eventFilter(watched, event);
}

// Estimates the training settings against the machine that estimateMachine() gives or, where it
// gives none, against the chip and total memory in the monitor's latest snapshot.
void SidebarView::followEstimate()
{
    const LiveMemoryMonitor::Snapshot &host = m_monitor->snapshot();
    if (const auto machine = LiveMemoryCardState::estimateMachine(m_machines))
        m_memory->setEstimate(
                LiveMemoryCardState::machineEstimate(m_jobSettings.training(), *machine));
    else
        m_memory->setEstimate(MemoryEstimator::estimate(m_jobSettings.training(),
                                                        {host.chipLabel, host.totalMemory}));
}

// Connected to both sources it reads, the monitor's samples and the machines' live memory, so the
// card is renewed whichever of them moves.
void SidebarView::followMemory()
{
    m_memory->setSnapshot(
            LiveMemoryCardState::shownSnapshot(m_monitor->snapshot(),
                                               LiveMemoryCardState::watchedMachine(m_machines),
                                               m_machines.liveMemory()));
}

void SidebarView::followSelection()
{
    const SidebarSection selection = m_navigation.selection();
    const std::optional<qsizetype> row = SidebarState::rowOf(selection);
    {
        // Silences the list's currentRowChanged, but not its selection model: selectionChanged
        // still arrives and calls choose() with the row just set, which is the section the
        // navigation already holds. Setting any other row here would change the section shown.
        const QSignalBlocker blocker(m_list);
        if (row) {
            m_list->setCurrentRow(int(*row));
        } else {
            m_list->clearSelection();
            // Clearing the selection alone would leave the old row current. eventFilter looks for
            // a row below 0, and choosing that old row again would send no currentRowChanged.
            m_list->setCurrentRow(-1);
        }
    }
    m_list->viewport()->update();
    m_about->setHighlighted(selection == SidebarSection::about);
}

// A hidden bar takes no room in the footer's layout, so the list grows by its height. This runs at
// each progress signal; setting the same visibility again changes nothing.
void SidebarView::followProgress()
{
    m_progress->setVisible(SidebarState::showsTrainingProgress(m_training.progress()));
}

} // namespace tessarine
