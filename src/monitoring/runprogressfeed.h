#pragma once

#include <chrono>

namespace tessarine {

class RunProgressBar;
class RunView;

// Keeps `bar` showing the job of `view`: its launch, pauses, end and progress, as they change.
// The working time and pace stay with the view, so that every bar that follows it, now or later,
// reads the same ones. With `countEvery`, a count that moves faster is shown at most that often
// (its first change at once, the last one of each interval at its end): a bar that shows a job
// beside the screen that follows it need not redraw at the job's own pace.
void followJob(RunProgressBar *bar, RunView &view,
               std::chrono::milliseconds countEvery = std::chrono::milliseconds(0));

} // namespace tessarine
