#pragma once

#include "controls/chartexport.h"
#include "model/persistedrun.h"
#include "runs/state/runcomparison.h"

#include <QDialog>
#include <QPointer>

#include <atomic>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QSlider;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace tessarine {

class ComparisonChart;
class RunView;
class WrappedLabel;

// Several runs compared, in a sheet over the run history (as a run's own sheet is), so that the
// selection they came from waits unchanged behind it: a chart per metric key with a line per run,
// grouped as Live Metrics groups its charts, a legend of the runs whose check boxes show and hide
// a run on every chart, the x axis (step or time since the run's start), one smoothing for all,
// and what differs between the runs (ComparisonTable). Each run's metrics.json is read once, off
// this thread, as it opens; a file that cannot be read is named, and the rest are compared. The
// run that the training job writes grows with the job.
//
// The whole comparison saves as one picture (every chart, each under its title, with the legend)
// or as one CSV, and the table as CSV; each chart saves on its own from its menu.
//
// objectNames: "runs.comparison", "compare.status", "compare.problems", "compare.axis.step",
// "compare.axis.time", "compare.smoothing", "compare.resetZoom", "compare.legend",
// "compare.legend.<index>", "compare.showAll", "compare.hideAll", "compare.sections",
// "compare.section.<id>", "compare.table", "compare.tableView", "compare.unfold",
// "compare.tableKeys", "compare.saveTable", "compare.saveImage", "compare.saveData",
// "compare.done".
class RunComparisonSheet : public QDialog
{
    Q_OBJECT

public:
    // `training`: the training job, whose run (if compared) grows as it runs.
    RunComparisonSheet(const QList<PersistedRun> &runs, const RunView *training,
                       QWidget *parent = nullptr);
    ~RunComparisonSheet() override;

    RunComparison &comparison() { return *m_comparison; }
    QList<ComparisonChart *> charts() const;
    ComparisonChart *chart(const QString &key) const;
    // Every run's samples are read (or failed to be).
    bool isLoaded() const;
    // The table's keys and whether the identical settings are unfolded.
    const QStringList &tableKeys() const { return m_tableKeys; }
    void setTableKeys(const QStringList &keys);
    QTableView *table() const { return m_table; }

    // The whole comparison as one picture and as one CSV.
    const ExportableChart &whole() const;
    QByteArray tableCsv() const;

    QSize sizeHint() const override;

signals:
    // Every run's read has answered, and the charts are made; the property "loaded" is true
    // from then on (the window bench's probe watches for it).
    void loaded();

private:
    void startReads();
    void startRead(qsizetype run, const QString &path);
    // Hands the reads that came to the comparison: at most every 300 ms while reads are under
    // way (each would have every chart drawn again), at once for the last.
    void applyReads();
    void followTraining(qsizetype run);
    // Whether the training job writes the run's folder.
    bool isTrainingRun(qsizetype run) const;
    void rebuildCharts();
    void updateStatus();
    void updateTable();
    void updateLegend();
    void broadcastHover(ComparisonChart *from, std::optional<double> x);

    RunComparison *m_comparison;
    QPointer<const RunView> m_training;
    std::shared_ptr<std::atomic_bool> m_stop;
    std::unique_ptr<ExportableChart> m_whole;
    QLabel *m_status;
    WrappedLabel *m_problems;
    QButtonGroup *m_axis;
    QSlider *m_smoothing;
    QLabel *m_smoothingValue;
    QVBoxLayout *m_legendList;
    QList<QCheckBox *> m_legend;
    QWidget *m_sectionsBox;
    QVBoxLayout *m_sections;
    QList<ComparisonChart *> m_charts;
    QTableView *m_table;
    QStandardItemModel *m_tableModel;
    QCheckBox *m_unfold;
    QToolButton *m_tableKeysButton;
    QStringList m_tableKeys;
    bool m_tableKeysChosen = false;
    bool m_rebuildQueued = false;
    bool m_tableQueued = false;
    struct Arrived
    {
        qsizetype run;
        std::shared_ptr<RunColumns> columns;
        std::optional<TrainingMetricIO::ReadFailure> failure;
    };
    QList<Arrived> m_arrived;
    qsizetype m_reading = 0;
    QTimer *m_applyTimer;
};

} // namespace tessarine
