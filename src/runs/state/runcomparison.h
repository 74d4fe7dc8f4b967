#pragma once

#include "model/persistedrun.h"
#include "model/runcolumns.h"
#include "model/trainingmetricio.h"
#include "runs/state/comparisoncolor.h"
#include "runs/state/metricdirection.h"
#include "runs/state/runclock.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace tessarine {

// Several runs compared: their samples as columns, one chart per metric key found in any of them
// (grouped as Live Metrics groups keys), which runs are shown, the x axis (the step, or the time
// since the run's start), one smoothing for every chart, one x range that zoom and pan move for
// every chart together, what the pointer reads at a step, and the texts a screen reader and the
// saved files get. The widgets draw what it gives and forward input to it.
//
// The runs come as listed; their samples arrive later (setColumns), each run's on its own, or
// the reason its file could not be read (setFailure). A run whose job runs grows (append).
class RunComparison : public QObject
{
    Q_OBJECT

public:
    enum class XAxis { step, time };

    struct Run
    {
        PersistedRun run;
        std::shared_ptr<RunColumns> columns; // none until read
        std::optional<TrainingMetricIO::ReadFailure> failure;
        bool visible = true;
        qsizetype color = 0;
    };

    struct Chart
    {
        QString key;
        QString title;
        QString subtitle;
        bool operator==(const Chart &) const = default;
    };
    struct Section
    {
        QString id;
        QString title;
        QList<Chart> charts;
        bool operator==(const Section &) const = default;
    };

    struct XRange
    {
        double lo = 0;
        double hi = 1;
        double span() const { return hi - lo; }
        bool operator==(const XRange &) const = default;
    };
    struct YRange
    {
        double lo = 0;
        double hi = 1;
        bool operator==(const YRange &) const = default;
    };

    explicit RunComparison(const QList<PersistedRun> &runs, QObject *parent = nullptr);
    ~RunComparison() override;

    const QList<Run> &runs() const { return m_runs; }
    // What the legend, the read-out and the texts call the run: its folder's name, which tells
    // apart the runs of one setup (their titles, made of the setup, are alike in a sweep).
    QString name(qsizetype run) const { return m_runs.at(run).run.id; }
    qsizetype indexOf(const QString &id) const;
    // Runs whose samples are not read yet.
    qsizetype pending() const;
    void setColumns(qsizetype run, RunColumns columns);
    void setColumns(qsizetype run, std::shared_ptr<RunColumns> columns);
    void setFailure(qsizetype run, TrainingMetricIO::ReadFailure failure);
    // The run's job reported samples past those read (see RunColumns::add).
    void append(qsizetype run, qint64 step, const MetricValues &values);
    // "Could not read the samples of dpo-run (its metrics.json is damaged)." per run that failed;
    // empty while none did.
    QStringList problems() const;

    // The charts, in Live Metrics' order: the loss, the groups of related keys, then every other
    // key by its name.
    const QList<Section> &sections() const { return m_sections; }
    QStringList keys() const;
    // The runs that have points of `key`.
    QList<qsizetype> runsWith(const QString &key) const;

    void setVisible(qsizetype run, bool visible);
    void setAllVisible(bool visible);

    XAxis xAxis() const { return m_axis; }
    void setXAxis(XAxis axis);
    // Whether the run's steps can be placed in time: its trainer reported iterations per second.
    bool hasClock(qsizetype run) const;
    // The x of a step of the run on the axis chosen; nothing off the clock.
    std::optional<double> xOf(qsizetype run, qint64 step) const;
    // "step 1200" or "12m 30s".
    QString xText(double x) const;

    // 0 (none) to 0.99: the weight of the past in the moving average.
    double smoothing() const { return m_smoothing; }
    void setSmoothing(double weight);

    // Every point of every shown run, on the axis chosen.
    XRange fullRange() const;
    // What the charts show: the zoom, else everything.
    XRange shownRange() const;
    bool isZoomed() const { return m_zoom.has_value(); }
    void setZoom(std::optional<XRange> range);
    // Zooms by `factor` (above 1: in) about `anchor`, keeping it where it is.
    void zoomAt(double anchor, double factor);
    // Moves the shown range by `delta` along x, within the full range.
    void pan(double delta);

    // The y range of the shown runs' points of `key` within the shown x range (their smoothed
    // values too, when smoothed), widened a little; nothing without a finite value.
    std::optional<YRange> yRange(const QString &key) const;
    // The line of `run`'s `key` in a plot of `width` x `height` whose x spans `range` and y spans
    // `y`: at most two points a pixel column (the extremes of the points in it), the points
    // themselves where they are sparser, and one point beyond each edge so that the line runs
    // off it. `smoothed`: the moving average instead of the points.
    QList<QPointF> line(qsizetype run, const QString &key, bool smoothed, const XRange &range,
                        const YRange &y, double width, double height) const;

    // The lines of `key` of every shown run with points of it, in the runs' order, as line()
    // gives them (`smoothed` too while the charts are smoothed), made side by side on a few
    // threads.
    struct Lines
    {
        qsizetype run = 0;
        QList<QPointF> raw;
        QList<QPointF> smoothed;
    };
    QList<Lines> lines(const QString &key, const XRange &range, const YRange &y, double width,
                       double height) const;

    // A row of the read-out at the x of a point: the run, its value's text, and whether the
    // point is at the x hovered (else its own step follows, "2.596 at step 1").
    struct HoverRow
    {
        qsizetype run = 0;
        QString text;
        double value = 0;
        bool atHovered = true;
        bool operator==(const HoverRow &) const = default;
    };
    struct Hover
    {
        double x = 0; // where the line is drawn: a point of the run with the most points in view
        QString heading;
        QList<HoverRow> rows; // shown runs with a point of the key, highest value first
    };
    // The read-out nearest to `x`; nothing where no shown run has a point of `key`.
    std::optional<Hover> hoverAt(const QString &key, double x) const;

    // What the chart of `key` shows, for a screen reader: each shown run with its last and best
    // value ("Train loss of 3 runs. lr-1e-4: last 0.412, best 0.398. ...").
    QString description(const QString &key) const;
    // The data of the charts of `keys` (every key when empty): the step, then a column per run
    // and key, "<run folder> <key>".
    QByteArray csv(const QStringList &keys = {}) const;

    // The value of point `index` of the run's `key` after the moving average.
    double smoothedAt(qsizetype run, const QString &key, qsizetype index) const;

signals:
    // Samples arrived, a read failed, a run grew or its visibility changed: lines to draw again.
    void dataChanged();
    // The charts themselves changed (a key turned up).
    void sectionsChanged();
    // The axis, the smoothing or the shown range changed.
    void viewChanged();

private:
    struct Smoothed
    {
        ValueColumn values;
        ExtremesPyramid pyramid;
        qsizetype count = 0;
    };
    const Smoothed *smoothed(qsizetype run, const QString &key) const;
    // line() of the values given: the column's own, or their moving average. Reads the run's
    // clock once made, and nothing else that changes.
    QList<QPointF> lineOf(qsizetype run, const MetricColumn &column, const ValueColumn &values,
                          const ExtremesPyramid &pyramid, const XRange &range, const YRange &y,
                          double width, double height) const;
    const RunClock *clock(qsizetype run) const;
    // The step at `x` on the axis chosen (the last step at or before it, off the clock).
    double stepAt(qsizetype run, double x) const;
    void updateSections();
    void dropCaches(qsizetype run);

    QList<Run> m_runs;
    QList<Section> m_sections;
    XAxis m_axis = XAxis::step;
    double m_smoothing = 0;
    std::optional<XRange> m_zoom;
    mutable QHash<QString, std::shared_ptr<Smoothed>> m_smoothed; // by run index and key
    mutable QHash<qsizetype, std::optional<RunClock>> m_clocks;
};

} // namespace tessarine
