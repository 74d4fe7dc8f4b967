/*
 * Says which kind of job a screen belongs to and whether the toolbar can start one from it; the
 * second answer builds on the first, so a screen that screenJob() gives no job is not startable
 * either.
 */
#include "store/toolbarjob.h"

#include "model/coreguard.h"

namespace tessarine {

std::optional<JobKind> screenJob(SidebarSection screen)
{
    switch (screen) {
    case SidebarSection::train:
    case SidebarSection::metrics:
        return JobKind::training;
    case SidebarSection::synthetic:
        return JobKind::synthetic;
    case SidebarSection::upload:
        return JobKind::hfUpload;
    // Named one by one without a default, so a new section has to be placed here deliberately.
    case SidebarSection::guide:
    case SidebarSection::runs:
    case SidebarSection::about:
        break;
    }
    return std::nullopt;
}

ToolbarJob toolbarJob(SidebarSection screen)
{
    // Live Metrics watches a job; it starts none.
    const bool startable = screenJob(screen) && screen != SidebarSection::metrics;
    return {JobKind::training, startable};
}

} // namespace tessarine
