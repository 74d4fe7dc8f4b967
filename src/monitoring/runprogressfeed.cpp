#include "monitoring/runprogressfeed.h"

#include "monitoring/runprogressbar.h"
#include "store/runview.h"

#include <QHash>
#include <QTimer>

#include <memory>
#include <utility>

namespace tessarine {

namespace {

JobTiming::State stateOf(const RunView &view)
{
    return {view.startedAt(), view.isRunning(), view.isPaused(), view.progress().current};
}

class FollowedTiming;

// The timing kept beside each followed view, by the view's address while it lives.
QHash<const RunView *, FollowedTiming *> &followedTimings()
{
    static QHash<const RunView *, FollowedTiming *> timings;
    return timings;
}

// The timing of the job of a view, kept beside the view for as long as it lives and told of every
// change whether or not a bar shows the job: a bar made later (its screen shown again) reads the
// pace that the job had, not one measured afresh from where it stands.
class FollowedTiming : public QObject
{
public:
    FollowedTiming(RunView &view, RunProgressBar::Clock clock)
        : QObject(&view)
        , m_view(view)
        , m_clock(std::move(clock))
        , m_timing(std::make_shared<JobTiming>())
    {
        followedTimings().insert(&view, this);
        const auto feed = [this] { m_timing->update(stateOf(m_view), m_clock()); };
        connect(&view, &RunView::startedAtChanged, this, feed);
        connect(&view, &RunView::pausedChanged, this, feed);
        connect(&view, &RunView::runningChanged, this, feed);
        connect(&view, &RunView::progressChanged, this, feed);
        feed();
    }

    // Goes with its view, before another view can take the address.
    ~FollowedTiming() override { followedTimings().remove(&m_view); }

    std::shared_ptr<JobTiming> timing() const { return m_timing; }

private:
    RunView &m_view;
    RunProgressBar::Clock m_clock;
    std::shared_ptr<JobTiming> m_timing;
};

} // namespace

void followJob(RunProgressBar *bar, RunView &view, std::chrono::milliseconds countEvery)
{
    FollowedTiming *followed = followedTimings().value(&view);
    if (!followed)
        followed = new FollowedTiming(view, bar->clock());
    bar->setTiming(followed->timing());

    const auto feed = [bar, &view] {
        const JobProgress &progress = view.progress();
        bar->setJob({view.startedAt(), view.isRunning(), view.isPaused(), progress.total,
                     progress.current, progress.label, view.ending()});
    };
    QObject::connect(&view, &RunView::startedAtChanged, bar, feed);
    QObject::connect(&view, &RunView::pausedChanged, bar, feed);
    QObject::connect(&view, &RunView::runningChanged, bar, feed);
    QObject::connect(&view, &RunView::endingChanged, bar, feed);
    if (countEvery.count() > 0) {
        // The first change of an interval is shown at once, the last one at its end.
        auto *interval = new QTimer(bar);
        interval->setSingleShot(true);
        interval->setInterval(countEvery);
        auto owed = std::make_shared<bool>(false);
        QObject::connect(interval, &QTimer::timeout, bar, [interval, owed, feed] {
            if (std::exchange(*owed, false)) {
                feed();
                interval->start();
            }
        });
        QObject::connect(&view, &RunView::progressChanged, bar, [interval, owed, feed] {
            if (interval->isActive()) {
                *owed = true;
                return;
            }
            feed();
            interval->start();
        });
    } else {
        QObject::connect(&view, &RunView::progressChanged, bar, feed);
    }
    feed();
}

} // namespace tessarine
