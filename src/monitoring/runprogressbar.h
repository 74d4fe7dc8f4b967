#pragma once

#include "monitoring/state/jobtiming.h"
#include "monitoring/state/runprogress.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QTimer;
class QVariantAnimation;

namespace tessarine {

// The progress panel of one job: what the job counts and how far it is, a bar, the percentage,
// the rate per second and the time left, or "Paused", or how the job ended ("Done", "Stopped",
// "Failed (exit 1)"). It is handed the job's
// state whenever that changes (setJob) and ticks once a second while it is on screen, so that the rate and the
// estimate move between samples; both count only the job's working time (not its pauses, not
// the time after its end). While the job has no total it shows nothing and has no height, unless
// it counts its steps before it says its total (a training run by epochs): then the count and the
// rate alone.
// Where the title row cannot hold the label, the count and the estimate on one line, the
// estimate takes a line of its own.
// objectNames: "progress.title", "progress.count", "progress.eta", "progress.percent",
// "progress.rate", "progress.track".
class RunProgressBar : public QWidget
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // What the bar shows of a job.
    struct Job
    {
        std::optional<QDateTime> startedAt; // nothing before the job's launch
        bool isRunning = false;
        bool isPaused = false;
        std::optional<qint64> total;
        std::optional<qint64> current;
        QString label;
        std::optional<JobEnding> ending = {}; // how it ended, once it has

        bool operator==(const Job &) const = default;
    };

    explicit RunProgressBar(QWidget *parent = nullptr);
    // For tests: the clock that stands for now (the wall clock by default).
    explicit RunProgressBar(Clock clock, QWidget *parent = nullptr);

    // The job's state as it is now; its clock counts from the launch and stops while paused and
    // at the end.
    void setJob(const Job &job);

    // What the rate counts ("it/s", "samples/s"); "/s" by default.
    void setRateUnit(const QString &unit);

    // The clock the bar reads now from.
    Clock clock() const { return m_clock; }
    // Working time and pace kept by whoever follows the job for longer than this bar lives;
    // the bar keeps its own by default.
    void setTiming(std::shared_ptr<JobTiming> timing);

    // What is on show, as of the last refresh.
    const RunProgress::View &view() const { return m_view; }
    // Reads the clock again (the timer calls this).
    void refresh();
    bool isTicking() const;
    // Whether the estimate sits on a line of its own at the current width.
    bool isTitleWrapped() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Job m_job;
    Clock m_clock;
    std::shared_ptr<JobTiming> m_timing;
    QString m_rateUnit;
    RunProgress::View m_view;
    QTimer *m_timer;
    QVariantAnimation *m_fill;
    QLabel *m_title;
    QLabel *m_count;
    QLabel *m_eta;
    QLabel *m_percent;
    QLabel *m_rate;
    class ProgressTrack *m_track;
    class ProgressTitleRow *m_titleRow = nullptr;
    QWidget *m_content = nullptr;
};

} // namespace tessarine
