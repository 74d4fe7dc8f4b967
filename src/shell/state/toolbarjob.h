#pragma once

#include "model/sidebarsection.h"
#include "store/jobkind.h"

#include <optional>

namespace tessarine {

// What the window's job controls (the toolbar's Stop and Run/Pause/Resume, the Start/Pause/Resume
// and Stop menu commands) act on while a screen is shown.
struct ToolbarJob
{
    // The job whose runner the controls act on: Pause, Resume and Stop while it runs.
    JobKind job = JobKind::training;
    // Whether Start may start that job from this screen while it does not run; when false, Start
    // is disabled there until the job runs. Start only ever starts the job of the screen it is
    // used on, so it is never a training job started from the synthetic-data or upload screen.
    bool canStartSelectedJob = false;

    bool operator==(const ToolbarJob &) const = default;
};

// The job controls of a screen: the training job on every screen, startable from the Train
// screen alone.
ToolbarJob toolbarJob(SidebarSection screen);

// The job a screen is about: Train and Live Metrics the training job, Synthetic Data and Upload
// to HF their own; the guide, the run history and About none.
std::optional<JobKind> screenJob(SidebarSection screen);

} // namespace tessarine
