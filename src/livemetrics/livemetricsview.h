#pragma once

#include "model/trainingmetric.h"
#include "monitoring/state/metrictablerow.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <chrono>
#include <memory>

class QLabel;
class QScrollArea;
class QTimer;

namespace tessarine {

class ChartCard;
class ChartFeed;
class HeaderView;
class MetricChartGrid;
class MetricTableView;
class MultiLineChart;
class OnScreenWatch;
class RunView;
class StatTile;
class WrappedLabel;

// The live metrics of a training job: a header, six tiles of the newest sample, the loss chart,
// the chart groups found in the samples, a table of every metric key and the raw text of the
// last five reports. Read-only. It follows the run view's key events and catches up on a short
// timer: charts gain the points each event announced for their keys, read through the run's
// samples, rather than being rebuilt, and no other copy of the values is kept; the table makes
// again the rows of the keys the events named.
//
// objectNames: "screen.metrics", "metrics.tile.<title>", "metrics.loss", "metrics.grid",
// "metrics.table", "metrics.noMetrics", "metrics.noReports", "metrics.report.<n>" (n = 0 is the
// newest, with children "report.step", "report.figures", "report.text").
class LiveMetricsView : public QWidget
{
    Q_OBJECT

public:
    explicit LiveMetricsView(const RunView &runner, QWidget *parent = nullptr);
    ~LiveMetricsView() override;

    // Four times a second: a job reports many times as often, and each refresh redraws the
    // charts and every translucent layer beneath them, most of what the window takes from a
    // trainer that needs the machine's cores.
    static constexpr int refreshIntervalMs = 250;
    // The most time one tick spends bringing the charts up: a trainer that printed thousands of
    // reports since the last tick (or a job that ran while another screen showed) is caught up
    // over several turns of the event loop, so that the window never waits on one long catch-up.
    static constexpr std::chrono::milliseconds defaultWorkPerTick{4};
    // A tick stops at the first look at the clock past `work`; with none, after one slice.
    void setWorkPerTick(std::chrono::nanoseconds work) { m_workPerTick = work; }

    // Catches up with the runner now instead of at the next tick.
    void refreshNow();
    // Whether every chart shows every point of its keys and every change, and the reports the
    // newest.
    bool isCaughtUp() const { return m_caughtUp; }
    // Whether it follows the run now: shown, in a window that can be seen.
    bool isFollowing() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One of the recent reports, its labels kept at hand for every refresh.
    struct ReportBlock
    {
        QWidget *block;
        QLabel *step;
        QLabel *figures;
        QLabel *text;
    };

    QWidget *buildContent();
    QWidget *buildTableCard();
    QWidget *buildReportsCard();
    void scheduleRefresh();
    void refreshTick();
    // Brings the charts up for at most `work` (none: no limit) and shows the result.
    void refresh(std::optional<std::chrono::nanoseconds> work);
    // Every chart line starts again from no points.
    void restartCharts();
    void updateTiles(const TrainingMetric *latest);
    void updateLossLines();
    // The reports' texts, the dearest of the screen to measure, are set only where they can be
    // seen in the scrolled page (all of them with `everywhere`, or while a screen reader
    // listens); the rest wait, and are set as they scroll into sight.
    void updateReports(bool everywhere);
    bool reportInSight(const QWidget *report) const;
    void showReportsComingIntoSight();

    // Null once the run view has gone away.
    QPointer<const RunView> m_runner;
    QTimer *m_refresh;
    std::unique_ptr<OnScreenWatch> m_screen;
    std::chrono::nanoseconds m_workPerTick = defaultWorkPerTick;
    // What changed since the last catch-up.
    bool m_reset = true;
    bool m_keysAdded = false;
    QHash<int, qsizetype> m_appended; // the end of a key's points announced since
    QHash<int, qsizetype> m_changed;  // a key's newest point that took a new value
    bool m_rowsReset = true;
    QSet<int> m_rowKeys; // the keys whose table rows changed
    bool m_caughtUp = true;
    bool m_reportsWaiting = false;    // the reports were left for the next turn
    bool m_reportsOutOfSight = false; // some report's text waits until it is scrolled to

    QScrollArea *m_scroll = nullptr;
    HeaderView *m_header = nullptr;
    QList<StatTile *> m_tiles;
    ChartCard *m_lossCard = nullptr;
    MultiLineChart *m_lossChart = nullptr;
    std::unique_ptr<ChartFeed> m_lossFeed;
    MetricChartGrid *m_grid = nullptr;
    MetricTableView *m_table = nullptr;
    QLabel *m_noMetrics = nullptr;
    QWidget *m_reports = nullptr;
    QLabel *m_noReports = nullptr;
    QList<ReportBlock> m_reportBlocks;
};

} // namespace tessarine
