#pragma once

namespace tessarine {

class RunProgressBar;
class RunView;

// Keeps `bar` showing the job of `view`: its launch, pauses, end and progress, as they change.
// The working time and pace stay with the view, so that every bar that follows it, now or later,
// reads the same ones.
void followJob(RunProgressBar *bar, RunView &view);

} // namespace tessarine
