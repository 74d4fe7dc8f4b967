#pragma once

namespace tessarine {

class RunProgressBar;
class RunView;

// Keeps `bar` showing the job of `view`: its launch, pauses, end and progress, as they change.
void followJob(RunProgressBar *bar, RunView &view);

} // namespace tessarine
