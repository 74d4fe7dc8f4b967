#pragma once

#include "monitoring/livemetricsmodel.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

namespace tessarine {

class ChartCard;
class HeaderView;
class MetricChartGrid;
class MetricTableView;
class MultiLineChart;
class RunView;
class StatTile;
class WrappedLabel;

// The live metrics of a training job: a header, six tiles of the newest sample, the loss chart,
// the chart groups found in the samples, a table of every metric key and the raw text of the
// last five reports. Read-only. It follows the runner's sample signals and catches up on a short
// timer; what a sample adds is folded into a model of the run, and charts gain their new points
// rather than being rebuilt.
//
// objectNames: "screen.metrics", "metrics.tile.<title>", "metrics.loss", "metrics.grid",
// "metrics.table", "metrics.noMetrics", "metrics.noReports", "metrics.report.<n>" (n = 0 is the
// newest, with children "report.step", "report.figures", "report.text").
class LiveMetricsView : public QWidget
{
    Q_OBJECT

public:
    explicit LiveMetricsView(RunView *runner, QWidget *parent = nullptr);
    ~LiveMetricsView() override;

    static constexpr int refreshIntervalMs = 100;
    // The most samples one tick takes in: a trainer that printed thousands of reports since the
    // last tick is caught up over several turns of the event loop, so that the window never
    // waits on one long catch-up.
    static constexpr qsizetype samplesPerTick = 4000;

    // Catches up with the runner now instead of at the next tick.
    void refreshNow();
    const LiveMetricsModel &model() const { return m_model; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildContent();
    QWidget *buildTableCard();
    QWidget *buildReportsCard();
    void scheduleRefresh();
    void refreshTick();
    // Takes in at most `limit` new samples and shows the result.
    void refresh(qsizetype limit);
    void updateTiles(const TrainingMetric *latest);
    void updateLoss(bool grownOnly);
    void updateReports();

    QPointer<RunView> m_runner;
    LiveMetricsModel m_model;
    QTimer *m_refresh;
    // What changed since the last catch-up.
    bool m_reset = true;
    QList<qsizetype> m_updated;

    HeaderView *m_header = nullptr;
    QList<StatTile *> m_tiles;
    ChartCard *m_lossCard = nullptr;
    MultiLineChart *m_lossChart = nullptr;
    MetricChartGrid *m_grid = nullptr;
    MetricTableView *m_table = nullptr;
    QLabel *m_noMetrics = nullptr;
    QWidget *m_reports = nullptr;
    QLabel *m_noReports = nullptr;
    QList<QWidget *> m_reportBlocks;
};

} // namespace tessarine
