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

class OnScreenWatch;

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
// A job's count moves many times a second: the bar is drawn again only where a pixel of it
// changed, and glides (with animations on) only over a jump large enough to be seen as one, one
// glide at a time, which a value that arrives meanwhile retargets; a figure that changed at the
// same size repaints itself alone. While it cannot be seen (its window minimised or hidden) it
// neither ticks nor draws, and shows the job as it stands when it can be seen again.
// objectNames: "progress.title", "progress.count", "progress.eta", "progress.percent",
// "progress.rate", "progress.track", "progress.fill" (the glide).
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
    ~RunProgressBar() override;

    // The job's state as it is now; its clock counts from the launch and stops while paused and
    // at the end.
    void setJob(const Job &job);

    // What the rate counts ("it/s", "samples/s"); "/s" by default.
    void setRateUnit(const QString &unit);

    // Whether the bar glides to a new value (the animations switch); on by default.
    void setAnimated(bool animated);
    bool isAnimated() const { return m_animated; }
    // Whether it follows the job now: shown and in a window that can be seen.
    bool isFollowing() const;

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

private:
    void followScreen(bool onScreen);
    void showFill();

    Job m_job;
    Clock m_clock;
    std::shared_ptr<JobTiming> m_timing;
    QString m_rateUnit;
    RunProgress::View m_view;
    QTimer *m_timer;
    std::unique_ptr<OnScreenWatch> m_screen;
    QVariantAnimation *m_fill;
    bool m_animated = true;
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
