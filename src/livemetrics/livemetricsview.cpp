#include "livemetrics/livemetricsview.h"

#include "controls/accessiblesource.h"
#include "controls/chartcard.h"
#include "controls/glasscard.h"
#include "controls/glassstyle.h"
#include "controls/headerview.h"
#include "controls/hintguard.h"
#include "controls/multilinechart.h"
#include "controls/onscreenwatch.h"
#include "controls/roundedpanel.h"
#include "controls/stattile.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "model/numbertext.h"
#include "model/runtext.h"
#include "monitoring/chartfeed.h"
#include "monitoring/metricchartgrid.h"
#include "monitoring/metrictableview.h"
#include "monitoring/monitoringcolors.h"
#include "monitoring/state/metrictablemodel.h"
#include "monitoring/state/samplefigures.h"
#include "store/runview.h"

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

constexpr int ReportCount = 5;
constexpr int ReportLines = 8;

// A report's text, selectable while the pointer is over it. A selectable label keeps its text
// in a text document, which measures a new text at twice the cost of a plain label (3.4 against
// 1.6 million instructions for a report line, its hints and its paint), and a job at twenty
// steps a second brings five new reports at each refresh. Both draw the text alike.
class ReportText : public QLabel
{
public:
    using QLabel::QLabel;

    void setReport(const QString &text)
    {
        // A selection goes with the text it was made in.
        if (!underMouse() && text != this->text())
            setTextInteractionFlags(Qt::NoTextInteraction);
        setText(text);
    }

protected:
    void enterEvent(QEnterEvent *event) override
    {
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        QLabel::enterEvent(event);
    }

    void leaveEvent(QEvent *event) override
    {
        if (!hasSelectedText())
            setTextInteractionFlags(Qt::NoTextInteraction);
        QLabel::leaveEvent(event);
    }
};

} // namespace

LiveMetricsView::LiveMetricsView(const RunView &runner, QWidget *parent)
    : QWidget(parent)
    , m_runner(&runner)
    , m_refresh(new QTimer(this))
{
    setObjectName(u"screen.metrics"_s);
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(refreshIntervalMs);
    connect(m_refresh, &QTimer::timeout, this, &LiveMetricsView::refreshTick);
    // Out of sight (another screen is a fresh view; a minimised or hidden window keeps this
    // one) nothing is caught up: the charts, the table and the reports wait, and the next look
    // catches up a tick's work at a time.
    m_screen = std::make_unique<OnScreenWatch>(this);
    connect(m_screen.get(), &OnScreenWatch::onScreenChanged, this, [this](bool onScreen) {
        if (onScreen)
            refreshTick();
        else
            m_refresh->stop();
    });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    auto *card = new GlassCard(18, false, this);
    outer->addWidget(card);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(card);
    m_scroll = scroll;
    GlassStyle::clearScrollArea(scroll, tr("Live metrics"));
    scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    GlassStyle::setClearContent(scroll, buildContent());
    // The scroll area fills its widget's background; the glass card behind should show.
    cardLayout->addWidget(scroll);
    // The page moves under the viewport as it scrolls, and the reports within it as cards come
    // and grow above them.
    scroll->widget()->installEventFilter(this);
    m_reports->installEventFilter(this);
    scroll->viewport()->installEventFilter(this);

    connect(&runner, &RunView::samplesAppended, this, &LiveMetricsView::scheduleRefresh);
    connect(&runner, &RunView::sampleUpdated, this, &LiveMetricsView::scheduleRefresh);
    connect(&runner, &RunView::samplesReset, this, &LiveMetricsView::scheduleRefresh);
    connect(&runner, &RunView::keyAdded, this, [this](int key) {
        m_keysAdded = true;
        m_rowKeys.insert(key);
        m_caughtUp = false;
    });
    // The new points are those up to the key's point count as the event comes.
    connect(&runner, &RunView::pointsAppended, this, [this, run = &runner](int key, qsizetype) {
        m_appended.insert(key, run->keys().pointCount(key));
        m_rowKeys.insert(key);
        m_caughtUp = false;
    });
    connect(&runner, &RunView::pointChanged, this, [this](int key, qsizetype point) {
        m_changed.insert(key, point);
        m_rowKeys.insert(key);
        m_caughtUp = false;
    });
    // Its charts read the run's samples: a run that goes away takes their points with it.
    connect(&runner, &QObject::destroyed, this, [this] {
        m_reset = true;
        refreshNow();
    });
    // The charts read the index by key number, which a rebuilt index gives out afresh: they
    // let go of their points before anything paints again.
    connect(&runner, &RunView::pointsReset, this, [this] {
        restartCharts();
        m_caughtUp = false;
    });
    refreshNow();
}

LiveMetricsView::~LiveMetricsView() = default;

QWidget *LiveMetricsView::buildContent()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(18);

    m_header = new HeaderView(tr("Live Metrics"), QString(), u"chart.line.uptrend.xyaxis"_s,
                              content);
    column->addWidget(m_header);

    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    const QList<QString> titles = SampleFigures::titles();
    const QList<QString> ids = SampleFigures::ids();
    for (qsizetype i = 0; i < titles.size(); ++i) {
        auto *tile = new StatTile(titles.at(i), u"-"_s, content);
        tile->setObjectName(u"metrics.tile."_s + ids.at(i));
        tiles->addWidget(tile);
        m_tiles.append(tile);
    }
    column->addLayout(tiles);

    m_lossChart = new MultiLineChart({}, u"loss"_s, QString());
    m_lossFeed = std::make_unique<ChartFeed>(m_lossChart);
    m_lossCard = new ChartCard(tr("Loss"), QString(), m_lossChart, content);
    m_lossCard->setObjectName(u"metrics.loss"_s);
    m_lossCard->setMinimumHeight(180);
    column->addWidget(m_lossCard);

    m_grid = new MetricChartGrid(content);
    column->addWidget(m_grid);
    column->addWidget(buildTableCard());
    column->addWidget(buildReportsCard());
    column->addStretch(1);
    return content;
}

QWidget *LiveMetricsView::buildTableCard()
{
    auto *block = new FormBlock;
    block->addWidget(new SectionTitle(tr("All Metrics"), block));
    auto *note = new WrappedLabel(
            tr("Every key the trainer has reported. Validation keys are prefixed with `val_`."),
            block);
    note->setInlineCode(true);
    Theme::style(note, Theme::TextStyle::callout, Theme::Color::secondary);
    block->addWidget(note);
    m_noMetrics = Theme::plainLabel(tr("No metrics yet."), Theme::TextStyle::callout,
                                    Theme::Color::secondary, block);
    m_noMetrics->setObjectName(u"metrics.noMetrics"_s);
    m_noMetrics->setContentsMargins(0, 12, 0, 12);
    block->addWidget(m_noMetrics);
    m_table = new MetricTableView(block);
    block->addWidget(m_table);
    return block;
}

QWidget *LiveMetricsView::buildReportsCard()
{
    auto *block = new FormBlock;
    block->addWidget(new SectionTitle(tr("Recent Reports"), block));
    auto *note = Theme::plainLabel(
            tr("Last few trainer reports verbatim. Useful when a chart spike needs context."),
            Theme::TextStyle::callout, Theme::Color::secondary, block);
    note->setWordWrap(true);
    block->addWidget(note);
    m_noReports = Theme::plainLabel(tr("No reports yet."), Theme::TextStyle::callout,
                                    Theme::Color::secondary, block);
    m_noReports->setObjectName(u"metrics.noReports"_s);
    m_noReports->setContentsMargins(0, 8, 0, 8);
    block->addWidget(m_noReports);

    m_reports = new RoundedPanel(0.25, block);
    auto *reports = new QVBoxLayout(m_reports);
    reports->setContentsMargins(10, 10, 10, 10);
    reports->setSpacing(10);
    for (int i = 0; i < ReportCount; ++i) {
        auto *report = new QWidget(m_reports);
        report->setObjectName(u"metrics.report."_s + QString::number(i));
        auto *stack = new QVBoxLayout(report);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(4);
        auto *top = new QHBoxLayout;
        auto *step = Theme::plainLabel(QString(), Theme::TextStyle::caption, Theme::Color::primary,
                                       report);
        step->setObjectName(u"report.step"_s);
        QFont semibold = step->font();
        semibold.setWeight(QFont::DemiBold);
        step->setFont(semibold);
        auto *figures = Theme::plainLabel(QString(), Theme::TextStyle::caption,
                                          Theme::Color::secondary, report);
        figures->setObjectName(u"report.figures"_s);
        // A report's texts change with each new sample, mostly keeping their size: only a
        // change of size lays out the screen again.
        top->addWidget(new HintGuard(step, report));
        top->addStretch(1);
        top->addWidget(new HintGuard(figures, report));
        stack->addLayout(top);
        auto *text = new ReportText(report);
        text->setTextFormat(Qt::PlainText);
        Theme::style(text, Theme::TextStyle::caption, Theme::Color::secondary);
        text->setObjectName(u"report.text"_s);
        text->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
        text->setWordWrap(true);
        stack->addWidget(new HintGuard(text, report));
        reports->addWidget(report);
        m_reportBlocks.append({report, step, figures, text});
    }
    block->addWidget(m_reports);
    return block;
}

bool LiveMetricsView::isFollowing() const
{
    return m_screen->isOnScreen();
}

void LiveMetricsView::scheduleRefresh()
{
    if (isFollowing() && !m_refresh->isActive())
        m_refresh->start(refreshIntervalMs);
}

void LiveMetricsView::refreshNow()
{
    refresh(std::nullopt);
}

void LiveMetricsView::refreshTick()
{
    refresh(m_workPerTick);
    // The rest follows on the next turn of the event loop, after whatever else is waiting.
    if (!m_caughtUp && isFollowing())
        m_refresh->start(0);
}

void LiveMetricsView::refresh(std::optional<std::chrono::nanoseconds> work)
{
    m_refresh->stop();
    static const MetricSampleList noSamples;
    static const MetricKeyIndex noKeys;
    const MetricSampleList &samples = m_runner ? m_runner->samples() : noSamples;
    const MetricKeyIndex &keys = m_runner ? m_runner->keys() : noKeys;

    if (m_reset) {
        restartCharts();
        m_reset = false;
    }
    if (m_keysAdded) {
        m_keysAdded = false;
        updateLossLines();
        const QList<ChartCard *> before = m_grid->cards();
        m_grid->followGroups(MetricCardGroup::compute(keys), m_runner);
        // New cards are laid out and painted on a turn of the event loop of their own: their
        // points, the table's new rows and the reports follow on the next. Taken in with them,
        // the first refresh of a job held the window for several frames' time.
        if (work && m_grid->cards() != before) {
            m_caughtUp = false;
            return;
        }
    }
    for (auto appended = m_appended.cbegin(); appended != m_appended.cend(); ++appended) {
        m_lossFeed->append(appended.key(), appended.value());
        m_grid->append(appended.key(), appended.value());
    }
    m_appended.clear();
    for (auto changed = m_changed.cbegin(); changed != m_changed.cend(); ++changed) {
        m_lossFeed->change(changed.key(), changed.value());
        m_grid->change(changed.key(), changed.value());
    }
    m_changed.clear();

    QElapsedTimer clock;
    clock.start();
    const auto timeUp = [&] {
        return work && std::chrono::nanoseconds(clock.nsecsElapsed()) >= *work;
    };
    m_caughtUp = m_lossFeed->catchUp(timeUp) && m_grid->catchUp(timeUp);

    m_header->setSubtitle(samples.isEmpty() ? tr("Waiting for trainer output\u2026")
                                            : tr("Auto-discovered from the active trainer"));
    const std::optional<TrainingMetric> latest = samples.isEmpty()
                                                         ? std::nullopt
                                                         : std::optional(samples.constLast());
    updateTiles(latest ? &*latest : nullptr);

    MetricTableModel *table = m_table->tableModel();
    if (m_rowsReset)
        table->resetKeys(keys);
    else if (!m_rowKeys.isEmpty())
        table->updateKeys(keys, m_rowKeys);
    m_rowsReset = false;
    m_rowKeys.clear();
    const bool noRows = table->rowCount() == 0;
    m_table->setVisible(!noRows);
    m_noMetrics->setVisible(noRows);
    // The reports' texts, the dearest of the screen to lay out, wait for the next turn when the
    // tick has spent its time (a job's first refresh, a burst): the window paints between.
    // Reports that waited once do not wait again.
    if (timeUp() && !m_reportsWaiting) {
        m_reportsWaiting = true;
        m_caughtUp = false;
        return;
    }
    m_reportsWaiting = false;
    updateReports(!work);
}

void LiveMetricsView::restartCharts()
{
    m_lossFeed->setLines({}, m_runner);
    m_grid->clearPoints(m_runner);
    m_appended.clear();
    m_changed.clear();
    m_keysAdded = true;
    // Key numbers start over: the table's rows are made again.
    m_rowKeys.clear();
    m_rowsReset = true;
}

void LiveMetricsView::updateTiles(const TrainingMetric *latest)
{
    const QList<QString> values = SampleFigures::values(latest, u"-"_s);
    for (qsizetype i = 0; i < m_tiles.size(); ++i)
        m_tiles.at(i)->setValue(values.at(i));
}

void LiveMetricsView::updateLossLines()
{
    const bool validation = m_runner && m_runner->keys().find(u"val_loss") >= 0;
    QList<ChartSeries> lines{chartSeries(
            MetricSeries{u"loss"_s, tr("Train"), NamedColor::orange, 1.0, {}, {}, false, u"loss"_s})};
    if (validation) {
        lines.append(chartSeries(MetricSeries{
                u"val_loss"_s, tr("Validation"), NamedColor::blue, 1.0, {}, {}, true, u"loss"_s}));
    }
    m_lossCard->setSubtitle(
            validation ? tr("Training (solid) and validation (dashed) loss across iterations.")
                       : tr("Training loss across iterations. The single most-read signal."));
    m_lossFeed->setLines(lines, m_runner);
}

bool LiveMetricsView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_reportsOutOfSight && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        showReportsComingIntoSight();
    return QWidget::eventFilter(watched, event);
}

void LiveMetricsView::showReportsComingIntoSight()
{
    // After the event that moved them, on the same turn: a report is never painted stale.
    if (m_reportsOutOfSight && isFollowing())
        updateReports(false);
}

bool LiveMetricsView::reportInSight(const QWidget *report) const
{
    const QWidget *viewport = m_scroll->viewport();
    if (!report->isVisibleTo(m_scroll->widget()))
        return true; // shown with its text in place
    const QRect where(report->mapTo(viewport, QPoint(0, 0)), report->size());
    return where.intersects(viewport->rect());
}

void LiveMetricsView::updateReports(bool everywhere)
{
    static const MetricSampleList none;
    const MetricSampleList &samples = m_runner ? m_runner->samples() : none;
    m_reports->setVisible(!samples.isEmpty());
    m_noReports->setVisible(samples.isEmpty());
    m_reportsOutOfSight = false;
    // A screen reader reads a report wherever it lies, scrolled to or not.
    const bool readerListening = Accessibility::readerListening();
    for (int i = 0; i < ReportCount; ++i) {
        const ReportBlock &report = m_reportBlocks.at(i);
        const qsizetype index = samples.size() - 1 - i;
        if (index < 0) {
            report.block->setVisible(false);
            continue;
        }
        if (!everywhere && !readerListening && !reportInSight(report.block)) {
            m_reportsOutOfSight = true;
            continue;
        }
        const TrainingMetric &sample = samples.at(index);
        QStringList figures;
        if (const auto loss = sample.loss())
            figures.append(tr("loss %1").arg(NumberText::fixed(*loss, 3)));
        if (const auto memory = sample.memoryGB())
            figures.append(tr("%1 GB").arg(NumberText::fixed(*memory, 2)));
        report.step->setText(tr("Iter %1").arg(NumberText::integer(sample.step)));
        report.figures->setText(figures.join(u"   "_s));
        static_cast<ReportText *>(report.text)
                ->setReport(RunText::reportText(sample.rawLine, ReportLines));
        report.block->setVisible(true);
    }
}

} // namespace tessarine
