#include "monitoring/runprogressfeed.h"

#include "monitoring/runprogressbar.h"
#include "store/runview.h"

namespace tessarine {

void followJob(RunProgressBar *bar, RunView &view)
{
    const auto feed = [bar, &view] {
        const JobProgress &progress = view.progress();
        bar->setJob({view.startedAt(), view.isRunning(), view.isPaused(), progress.total,
                     progress.current, progress.label, view.ending()});
    };
    QObject::connect(&view, &RunView::startedAtChanged, bar, feed);
    QObject::connect(&view, &RunView::pausedChanged, bar, feed);
    QObject::connect(&view, &RunView::runningChanged, bar, feed);
    QObject::connect(&view, &RunView::endingChanged, bar, feed);
    QObject::connect(&view, &RunView::progressChanged, bar, feed);
    feed();
}

} // namespace tessarine
