#include "shell/state/toolbarjob.h"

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
    case SidebarSection::guide:
    case SidebarSection::runs:
    case SidebarSection::about:
        break;
    }
    return std::nullopt;
}

ToolbarJob toolbarJob(SidebarSection screen)
{
    // Live Metrics watches the training job; it starts none. The synthetic-data and upload
    // screens have jobs of their own, which these controls do not act on.
    const bool startable = screenJob(screen) == JobKind::training
                           && screen != SidebarSection::metrics;
    return {JobKind::training, startable};
}

} // namespace tessarine
